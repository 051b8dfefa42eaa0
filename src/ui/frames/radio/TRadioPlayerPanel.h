#pragma once

#include "core/player/TimeshiftPosition.h"

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QProgressBar;
class QToolButton;
class TBadgeButton;
class TBusyIndicator;
class TCoverView;
class TDisplayLabel;
class TRoundPanel;

// What the player area shows about playback. The panel draws it in one go, so no mix of two
// states can be left on screen.
struct TPlaybackView {
    enum class EMode { Stopped, Connecting, Failed, Playing };
    EMode Mode = EMode::Stopped;
    QString Station;           // display form of the station name
    QString Address;           // the address as shown while connecting
    bool Reconnecting = false; // while playing: the stream holds its place and reconnects
    bool NoOutput = false;     // failed: the stream was fine, there is no sound output
    QString Reason;            // failed: why, as the engine tells it; may be empty
};

// The control area at the bottom of the radio screen (LayoutControl): the connect panel
// (RectConnect) while stopped or connecting, the play panel (RectPlay) while a stream plays.
// A plain view: it builds and lays out the controls, renders the playback state it is given,
// and the now-playing part fills in titles, year and cover.
class TRadioPlayerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int cConnectHeight = 76;
    static constexpr int cPlayHeight = 112;
    // The kept-stream row (jumps, how far behind, the buffer) adds its own line to the card.
    static constexpr int cShiftRowHeight = 28;
    static constexpr quint32 cColStation = 0xFFFDD14E;
    static constexpr quint32 cColRecording = 0xFFE5484D; // the record dot's red
    static constexpr quint32 cColSong = 0xFFD2D2D2;
    static constexpr quint32 cColGlow = 0xFF808080;
    static constexpr int cBusyIndicatorX = 313;
    static constexpr int cVolumeMinWidth = 44;
    static constexpr int cVolumeMaxWidth = 160;
    static constexpr int cPlayButtonRightInset = 4 + 6; // the card's edge and its glow
    // The card's own messages, shown through tr().
    static constexpr const char* cConnecting = QT_TRANSLATE_NOOP("TRadioPlayerPanel", "Connecting");
    static constexpr const char* cConnectionFailed =
        QT_TRANSLATE_NOOP("TRadioPlayerPanel", "Connection failed, please try again later");
    static constexpr const char* cNoOutput =
        QT_TRANSLATE_NOOP("TRadioPlayerPanel", "No sound output available");

    explicit TRadioPlayerPanel(QWidget* parent = nullptr);

    void SetAreaHeight(int height);
    int PlayHeight() const;
    void SetPlayerColor(const QColor& colour);
    void SetLabelColor(QLabel* label, const QColor& colour);
    // The initial look of a fresh screen.
    void ApplyInitialLook(const QColor& playerColour);
    // The heart: filled with "In your favourites" when the song on screen is a favourite,
    // outlined with "Add to favourites" when it is not.
    void ShowFavourite(bool favourite);
    // Fixed counts on the history and favourites buttons, for pictures of the screen.
    void ShowSampleBadges(const QString& history, const QString& favourites);
    // While recording: "REC" with the time recorded so far (m:ss); hidden otherwise.
    void ShowRecording(bool recording, qint64 seconds = 0);
    // The record button's tool tip names the folder the files go to.
    void SetRecordFolder(const QString& folder, bool recording);
    static QString RecordingTime(qint64 seconds);
    // "−4:12": how far behind live the listener hears.
    static QString BehindText(qint64 behindMs);
    // The pause button and the row of jumps for where the listener is in the kept stream.
    void RenderShift(const TimeshiftPosition& shift, bool canShift);

    // Connect panel or play panel, busy indicator, texts and buttons for `view`. Song and
    // station texts of a playing stream belong to the now-playing part and stay as they are.
    void Render(const TPlaybackView& view);

    TRoundPanel* RectConnect = nullptr;
    TDisplayLabel* LabelConnect = nullptr;
    TDisplayLabel* LabelURL = nullptr;
    TBusyIndicator* ConIndi = nullptr;
    QToolButton* BtnPlay = nullptr;

    TRoundPanel* RectPlay = nullptr;
    TCoverView* RectCover = nullptr;
    QWidget* RectYear = nullptr;
    QLabel* LabelYear = nullptr;
    TDisplayLabel* LabelStation = nullptr;
    TDisplayLabel* LabelSong = nullptr;
    QLabel* LabelReconnect = nullptr;
    // "REC 1:05" while the playing stream is recorded.
    QLabel* LabelRec = nullptr;
    QToolButton* BtnFav = nullptr;
    QToolButton* BtnSpotify = nullptr;
    QToolButton* BtnYT = nullptr;
    QToolButton* BtnShare = nullptr;
    QToolButton* BtnDiscogs = nullptr;
    QToolButton* BtnPause = nullptr;
    // Holds the sound of a playing station ("Pause") and resumes it ("Play").
    QToolButton* BtnHold = nullptr;
    // Shown while the listener is paused or behind live: jumps, how far behind, the kept part.
    QWidget* RowShift = nullptr;
    QToolButton* BtnBack30 = nullptr;
    QToolButton* BtnForward30 = nullptr;
    QToolButton* BtnLive = nullptr;
    QLabel* LabelBehind = nullptr;
    QProgressBar* BarBuffer = nullptr;
    // Records the playing stream while checked.
    QToolButton* BtnRecord = nullptr;
    // The listener's volume in percent.
    QSlider* SliderVolume = nullptr;

    // The history and favourites buttons with their counter badges.
    TBadgeButton* BtnHistory = nullptr;
    TBadgeButton* BtnFavHistory = nullptr;

Q_SIGNALS:
    // After each Render, with what it showed.
    void Rendered(const TPlaybackView& view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RenderConnectTexts(const TPlaybackView& view);
    void RenderPlayButton(bool connecting);
    void PlaceBusyIndicator();
    void BuildConnectPanel();
    void BuildPlayPanel();
    QWidget* BuildCover();
    QWidget* BuildSongButtons();
    QWidget* BuildShiftRow();
    QToolButton* MakeButton(const QString& name, const QIcon& icon, int side, const QString& tip);
};
