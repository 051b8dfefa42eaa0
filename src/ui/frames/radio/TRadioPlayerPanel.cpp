/*
 * Builds the two cards of the radio screen's control area and redraws them from the state handed
 * in. The constructor creates the controls and stacks both cards over the same area; Render then
 * decides which card shows, how high the area is and what the connect texts say. RenderShift works
 * beside it on the hold button and the kept-stream row, and the two meet in PlayHeight, which
 * reads the row's hidden flag. The controls are created once and afterwards only shown, hidden or
 * relabelled, so their pointers stay usable from outside.
 */
#include "ui/frames/radio/TRadioPlayerPanel.h"

#include "ui/frames/radio/TPlayStateAnnouncer.h"
#include "ui/widgets/RadioIcons.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TBusyIndicator.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"
#include "ui/widgets/TRoundPanel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A template for square icon buttons: %1 takes the corner radius, and half the side turns the
// square into a disc. The checked rule has an effect only on a checkable button, which among those
// built here is BtnRecord.
const char* const cButtonStyle =
    "QToolButton { background: rgba(255,255,255,16); border: 1px solid rgba(255,255,255,28);"
    " border-radius: %1px; }"
    "QToolButton:hover { background: rgba(255,255,255,34); }"
    "QToolButton:pressed { background: rgba(253,209,78,60); }"
    "QToolButton:checked { background: rgba(229,72,77,90); }"
    "QToolButton:disabled { background: rgba(255,255,255,6); border-color: rgba(255,255,255,10); }";

// The main play and stop buttons: a gold disc, the one warm accent of the panel.
const char* const cMainButtonStyle =
    "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFE07A,"
    " stop:1 #F2B829); border: 1px solid rgba(255,215,0,120); border-radius: %1px; }"
    "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFE9A0,"
    " stop:1 #F7C640); }"
    "QToolButton:pressed { background: #D9A21F; }";

// Changes a copy of the widget's current font, so family and other traits stay and only pixel size
// and weight differ.
void SetFontPx(QWidget* w, int px, bool bold) {
    QFont f = w->font();
    f.setPixelSize(px);
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

// Both cards must be built before the stack takes them and before the first resize arrives,
// because resizeEvent reaches into BtnPlay and ConIndi without a null check.
TRadioPlayerPanel::TRadioPlayerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LayoutControl"));
    BuildConnectPanel();
    BuildPlayPanel();
    BtnHistory = new TBadgeButton(this);
    BtnHistory->setObjectName(QStringLiteral("BtnHistory"));
    BtnFavHistory = new TBadgeButton(this);
    BtnFavHistory->setObjectName(QStringLiteral("BtnFavHistory"));
    for (TBadgeButton* b : {BtnHistory, BtnFavHistory}) {
        b->setIconSize({22, 22});
        b->setFixedSize(38, 34);
        b->setAutoRaise(true);
        b->hide(); // placed by the frame in its own bar
    }
    BtnHistory->setIcon(RadioIcons::History());
    BtnHistory->setToolTip(tr("Song history"));
    BtnHistory->setAccessibleName(BtnHistory->toolTip());
    BtnFavHistory->setIcon(RadioIcons::FavList());
    BtnFavHistory->setToolTip(tr("Favourite songs"));
    BtnFavHistory->setAccessibleName(BtnFavHistory->toolTip());

    auto* stack = new QStackedLayout(this);
    // StackAll gives both cards the full area and leaves their visibility alone. The default mode
    // would show just its current widget and so compete with the setVisible calls in Render.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(RectConnect);
    stack->addWidget(RectPlay);
    SetAreaHeight(cConnectHeight);
    new TPlayStateAnnouncer(this);
}

// The button starts without a parent; the layout that later takes it gives it one, and with that
// an owner. Sizes follow from the side in whole numbers: 30 gives an 18 pixel icon and radius 15,
// 48 gives a 28 pixel icon and radius 24.
QToolButton* TRadioPlayerPanel::MakeButton(const QString& name, const QIcon& icon, int side,
                                           const QString& tip) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(side * 3 / 5, side * 3 / 5));
    b->setFixedSize(side, side);
    b->setToolTip(tip);
    b->setAccessibleName(tip); // an icon alone tells a screen reader nothing
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString::fromLatin1(cButtonStyle).arg(side / 2));
    return b;
}

