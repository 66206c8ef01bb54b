#pragma once
// Text pieces of an SVG document: numbers, escaped XML text and colours.

#include <cstdint>
#include <string>
#include <string_view>

namespace preview {

// The shortest text that reads back as the same double ("-0" is written "0"). Callers pass finite
// values only.
std::string Num(double value);

// UTF-8 text for XML element content or an attribute value: &, <, >, " and ' are escaped, and the
// characters XML 1.0 forbids (controls other than tab, LF and CR, U+FFFE, U+FFFF) are dropped.
std::string XmlText(std::u16string_view text);

// "#rrggbb" for a packed colour r + 256 * g + 65536 * b; bits above the 24th are ignored.
std::string HexColour(std::int32_t rgb);

} // namespace preview
