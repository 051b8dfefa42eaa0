// Feeds arbitrary bytes to the INI reader, reads every key back, edits the file and checks that
// what is written reads back to the same values.
#include "core/config/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniFile ini;
    ini.LoadFromBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    const QStringList sections = ini.Sections();
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
        }
    }

    TIniFile again;
    again.LoadFromBytes(ini.ToBytes());
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            if (ini.ReadString(section, key, "?") != again.ReadString(section, key, "?"))
                std::abort();
        }
    }

    again.WriteString(
        "User", "Account",
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    again.WriteInteger("Metric", "TotalStarts", 7);
    TIniFile third;
    third.LoadFromBytes(again.ToBytes());
    if (third.ReadInteger("Metric", "TotalStarts", 0) != 7)
        std::abort();
    return 0;
}
