// The application in the listener's language: this suite runs with LANG=de_DE.UTF-8 (see
// CMakeLists.txt), so the program finds German the way it does on a German desktop. The
// translation sources themselves are checked for every language: nothing left unfinished, every
// placeholder of the English text kept.
#include "AppFixture.h"
#include "app/Translations.h"
#include "ui/frames/firstrun/TFrameWelcome.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

// Checks translations at three levels: the running application under a German system locale, the
// texts that apply once a TTranslations exists for a given locale, and the .ts sources read as
// XML. The application tests share this fixture, which stores a library and leaves Start() to the
// test. The locale cases build their own TTranslations and start no application. The source cases
// pass a file through ReadTs, then compare each entry's source and translation by placeholder set
// and accelerator count.
class AppLanguage : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Has to be stored before a test calls Start(), so that the program comes up on the radio
        // screen with its buttons and side menu.
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    }

    // A missing button gives a text such as "<no BtnPlay>", so the comparison fails with the name
    // in its message instead of dereferencing null.
    QString ToolTipOf(const char* name) const {
        auto* button = Find<QAbstractButton>(name);
        return button ? button->toolTip() : QStringLiteral("<no %1>").arg(name);
    }
};

TEST_F(AppLanguage, TheSystemLanguageIsGerman) {
    ASSERT_EQ(QLocale::system().language(), QLocale::German)
        << "the suite must run with LANG=de_DE.UTF-8";
}

TEST_F(AppLanguage, TheRadioScreenSpeaksGerman) {
    Start();
    EXPECT_EQ(ToolTipOf("BtnPlay"), "Abspielen");
    EXPECT_EQ(ToolTipOf("BtnHistory"), "Songverlauf");
    EXPECT_EQ(ToolTipOf("BtnSearchEx"), "Suchen");
    EXPECT_EQ(ToolTipOf("BtnCatEdit"), "Kategorien bearbeiten");
    EXPECT_EQ(Find<QLineEdit>("SearchEdit")->placeholderText(), "Name, Genre oder Link eingeben");
}

TEST_F(AppLanguage, TheSideMenuSpeaksGerman) {
    Start();
    OpenSideMenu();
    QStringList entries;
    QListWidget* menu = Find<QListWidget>("lbslide");
    for (int i = 0; i < menu->count(); ++i)
        if (!menu->item(i)->isHidden())
            entries << menu->item(i)->text();
    // Compared as one joined string, so a wrong order, an extra entry and a missing one all fail;
    // hidden entries were left out above.
    EXPECT_EQ(entries.join(", ").toStdString(),
              "Einstellungen, Wecker, Teilen, Homepage, Nutzungsbedingungen, Versionsgeschichte, "
              "Über");
    ClickMenuEntry("Settings"); // the fixture finds the entry by its German text
    EXPECT_TRUE(Find<QWidget>("FrameSettings")->isVisible());
}

// The window's close question: our text and Qt's own standard buttons both in German.
TEST_F(AppLanguage, AMessageBoxSpeaksGerman) {
    Start();
    QTest::keyClick(&App->Window(), Qt::Key_Back);
    QMessageBox* box = nullptr;
    // The box is looked up again at each poll because it need not exist yet right after the key
    // press; the lambda leaves the pointer in box for the checks below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = App->Window().findChild<QMessageBox*>()) && box->isVisible(); }, 5000));
    EXPECT_EQ(box->text(), "Vyrenta FM schließen?");
    // A standard button's text may carry an accelerator mark, which is not part of the word
    // checked here.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text().remove('&'), "Abbrechen");
    box->reject();
}

// Numbers shown follow the locale: German groups thousands with a dot.
TEST_F(AppLanguage, FiguresFollowTheLocale) {
    Start();
    TDirectoryFigures figures;
    figures.Stations = 31000;
    figures.Countries = 1234;
    figures.Languages = 400;
    figures.Genres = 12000;
    const QString text = WelcomeInfoText(figures);
    EXPECT_TRUE(text.startsWith("mit mehr als 31.000 Sendern")) << text.toStdString();
    EXPECT_TRUE(text.contains("aus 1.234 Ländern")) << text.toStdString();
}

// The strings are UTF-8, so the test reads the two translated texts with fromUtf8.
struct TLanguageCase {
    const char* Locale;
    const char* Language; // what the program reports, empty for English
    const char* Settings; // the side menu's "Settings"
    const char* Cancel;   // Qt's own standard button
};