void TRadioPlayerPanel::BuildConnectPanel() {
    RectConnect = new TRoundPanel;
    RectConnect->setObjectName(QStringLiteral("RectConnect"));
    LabelConnect = new TDisplayLabel;
    LabelConnect->setObjectName(QStringLiteral("LabelConnect"));
    SetFontPx(LabelConnect, 14, true);
    LabelConnect->SetMaxLines(2); // a failure's message reads whole
    LabelURL = new TDisplayLabel;
    LabelURL->setObjectName(QStringLiteral("LabelURL"));
    SetFontPx(LabelURL, 12, false);
    BtnPlay = MakeButton(QStringLiteral("BtnPlay"), RadioIcons::Play(), 48, tr("Play"));
    // Replaces the whole sheet MakeButton set, so none of the grey rules remain. The 24 is half of
    // the side 48 and must change with it.
    BtnPlay->setStyleSheet(QString::fromLatin1(cMainButtonStyle).arg(24));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(LabelConnect);
    texts->addWidget(LabelURL);
    texts->addStretch();
    auto* row = new QHBoxLayout(RectConnect);
    // PlaceBusyIndicator uses the same right inset to work out where the button begins, so both
    // have to keep using this constant.
    row->setContentsMargins(22, 6, cPlayButtonRightInset, 6); // 4 units inside the card's edge
    row->addLayout(texts, 1);
    row->addWidget(BtnPlay, 0, Qt::AlignVCenter);

    // A child of the card but not part of its row: it floats over the texts at a fixed place,
    // takes no room from them, and has to be moved by hand when the width changes.
    ConIndi = new TBusyIndicator(RectConnect);
    ConIndi->setObjectName(QStringLiteral("ConIndi"));
    ConIndi->setGeometry(cBusyIndicatorX, 14, 44, 44);
    ConIndi->hide();
}

// Cover and year badge are placed by hand inside a holder of fixed size. The holder stays visible
// when the cover is hidden, so the texts beside it do not jump. The badge is created after the
// cover and therefore lies on top of it.
QWidget* TRadioPlayerPanel::BuildCover() {
    auto* holder = new QWidget;
    holder->setFixedSize(88, 88);
    RectCover = new TCoverView(holder);
    RectCover->setObjectName(QStringLiteral("RectCover"));
    RectCover->setGeometry(0, 0, 88, 88);
    RectCover->setCursor(Qt::PointingHandCursor);
    RectYear = new QWidget(holder);
    RectYear->setObjectName(QStringLiteral("RectYear"));
    RectYear->setAttribute(Qt::WA_StyledBackground, true);
    // The selector needs the object name set above. It also keeps the border off LabelYear, which
    // would inherit a rule written without a selector.
    RectYear->setStyleSheet(
        QStringLiteral("#RectYear { background: rgba(10,12,20,200); border: 1px solid #FDD14E;"
                       " border-radius: 8px; }"));
    LabelYear = new QLabel(RectYear);
    LabelYear->setObjectName(QStringLiteral("LabelYear"));
    LabelYear->setTextFormat(Qt::PlainText);
    LabelYear->setAlignment(Qt::AlignCenter);
    SetFontPx(LabelYear, 11, true);
    SetLabelColor(LabelYear, QColor::fromRgba(cColStation));
    auto* yl = new QHBoxLayout(RectYear);
    yl->setContentsMargins(6, 1, 6, 1);
    yl->addWidget(LabelYear);
    RectYear->setGeometry(6, 64, 46, 18);
    RectYear->hide();
    return holder;
}

