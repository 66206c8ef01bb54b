/*
 * Checks how the bytes of a file become lines of UTF-16 text, in the ANSI code page, in UTF-8 and
 * in both byte orders of UTF-16. Encode builds a file from ASCII text; LoadBytes writes bytes to a
 * fresh folder, loads them and compares the outcome with the same bytes split in memory, so a test
 * that goes through it covers both entries. Long texts are sized by the reader's own chunk size
 * and judged against a plain character-by-character splitter. Later tests call ReadRawTextFile and
 * ForEachTextLine directly, where the order of opening, replacing and reading matters.
 */
#include "TempDir.h"
#include "os/FileAccess.h"
#include "os/FileOps.h"
#include "os/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace std::literals;
using os::TextEncoding;
using os_test::TempDir;
using Lines = std::vector<std::u16string>;

// Names an encoding for the trace of a failed check. The switch has no default, so the last return
// is reached only by a value outside the cases listed.
const char *Name(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Ansi:
        return "ANSI";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    }
    return "?";
}

// The bytes of an ASCII text as a file of the given encoding, mark included.
std::string Encode(std::string_view ascii, TextEncoding encoding) {
    // Filled only for the two UTF-16 encodings, which start it with their mark. The other two
    // return at once, because ASCII characters are the same single bytes in them.
    std::string bytes;
    switch (encoding) {
    case TextEncoding::Ansi:
        return std::string(ascii);
    case TextEncoding::Utf8:
        return "\xEF\xBB\xBF" + std::string(ascii);
    case TextEncoding::Utf16LE:
        bytes = "\xFF\xFE";
        break;
    case TextEncoding::Utf16BE:
        bytes = "\xFE\xFF";
        break;
    }
    // Widens each character to a 16-bit unit with a zero byte, before it in big-endian order and
    // after it in little-endian: "a" becomes 00 61 or 61 00. This is right for ASCII input only.
    for (char c : ascii) {
        if (encoding == TextEncoding::Utf16BE)
            bytes.push_back('\0');
        bytes.push_back(c);
        if (encoding == TextEncoding::Utf16LE)
            bytes.push_back('\0');
    }
    return bytes;
}

// The same bytes in memory: the encoding their mark gave and their lines.
os::LoadedText SplitInMemory(std::string_view bytes) {
    os::LoadedText split;
    const os::RawText raw = os::ReadRawText(bytes);
    // Splitting bytes in memory opens no file, so success is set outright.
    split.ok = true;
    split.encoding = raw.encoding;
    // Each line is copied out of the view into a string of its own, so the result does not depend
    // on the reader's buffer.
    os::ForEachTextLine(raw, [&](std::u16string_view line) { split.lines.emplace_back(line); });
    return split;
}

// Loads `bytes` as a file, and checks on the way that the in-memory entry gives the same.
os::LoadedText LoadBytes(std::string_view bytes) {
    // The folder goes when this returns; the result stays usable because it holds its lines as
    // strings.
    TempDir dir;
    dir.Write(u"in.txt", bytes);
    os::LoadedText loaded = os::LoadTextFile(dir.File(u"in.txt"));
    const os::LoadedText inMemory = SplitInMemory(bytes);
    EXPECT_EQ(inMemory.encoding, loaded.encoding) << "in memory";
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both sets of lines on a mismatch,
    // and some callers pass several chunks of text.
    EXPECT_TRUE(inMemory.lines == loaded.lines) << "in memory: other lines than from the file";
    return loaded;
}

struct LineEndCase {
    const char *name;
    std::string_view text;
    Lines lines;
};

