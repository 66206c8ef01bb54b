#pragma once
// Whole text files at the file edge: byte-order-mark detection and the ANSI code page on the way
// in, UTF-8 with mark or the ANSI code page on the way out. Everything inside is UTF-16.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

namespace detail {
struct OpenedTextFile;
}

enum class TextEncoding {
    Ansi, // no byte-order mark: the system's ANSI code page (POSIX: code page 932 as Windows reads
          // it)
    Utf8, // EF BB BF
    Utf16LE, // FF FE
    Utf16BE, // FE FF
};

// Why a text file was not read whole, as far as the system tells it.
enum class ReadProblem {
    None,        // it was read (as far as it has been)
    Missing,     // there is no such file, or the name is empty or one no system call can take
    NotAFile,    // the name is a folder, a FIFO (a named pipe) or a device: nothing to read
    Unreadable,  // the file is there but could not be opened: no permission, or another program
                 // holds it so that it may not be read
    ReadFailed,  // a read failed part way (a disk or network error): the text is cut short there
    OutOfMemory, // memory ran out part way: the text is cut short there
};

// A text file opened for reading line by line, with the encoding its mark gave. The lines are
// read from disk in pieces by ForEachTextLine, so a large file never sits in memory whole.
struct RawTextFile {
    bool ok = false; // the file exists and can be read
    // Why `ok` is false: Missing, NotAFile, Unreadable, ReadFailed (reading its mark failed) or
    // OutOfMemory; None when `ok` is true.
    ReadProblem problem = ReadProblem::Missing;
    TextEncoding encoding = TextEncoding::Ansi;
    std::u16string path;
    std::size_t textStart = 0; // the length of the mark
    std::uint64_t size = 0;    // the file's size in bytes when it was opened, mark included
    // The file as ReadRawTextFile opened it: the first ForEachTextLine (of this object or of a
    // copy) reads on from there, so a file read once is opened once; a later one opens it again.
    std::shared_ptr<detail::OpenedTextFile> opened;
};

RawTextFile ReadRawTextFile(const std::u16string &path);

// How many characters (bytes or UTF-16 units) after a line that TextLineSink takes may be read: of
// no given value, they let a reader load whole blocks of sixteen without looking where the line
// ends.
inline constexpr std::size_t kLineReadAhead = 16;

// Takes the lines of a text, first to last, each in the cheaper of two forms: a line of a UTF-8 or
// ANSI text whose every byte is below 0x80 comes as those bytes, which are its characters (U+0000
// to U+007F) one for one; every other line comes decoded to UTF-16. Either is followed by
// kLineReadAhead more characters that may be read. A view is valid during the call only. A reader
// that needs every line as UTF-16 takes the forms below with a function.
class TextLineSink {
public:
    virtual void AsciiLine(std::string_view bytes) = 0;
    virtual void WideLine(std::u16string_view units) = 0;

protected:
    ~TextLineSink() = default;
};

// Calls `line` for every line of the text, decoded to UTF-16, first to last. Lines end at CR LF,
// LF or CR; a last line without an end is a line too, an empty file has no line. The view is
// valid during the call only. A read error part way ends the lines there. True when the whole
// file was read; false when it could not be opened again or a read failed.
bool ForEachTextLine(const RawTextFile &file, const std::function<void(std::u16string_view)> &line);
// The same lines, given to `sink` in the form each one takes.
bool ForEachTextLine(const RawTextFile &file, TextLineSink &sink);
// The same, and after each piece read from the disk (a few hundred KiB), before its lines are
// given, `progress` is told how many bytes of the file have been read so far, the mark included:
// for a reader that plans by how far it has got. `progress` must not throw.
bool ForEachTextLine(const RawTextFile &file, TextLineSink &sink,
                     const std::function<void(std::uint64_t)> &progress);

// A text already in memory, as the bytes of a whole file: the encoding its mark gave and the text
// after the mark (a view into the bytes, valid as long as they are).
struct RawText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::string_view text;
};

RawText ReadRawText(std::string_view bytes);

// The lines of a text in memory, split and decoded exactly as ForEachTextLine does for a file.
void ForEachTextLine(const RawText &text, const std::function<void(std::u16string_view)> &line);
void ForEachTextLine(const RawText &text, TextLineSink &sink);

// Convenience for small files: the whole file as lines. `ok` is false, with no lines, when it
// cannot be opened or a read of it fails.
struct LoadedText {
    bool ok = false;
    TextEncoding encoding = TextEncoding::Ansi;
    std::vector<std::u16string> lines;
};
LoadedText LoadTextFile(const std::u16string &path);

enum class SaveEncoding {
    Utf8WithMark, // EF BB BF, then UTF-8
    Ansi,         // the ANSI code page, no mark; a character it lacks is written as the platform
                  // writes it: its look-alike of best fit, or "?"
};

// What a save does when another program holds the file it replaces or the save's temporary file
// (a scanner reading it, for instance): fail at once, or try again for about two seconds, waiting
// a little longer each time. A file that may not be replaced (read-only or immutable) fails at
// once either way, where the system tells it from a held one (Windows a read-only file, POSIX an
// immutable one).
enum class WhenInUse { Fail, RetryBriefly };

// Writes the lines, each followed by CR LF (a line holding a CR or LF is written up to it, so
// the file has exactly as many lines as given), atomically: a temporary file in the same folder is
// written, flushed and renamed over `path`. On failure `path` is left as it was, no temporary file
// remains (its removal waits a moment for a program that holds it), and the result is false.
bool SaveTextFile(const std::u16string &path, const std::vector<std::u16string> &lines,
                  SaveEncoding encoding, WhenInUse whenInUse = WhenInUse::Fail);

// The ANSI code page conversions themselves (Windows: the system's; POSIX: code page 932 as Windows
// converts it, the same bytes both ways). Bytes the code page leaves undefined read as Windows
// reads them; a character the code page lacks is written as its look-alike of best fit, or "?".
std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

// UTF-8 conversions (a lone surrogate becomes U+FFFD on the way out).
std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace os
