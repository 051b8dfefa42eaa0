/*
 * Builds the about screen in the constructor and fills in its texts in Init. The constructor
 * stacks empty labels and link buttons in a scrolling column; Init then sets them from the
 * application's configuration and the settings' data folder. A link and its click use the same
 * TAppCfg field: Init shows the address, and Open reads it again when the button is pressed, so
 * neither keeps a copy of its own.
 */
#include "ui/frames/side/TFrameAbout.h"

#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "ui/Desktop.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The text can be selected with the mouse, so that a version, mail address or folder path can be
// copied from the screen.
QLabel* Label(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A flat button looks like text but still has a clicked signal and a button's keyboard handling;
// the hand cursor shows that it can be pressed.
QPushButton* Link(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Kept by hand: a library that joins or leaves the program has to be entered here as well. The
// entries are shown as they stand, untranslated.
QStringList LibraryLicences() {
    return {QStringLiteral("Qt 6 — LGPL 3"),          QStringLiteral("FFmpeg — LGPL 2.1 or later"),
            QStringLiteral("SQLite — public domain"), QStringLiteral("libarchive — BSD 2-clause"),
            QStringLiteral("rlottie — MIT"),          QStringLiteral("QtKeychain — BSD 2-clause"),
            QStringLiteral("libsodium — ISC"),        QStringLiteral("nlohmann json — MIT")};
}

TFrameAbout::TFrameAbout(const TSettings& settings, IDesktop& desktop, QWidget* parent)
    : TFrameBase(parent), FSettings(settings), FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameAbout"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(tr("About"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    LabelPrg = Label(QStringLiteral("LabelPrg"), body);
    QFont big = LabelPrg->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    LabelPrg->setFont(big);
    LabelPrgVer = Label(QStringLiteral("LabelPrgVer"), body);
    LabelPublisher = Label(QStringLiteral("LabelPublisher"), body);
    LabelHP = Link(QStringLiteral("LabelHP"), body);
    LabelMail = Label(QStringLiteral("LabelMail"), body);
    auto* powered = Label(QStringLiteral("LabelPowered"), body);
    powered->setText(tr("powered by communitiy driven"));
    LabelDirectory = Link(QStringLiteral("Label2"), body);
    auto* discogs = Label(QStringLiteral("LabelDiscogsNotice"), body);
    discogs->setText(
        tr("For song details, the app uses the Discogs’ API but is not affiliated with, sponsored "
           "or endorsed by Discogs. ‘Discogs’ is a trademark of Zink Media, LLC."));
    LabelDiscogs = Link(QStringLiteral("Label4"), body);
    LabelLicences = Label(QStringLiteral("LabelLicences"), body);
    LabelDataFolder = Label(QStringLiteral("LabelDataFolder"), body);
    BtnClose = new QPushButton(tr("Close"), body);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    // The order here is the order on the screen. The element type is spelled out because labels
    // and buttons are different pointer types, from which no common one is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelPrg, LabelPrgVer, LabelPublisher, LabelHP, LabelMail, powered, LabelDirectory,
             discogs, LabelDiscogs, LabelLicences, LabelDataFolder, BtnClose})
        layout->addWidget(w);
    // Takes up the spare height, so that the lines stay together at the top of a tall window.
    layout->addStretch(1);
    // Comes after body has its layout: QScrollArea needs that order to show the widget. The scroll
    // area owns body from here on.
    scroll->setWidget(body);
    outer->addWidget(scroll);

    connect(LabelHP, &QPushButton::clicked, this, [this] { Open(&TAppCfg::Homepage); });
    connect(LabelDirectory, &QPushButton::clicked, this,
            [this] { Open(&TAppCfg::DirectoryWebsite); });
    connect(LabelDiscogs, &QPushButton::clicked, this, [this] { Open(&TAppCfg::DiscogsWebsite); });
    connect(BtnClose, &QPushButton::clicked, this, &TFrameAbout::BtnCloseClick);
}

// Sets texts and creates nothing, so a repeated call simply shows the current values.
void TFrameAbout::Init() {
    LabelPrg->setText(AppText(&TAppCfg::Name));
    LabelPrgVer->setText(tr("v%1").arg(AppText(&TAppCfg::Version)));
    const QString publisher = AppText(&TAppCfg::Publisher);
    // Without a publisher the line stays blank instead of reading "Published by" with no name.
    LabelPublisher->setText(publisher.isEmpty() ? QString() : tr("Published by %1").arg(publisher));
    LabelHP->setText(AppText(&TAppCfg::Homepage));
    LabelMail->setText(AppText(&TAppCfg::SupportMail));
    LabelDirectory->setText(AppText(&TAppCfg::DirectoryWebsite));
    LabelDiscogs->setText(AppText(&TAppCfg::DiscogsWebsite));
    LabelLicences->setText(tr("Built with\n%1").arg(LibraryLicences().join(u'\n')));
    // DM() may be null; the heading then stands without a path.
    LabelDataFolder->setText(tr("Your data folder:\n%1")
                                 .arg(FSettings.DM() ? FSettings.DM()->LocalFilesPath : QString()));
}

// The member pointer picks the field: AppText(&TAppCfg::Name) gives App().Name. A new text needs
// no accessor of its own.
QString TFrameAbout::AppText(QString TAppCfg::*field) const {
    return FSettings.App().*field;
}

void TFrameAbout::Open(QString TAppCfg::*url) {
    const QString u = AppText(url);
    // With no address configured, the click does nothing.
    if (!u.isEmpty())
        FDesktop.OpenURL(u);
}
