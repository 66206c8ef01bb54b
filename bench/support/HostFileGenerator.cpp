/*
 * Writes a synthetic drawing file from a fixed random sequence and reports its size. WriteHostFile
 * sets up one Writer and one Numbers, writes the header, then for each index lets WriteAttributes
 * add occasional records before WriteEntity picks a shape from the index modulo 100. All text
 * passes through Writer::Line, which encodes, counts and buffers it. Because one Numbers serves
 * the whole file, a draw added or removed anywhere shifts the values written after it.
 */
#include "bench/support/HostFileGenerator.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "os/TextFile.h"

namespace {

// A small deterministic generator, so every run reads the same file.
class Numbers {
public:
    // A linear congruential step wrapping modulo 2^64; the shift keeps the top 31 bits, so results
    // stay below 2^31.
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // A coordinate as the host writes it: up to about ten significant digits.
    std::string Coordinate() {
        // The quotient lies in [0, 0.5), so the value lies in [-6000, 4000): a draw of 2^30 gives
        // (0.25 - 0.3) * 20000 = -1000.
        double value = (static_cast<double>(Next()) / 4294967296.0 - 0.3) * 20000.0;
        // Four to ten significant digits: 1234.5678 becomes 1235 with four and stays 1234.5678
        // with ten, as %g drops trailing zeros.
        return Format(value, 4 + Below(7));
    }
    std::string Small() { return Format(static_cast<double>(Below(10000)) / 100.0, 4); }
    std::string Angle() { return Format(static_cast<double>(Below(36000)) / 100.0, 5); }

private:
    static std::string Format(double value, int digits) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        return text;
    }
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

constexpr std::array<std::string_view, 8> kTexts = {
    "寸法線 1,234",  "通り芯 Ａ",      "外壁仕上げ 吹付タイル", "ｱｲｳ 半角カナ",
    "設備配管 φ100", "階段 ＵＰ 12段", "柱 C-1 450×450",        "GL+1,200",
};
constexpr std::array<std::string_view, 10> kTextKeys = {"ch", "cv", "cs", "cr", "co",
                                                        "cp", "ct", "ck", "cz", "c2"};

// Gathers lines in memory and passes them to the stream in blocks of about 1 MiB. Finish has to be
// the last call: it writes the remainder, which the destructor does not do.
class Writer {
public:
    Writer(const std::string &path, HostFileEncoding encoding)
        : out_(path, std::ios::binary), encoding_(encoding) {
        // The mark goes through the buffer, so its three bytes count in the byte total but add no
        // line.
        if (encoding_ == HostFileEncoding::Utf8WithMark)
            buffer_ = "\xEF\xBB\xBF";
    }

    void Line(std::string_view utf8) {
        // ASCII text has the same bytes in both encodings, so only other lines pay for the
        // conversion.
        if (encoding_ == HostFileEncoding::Ansi && !IsAscii(utf8))
            buffer_ += os::Utf16ToAnsi(os::Utf8ToUtf16(utf8));
        else
            buffer_ += utf8;
        buffer_ += "\r\n";
        ++lines_;
        if (buffer_.size() > (1u << 20))
            Flush();
    }

    // Numbers joined by single spaces after a keyword (empty: a plain line).
    void Record(std::string_view key, std::initializer_list<std::string> values) {
        // An empty key adds no leading space. Callers draw numbers inside the braces, and a braced
        // list is evaluated left to right, which fixes the order of the draws.
        std::string line(key);
        for (const std::string &v : values) {
            if (!line.empty())
                line += ' ';
            line += v;
        }
        Line(line);
    }

    HostFileSummary Finish(std::int64_t entities) {
        Flush();
        out_.close();
        HostFileSummary summary;
        // Read after close, so a failed open, write or close all leave ok false; the byte count
        // includes blocks whose write failed.
        summary.ok = static_cast<bool>(out_);
        summary.entities = entities;
        summary.lines = lines_;
        summary.bytes = bytes_;
        return summary;
    }

private:
    static bool IsAscii(std::string_view text) {
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        bytes_ += static_cast<std::int64_t>(buffer_.size());
        buffer_.clear();
    }

