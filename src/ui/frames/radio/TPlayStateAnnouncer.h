#pragma once

#include <QObject>
#include <QString>

class TRadioPlayerPanel;
struct TPlaybackView;

// Tells a screen reader what the play panel shows whenever it changes. The panel's accessible
// name says the playback state in words ("Playing Jazz FM", "Connecting to Jazz FM", the
// failure message, "Stopped"), so each change reaches the reader as a name change of the
// panel; a failed start is raised as an alert as well, with its reason as the description.
// The song title needs nothing from here: the title label has no name of its own, so each
// new title is a name change of the label itself.
class TPlayStateAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TPlayStateAnnouncer(TRadioPlayerPanel* panel);

    // The words for what the panel shows after rendering `view`.
    QString StateText(const TPlaybackView& view) const;

private:
    void Announce(const TPlaybackView& view);
    TRadioPlayerPanel* FPanel;
};
