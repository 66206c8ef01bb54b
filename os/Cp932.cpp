// Code page 932 as Windows converts it, by the table os/Cp932Table.inc (made from Windows' own
// conversions): the POSIX build's ANSI code page, so that it reads and writes the bytes the
// Windows build does. Reading: a lead byte takes the byte after it (unless that is 00), and what
// the table leaves undefined reads as Windows reads it. Writing: each UTF-16 unit by itself, a
// character the code page lacks as its look-alike of best fit, or "?".

#include "os/Platform.h"

#include <array>
#include <cstdint>
#include <memory>

namespace os::detail {
namespace {

#include "os/Cp932Table.inc"

constexpr int kFirstTrail = 0x40, kLastTrail = 0xFC;

// For each byte: 0 when it is no lead byte, else 1 + its row in kCp932DoubleBytes.
constexpr std::array<std::uint8_t, 256> kLeadRow = [] {
    std::array<std::uint8_t, 256> rows{};
    int row = 0;
    for (const auto &range : kCp932LeadRanges)
        for (int b = range[0]; b <= range[1]; ++b)
            rows[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(++row);
    return rows;
}();
static_assert(sizeof kCp932DoubleBytes / sizeof kCp932DoubleBytes[0] ==
              std::size_t{0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1});

char16_t ReadSingle(unsigned char b) {
    return b < 0x80 ? b : kCp932HighSingles[b - 0x80];
}

char16_t ReadPair(std::uint8_t row, unsigned char trail) {
    if (trail < kFirstTrail || trail > kLastTrail)
        return kCp932Undefined;
    const char16_t u = kCp932DoubleBytes[row - 1][trail - kFirstTrail];
    return u != 0 ? u : kCp932Undefined;
}

// What every UTF-16 unit is written as: one byte (below 0x100) or a lead and a trail byte. Made
// once, on first use, as the table's header says: "?", each single byte's character, each double
// byte code in order (the later of two codes of one character stands), then kCp932Writes.
const std::array<std::uint16_t, 0x10000> &Writes() {
    static const auto writes = [] {
        auto w = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        w->fill('?');
        for (unsigned b = 0; b < 256; ++b)
            if (kLeadRow[b] == 0)
                (*w)[ReadSingle(static_cast<unsigned char>(b))] = static_cast<std::uint16_t>(b);
        for (unsigned b = 0; b < 256; ++b) {
            if (kLeadRow[b] == 0)
                continue;
            for (int trail = kFirstTrail; trail <= kLastTrail; ++trail)
                if (const char16_t u = kCp932DoubleBytes[kLeadRow[b] - 1][trail - kFirstTrail])
                    (*w)[u] = static_cast<std::uint16_t>(b * 256 + static_cast<unsigned>(trail));
        }
        for (const Cp932Write &write : kCp932Writes)
            (*w)[write.unit] = write.bytes;
        return w;
    }();
    return *writes;
}

} // namespace

void AppendCp932AsUtf16(std::string_view bytes, std::u16string &out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size()); // never more units than bytes
    char16_t *to = out.data() + start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::uint8_t row = kLeadRow[b];
        if (row == 0)
            *to++ = ReadSingle(b);
        else if (i + 1 < bytes.size() && bytes[i + 1] != '\0')
            *to++ = ReadPair(row, static_cast<unsigned char>(bytes[++i]));
        else
            *to++ = kCp932Undefined;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void AppendUtf16AsCp932(std::u16string_view text, std::string &out) {
    const std::array<std::uint16_t, 0x10000> &writes = Writes();
    for (const char16_t u : text) {
        const std::uint16_t bytes = u < 0x80 ? u : writes[u];
        if (bytes > 0xFF)
            out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
    }
}

} // namespace os::detail