TEST(LoadTextFile, SplitsAtCrLfLfAndCrInEveryEncoding) {
    // A line end closes a line and does not open another: "a\r\nbc\r\n" is two lines, not three,
    // while a text without a final end still gives its last line.
    const LineEndCase cases[] = {
        {"CR LF", "a\r\nbc\r\n", {u"a", u"bc"}},
        {"LF", "a\nbc\n", {u"a", u"bc"}},
        {"CR", "a\rbc\r", {u"a", u"bc"}},
        {"mixed", "a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {"last line without an end", "a\r\nlast", {u"a", u"last"}},
        {"single line without an end", "x", {u"x"}},
        {"empty lines", "\r\n\r\nz\n\n", {u"", u"", u"z", u""}},
        {"CR then CR LF is two ends", "\r\r\n", {u"", u""}},
        {"LF then CR is two ends", "\n\r", {u"", u""}},
        {"spaces and tabs stay", " a\t \r\n", {u" a\t "}},
        {"empty file", "", {}},
    };
    const TextEncoding encodings[] = {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE};
    for (const LineEndCase &c : cases) {
        for (TextEncoding encoding : encodings) {
            SCOPED_TRACE(std::string(c.name) + " in " + Name(encoding));
            const os::LoadedText loaded = LoadBytes(Encode(c.text, encoding));
            ASSERT_TRUE(loaded.ok);
            // Holds for the empty text too: there the mark is all the file has, and with no bytes
            // at all the answer is ANSI.
            EXPECT_EQ(loaded.encoding, encoding);
            EXPECT_EQ(loaded.lines, c.lines);
        }
    }
}

// One file given by its raw bytes. No lines together with Ansi means that the text depends on the
// code page, so only the number of lines is checked.
struct MarkCase {
    const char *name;
    std::string_view bytes;
    TextEncoding encoding;
    Lines lines;
};

TEST(LoadTextFile, RecognisesTheMarkAndLeavesItOutOfTheFirstLine) {
    // Literals with a zero byte carry the sv suffix, because a string_view made from a plain
    // literal ends at the first zero. Little-endian F8 5B 58 00 is U+5BF8 and then X; without the
    // suffix the last 00 would be lost. A literal is split before "a" where that letter would
    // otherwise be read as another hex digit of the escape.
    const MarkCase cases[] = {
        {"UTF-8", "\xEF\xBB\xBF\xE5\xAF\xB8\xE6\xB3\x95\r\n1", TextEncoding::Utf8, {u"寸法", u"1"}},
        {"UTF-16LE", "\xFF\xFE\xF8\x5BX\0"sv, TextEncoding::Utf16LE, {u"寸X"}},
        {"UTF-16BE", "\xFE\xFF\x5B\xF8\0X"sv, TextEncoding::Utf16BE, {u"寸X"}},
        {"only a UTF-8 mark", "\xEF\xBB\xBF", TextEncoding::Utf8, {}},
        {"only a UTF-16LE mark", "\xFF\xFE", TextEncoding::Utf16LE, {}},
        {"only a UTF-16BE mark", "\xFE\xFF", TextEncoding::Utf16BE, {}},
        {"UTF-8 mark twice keeps the second",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         TextEncoding::Utf8,
         {u"\xFEFF"
          "a"}},
        {"no mark", "hm 1", TextEncoding::Ansi, {u"hm 1"}},
        {"half a UTF-8 mark is no mark", "\xEF\xBB", TextEncoding::Ansi, {}},
        {"a mark after the start is no mark", "a\xEF\xBB\xBF", TextEncoding::Ansi, {}},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const os::LoadedText loaded = LoadBytes(c.bytes);
        ASSERT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.encoding, c.encoding);
        // A marked file without text, such as a lone UTF-8 mark, takes this branch too and must
        // give no lines at all.
        if (c.encoding != TextEncoding::Ansi || !c.lines.empty()) {
            EXPECT_EQ(loaded.lines, c.lines);
        } else {
            // Decoded in the ANSI code page, whichever it is: one line, whatever its text.
            EXPECT_EQ(loaded.lines.size(), 1u);
        }
    }
}

TEST(LoadTextFile, ReusedLineBufferNeverLeaksIntoTheNextLine) {
    // A long ASCII line, a short decoded one, a short ASCII one, an empty one.
    const os::LoadedText loaded = LoadBytes("\xEF\xBB\xBF"
                                            "abcdefghij\n\xE3\x81\x82\nxy\n\nz\xC3\xA9");
    ASSERT_TRUE(loaded.ok);
    // A buffer that kept the tail of the first line would turn the third into "xycdefghij". The
    // last line mixes an ASCII letter with a decoded one and has no line end.
    EXPECT_EQ(loaded.lines, (Lines{u"abcdefghij", u"あ", u"xy", u"", u"zé"}));
}

TEST(LoadTextFile, InvalidUtf8DecodesToReplacementCharacters) {
    const os::LoadedText loaded = LoadBytes("\xEF\xBB\xBF"
                                            "a\xFF\r\n\xE3\x81\r\n\xC0\xAFz");
    ASSERT_TRUE(loaded.ok);
    // FF can start no sequence and gives one replacement. E3 81 is the beginning of a three-byte
    // character cut off by the line end, and gives one for both bytes. C0 is never valid and AF
    // cannot stand alone, so they give one each.
    EXPECT_EQ(loaded.lines, (Lines{u"a\xFFFD", u"\xFFFD", u"\xFFFD\xFFFDz"}));
}

