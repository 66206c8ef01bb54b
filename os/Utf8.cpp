// UTF-8 <-> UTF-16, strict: overlong forms, encoded surrogates and values above U+10FFFF are
// invalid, and each maximal subpart of an invalid sequence decodes to one U+FFFD.

#include "os/TextCodecs.h"
#include "os/TextFile.h"

#include <cstdint>

namespace os::detail {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct LeadByte {
    int continuations; // 0 for a byte that cannot start a sequence
    std::uint8_t low;  // allowed range of the first continuation byte
    std::uint8_t high;
};

// The well-formed table of UTF-8: the first continuation byte's range depends on the lead byte.
LeadByte ClassifyLead(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

int LeadPayloadMask(int continuations) {
    return continuations == 1 ? 0x1F : continuations == 2 ? 0x0F : 0x07;
}

// Writes the code point's one or two units at `out` and returns the place after them.
char16_t *PutCodePoint(char32_t cp, char16_t *out) {
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
        return out;
    }
    cp -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return out;
}

void AppendUtf8Bytes(char32_t cp, std::string &out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

// A byte never gives more than one unit (four bytes give two), so the units are written into room
// made for as many units as there are bytes, which is then cut to what was written.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string &out) {
    const std::size_t n = bytes.size();
    const std::size_t before = out.size();
    out.resize(before + n);
    char16_t *const first = out.data() + before;
    char16_t *dst = first;
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            *dst++ = b;
            ++i;
            continue;
        }
        const LeadByte lead = ClassifyLead(b);
        char32_t cp = b & LeadPayloadMask(lead.continuations);
        std::size_t j = i + 1;
        std::uint8_t low = lead.low, high = lead.high;
        int left = lead.continuations;
        while (left > 0 && j < n) {
            const auto c = static_cast<std::uint8_t>(bytes[j]);
            if (c < low || c > high)
                break;
            cp = (cp << 6) | (c & 0x3F);
            low = 0x80;
            high = 0xBF;
            ++j;
            --left;
        }
        if (lead.continuations > 0 && left == 0) {
            dst = PutCodePoint(cp, dst);
        } else {
            *dst++ = kReplacement;
        }
        i = j;
    }
    out.resize(before + static_cast<std::size_t>(dst - first));
}

void AppendUtf16AsUtf8(std::u16string_view text, std::string &out) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            AppendUtf8Bytes(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8Bytes(kReplacement, out);
        } else {
            AppendUtf8Bytes(u, out);
        }
    }
}

} // namespace os::detail

namespace os {

std::u16string Utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    detail::AppendUtf8AsUtf16(bytes, out);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    detail::AppendUtf16AsUtf8(text, out);
    return out;
}

} // namespace os