class LanguageOfTheLocale : public ::testing::TestWithParam<TLanguageCase> {};

// Each language the program speaks, and English (the source) for English and the C locale.
TEST_P(LanguageOfTheLocale, OurTextsAndQtsOwnFollowIt) {
    const TLanguageCase& c = GetParam();
    // Kept as a named object so that it outlives the lookups below, which go through the
    // application-wide translate() and never mention it.
    const TTranslations translations{QLocale(QString::fromLatin1(c.Locale))};
    EXPECT_EQ(translations.Language(), QString::fromLatin1(c.Language));
    EXPECT_EQ(QCoreApplication::translate("TFrameSlide", "Settings"),
              QString::fromUtf8(c.Settings));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.Cancel));
}

// The regional locales show that the country does not matter: de_AT reports "de". With an empty
// language, translate() hands back the source text, hence "Settings" and "Cancel".
INSTANTIATE_TEST_SUITE_P(Locales, LanguageOfTheLocale,
                         ::testing::Values(TLanguageCase{"de_AT", "de", "Einstellungen",
                                                         "Abbrechen"},
                                           TLanguageCase{"fr_FR", "fr", "Paramètres", "Annuler"},
                                           TLanguageCase{"es_MX", "es", "Ajustes", "Cancelar"},
                                           TLanguageCase{"en_GB", "", "Settings", "Cancel"},
                                           TLanguageCase{"C", "", "Settings", "Cancel"}),
                         [](const ::testing::TestParamInfo<TLanguageCase>& locale) {
                             return std::string(locale.param.Locale);
                         });

struct TTsEntry {
    QString Context;
    QString Source;
    QString Translation;
    bool Unfinished = false;
};

// Appends an entry at each message element and fills it from the elements that follow. error is
// written only on failure, so the caller passes it in empty; after an XML error the entries read
// so far are still returned.
QList<TTsEntry> ReadTs(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TTsEntry> entries;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            // A context names itself once, ahead of its messages, so the value is kept for all of
            // them until the next name.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            entries.append({context, {}, {}, false});
        } else if (xml.name() == u"source" && !entries.isEmpty()) {
            // Text inside child elements is joined in; by default readElementText would raise an
            // error on a child.
            entries.last().Source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation" && !entries.isEmpty()) {
            // Read before the text: readElementText moves on to the end element, where the
            // attributes are gone.
            entries.last().Unfinished = xml.attributes().value("type") == u"unfinished";
            entries.last().Translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

// %1, %2, ... of a text, each once however often it appears.
QStringList Placeholders(const QString& text) {
    // The digits match greedily, so "%10" is one marker and not "%1" followed by a zero.
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList out;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        out << m.captured();
    out.removeDuplicates();
    // A translation may reorder its markers: "%2 von %1" and "%1 of %2" both give %1, %2.
    out.sort();
    return out;
}

// A keyboard accelerator: a single "&" before a letter ("&&" is a shown ampersand).
int Accelerators(const QString& text) {
    // The look-arounds reject both halves of "&&": "&Datei" counts 1, "Rock && Roll" counts 0.
    static const QRegularExpression accel(QStringLiteral("(?<!&)&(?!&)\\w"));
    return int(text.count(accel));
}

class TranslationSource : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslationSource, EveryEntryIsTranslatedWithItsPlaceholders) {
    const QString path =
        QDir(VYRENTA_TRANSLATIONS).filePath(QStringLiteral("vyrentafm_%1.ts").arg(GetParam()));
    QString error;
    const QList<TTsEntry> entries = ReadTs(path, &error);
    ASSERT_TRUE(error.isEmpty()) << path.toStdString() << ": " << error.toStdString();
    // A file that parses but holds hardly any entries would otherwise pass, as the loop would have
    // little or nothing to check.
    ASSERT_GT(entries.size(), 150) << path.toStdString();
    for (const TTsEntry& e : entries) {
        const std::string where = (e.Context + " \"" + e.Source + "\"").toStdString();
        EXPECT_FALSE(e.Unfinished) << where;
        EXPECT_FALSE(e.Translation.trimmed().isEmpty()) << where;
        EXPECT_EQ(Placeholders(e.Translation), Placeholders(e.Source)) << where;
        // Only the number is compared, since the marked letter may differ between languages.
        EXPECT_EQ(Accelerators(e.Translation), Accelerators(e.Source)) << where;
    }
}

// English has no file here because it is the source language.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationSource, ::testing::Values("de", "fr", "es"),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             return std::string(language.param);
                         });

} // namespace
