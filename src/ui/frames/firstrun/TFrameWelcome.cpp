/*
 * Builds the welcome page and keeps its directory figures current. The constructor only lays out
 * and connects the controls; Init supplies the product name, the figures and the focus, so it has
 * to run before the page is shown. ShowFigures reads the statistics table through FiguresOf and
 * words the result with WelcomeInfoText. It runs from Init and again on each RadioServerSet, which
 * lets a directory that answers late correct the text. The proceed button emits ProceedRequested
 * only while the desktop reports a connection.
 */
#include "ui/frames/firstrun/TFrameWelcome.h"

#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/log/VyrDebug.h"
#include "ui/Desktop.h"
#include "ui/Skin.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Drops the remainder by integer division and then adds a full thousand, so the result is above n
// even for an exact multiple: 34200 gives 35000, 35000 gives 36000 and 0 gives 1000.
qint64 RoundedUpThousands(qint64 n) {
    return (n / 1000) * 1000 + 1000;
}

QLabel* CentredLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TDirectoryFigures FiguresOf(const TRowTable& stats) {
    TDirectoryFigures f;
    // The untouched struct carries the fallback figures from its member initialisers, so every
    // early return here yields a complete set.
    if (stats.IsEmpty())
        return f;
    const TDirRow row = stats.Row(0);
    // The default of -1 marks a figure the row does not give, which keeps it apart from a real 0;
    // 0 passes the check below.
    const qint64 stations = row.Integer(QStringLiteral("stations"), -1);
    const qint64 countries = row.Integer(QStringLiteral("countries"), -1);
    const qint64 languages = row.Integer(QStringLiteral("languages"), -1);
    const qint64 tags = row.Integer(QStringLiteral("tags"), -1);
    // One missing figure discards all four, so real and fallback numbers never stand side by side
    // in the text.
    if (stations < 0 || countries < 0 || languages < 0 || tags < 0)
        return f; // an answer without the figures tells nothing
    f.Stations = RoundedUpThousands(stations);
    f.Countries = countries;
    f.Languages = languages;
    f.Genres = RoundedUpThousands(tags);
    return f;
}

QString WelcomeInfoText(const TDirectoryFigures& f) {
    // A default QLocale follows the application's locale, so 35000 reads "35,000" in an English
    // one.
    const QLocale locale;
    return QCoreApplication::translate(
               "TFrameWelcome", "with more than %1 stations\r\n\r\nfrom %2 countries\r\n\r\n"
                                "in %3 languages\r\n\r\nand over %4 different genres\r\n\r\n")
        .arg(locale.toString(f.Stations), locale.toString(f.Countries),
             locale.toString(f.Languages), locale.toString(f.Genres));
}

TFrameWelcome::TFrameWelcome(const TSettings& settings,
                             const TServiceSlot<TDirectoryService>& directory, IDesktop& desktop,
                             QWidget* parent)
    : TFrameBase(parent), FSettings(settings), FDirectory(directory), FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameWelcome"));
    PaintBlackPage(*this);

    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(225, 45));
    TitleText1 = CentredLabel(QStringLiteral("TitleText1"), this);
    QFont title = TitleText1->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    TitleText1->setFont(title);
    TitleText2 = CentredLabel(QStringLiteral("TitleText2"), this);
    LabelInfo = CentredLabel(QStringLiteral("LabelInfo"), this);
    LabelInfo->setText(tr("As music lovers we are committed to provide you the best "
                          "possible Internet Radio Service"));
    LabelInfo2 = CentredLabel(QStringLiteral("LabelInfo2"), this);
    BtnProceed = new QPushButton(tr("Proceed to explore!"), this);
    BtnProceed->setObjectName(QStringLiteral("BtnProceed"));
    BtnProceed->setMinimumHeight(40);
    auto* accept = CentredLabel(QStringLiteral("LabelAccept"), this);
    accept->setText(tr("By continuing you accept our"));
    BtnTerms = new QPushButton(tr("Terms of use"), this);
    // This object name follows the click handler, not the member: a lookup by name has to ask for
    // Rectangle3, as BtnTerms finds nothing.
    BtnTerms->setObjectName(QStringLiteral("Rectangle3"));
    BtnTerms->setFlat(true);

    layout->addStretch(1);
    layout->addWidget(logo);
    layout->addWidget(TitleText1);
    layout->addWidget(TitleText2);
    layout->addStretch(1);
    layout->addWidget(LabelInfo);
    layout->addWidget(LabelInfo2);
    layout->addStretch(1);
    layout->addWidget(BtnProceed);
    layout->addWidget(accept);
    layout->addWidget(BtnTerms);

    connect(BtnProceed, &QPushButton::clicked, this, &TFrameWelcome::BtnProceedClick);
    connect(BtnTerms, &QPushButton::clicked, this, &TFrameWelcome::Rectangle3Click);
}

void TFrameWelcome::Init() {
    const QString name = FSettings.App().Name;
    TitleText1->setText(tr("Welcome to %1").arg(name));
    TitleText2->setText(QStringLiteral("Zozizo Didid"));
    // Runs before the client is looked up, so the page has its text even while the slot is empty.
    ShowFigures();
    // The directory may choose its server only now: its figures replace the fallback ones.
    TDirectoryService* directory = FDirectory.Get().get();
    // Init may run again; without this comparison the same client would be connected twice and
    // refresh the text twice per signal. FWatched is only compared, never dereferenced.
    if (directory && directory != FWatched) {
        FWatched = directory;
        connect(directory, &TDirectoryService::RadioServerSet, this, &TFrameWelcome::ShowFigures);
    }
    BtnProceed->setFocus();
}

void TFrameWelcome::ShowFigures() {
    TDirectoryService* directory = FDirectory.Get().get();
    // The slot is read anew at each call, and an empty one gives the fallback figures.
    const TDirectoryFigures figures =
        directory ? FiguresOf(directory->MemTblStats()) : TDirectoryFigures();
    LabelInfo2->setText(WelcomeInfoText(figures));
}

void TFrameWelcome::BtnProceedClick() {
    Log(this, QStringLiteral("BtnProceedClick"));
    // Offline, the page stays as it is and the listener can click again once connected.
    if (!FDesktop.InternetPresent()) {
        FDesktop.ShowMessage(tr("Please connect to the internet first."));
        return;
    }
    Q_EMIT ProceedRequested();
}

void TFrameWelcome::Rectangle3Click() {
    // With no address in the settings the click does nothing.
    const QString terms = FSettings.App().URL_TermsEN;
    if (!terms.isEmpty())
        FDesktop.OpenURL(terms);
}
