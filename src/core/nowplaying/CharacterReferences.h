#pragma once

#include <QString>

namespace nowplaying {

// Stream servers send characters their mount's charset cannot carry as HTML character
// references ("&#321;ód&#378;", "&amp;"). This turns numeric references (decimal and hex) and
// the common named ones back into characters, in one pass: what a reference produced is never
// read again ("&amp;#65;" becomes "&#65;"). A reference that would give no usable character
// (0, a control character, a surrogate, beyond U+10FFFF) or that is not closed by ";" stays as
// written.
QString DecodeCharacterReferences(const QString& text);

} // namespace nowplaying
