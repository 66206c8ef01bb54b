// One-shot ANSI code page conversions on top of the platform's decoder and encoder.

#include "os/Platform.h"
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

} // namespace os
