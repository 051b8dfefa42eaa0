/*
 * Turns a table of tags into the sorted texts of the genre buttons. Each row passes the station
 * count first, then its name is trimmed and brought into display form, and both forms go through
 * Ignored before the text is added. The word list is built once and then only read, so repeated
 * calls share it.
 */
#include "core/directory/GenreFilter.h"

#include "core/util/StationNames.h"
#include "core/util/VyrText.h"

#include <algorithm>

namespace {

// An inclusive lower limit: a tag with 20 stations stays, one with 19 goes.
constexpr qint64 kMinStations = 20;

// Compared in lower case anywhere in the tag, so "am" also drops ambient and jam.
const QStringList& IgnoredWords() {
    static const QStringList words = [] {
        QStringList w{"Radio",
                      "Am",
                      "Fm",
                      "Greek",
                      "Music",
                      "Música",
                      "Musica",
                      "Variado",
                      "Sonora",
                      "Chillout",
                      "Chrétien",
                      "Acir",
                      "Aquí nomás",
                      "Reggaeton",
                      "Christian contemporary",
                      "Clásicos",
                      "Classics",
                      "Hits Video",
                      "Pública",
                      "Mx",
                      "Mex",
                      "Méx",
                      "La mejor",
                      "Estación",
                      "español",
                      "Noticias",
                      "Puebla",
                      "Public Service",
                      "Pop clásico",
                      "Hablada",
                      "IHeart",
                      "Relaxing",
                      "Entretenimiento",
                      "Romántica",
                      "Romantica",
                      "Sureste",
                      "Religious",
                      "Hot adult",
                      "Heavy Metal",
                      "Grupero",
                      "hiphop",
                      "Sports",
                      "Norteamérica",
                      "Latinoamérica",
                      "Radiópolis",
                      "Jalisco",
                      "Español",
                      "Ponte exa",
                      "Radcap",
                      "Norteño",
                      "Online only",
                      "Regional radio",
                      "Grupera",
                      "Grupo acir",
                      "tradicional",
                      "Balada",
                      "Veracruz",
                      "Urban contemporary",
                      "Waynesboro",
                      "Banda",
                      "Románticas",
                      "80er",
                      "Top40",
                      "Top 40 hits",
                      "0's",
                      "inglés",
                      "1980s",
                      "1970s",
                      "1960s",
                      "1990s",
                      "2000s"};
        // Ignored looks for these words in text already in lower case, so an entry that kept a
        // capital would never match.
        for (QString& s : w)
            s = s.toLower();
        return w;
    }();
    return words;
}

// The word list is searched inside the raw name, so "0's" drops both "80's" and "90's". The
// display form is tested for a few short words as a whole, because "top" as a part would also drop
// "desktop".
bool Ignored(const QString& name, const QString& display) {
    const QString lower = name.toLower();
    for (const QString& word : IgnoredWords())
        if (lower.contains(word))
            return true;
    const QString shown = display.toLower();
    return shown == QLatin1String("top") || shown == QLatin1String("online") ||
           shown == QLatin1String("pri") || shown.contains(QLatin1String("adult"));
}

} // namespace

QStringList GenreButtonTexts(const TRowTable& tags) {
    QStringList texts;
    for (int i = 0; i < tags.RowCount(); ++i) {
        const TDirRow row = tags.Row(i);
        // A missing or unreadable count reads as 0, so such a tag is left out too.
        if (row.Integer(QStringLiteral("stationcount")) < kMinStations)
            continue;
        const QString name = row.Text(QStringLiteral("name")).trimmed();
        if (name.isEmpty())
            continue;
        const QString display = VyrUtil::TitleCase(VyrUtil::DoDoubleAmp(name));
        // Different tags can come out with the same display text; the first one makes the button
        // and later ones are skipped.
        if (!Ignored(name, display) && !texts.contains(display))
            texts.append(display);
    }
    // The comparison ignores case but follows no locale, so an accented first letter such as "é"
    // sorts after "z".
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return texts;
}