TEST(LoadTextFile, Utf16KeepsSurrogatePairsAndReplacesAnOddLastByte) {
    const os::LoadedText loaded = LoadBytes("\xFF\xFE\x3D\xD8\x00\xDE\n\0a"sv);
    ASSERT_TRUE(loaded.ok);
    // After the mark, 3D D8 00 DE are the units D83D DE00, kept as a pair, and 0A 00 ends the
    // line. The single byte 61 that remains is half a unit and becomes U+FFFD.
    EXPECT_EQ(loaded.lines, (Lines{u"\xD83D\xDE00", u"\xFFFD"}));
}

TEST(LoadTextFile, Utf16LineEndsAreUnitsNotBytes) {
    // U+0A0D holds the bytes of LF and CR but is one ordinary character.
    const os::LoadedText loaded = LoadBytes("\xFF\xFE\x0D\x0A\x0D\x00\x0A\x00"sv);
    ASSERT_TRUE(loaded.ok);
    // 0D 0A is the one unit U+0A0D, and only the following 0D 00 0A 00 is a CR LF. A search by
    // bytes would have split the first character.
    EXPECT_EQ(loaded.lines, (Lines{u"\x0A0D"}));
}

// The lines of an ASCII text, split one character at a time: the reference for long texts.
Lines ReferenceLines(std::string_view text) {
    Lines lines;
    std::u16string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            current.push_back(static_cast<char16_t>(text[i]));
            continue;
        }
        // CR LF is one end, so its LF is skipped here; otherwise it would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(current);
        current.clear();
    }
    // Only text after the last line end makes a further line, so a text that ends in a line end,
    // or is empty, adds none.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// About three read chunks of lines of every length, a few longer than a chunk, with every kind of
// line end, from a fixed seed.
std::string MixedText() {
    // The standard fixes the output of mt19937 for a seed, while the results of its distributions
    // may differ between libraries. Plain remainders therefore give the same text on every
    // platform.
    std::mt19937 random(47);
    const char *ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    while (text.size() < 3 * os::detail::kReadChunk) {
        // About one line in twenty may be up to 299999 characters long, the others up to 2999.
        // Zero is possible and gives an empty line.
        const std::size_t length = random() % 20 == 0 ? random() % 300000 : random() % 3000;
        text.append(length, static_cast<char>('a' + random() % 26));
        // A CR followed by an empty line that ends in LF reads as a single CR LF. The expected
        // lines must therefore be worked out from the finished text and not counted here.
        text += ends[random() % 3];
    }
    // Ends the text without a line end, so the last line is found by the end of the file.
    return text + "tail";
}

TEST(LoadTextFile, LinesAcrossReadChunksComeOutWhole) {
    constexpr std::size_t chunk = os::detail::kReadChunk;
    // In ANSI, with one byte per character and no mark, chunk - 1 letters put the CR on the last
    // byte of the first chunk and the LF on the first byte of the second. In UTF-16 the same text
    // takes twice the bytes and so meets the boundaries at other places.
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"CR LF split by the chunk boundary", std::string(chunk - 1, 'a') + "\r\nb"},
        {"CR ends a chunk, text follows", std::string(chunk - 1, 'a') + "\rb"},
        {"LF starts a chunk", std::string(chunk, 'a') + "\nb"},
        {"line over two chunks long", "x\n" + std::string(2 * chunk + 5, 'L') + "\r\nend"},
        {"file of exactly one chunk", std::string(chunk - 2, 'a') + "\r\n"},
        {"many lines of every length", MixedText()},
    };
    const TextEncoding encodings[] = {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE};
    for (const auto &c : cases) {
        const Lines expected = ReferenceLines(c.text);
        for (TextEncoding encoding : encodings) {
            SCOPED_TRACE(std::string(c.name) + " in " + Name(encoding));
            const os::LoadedText loaded = LoadBytes(Encode(c.text, encoding));
            ASSERT_TRUE(loaded.ok);
            // The count comes first because it makes a short message; the whole comparison below
            // only says whether the lines are equal.
            ASSERT_EQ(loaded.lines.size(), expected.size());
            EXPECT_TRUE(loaded.lines == expected);
        }
    }
}

