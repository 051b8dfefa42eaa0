// Country and language names as the public directory spells them, awkward ones included
// (apostrophes, commas, accents, languages without a two-letter code).
#include "RadioBrowserData.h"

namespace fakes {
namespace {

// Splits "CODE:Name|CODE:Name" text into entries. The bar is the separator because names contain
// commas, as in "Korea, Republic Of". The last item needs no bar after it: the end of the text
// closes it, and start then moves past the end and stops the loop.
std::vector<CountryEntry> ParseCountries(const char* text) {
    std::vector<CountryEntry> out;
    std::string all(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos)
            end = all.size();
        std::string item = all.substr(start, end - start);
        // Relies on a code of exactly two characters and a colon: "DE:Germany" gives the code from
        // offset 0 and the name from offset 3. An item shorter than three characters makes substr
        // throw, so the text must hold no empty item between two bars.
        out.push_back({item.substr(3), item.substr(0, 2)});
        start = end + 1;
    }
    return out;
}

} // namespace

const std::vector<CountryEntry>& RadioBrowserData::KnownCountries() {
    // Parsed once, on the first call; later calls return the same vector, so references to its
    // entries stay valid. The literals are joined without anything between them, so a name split
    // over two lines needs its space inside the quotes, and an item that ends a line needs its bar
    // there. The order matters: Generate spreads the first stations over the list in turn and then
    // prefers the early entries, so moving a country changes the generated data.
    static const std::vector<CountryEntry> countries = ParseCountries(
        "US:The United States Of America|DE:Germany|GR:Greece|FR:France|GB:The United Kingdom Of "
        "Great Britain And Northern Ireland|IT:Italy|ES:Spain|RU:The Russian Federation|"
        "CN:China|MX:Mexico|BR:Brazil|CA:Canada|AU:Australia|NL:The Netherlands|PL:Poland|"
        "AT:Austria|CH:Switzerland|BE:Belgium|AR:Argentina|CO:Colombia|IN:India|UA:Ukraine|"
        "TR:Türkiye|RO:Romania|PT:Portugal|CZ:Czechia|HU:Hungary|SE:Sweden|NO:Norway|"
        "DK:Denmark|FI:Finland|IE:Ireland|CL:Chile|PE:Peru|VE:Venezuela (Bolivarian Republic "
        "Of)|EC:Ecuador|BO:Bolivia (Plurinational State Of)|UY:Uruguay|PY:Paraguay|"
        "JP:Japan|KR:Korea, Republic Of|KP:Korea, Democratic People's Republic Of|"
        "LA:Lao People's Democratic Republic|CI:Côte D'ivoire|TW:Taiwan, Republic Of China|"
        "ID:Indonesia|PH:The Philippines|TH:Thailand|VN:Viet Nam|MY:Malaysia|SG:Singapore|"
        "NZ:New Zealand|ZA:South Africa|NG:Nigeria|KE:Kenya|EG:Egypt|MA:Morocco|TN:Tunisia|"
        "DZ:Algeria|GH:Ghana|SN:Senegal|CM:Cameroon|UG:Uganda|TZ:Tanzania, United Republic Of|"
        "ET:Ethiopia|IL:Israel|SA:Saudi Arabia|AE:The United Arab Emirates|IR:Iran (Islamic "
        "Republic Of)|IQ:Iraq|SY:Syrian Arab Republic|LB:Lebanon|JO:Jordan|PK:Pakistan|"
        "BD:Bangladesh|LK:Sri Lanka|NP:Nepal|AF:Afghanistan|KZ:Kazakhstan|UZ:Uzbekistan|"
        "GE:Georgia|AM:Armenia|AZ:Azerbaijan|BY:Belarus|MD:Moldova, Republic Of|LT:Lithuania|"
        "LV:Latvia|EE:Estonia|SK:Slovakia|SI:Slovenia|HR:Croatia|BA:Bosnia And Herzegovina|"
        "RS:Serbia|ME:Montenegro|MK:Republic Of North Macedonia|AL:Albania|BG:Bulgaria|"
        "CY:Cyprus|MT:Malta|LU:Luxembourg|IS:Iceland|LI:Liechtenstein|MC:Monaco|AD:Andorra|"
        "SM:San Marino|VA:Holy See|CU:Cuba|DO:The Dominican Republic|PR:Puerto Rico|"
        "JM:Jamaica|HT:Haiti|TT:Trinidad And Tobago|GT:Guatemala|HN:Honduras|SV:El Salvador|"
        "NI:Nicaragua|CR:Costa Rica|PA:Panama|CD:The Democratic Republic Of The Congo|"
        "CV:Cabo Verde|RE:Réunion|CW:Curaçao");
    return countries;
}