QWidget* TRadioPlayerPanel::BuildSongButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // No tip is passed because the next call sets tool tip, accessible name and icon together.
    // That call uses BtnFav, so the button has to be assigned first.
    BtnFav = MakeButton(QStringLiteral("BtnFav"), RadioIcons::HeartOutline(), 30, {});
    ShowFavourite(false);
    BtnSpotify = MakeButton(QStringLiteral("BtnSpotify"), RadioIcons::Spotify(), 30,
                            tr("Search on Spotify"));
    BtnYT = MakeButton(QStringLiteral("BtnYT"), RadioIcons::Youtube(), 30, tr("Search on YouTube"));
    BtnShare = MakeButton(QStringLiteral("BtnShare"), RadioIcons::Share(), 30, tr("Share"));
    BtnDiscogs = MakeButton(QStringLiteral("BtnDiscogs"), RadioIcons::History(), 30, {});
    BtnDiscogs->hide();
    BtnRecord = MakeButton(QStringLiteral("BtnRecord"), RadioIcons::Record(), 30,
                           tr("Record the songs of this station"));
    BtnRecord->setCheckable(true);
    SliderVolume = new QSlider(Qt::Horizontal);
    SliderVolume->setObjectName(QStringLiteral("SliderVolume"));
    SliderVolume->setRange(0, 100);
    SliderVolume->setValue(100);
    SliderVolume->setPageStep(10);
    // The slider takes the row's room left by the buttons, so its whole track and handle show
    // beside the stop button at the designed width and it grows with the window.
    SliderVolume->setMinimumWidth(cVolumeMinWidth);
    SliderVolume->setMaximumWidth(cVolumeMaxWidth);
    SliderVolume->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SliderVolume->setToolTip(tr("Volume"));
    SliderVolume->setAccessibleName(SliderVolume->toolTip());
    SliderVolume->setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* b : {BtnFav, BtnSpotify, BtnYT, BtnShare, BtnDiscogs, BtnRecord})
        row->addWidget(b);
    row->addSpacing(4);
    row->addWidget(SliderVolume, 1);
    // In a wide window the buttons stay together beside the title; the room left goes last.
    row->addStretch(1);
    return box;
}

