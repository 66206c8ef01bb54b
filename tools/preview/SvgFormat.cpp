// Text pieces of an SVG document.

#include "tools/preview/SvgFormat.h"

#include <charconv>
#include <cstdio>

#include "os/TextFile.h"

namespace preview {

// Gives to_chars no format and no precision, which selects its shortest round-trip form: 0.1 comes
// out as "0.1" and 1e300 as "1e+300".
std::string Num(double value) {
    // Negative zero compares equal to 0 as well, so it never reaches to_chars, which would write
    // "-0".
    if (value == 0)
        return "0";
    // The longest such text has 24 characters, as in -2.2250738585072014e-308, so 32 leave room;
    // to_chars adds no terminator.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

bool AllowedInXml(char16_t unit) {
    if (unit < 0x20)
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit != 0xFFFE && unit != 0xFFFF;
}

void AppendEscaped(std::string &out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    case '\'':
        out += "&apos;";
        break;
    default:
        out += c;
    }
}

} // namespace

std::string XmlText(std::u16string_view text) {
    std::u16string allowed;
    allowed.reserve(text.size());
    for (char16_t unit : text)
        if (AllowedInXml(unit))
            allowed += unit;
    std::string out;
    // Escaping byte by byte cannot split a character, since the bytes of a multi-byte UTF-8
    // sequence are all 0x80 or above.
    for (char c : os::Utf16ToUtf8(allowed))
        AppendEscaped(out, c);
    return out;
}

std::string HexColour(std::int32_t rgb) {
    auto bits = static_cast<std::uint32_t>(rgb);
    char buffer[8];
    // Red is the lowest byte: 255 gives "#ff0000" and 65536 gives "#000001".
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", bits & 0xFF, (bits >> 8) & 0xFF,
                  (bits >> 16) & 0xFF);
    return buffer;
}

} // namespace preview
