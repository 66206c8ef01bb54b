// One-shot ANSI code page conversions on top of the platform's decoder and encoder.

#include "os/TextCodecs.h"
#include "os/TextFile.h"

namespace os {

std::u16string AnsiToUtf16(std::string_view bytes) {
    std::u16string out;
    detail::AnsiDecoder decoder;
    decoder.Append(bytes, out);
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    std::string out;
    detail::AnsiEncoder encoder;
    encoder.Append(text, out);
    return out;
}

namespace detail {

void AnsiEncoder::Append(std::u16string_view text, std::string &out) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < 0x80) {
            out.push_back(static_cast<char>(text[i++]));
            continue;
        }
        const std::size_t length = CharacterLength(text, i);
        if (!AppendExact(text.substr(i, length), out))
            out.push_back('?');
        i += length;
    }
}

} // namespace detail
} // namespace os