// Builds the card from the inside out: labels and round buttons first, then the text column, which
// pulls in the song buttons and the kept-stream row, and last the cover and controls around it.
// The whole card starts hidden, as nothing plays yet.
void TRadioPlayerPanel::BuildPlayPanel() {
    RectPlay = new TRoundPanel;
    RectPlay->setObjectName(QStringLiteral("RectPlay"));
    LabelStation = new TDisplayLabel;
    LabelStation->setObjectName(QStringLiteral("LabelStation"));
    LabelStation->setCursor(Qt::PointingHandCursor);
    SetFontPx(LabelStation, 15, true);
    LabelSong = new TDisplayLabel;
    LabelSong->setObjectName(QStringLiteral("LabelSong"));
    SetFontPx(LabelSong, 13, false);
    LabelSong->SetMaxLines(2); // "Artist - Title" rarely fits one line of the card
    LabelReconnect = new QLabel(tr("Reconnecting..."));
    LabelReconnect->setObjectName(QStringLiteral("LabelReconnect"));
    SetFontPx(LabelReconnect, 11, true);
    SetLabelColor(LabelReconnect, QColor::fromRgba(cColStation));
    // An explicit hide before the label joins a layout holds when the card is shown later; without
    // it the label would appear together with its parent.
    LabelReconnect->hide();
    LabelRec = new QLabel;
    LabelRec->setObjectName(QStringLiteral("LabelRec"));
    LabelRec->setTextFormat(Qt::PlainText);
    SetFontPx(LabelRec, 11, true);
    SetLabelColor(LabelRec, QColor::fromRgba(cColRecording));
    LabelRec->hide();
    BtnPause = MakeButton(QStringLiteral("BtnPause"), RadioIcons::Stop(), 48, tr("Stop"));
    BtnPause->setStyleSheet(QString::fromLatin1(cMainButtonStyle).arg(24));
    BtnHold = MakeButton(QStringLiteral("BtnHold"), RadioIcons::Pause(), 28, tr("Pause"));
    BtnHold->setStyleSheet(QString::fromLatin1(cMainButtonStyle).arg(14));
    BtnHold->hide(); // until a playing station keeps its packets

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(LabelStation, 1);
    titleRow->addWidget(LabelReconnect);
    titleRow->addWidget(LabelRec);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The stretches above and below centre the lines, whether or not the kept-stream row is among
    // them.
    texts->addStretch();
    texts->addLayout(titleRow);
    texts->addWidget(LabelSong);
    texts->addSpacing(4);
    texts->addWidget(BuildSongButtons());
    texts->addWidget(BuildShiftRow());
    texts->addStretch();
    auto* row = new QHBoxLayout(RectPlay);
    row->setContentsMargins(12, 9, 10, 9);
    row->setSpacing(10);
    row->addWidget(BuildCover(), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // Pause sits under stop: the card keeps its width for the texts and the volume.
    auto* controls = new QVBoxLayout;
    // Stop, gap and pause need 48 + 4 + 28 = 80 pixels. The card offers 112 - 9 - 9 = 94, so both
    // fit even without the extra row.
    controls->setSpacing(4);
    controls->addStretch();
    controls->addWidget(BtnPause, 0, Qt::AlignHCenter);
    controls->addWidget(BtnHold, 0, Qt::AlignHCenter);
    controls->addStretch();
    row->addLayout(controls);
    RectPlay->hide();
}

// Starts hidden and then takes no space in the text column. RenderShift shows it and raises the
// area's height by the matching amount.
QWidget* TRadioPlayerPanel::BuildShiftRow() {
    RowShift = new QWidget;
    RowShift->setObjectName(QStringLiteral("RowShift"));
    auto* row = new QHBoxLayout(RowShift);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    BtnBack30 =
        MakeButton(QStringLiteral("BtnBack30"), RadioIcons::Back30(), 24, tr("Back 30 seconds"));
    BtnForward30 = MakeButton(QStringLiteral("BtnForward30"), RadioIcons::Forward30(), 24,
                              tr("Forward 30 seconds"));
    BtnLive = MakeButton(QStringLiteral("BtnLive"), RadioIcons::Live(), 24, tr("Live"));
    LabelBehind = new QLabel;
    LabelBehind->setObjectName(QStringLiteral("LabelBehind"));
    LabelBehind->setTextFormat(Qt::PlainText);
    SetFontPx(LabelBehind, 11, true);
    SetLabelColor(LabelBehind, QColor::fromRgba(cColSong));
    BarBuffer = new QProgressBar;
    BarBuffer->setObjectName(QStringLiteral("BarBuffer"));
    BarBuffer->setAccessibleName(tr("Kept part of the station"));
    BarBuffer->setTextVisible(false);
    BarBuffer->setFixedHeight(4);
    // The scale is thousandths of the kept part, not time, so the range stays the same while the
    // buffer grows.
    BarBuffer->setRange(0, 1000);
    for (QToolButton* b : {BtnBack30, BtnForward30, BtnLive})
        row->addWidget(b);
    row->addWidget(LabelBehind);
    row->addWidget(BarBuffer, 1, Qt::AlignVCenter);
    RowShift->hide();
    return RowShift;
}

// Cuts to whole seconds and pads them to two digits: 252999 ms is 252 s and reads "−4:12". Minutes
// are not split into hours, so 3725000 ms reads "−62:05". The minus sign is part of the text, so
// the delay is expected as zero or more.
QString TRadioPlayerPanel::BehindText(qint64 behindMs) {
    const qint64 seconds = behindMs / 1000;
    return QStringLiteral("\u2212%1:%2")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The hold button follows canShift alone, while the row also needs the listener to be paused or
// delayed. The icon names the next action: Play while paused, Pause otherwise.
void TRadioPlayerPanel::RenderShift(const TimeshiftPosition& shift, bool canShift) {
    BtnHold->setVisible(canShift);
    const QString tip = shift.paused ? tr("Play") : tr("Pause");
    BtnHold->setIcon(shift.paused ? RadioIcons::Play() : RadioIcons::Pause());
    BtnHold->setToolTip(tip);
    BtnHold->setAccessibleName(tip);
    const bool behind = canShift && (shift.paused || shift.delayed);
    // Equal values mean a change is due: hidden but wanted, or shown but no longer wanted. The
    // test uses isHidden because isVisible is also false whenever a parent is hidden, which would
    // mistake a shown row for a hidden one.
    if (RowShift->isHidden() == behind) {
        RowShift->setVisible(behind);
        // PlayHeight reads the row's flag, so the row must be switched first. While the connect
        // card is up the height is left alone; Render asks PlayHeight again when playing starts.
        if (!RectPlay->isHidden())
            SetAreaHeight(PlayHeight()); // the round buttons keep their room above the row
    }
    if (!behind)
        return;
    LabelBehind->setText(BehindText(shift.behindMs));
    // At least 1, so an empty buffer does not divide by zero.
    const qint64 kept = std::max<qint64>(shift.bufferMs, 1);
    // Position 45000 of 60000 kept gives 750, three quarters of the bar. The clamp holds a
    // position outside the kept part at one end of the bar.
    BarBuffer->setValue(
        static_cast<int>(std::clamp<qint64>(shift.positionMs * 1000 / kept, 0, 1000)));
}

// 112 normally, 112 + 28 = 140 with the row. It asks for the row's own hidden flag, so the answer
// is right even while the whole card is hidden.
int TRadioPlayerPanel::PlayHeight() const {
    return cPlayHeight + (RowShift && !RowShift->isHidden() ? cShiftRowHeight : 0);
}

void TRadioPlayerPanel::SetAreaHeight(int height) {
    setFixedHeight(height);
}

// Both cards get the same fill, glow and corners, so switching between them does not change the
// look. The build methods leave these three unset.
void TRadioPlayerPanel::SetPlayerColor(const QColor& colour) {
    for (TRoundPanel* panel : {RectConnect, RectPlay}) {
        panel->SetFillColor(colour);
        panel->SetGlowColor(QColor::fromRgba(cColGlow));
        panel->SetCornerRadius(20);
    }
}

// Only the text colour in a copy of the label's palette changes; the other colours stay.
void TRadioPlayerPanel::SetLabelColor(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Resets colours, badges, cover and height but does not choose between the cards or clear their
// texts; that is left to Render.
void TRadioPlayerPanel::ApplyInitialLook(const QColor& playerColour) {
    SetPlayerColor(playerColour);
    SetLabelColor(LabelStation, QColor::fromRgba(cColStation));
    SetLabelColor(LabelSong, QColor::fromRgba(cColSong));
    // Reads the colour back from LabelStation, and the next line from LabelSong, so both must have
    // been coloured first.
    SetLabelColor(LabelConnect, LabelStation->palette().color(QPalette::WindowText));
    SetLabelColor(LabelURL, LabelSong->palette().color(QPalette::WindowText));
    for (TBadgeButton* b : {BtnHistory, BtnFavHistory}) {
        b->SetBadgeText({});
        b->SetBadgeVisible(false);
    }
    SetAreaHeight(cConnectHeight);
    ConIndi->SetAnimate(false);
    ConIndi->hide();
    RectCover->hide();
    RectYear->hide();
    RectCover->SetPicture(TCoverView::DefaultCover());
}

// Derives everything from the view and keeps no copy of it, so any mode may follow any other.
void TRadioPlayerPanel::Render(const TPlaybackView& view) {
    using EMode = TPlaybackView::EMode;
    const bool playing = view.Mode == EMode::Playing;
    const bool connecting = view.Mode == EMode::Connecting;
    // Holds back painting so the half-switched state is never drawn. Every path must reach the
    // matching call at the end, so an early return in between would leave the panel frozen.
    setUpdatesEnabled(false);
    SetAreaHeight(playing ? PlayHeight() : cConnectHeight);
    RectConnect->setVisible(!playing);
    RectPlay->setVisible(playing);
    RenderPlayButton(connecting);
    ConIndi->SetAnimate(connecting);
    ConIndi->setVisible(connecting);
    // The panel may have changed width since the last start, so the place is worked out anew, and
    // raising keeps the indicator above the texts and button of the card.
    if (connecting) {
        PlaceBusyIndicator();
        ConIndi->raise();
    }
    LabelReconnect->setVisible(playing && view.Reconnecting);
    switch (view.Mode) {
    // Clears the play card's station and song as well, so the old ones are not waiting there when
    // it next appears.
    case EMode::Stopped:
        LabelURL->SetDisplayText({});
        LabelURL->setToolTip({});
        LabelConnect->SetDisplayText({});
        LabelConnect->setToolTip({});
        LabelConnect->setAccessibleDescription({});
        LabelSong->SetDisplayText({});
        LabelStation->SetDisplayText({});
        break;
    case EMode::Connecting:
    case EMode::Failed:
        RenderConnectTexts(view);
        break;
    case EMode::Playing:
        // Undoes what connecting hid. Showing the buttons does not enable them: those switched off
        // by RenderConnectTexts stay off until other code turns them on.
        RectCover->show();
        LabelStation->show();
        for (QToolButton* b : {BtnFav, BtnSpotify, BtnYT, BtnShare})
            b->show();
        break;
    }
    setUpdatesEnabled(true);
    // Sent last, so receivers find the controls already in the new state and painting switched on
    // again.
    Q_EMIT Rendered(view);
}

// While connecting (and after a failed start) the card names the station and address; the song
// buttons wait for the first title of the new station.
void TRadioPlayerPanel::RenderConnectTexts(const TPlaybackView& view) {
    const bool failed = view.Mode == TPlaybackView::EMode::Failed;
    // NoOutput counts only for a failed start; while connecting it is ignored.
    LabelConnect->SetDisplayText(
        tr(!failed ? cConnecting : (view.NoOutput ? cNoOutput : cConnectionFailed)));
    // The message stays as it is (wrapped on two lines); why it failed is its tool tip, for
    // the listener who asks.
    const QString reason = failed ? view.Reason : QString();
    // Set in both modes: when connecting the reason is empty, which removes the tool tip of an
    // earlier failure.
    LabelConnect->setToolTip(reason);
    LabelConnect->setAccessibleDescription(reason);
    LabelConnect->show();
    LabelURL->SetDisplayText(view.Address);
    LabelStation->SetDisplayText(view.Station);
    // The name is already filled in for the play card but hidden until Render enters Playing and
    // shows it.
    LabelStation->hide();
    LabelSong->SetDisplayText({});
    RectYear->hide();
    LabelYear->clear();
    for (QToolButton* b : {BtnFav, BtnSpotify, BtnYT})
        b->setEnabled(false);
}

// Changes only how the heart looks and reads; whether the song is a favourite is not stored here,
// so the caller has to call again for each change.
void TRadioPlayerPanel::ShowFavourite(bool favourite) {
    const QString name = favourite ? tr("In your favourites") : tr("Add to favourites");
    BtnFav->setIcon(favourite ? RadioIcons::Heart() : RadioIcons::HeartOutline());
    BtnFav->setToolTip(name);
    BtnFav->setAccessibleName(name);
}

// Negative input counts as 0. 65 gives "1:05" and 3725 gives "62:05", as minutes run on past the
// hour.
QString TRadioPlayerPanel::RecordingTime(qint64 seconds) {
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// When off, text and accessible name are emptied as well as hidden, so no old time is left to be
// read out.
void TRadioPlayerPanel::ShowRecording(bool recording, qint64 seconds) {
    const QString text = tr("REC %1").arg(RecordingTime(seconds));
    LabelRec->setText(recording ? text : QString());
    LabelRec->setAccessibleName(recording ? tr("Recording for %1").arg(RecordingTime(seconds))
                                          : QString());
    LabelRec->setVisible(recording);
}

// The wording depends on the recording state, so a call is needed when either the folder or that
// state changes.
void TRadioPlayerPanel::SetRecordFolder(const QString& folder, bool recording) {
    const QString shown = QDir::toNativeSeparators(folder);
    BtnRecord->setToolTip(recording ? tr("Recording into %1 (click to stop)").arg(shown)
                                    : tr("Record the songs of this station into %1").arg(shown));
    BtnRecord->setAccessibleDescription(BtnRecord->toolTip());
    LabelRec->setToolTip(tr("Recording into %1").arg(shown));
}

// While a start connects the play button takes it back, so it reads "Stop" then.
void TRadioPlayerPanel::RenderPlayButton(bool connecting) {
    const QString name = connecting ? tr("Stop") : tr("Play");
    BtnPlay->setIcon(connecting ? RadioIcons::Stop() : RadioIcons::Play());
    BtnPlay->setToolTip(name);
    if (BtnPlay->accessibleName() != name) // each new name is heard by a screen reader
        BtnPlay->setAccessibleName(name);
    // The button belongs to the connect card, so it is seen only while that card is, whatever is
    // set here.
    BtnPlay->setVisible(true);
}

// The busy indicator keeps its place unless a narrow window would put it over the button.
void TRadioPlayerPanel::PlaceBusyIndicator() {
    // Worked out from the panel's width and not from the button's position, which may be out of
    // date until the layout has run.
    const int buttonLeft = width() - cPlayButtonRightInset - BtnPlay->width();
    // At width 500 the button starts at 442 and leaves room up to 392, so the usual 313 stands. At
    // 380 it starts at 322, and 322 - 6 - 44 moves the indicator to 272. The outer max keeps it
    // from leaving the card on the left.
    const int x = std::max(0, std::min(cBusyIndicatorX, buttonLeft - 6 - ConIndi->width()));
    ConIndi->move(x, ConIndi->y());
}

// The floating indicator has no layout to move it, so each resize places it again, even while it
// is hidden.
void TRadioPlayerPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceBusyIndicator();
    ConIndi->raise();
}

// Makes both badges visible whatever the texts hold, an empty one included. ApplyInitialLook
// clears and hides them again.
void TRadioPlayerPanel::ShowSampleBadges(const QString& history, const QString& favourites) {
    for (const auto& [button, text] :
         {std::pair{BtnHistory, history}, std::pair{BtnFavHistory, favourites}}) {
        if (!button)
            continue;
        button->SetBadgeText(text);
        button->SetBadgeVisible(true);
    }
}
