#include "ui/frames/radio/TPlayStateAnnouncer.h"

#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QAccessible>

TPlayStateAnnouncer::TPlayStateAnnouncer(TRadioPlayerPanel* panel) : QObject(panel), FPanel(panel) {
    setObjectName(QStringLiteral("PlayStateAnnouncer"));
    panel->setAccessibleName(tr("Stopped")); // a fresh screen plays nothing
    connect(panel, &TRadioPlayerPanel::Rendered, this, &TPlayStateAnnouncer::Announce);
}

QString TPlayStateAnnouncer::StateText(const TPlaybackView& view) const {
    using EMode = TPlaybackView::EMode;
    // The station as the panel shows it; an address started without a name shows its address.
    QString station = FPanel->LabelStation->text();
    if (station.isEmpty())
        station = FPanel->LabelURL->text();
    switch (view.Mode) {
    case EMode::Stopped:
        return tr("Stopped");
    case EMode::Connecting:
        return station.isEmpty() ? TRadioPlayerPanel::tr(TRadioPlayerPanel::cConnecting)
                                 : tr("Connecting to %1").arg(station);
    case EMode::Failed:
        return FPanel->LabelConnect->DisplayText(); // the program's own words, as they are
    case EMode::Playing:
        if (view.Reconnecting)
            return tr("Reconnecting to %1").arg(station);
        return tr("Playing %1").arg(station);
    }
    return {};
}

void TPlayStateAnnouncer::Announce(const TPlaybackView& view) {
    const QString text = StateText(view);
    // A panel drawn again in the same state says nothing new.
    if (text == FPanel->accessibleName())
        return;
    const bool failed = view.Mode == TPlaybackView::EMode::Failed;
    FPanel->setAccessibleDescription(failed ? view.Reason : QString());
    FPanel->setAccessibleName(text); // heard as the panel's name change
    if (failed) {
        QAccessibleEvent alert(FPanel, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}
