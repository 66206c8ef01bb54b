// The ANSI code page on POSIX is code page 932, the one the host's files use, converted as Windows
// converts it (os/Cp932.cpp): both builds read and write the same bytes.

#include "os/Platform.h"

namespace os::detail {

struct AnsiDecoder::State {};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string &out) {
    AppendCp932AsUtf16(bytes, out);
}

struct AnsiEncoder::State {};

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string &out) {
    AppendUtf16AsCp932(text, out);
}

} // namespace os::detail
