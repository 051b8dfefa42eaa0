/*
 * Finds the translation catalogues for a locale and keeps them installed in the application object
 * for as long as this object lives.
 */
#include "app/Translations.h"

#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TTranslations::TTranslations(const QLocale& locale) {
    const LogSender sender{"Translations"};
    // QTranslator also tries shorter forms of the locale name, so a de_AT locale can be served by
    // vyrentafm_de.
    if (FOwn.load(locale, QStringLiteral("vyrentafm"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        FOwnInstalled = QCoreApplication::installTranslator(&FOwn);
        FLanguage = FOwn.language();
        LogValue(sender, QStringLiteral("#Language: "), FLanguage);
    }
    // Qt's own texts only beside ours, so a language we do not speak shows one language only.
    if (FOwnInstalled && FQt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        FQtInstalled = QCoreApplication::installTranslator(&FQt);
}

TTranslations::~TTranslations() {
    // Each flag records a successful install, so nothing is removed that was never installed.
    if (FQtInstalled)
        QCoreApplication::removeTranslator(&FQt);
    if (FOwnInstalled)
        QCoreApplication::removeTranslator(&FOwn);
}
