/*
 * Offers genres as toggle buttons and has a TWizardBuild work through the picked ones. InitWizard
 * sets the mode and removes old buttons, CreateTags then makes the new ones, and BtnStartClick
 * collects the picks and starts the build. FGenres and FButtons run in parallel, so one index
 * means the same genre in both. A build reports its end to BuildEnded, which brings the controls
 * back and emits Ended. FInitial marks the first run, which needs a minimum of picks and stores
 * WizardShown.
 */
#include "ui/frames/firstrun/TFrameRadioWizard.h"

#include "core/config/Settings.h"
#include "core/directory/WizardRules.h"
#include "core/log/VyrDebug.h"
#include "ui/Desktop.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 4;
constexpr int kButtonHeight = 32;
} // namespace

// The services come in slots that may still be empty; CreateCats asks for the directory only when
// it needs it, so the frame can be built earlier.
TFrameRadioWizard::TFrameRadioWizard(TSettings& settings,
                                     const TServiceSlot<TDirectoryService>& directory,
                                     const TServiceSlot<TDMUser>& userDb, IDesktop& desktop,
                                     QWidget* parent)
    : TWizardFrame(parent), FSettings(settings), FDirectory(directory), FUserDb(userDb),
      FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameRadioWizard"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    LabelTitle = new QLabel(tr("For some inspirations, please select some genres "
                               "representing your favourite music!"),
                            this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setWordWrap(true);
    LabelTitle->setAlignment(Qt::AlignCenter);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The button panel follows the width of the view, so with the horizontal bar off it scrolls
    // only up and down.
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BtnAll = new QPushButton(tr("Select all"), this);
    BtnAll->setObjectName(QStringLiteral("BtnAll"));
    BtnStart = new QPushButton(tr("Start"), this);
    BtnStart->setObjectName(QStringLiteral("BtnStart"));
    BtnStart->setMinimumHeight(40);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtnAll);
    bottom->addStretch(1);
    bottom->addWidget(BtnStart);
    layout->addWidget(LabelTitle);
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(bottom);
    connect(BtnAll, &QPushButton::clicked, this, &TFrameRadioWizard::BtnAllClick);
    connect(BtnStart, &QPushButton::clicked, this, &TFrameRadioWizard::BtnStartClick);
}

// Leaves the screen without genre buttons, so CreateTags has to follow before there is anything to
// pick.
void TFrameRadioWizard::InitWizard(bool initial) {
    FInitial = initial;
    SetLayoutsVisible(true);
    BtnStart->setText(initial ? tr("Start") : tr("Create"));
    FAllPressed = false;
    BtnAll->setText(tr("Select all"));
    delete PanelTags; // the buttons go with their panel
    PanelTags = nullptr;
    // The list holds plain pointers to buttons that went with the panel, so it must be emptied
    // before anyone walks it.
    FButtons.clear();
}

void TFrameRadioWizard::CreateTags() {
    FGenres = FSettings.Read([](const TAppCfg& a, const TUserCfg& u) {
        return WizardGenres(a.WizardList(), u.CountryCode);
    });
    delete PanelTags;
    // Has no parent yet; setWidget below hands it to the scroll area, which then owns it.
    PanelTags = new QWidget;
    PanelTags->setObjectName(QStringLiteral("PanelTags"));
    auto* grid = new QGridLayout(PanelTags);
    grid->setSpacing(8);
    FButtons.clear();
    for (int i = 0; i < FGenres.size(); ++i) {
        auto* button = new QPushButton(FGenres.at(i).Name, PanelTags);
        button->setObjectName(QStringLiteral("Button") + QString::number(i + 1));
        button->setCheckable(true); // a genre stays picked until clicked again
        button->setFixedHeight(kButtonHeight);
        // A genre without a name keeps a hidden button rather than being skipped, so that the
        // indexes of FButtons and FGenres still match.
        button->setVisible(!FGenres.at(i).Name.isEmpty());
        // Filled row by row: with 4 columns, index 6 lands in row 1, column 2.
        grid->addWidget(button, i / kColumns, i % kColumns);
        FButtons.append(button);
    }
    // An empty row below the buttons takes the spare height and keeps them together at the top.
    // With 10 genres the last used row is 2 and the stretch goes to row 3.
    grid->setRowStretch(int(FGenres.size()) / kColumns + 1, 1);
    ScrollBox->setWidget(PanelTags);
    LogValue(this, QStringLiteral("Genre buttons = "), QString::number(FButtons.size()));
}

