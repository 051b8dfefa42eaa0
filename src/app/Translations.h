#pragma once

#include <QLocale>
#include <QTranslator>

// The listener's language for the whole run: the program's own texts (embedded under :/i18n)
// and Qt's standard texts (OK, Cancel, Yes, No) follow the locale, which is the system's
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless told otherwise. English is the source language:
// for it, and for a language without a translation, nothing is installed. Removed again when
// the object goes.
class TTranslations {
public:
    explicit TTranslations(const QLocale& locale = QLocale());
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // The language the program's texts are shown in ("de", "fr"), empty for English.
    QString Language() const { return FLanguage; }

private:
    QTranslator FOwn;
    QTranslator FQt;
    bool FOwnInstalled = false;
    bool FQtInstalled = false;
    QString FLanguage;
};
