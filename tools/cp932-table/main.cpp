// Writes os/Cp932Table.inc on standard output: code page 932 as this Windows converts it,
// MultiByteToWideChar and WideCharToMultiByte with no flags, which is what the Windows build of
// the library uses for the ANSI code page 932. The build without Windows converts by the table,
// so that both write and read the same bytes. Run under the code page it dumps:
//
//     cmake --build build/mingw --target cp932-table
//     LC_ALL=ja_JP.UTF-8 wine build/mingw/tools/cp932-table/cp932-table.exe > os/Cp932Table.inc
//
// It refuses (exit status 1, a message on standard error) when the conversions do not follow the
// rules the table's reader relies on (os/Cp932.cpp): one character per single byte that is no lead
// byte, one per lead byte and the byte after it (both taken), and the undefined character for a
// lead byte before 0x00 or at the end.

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kCodePage = 932;
constexpr int kFirstTrail = 0x40, kLastTrail = 0xFC;

// The UTF-16 units that `bytes` read as.
std::u16string Read(const std::string &bytes) {
    wchar_t units[16];
    const int n =
        MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), units, 16);
    return std::u16string(reinterpret_cast<const char16_t *>(units), n > 0 ? n : 0);
}

// The bytes that one UTF-16 unit is written as.
std::string Write(char16_t unit) {
    char bytes[8];
    const int n = WideCharToMultiByte(kCodePage, 0, reinterpret_cast<const wchar_t *>(&unit), 1,
                                      bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, n > 0 ? n : 0);
}

[[noreturn]] void Refuse(const char *what, unsigned value) {
    std::fprintf(stderr, "cp932-table: %s (0x%X)\n", what, value);
    std::exit(1);
}

struct Table {
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> single{};
    char16_t undefined = 0;
    std::vector<std::array<char16_t, kLastTrail - kFirstTrail + 1>> rows; // one per lead byte
};

Table ReadTable() {
    Table t;
    t.undefined = Read("\x85\x40").at(0);
    for (unsigned b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::u16string alone = Read(one), beforeA = Read(one + "AA");
        t.lead[b] = beforeA.size() == 2;
        if (!t.lead[b]) {
            if (alone.size() != 1 || beforeA.size() != 3)
                Refuse("a single byte does not read as one character", b);
            t.single[b] = alone[0];
            continue;
        }
        if (alone != std::u16string(1, t.undefined) ||
            Read(one + std::string(1, '\0')) != std::u16string{t.undefined, 0})
            Refuse("a lead byte alone does not read as the undefined character", b);
        auto &row = t.rows.emplace_back();
        for (unsigned trail = 1; trail < 256; ++trail) {
            const std::u16string read = Read(one + static_cast<char>(trail) + 'A');
            if (read.size() != 2 || read[1] != u'A')
                Refuse("a lead byte and the byte after it do not read as one character",
                       b * 256 + trail);
            const bool inRow = trail >= kFirstTrail && trail <= kLastTrail;
            if (!inRow && read[0] != t.undefined)
                Refuse("a character outside the trail bytes 40 to FC", b * 256 + trail);
            if (inRow)
                row[trail - kFirstTrail] = read[0] == t.undefined ? 0 : read[0];
        }
    }
    return t;
}

// What the table's reader derives for writing (os/Cp932.cpp): "?" for every unit, then each
// single byte for its character, then each double-byte code in order for its character, so that
// of two codes of one character the later stands.
std::vector<std::uint16_t> DerivedWrites(const Table &t) {
    std::vector<std::uint16_t> writes(0x10000, '?');
    for (unsigned b = 0; b < 256; ++b)
        if (!t.lead[b])
            writes[t.single[b]] = static_cast<std::uint16_t>(b);
    std::size_t row = 0;
    for (unsigned b = 0; b < 256; ++b) {
        if (!t.lead[b])
            continue;
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail)
            if (char16_t u = t.rows[row][trail - kFirstTrail])
                writes[u] = static_cast<std::uint16_t>(b * 256 + trail);
        ++row;
    }
    return writes;
}