void TFrameRadioWizard::BtnAllClick() {
    // Follows this button alone: after every genre was picked by hand, the first click still
    // selects all.
    FAllPressed = !FAllPressed;
    for (QPushButton* button : std::as_const(FButtons))
        button->setChecked(FAllPressed);
    BtnAll->setText(FAllPressed ? tr("Deselect all") : tr("Select all"));
}

void TFrameRadioWizard::BtnStartClick() {
    Log(this, QStringLiteral("BtnStartClick"));
    // A second start would replace FBuild while the first build is still running.
    if (Building())
        return;
    QList<TWizardGenre> picked;
    // "Select all" checks the hidden buttons too, so genres without a name are left out here.
    for (int i = 0; i < FButtons.size(); ++i)
        if (FButtons.at(i)->isChecked() && !FGenres.at(i).Name.isEmpty())
            picked.append(FGenres.at(i));
    // Only the first run has a minimum; later an empty pick is passed on as well. The message
    // spells out its number, so it has to change together with cMinInitialGenres.
    if (FInitial && picked.size() < cMinInitialGenres) {
        FDesktop.ShowMessage(tr("Please select at least 3 genres."));
        return;
    }
    if (FInitial)
        MarkShown();
    // Must come before CreateCats, which without a directory calls BuildEnded at once; hiding the
    // controls after that would leave the screen empty.
    SetLayoutsVisible(false);
    Q_EMIT BusyShown(QString());
    CreateCats(picked);
}

// The first run is used up the moment it starts building, stored at once.
void TFrameRadioWizard::MarkShown() {
    // A failed save is only logged, and the build goes on.
    if (!FSettings.Update([](TAppCfg& cfg, TUserCfg&) { cfg.WizardShown = true; }))
        Log(this, QStringLiteral("!WizardShown not saved"));
}

void TFrameRadioWizard::CreateCats(const QList<TWizardGenre>& picked) {
    TDirectoryService* directory = FDirectory.Get().get();
    if (!directory) {
        Log(this, QStringLiteral("!CreateCats without a directory"));
        QStringList names;
        for (const TWizardGenre& g : picked)
            names << g.Name;
        // Without a directory the run ends as cancelled, through the same path as a build, so the
        // controls return and Ended is still emitted.
        BuildEnded(true, names);
        return;
    }
    TWizardBuildSettings settings = FSettings.Read([](const TAppCfg& a, const TUserCfg& u) {
        TWizardBuildSettings b;
        b.CountryCode = u.CountryCode;
        b.BanList = a.BannList();
        return b;
    });
    settings.Initial = FInitial;
    // The build is this screen's child and waits for its write in flight when it goes, so the
    // slot it reads the database from outlives every use.
    const TServiceSlot<TDMUser>* userDb = &FUserDb;
    FBuild = new TWizardBuild(
        *directory, [userDb] { return userDb->Get(); }, settings, this);
    connect(FBuild, &TWizardBuild::GenreStarted, this, [this](const QString& genre) {
        Q_EMIT BusyShown(tr("creating \"%1\" for you...").arg(genre));
    });
    connect(FBuild, &TWizardBuild::Finished, this, &TFrameRadioWizard::BuildEnded);
    // Started after both connections are made, so that an early signal is not missed.
    FBuild->Start(picked);
}

QString TFrameRadioWizard::UnreachedText(const QStringList& genres) {
    return tr("The station directory did not answer, so no stations were found for: %1.\n"
              "Please check your internet connection and try again.")
        .arg(genres.join(QStringLiteral(", ")));
}

// Leaves the screen as it is; the controls return in BuildEnded, once the build sends Finished.
void TFrameRadioWizard::StopBuild() {
    if (Building())
        FBuild->Cancel();
}

// Runs from the build's Finished signal, or straight from CreateCats when there is no build, hence
// the tests for null. The unreached genres are read before the build is given up, and deleteLater
// is used because the build may still be sending the signal that led here.
void TFrameRadioWizard::BuildEnded(bool cancelled, const QStringList& genres) {
    const QStringList unreached = FBuild ? FBuild->Unreached() : QStringList();
    if (FBuild)
        FBuild->deleteLater();
    if (!unreached.isEmpty())
        FDesktop.ShowMessage(UnreachedText(unreached));
    SetLayoutsVisible(true);
    // Comes last, so a receiver finds the controls back in place and the message already handed
    // over.
    Q_EMIT Ended(FInitial, cancelled, genres);
}

void TFrameRadioWizard::SetLayoutsVisible(bool on) {
    LabelTitle->setVisible(on);
    ScrollBox->setVisible(on);
    BtnAll->setVisible(on);
    BtnStart->setVisible(on);
}
