#pragma once

#include <QString>

// The display form of station names and song titles. Labels read a single "&" as a mnemonic
// prefix, so every shown name and title has its "&" doubled; the history and favourites
// tables store titles in this form too.
namespace VyrUtil {

// The width of a stored station name (STATIONNAME).
inline constexpr int kStationNameWidth = 48;

// Every "&" doubled. A text that already holds "&&" is taken to be in display form and is
// returned unchanged.
QString DoDoubleAmp(const QString& aStr);

// A station name as it is stored and shown: trimmed, underscores removed, a leading "- "
// dropped, cut to kStationNameWidth characters.
QString TidyStationName(const QString& aStr);

// A station name as people read it where no "&" is taken for a mnemonic (a list row, a
// stored row): TidyStationName with any "&&" read as one "&". The same text as
// UndoDoubleAmp(DoFixStationName(...)), without making the display form first.
QString PlainStationName(const QString& aStr);

// The display form of a station name: TidyStationName, then DoDoubleAmp.
QString DoFixStationName(const QString& aStr);

// The exact display form of a plain text: every "&" doubled, even where "&&" is already there,
// so that UndoDoubleAmp gives the text back unchanged.
QString DoubleEveryAmp(const QString& aStr);

// The display form turned back into plain text ("&&" -> "&").
QString UndoDoubleAmp(const QString& aStr);

} // namespace VyrUtil