std::uint16_t Written(char16_t unit) {
    const std::string bytes = Write(unit);
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 2)
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) * 256 +
                                          static_cast<unsigned char>(bytes[1]));
    Refuse("a unit is written as other than one or two bytes", unit);
}

void PrintValues(const char16_t *values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        std::printf("%s0x%04X,%s", i % 10 == 0 ? "    " : " ", values[i],
                    i % 10 == 9 || i + 1 == count ? "\n" : "");
}

} // namespace

int main() {
    if (GetACP() != kCodePage)
        Refuse("the ANSI code page is not 932; run under LC_ALL=ja_JP.UTF-8", GetACP());
    const Table t = ReadTable();
    const std::vector<std::uint16_t> derived = DerivedWrites(t);

    std::printf(
        "// Code page 932 as Windows converts it (MultiByteToWideChar and WideCharToMultiByte "
        "with\n"
        "// no flags: best fit on the way out), for the build without Windows (os/Cp932.cpp).\n"
        "// Made by tools/cp932-table from the conversions of Wine; do not edit. Made again by\n"
        "//     cmake --build build/mingw --target cp932-table\n"
        "//     LC_ALL=ja_JP.UTF-8 wine build/mingw/tools/cp932-table/cp932-table.exe > "
        "os/Cp932Table.inc\n"
        "// platforms_tests holds the table to the conversions of the Windows it runs on.\n"
        "// clang-format off\n\n");
    std::printf(
        "// What a lead byte reads as when no character follows it (the byte 00, or the end).\n"
        "constexpr char16_t kCp932Undefined = 0x%04X;\n\n",
        t.undefined);
    std::printf(
        "// The lead bytes, as ranges.\nconstexpr unsigned char kCp932LeadRanges[][2] = {\n");
    for (unsigned b = 0; b < 256; ++b) {
        if (t.lead[b] && (b == 0 || !t.lead[b - 1])) {
            unsigned last = b;
            while (last + 1 < 256 && t.lead[last + 1])
                ++last;
            std::printf("    {0x%02X, 0x%02X},\n", b, last);
        }
    }
    std::printf("};\n\n// What each byte 80 to FF that is no lead byte reads as (0 for a lead "
                "byte); 00 to 7F\n"
                "// read as themselves.\nconstexpr char16_t kCp932HighSingles[128] = {\n");
    std::array<char16_t, 128> high{};
    for (unsigned b = 0x80; b < 256; ++b)
        high[b - 0x80] = t.lead[b] ? 0 : t.single[b];
    for (unsigned b = 0; b < 0x80; ++b)
        if (t.lead[b] || t.single[b] != b)
            Refuse("a byte below 80 does not read as itself", b);
    PrintValues(high.data(), high.size());
    std::printf(
        "};\n\n// What each lead byte, in order, reads as with each trail byte 40 to FC; 0 for no\n"
        "// character (kCp932Undefined).\nconstexpr char16_t kCp932DoubleBytes[%zu][%d] = {\n",
        t.rows.size(), kLastTrail - kFirstTrail + 1);
    for (const auto &row : t.rows) {
        std::printf("  {\n");
        PrintValues(row.data(), row.size());
        std::printf("  },\n");
    }
    std::printf(
        "};\n\n// The units that are written otherwise than the reading above gives back (a byte "
        "for its\n"
        "// character, the later of two codes of one character, \"?\" for the rest): the earlier\n"
        "// code, or a look-alike of best fit. Each with its bytes, lead byte first.\n"
        "struct Cp932Write {\n    char16_t unit;\n    unsigned short bytes;\n};\n"
        "constexpr Cp932Write kCp932Writes[] = {\n");
    for (unsigned u = 0; u < 0x10000; ++u) {
        const std::uint16_t written = Written(static_cast<char16_t>(u));
        if (written != derived[u])
            std::printf("    {0x%04X, 0x%04X},\n", u, written);
    }
    std::printf("};\n");
    return 0;
}