const std::vector<LanguageEntry>& RadioBrowserData::KnownLanguages() {
    // Generate pairs a country with the language at the same position, which is why names repeat
    // here: entries 0, 4, 11 and 12 are English for the United States, the United Kingdom, Canada
    // and Australia. The first 32 entries, up to Irish for Ireland, follow the country list in
    // this way, so inserting or removing one among them shifts the pairs after it. Later entries
    // widen the choice of languages. Repeated names must carry the same code, because Languages
    // keeps one code per name.
    static const std::vector<LanguageEntry> languages = {
        {"english", "en"},
        {"german", "de"},
        {"greek", "el"},
        {"french", "fr"},
        {"english", "en"},
        {"italian", "it"},
        {"spanish", "es"},
        {"russian", "ru"},
        {"chinese", "zh"},
        {"spanish", "es"},
        {"portuguese", "pt"},
        {"english", "en"},
        {"english", "en"},
        {"dutch", "nl"},
        {"polish", "pl"},
        {"german", "de"},
        {"german", "de"},
        {"dutch", "nl"},
        {"spanish", "es"},
        {"spanish", "es"},
        {"hindi", "hi"},
        {"ukrainian", "uk"},
        {"turkish", "tr"},
        {"romanian", "ro"},
        {"portuguese", "pt"},
        {"czech", "cs"},
        {"hungarian", "hu"},
        {"swedish", "sv"},
        {"norwegian", "no"},
        {"danish", "da"},
        {"finnish", "fi"},
        {"irish", "ga"},
        {"japanese", "ja"},
        {"korean", "ko"},
        {"lao", "lo"},
        {"indonesian", "id"},
        {"tagalog", "tl"},
        {"thai", "th"},
        {"vietnamese", "vi"},
        {"malay", "ms"},
        {"afrikaans", "af"},
        {"hausa", "ha"},
        {"swahili", "sw"},
        {"arabic", "ar"},
        {"amharic", "am"},
        {"hebrew", "he"},
        {"persian", "fa"},
        {"urdu", "ur"},
        {"bengali", "bn"},
        {"sinhala", "si"},
        {"nepali", "ne"},
        {"pashto", "ps"},
        {"kazakh", "kk"},
        {"uzbek", "uz"},
        {"georgian", "ka"},
        {"armenian", "hy"},
        {"azerbaijani", "az"},
        {"belarusian", "be"},
        {"lithuanian", "lt"},
        {"latvian", "lv"},
        {"estonian", "et"},
        {"slovak", "sk"},
        {"slovenian", "sl"},
        {"croatian", "hr"},
        {"bosnian", "bs"},
        {"serbian", "sr"},
        {"macedonian", "mk"},
        {"albanian", "sq"},
        {"bulgarian", "bg"},
        {"maltese", "mt"},
        {"luxembourgish", "lb"},
        {"icelandic", "is"},
        {"catalan", "ca"},
        {"haitian creole", "ht"},
        {"k'iche'", std::nullopt},
        {"low german", std::nullopt},
        {"kölsch", std::nullopt},
        {"sign language", std::nullopt},
        {"yoruba", "yo"},
        {"zulu", "zu"},
        {"welsh", "cy"},
        {"basque", "eu"},
        {"galician", "gl"},
        {"tamil", "ta"},
        {"telugu", "te"},
        {"punjabi", "pa"},
    };
    // A language without a two-letter code holds nullopt, not an empty string, so code that reads
    // the list has to handle the missing value.
    return languages;
}

} // namespace fakes
