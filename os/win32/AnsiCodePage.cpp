// The ANSI code page on Windows is the system's (CP_ACP). Both directions convert exactly, as the
// POSIX build does: no look-alike substitutes on the way out, U+FFFD for invalid bytes on the way
// in, so both builds read and write the same bytes.

#include "os/TextCodecs.h"

#include <algorithm>

#include <windows.h>

namespace os::detail {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr int kLongestCharacter = 4; // bytes, in any ANSI code page (UTF-8 as ACP included)

int DecodeStrict(const char *bytes, int size, char16_t *out, int room) {
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, size,
                               reinterpret_cast<wchar_t *>(out), room);
}

// Decodes text holding an invalid sequence one character at a time: the shortest run of bytes
// that forms a valid character is taken, and a byte that starts none gives U+FFFD.
std::size_t DecodeEachCharacter(std::string_view bytes, char16_t *out) {
    char16_t *const start = out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const int most =
            static_cast<int>(std::min<std::size_t>(kLongestCharacter, bytes.size() - pos));
        int length = 1;
        int units = 0;
        for (; length <= most; ++length) {
            units = DecodeStrict(bytes.data() + pos, length, out, 2);
            if (units > 0)
                break;
        }
        if (units > 0) {
            out += units;
            pos += length;
        } else {
            *out++ = kReplacement;
            ++pos;
        }
    }
    return out - start;
}

} // namespace

struct AnsiDecoder::State {};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string &out) {
    if (bytes.empty())
        return;
    // No ANSI code page yields more UTF-16 units than it has bytes.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    const int units = DecodeStrict(bytes.data(), static_cast<int>(bytes.size()), out.data() + start,
                                   static_cast<int>(bytes.size()));
    const std::size_t decoded = units > 0 ? static_cast<std::size_t>(units)
                                          : DecodeEachCharacter(bytes, out.data() + start);
    out.resize(start + decoded);
}

struct AnsiEncoder::State {};

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

bool AnsiEncoder::AppendExact(std::u16string_view character, std::string &out) {
    char bytes[8];
    const int written = WideCharToMultiByte(
        CP_ACP, 0, reinterpret_cast<const wchar_t *>(character.data()),
        static_cast<int>(character.size()), bytes, sizeof bytes, nullptr, nullptr);
    if (written <= 0)
        return false;
    char16_t back[4];
    const int units = DecodeStrict(bytes, written, back, 4);
    if (std::u16string_view(back, units > 0 ? units : 0) != character)
        return false;
    out.append(bytes, static_cast<std::size_t>(written));
    return true;
}

} // namespace os::detail