    std::ofstream out_;
    HostFileEncoding encoding_;
    std::string buffer_;
    std::int64_t lines_ = 0, bytes_ = 0;
};

std::string Hex(int v) {
    char text[4];
    std::snprintf(text, sizeof text, "%X", v & 15);
    return text;
}

void WriteHeader(Writer &w) {
    w.Line("file=C:\\jww\\ベンチマーク 図面.jww");
    w.Line("hk 0");
    w.Line("hs 100 100 50 50 50 50 50 50 50 50 50 50 50 50 200 1");
    w.Line("hzs 841 594");
    w.Line("hcw 2 2.5 3 3.5 4 5 6 7 8 10");
    w.Line("hch 2 2.5 3 3.5 4 5 6 7 8 10");
    w.Line("hcd 0 0 0.5 0.5 0.5 1 1 1 1 1");
    w.Line("hcc 1 2 3 4 5 6 7 8 9 1");
    w.Line("hrgb 0 0 0 255 0 0 0 255 0 0 0 255 255 255 0 255 0 255 0 255 255");
    // Each group takes two lines plus two for each of its sixteen layers, 34 in all, so the loops
    // write 544 lines.
    for (int group = 0; group < 16; ++group) {
        w.Line("lg" + Hex(group) + "  1");
        w.Line("lgn\"グループ " + std::to_string(group));
        for (int layer = 0; layer < 16; ++layer) {
            w.Line("ly" + Hex(layer) + "  1");
            w.Line("lyn\"レイヤ " + std::to_string(layer));
        }
    }
    w.Line("lg0");
    w.Line("ly0");
    w.Line("lc1");
    w.Line("lt1");
    w.Line("lw1");
    w.Line("cn0  2.5  2.5  0.5  1");
    w.Line("cc0");
    w.Line("cn\"$ＭＳ 明朝");
    w.Line("pn2");
    w.Line("hp1  1000.5  -250.25");
    w.Line("hp2ln  1500  300");
}

// Attribute records before some entities, as the host writes them when they change.
void WriteAttributes(Writer &w, Numbers &n, std::int64_t i) {
    // The intervals use the running index, and index 0 triggers all four. Those of 10 and 25
    // divide 100 and meet the same slots in every cycle; those of 7 and 13 drift across the slots
    // and can fall inside a polyline, as at index 35.
    if (i % 10 == 0) {
        w.Line("lg" + Hex(n.Below(16)));
        w.Line("ly" + Hex(n.Below(16)));
        w.Line("lc" + std::to_string(1 + n.Below(9)));
    }
    if (i % 25 == 0) {
        w.Line("lt" + std::to_string(1 + n.Below(9)));
        w.Line("lw" + std::to_string(n.Below(5)));
    }
    if (i % 7 == 0)
        w.Line("hhp1");
    if (i % 13 == 0)
        w.Line("z1");
}

void WriteText(Writer &w, Numbers &n, std::int64_t i, std::string_view key) {
    if (i % 3 == 0)
        w.Line("cn" + std::to_string(n.Below(11)));
    std::string text(kTexts[static_cast<std::size_t>(n.Below(kTexts.size()))]);
    // Four texts in five start with a quote; none has a closing one, the text simply runs to the
    // line end.
    bool quoted = i % 5 != 0;
    w.Line(std::string(key) + " " + n.Coordinate() + " " + n.Coordinate() + " 1 0 " +
           (quoted ? "\"" : "") + text);
}

// One entity per slot of a cycle of 100: 30 lines, a polyline of 10, 9 circles, 8 arcs, 12
// texts, 4 points, 4 markers, 6 dimensions, 2 blocks, 7 solids by corners and 8 arc solids.
void WriteEntity(Writer &w, Numbers &n, std::int64_t i) {
    int slot = static_cast<int>(i % 100);
    auto c = [&n] { return n.Coordinate(); };
    if (slot < 30) {
        w.Record("", {c(), c(), c(), c()});
    } else if (slot < 40) {
        if (slot == 30)
            w.Line("pl");
        w.Record("", {c(), c(), c(), c()});
        if (slot == 39)
            w.Line("#");
    } else if (slot < 48 || slot == 99) {
        w.Record("ci", {c(), c(), n.Small()});
    } else if (slot < 56) {
        w.Record("ci", {c(), c(), n.Small(), n.Angle(), n.Angle(), "1", "0"});
    } else if (slot < 68) {
        // Twelve slots share ten keys, so the first two keys come up twice in a cycle.
        WriteText(w, n, i, kTextKeys[static_cast<std::size_t>(slot - 56) % kTextKeys.size()]);
    } else if (slot < 72) {
        w.Record("pt", {c(), c()});
    } else if (slot < 76) {
        w.Record("pt", {c(), c(), "1", n.Angle(), std::to_string(1 + n.Below(4))});
    } else if (slot < 82) {
        w.Line("msg");
        w.Record("", {c(), c(), c(), c()});
        w.Record("cs", {c(), c(), "1", "0", "\"1,234.5"});
    } else if (slot < 84) {
        w.Record("BL", {c(), c(), "部品-" + std::to_string(slot)});
    } else if (slot < 91) {
        if (slot == 84)
            w.Line("lc10 " + std::to_string(n.Below(1 << 24)));
        // The first corner is kept because slot 90 repeats it as its last, giving four corners of
        // which three are drawn.
        std::string x = c(), y = c();
        if (slot < 86)
            w.Record("sl", {x, y, c(), c()});
        else if (slot < 88)
            w.Record("sl", {x, y, c(), c(), c(), c()});
        else if (slot < 90)
            w.Record("sl", {x, y, c(), c(), c(), c(), c(), c()});
        else
            w.Record("sl", {x, y, c(), c(), c(), c(), x, y});
    } else {
        static constexpr std::string_view kArcSolids[] = {"sc", "se", "so", "sg"};
        // Slots 91 to 98 use each key twice: 91 and 92 give index 0, 97 and 98 give 3. Slot 99
        // would give 4, past the end, but the circle branch takes it earlier.
        std::string_view key = kArcSolids[(slot - 91) / 2];
        w.Record(key, {c(), c(), n.Small(), "1", "0", n.Angle(), n.Angle(), "1"});
    }
}

} // namespace

HostFileSummary WriteHostFile(const std::string &path, std::int64_t entities,
                              HostFileEncoding encoding) {
    Writer w(path, encoding);
    Numbers n;
    WriteHeader(w);
    // A count of zero leaves just the header, and one that is no multiple of 100 stops partway
    // through the mix.
    for (std::int64_t i = 0; i < entities; ++i) {
        WriteAttributes(w, n, i);
        WriteEntity(w, n, i);
    }
    return w.Finish(entities);
}