TEST(LoadTextFile, CharacterSplitByTheChunkBoundaryDecodesWhole) {
    // Counted from the end of the mark, E3 is the last byte of the first chunk, and 81 82 open the
    // second. Decoding each chunk by itself would give replacement characters in place of the one
    // letter.
    const std::string prefix(os::detail::kReadChunk - 1, 'a');
    const os::LoadedText loaded = LoadBytes("\xEF\xBB\xBF" + prefix + "\xE3\x81\x82\n");
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.lines.size(), 1u);
    EXPECT_TRUE(loaded.lines[0] == std::u16string(prefix.begin(), prefix.end()) + u"あ");
}

TEST(LoadTextFile, ManyCrOnlyLinesAreAllFound) {
    // Without any LF in the 600000 bytes, a search for LF from the start of each line would run to
    // the end of the data at hand every time.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "12\r";
    const os::LoadedText loaded = LoadBytes(text);
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.lines.size(), 200000u);
    EXPECT_EQ(loaded.lines.back(), u"12");
}

TEST(LoadTextFile, FailsForWhatIsNoReadableFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path(u"folder"));
    // The last path has a zero character inside. Taken as a zero-terminated string it would name
    // in.txt, so it must be refused as a whole.
    const std::u16string paths[] = {
        u"",
        dir.File(u"missing.txt"),
        dir.File(u"missing/in.txt"),
        dir.File(u"folder"),
        dir.File(u"in.txt") + u'\0' + u"x",
    };
    // Needed for the path with the zero character: were in.txt missing, a reader that cut the path
    // there would fail as well and go unnoticed.
    dir.Write(u"in.txt", "exists");
    for (const std::u16string &path : paths) {
        SCOPED_TRACE(os::Utf16ToUtf8(path));
        const os::LoadedText loaded = os::LoadTextFile(path);
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.lines.empty());
    }
}

TEST(ForEachTextLine, GivesTheSameLinesAsLoadTextFile) {
    TempDir dir;
    dir.Write(u"in.txt", "\xEF\xBB\xBF"
                         "hk 1\r\n\xE5\xAF\xB8 \"2\r\n\r\nend");
    const os::RawTextFile raw = os::ReadRawTextFile(dir.File(u"in.txt"));
    ASSERT_TRUE(raw.ok);
    EXPECT_EQ(raw.encoding, TextEncoding::Utf8);
    // The offset in bytes of the first character after the three-byte mark.
    EXPECT_EQ(raw.textStart, 3u);
    Lines seen;
    os::ForEachTextLine(raw, [&](std::u16string_view line) { seen.emplace_back(line); });
    // Agreement alone would not show an error that both ways share, so the lines are also compared
    // with the written-out list.
    EXPECT_EQ(seen, os::LoadTextFile(dir.File(u"in.txt")).lines);
    EXPECT_EQ(seen, (Lines{u"hk 1", u"寸 \"2", u"", u"end"}));
}

