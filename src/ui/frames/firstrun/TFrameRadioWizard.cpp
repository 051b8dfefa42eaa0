#include "ui/frames/firstrun/TFrameRadioWizard.h"

#include "core/log/VyrDebug.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 4;
constexpr int kButtonHeight = 32;
} // namespace

TFrameRadioWizard::TFrameRadioWizard(TWizardServices services, QWidget* parent)
    : TWizardFrame(parent), FServices(std::move(services)) {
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

void TFrameRadioWizard::InitWizard(bool initial) {
    FInitial = initial;
    SetLayoutsVisible(true);
    BtnStart->setText(initial ? tr("Start") : tr("Create"));
    FAllPressed = false;
    BtnAll->setText(tr("Select all"));
    delete PanelTags; // the buttons go with their panel
    PanelTags = nullptr;
    FButtons.clear();
}

void TFrameRadioWizard::CreateTags() {
    FGenres = FServices.Genres ? FServices.Genres() : QList<TWizardGenre>();
    delete PanelTags;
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
        button->setVisible(!FGenres.at(i).Name.isEmpty());
        grid->addWidget(button, i / kColumns, i % kColumns);
        FButtons.append(button);
    }
    grid->setRowStretch(int(FGenres.size()) / kColumns + 1, 1);
    ScrollBox->setWidget(PanelTags);
    LogValue(this, QStringLiteral("Genre buttons = "), QString::number(FButtons.size()));
}

void TFrameRadioWizard::BtnAllClick() {
    FAllPressed = !FAllPressed;
    for (QPushButton* button : std::as_const(FButtons))
        button->setChecked(FAllPressed);
    BtnAll->setText(FAllPressed ? tr("Deselect all") : tr("Select all"));
}

void TFrameRadioWizard::BtnStartClick() {
    Log(this, QStringLiteral("BtnStartClick"));
    if (Building())
        return;
    QList<TWizardGenre> picked;
    for (int i = 0; i < FButtons.size(); ++i)
        if (FButtons.at(i)->isChecked() && !FGenres.at(i).Name.isEmpty())
            picked.append(FGenres.at(i));
    if (FInitial && picked.size() < cMinInitialGenres) {
        if (FServices.ShowMessage)
            FServices.ShowMessage(tr("Please select at least 3 genres."));
        return;
    }
    if (FInitial && FServices.MarkShown)
        FServices.MarkShown();
    SetLayoutsVisible(false);
    if (FServices.ShowBusy)
        FServices.ShowBusy(QString());
    CreateCats(picked);
}

void TFrameRadioWizard::CreateCats(const QList<TWizardGenre>& picked) {
    TDirectoryService* directory = FServices.Directory ? FServices.Directory() : nullptr;
    if (!directory) {
        Log(this, QStringLiteral("!CreateCats without a directory"));
        QStringList names;
        for (const TWizardGenre& g : picked)
            names << g.Name;
        BuildEnded(true, names);
        return;
    }
    TWizardBuildSettings settings =
        FServices.BuildSettings ? FServices.BuildSettings() : TWizardBuildSettings();
    settings.Initial = FInitial;
    FBuild = new TWizardBuild(*directory, FServices.UserDb, settings, this);
    connect(FBuild, &TWizardBuild::GenreStarted, this, [this](const QString& genre) {
        if (FServices.ShowBusy)
            FServices.ShowBusy(tr("creating \"%1\" for you...").arg(genre));
    });
    connect(FBuild, &TWizardBuild::Finished, this, &TFrameRadioWizard::BuildEnded);
    FBuild->Start(picked);
}

QString TFrameRadioWizard::UnreachedText(const QStringList& genres) {
    return tr("The station directory did not answer, so no stations were found for: %1.\n"
              "Please check your internet connection and try again.")
        .arg(genres.join(QStringLiteral(", ")));
}

void TFrameRadioWizard::StopBuild() {
    if (Building())
        FBuild->Cancel();
}

void TFrameRadioWizard::BuildEnded(bool cancelled, const QStringList& genres) {
    const QStringList unreached = FBuild ? FBuild->Unreached() : QStringList();
    if (FBuild)
        FBuild->deleteLater();
    if (!unreached.isEmpty() && FServices.ShowMessage)
        FServices.ShowMessage(UnreachedText(unreached));
    SetLayoutsVisible(true);
    if (FServices.Ended)
        FServices.Ended(FInitial, cancelled, genres);
}

void TFrameRadioWizard::SetLayoutsVisible(bool on) {
    LabelTitle->setVisible(on);
    ScrollBox->setVisible(on);
    BtnAll->setVisible(on);
    BtnStart->setVisible(on);
}