// The file is opened once: the first reading of its lines goes on from where ReadRawTextFile
// opened it, whatever the mark's length. Shown by replacing the file in between: the first reading
// still gives the file that was opened, a later one opens the file again and gives the new one.
TEST(ForEachTextLine, TheFirstReadingReadsTheFileAsOpenedALaterOneOpensItAgain) {
    for (const TextEncoding encoding :
         {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        SCOPED_TRACE(Name(encoding));
        TempDir dir;
        dir.Write(u"in.txt", Encode("opened\r\nfile", encoding));
        const os::RawTextFile raw = os::ReadRawTextFile(dir.File(u"in.txt"));
        ASSERT_TRUE(raw.ok);
        // The new file must take the name after the opening above and before the first reading
        // below; otherwise both readings would see the same content.
        dir.Write(u"new.txt", Encode("replaced", encoding));
        std::error_code error;
        std::filesystem::rename(dir.Path(u"new.txt"), dir.Path(u"in.txt"), error);
        if (error)
            GTEST_SKIP() << "this system does not replace a file that is open";
        // The copy shares the opened file with raw. Reading through the copy uses that opening up,
        // so the later reading through raw has to open the path again.
        const os::RawTextFile copy = raw;
        Lines first, later;
        EXPECT_TRUE(
            os::ForEachTextLine(copy, [&](std::u16string_view line) { first.emplace_back(line); }));
        EXPECT_TRUE(
            os::ForEachTextLine(raw, [&](std::u16string_view line) { later.emplace_back(line); }));
        EXPECT_EQ(first, (Lines{u"opened", u"file"}));
        EXPECT_EQ(later, (Lines{u"replaced"}));
    }
}

TEST(ReadRawText, TheTextIsTheBytesAfterTheMark) {
    const struct {
        std::string_view bytes;
        TextEncoding encoding;
        std::size_t markLength;
    } cases[] = {
        {"\xEF\xBB\xBFhk 1", TextEncoding::Utf8, 3}, {"\xFF\xFEh\0"sv, TextEncoding::Utf16LE, 2},
        {"\xFE\xFF\0h"sv, TextEncoding::Utf16BE, 2}, {"hk 1", TextEncoding::Ansi, 0},
        {"\xEF\xBB", TextEncoding::Ansi, 0},         {"", TextEncoding::Ansi, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Name(c.encoding));
        const os::RawText raw = os::ReadRawText(c.bytes);
        EXPECT_EQ(raw.encoding, c.encoding);
        // The pointers must match, which shows that nothing is copied; the caller's bytes have to
        // outlive the raw text.
        EXPECT_EQ(raw.text.data(), c.bytes.data() + c.markLength) << "a view into the bytes";
        EXPECT_EQ(raw.text.size(), c.bytes.size() - c.markLength);
    }
}

TEST(ForEachTextLine, CallsNothingForAFileThatFailedToLoad) {
    // An empty path fails at the opening, so the reading below must report false as well and not
    // just give no lines.
    const os::RawTextFile raw = os::ReadRawTextFile(u"");
    EXPECT_FALSE(raw.ok);
    int calls = 0;
    EXPECT_FALSE(os::ForEachTextLine(raw, [&](std::u16string_view) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

#ifdef __linux__

// A file that opens as a regular file but whose every read fails: this process's own memory,
// read at address 0, answers EIO.
TEST(LoadTextFile, AFileWhoseReadFailsIsNotLoaded) {
    TempDir dir;
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", dir.Path(u"in.txt"), error);
    ASSERT_FALSE(error);
    // Without this check the test could pass for the wrong reason, with the file refused before
    // any read is tried.
    ASSERT_TRUE(FileExistsSafe(dir.File(u"in.txt"))) << "the link leads to a regular file";
    const os::LoadedText loaded = os::LoadTextFile(dir.File(u"in.txt"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.lines.empty());
    // The failure already shows in ReadRawTextFile, not only once the lines are read.
    EXPECT_FALSE(os::ReadRawTextFile(dir.File(u"in.txt")).ok);
}

#endif

TEST(LoadTextFile, ReadsAFileWithAJapaneseName) {
    TempDir dir;
    // The content is plain ASCII, so a failure here points to the name.
    dir.Write(u"寸法.txt", "ok\r\n");
    const os::LoadedText loaded = os::LoadTextFile(dir.File(u"寸法.txt"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.lines, (Lines{u"ok"}));
}

} // namespace

// A reading told its progress: after each piece read, before that piece's lines, the bytes read so
// far, mark included; never fewer than the lines already given took, rising to the file's size.
TEST(ForEachTextLine, TellsHowFarTheReadingHasGotPieceByPiece) {
    // Adds up the bytes that the given lines took in the file: the length of each plus 2 for its
    // CR LF, on top of the mark. A file whose lines all end in CR LF thus adds up to its exact
    // size.
    struct CountingSink final : os::TextLineSink {
        void AsciiLine(std::string_view bytes) override { taken += bytes.size() + 2; }
        void WideLine(std::u16string_view) override { ADD_FAILURE() << "an ASCII file"; }
        std::uint64_t taken = 3; // the mark
    };
    std::string text = "\xEF\xBB\xBF";
    // Each line carries the offset at which it starts, so the lines differ from one another, and
    // the text fills at least three chunks.
    while (text.size() < 3 * os::detail::kReadChunk)
        text += "1 2 3 " + std::to_string(text.size()) + "\r\n";
    TempDir dir;
    dir.Write(u"in.txt", text);
    const os::RawTextFile raw = os::ReadRawTextFile(dir.File(u"in.txt"));
    ASSERT_TRUE(raw.ok);
    CountingSink sink;
    std::vector<std::uint64_t> told;
    ASSERT_TRUE(os::ForEachTextLine(raw, sink, [&](std::uint64_t done) {
        // The sink has only the lines of earlier pieces at this moment, so its sum cannot be above
        // what has been read. Being told after the lines, or too low a number, would show here.
        EXPECT_GE(done, sink.taken) << "told less than the lines already given";
        told.push_back(done);
    }));
    ASSERT_GE(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // One chunk and the mark at most: the first report must not wait for more of the file.
    EXPECT_LE(told.front(), os::detail::kReadChunk + 3);
    EXPECT_EQ(told.back(), text.size());
    // Every line arrived once and whole; a lost or doubled one would change the sum.
    EXPECT_EQ(sink.taken, text.size());
}
