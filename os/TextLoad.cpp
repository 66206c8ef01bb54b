// Loading text files: the byte-order mark picks the encoding, lines end at CR LF, LF or CR. The
// file is read in chunks into one reused window and each line is decoded into one reused buffer,
// so a large file costs neither its size in memory nor an allocation per line. A text already in
// memory goes through the same mark detection and the same LineSplitter, in one piece.

#include "os/FileAccess.h"
#include "os/TextCodecs.h"
#include "os/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace os {
namespace {

struct Mark {
    std::string_view bytes;
    TextEncoding encoding;
};

constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16LE},
    {"\xFE\xFF", TextEncoding::Utf16BE},
};

constexpr char16_t kReplacement = 0xFFFD;

// Reads until `size` bytes are in or the file ends; returns how many came.
std::size_t ReadFully(detail::FileReader &reader, char *buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const std::size_t n = reader.Read(buffer + got, size - got);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// The mark at the start of `bytes`; none (no bytes, ANSI) when they start with no mark.
Mark DetectMark(std::string_view bytes) {
    for (const Mark &mark : kMarks) {
        if (bytes.starts_with(mark.bytes))
            return mark;
    }
    return {{}, TextEncoding::Ansi};
}

// The bytes of the file not yet split into lines: a window over one buffer that the file is read
// into chunk by chunk. The buffer grows only for a line longer than itself. It is never cleared:
// only the bytes read into it are looked at.
class Window {
public:
    // `read` holds the first bytes of the text, already read from the file.
    Window(detail::FileReader &reader, std::string_view read)
        : reader_(reader), buffer_(NewBuffer(detail::kReadChunk)), capacity_(detail::kReadChunk),
          end_(read.size()) {
        std::memcpy(buffer_.get(), read.data(), read.size());
    }

    // Moves what is left to the front and reads more after it; false once the file has ended.
    bool Fill() {
        if (end_ == 0 && atEnd_)
            return false;
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        if (end_ == capacity_)
            Grow();
        const std::size_t n = ReadFully(reader_, buffer_.get() + end_, capacity_ - end_);
        atEnd_ = end_ + n < capacity_;
        end_ += n;
        return true;
    }

    std::string_view Bytes() const { return {buffer_.get() + begin_, end_ - begin_}; }
    bool AtEnd() const { return atEnd_; }
    void Consume(std::size_t bytes) { begin_ += bytes; }

private:
    // Room for `capacity` bytes and the kLineReadAhead after them, which every line in the buffer
    // then has after its end. All zero at first, so that no byte read is undefined.
    static std::unique_ptr<char[]> NewBuffer(std::size_t capacity) {
        return std::make_unique<char[]>(capacity + kLineReadAhead);
    }

    // Doubles the buffer, keeping the bytes at its front.
    void Grow() {
        auto larger = NewBuffer(2 * capacity_);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ *= 2;
    }

    detail::FileReader &reader_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;
    std::size_t end_;
    bool atEnd_ = false;
};

// The first CR or LF at or after `i`, or `n` when there is none; `ascii` turns false when a byte
// before it has its high bit set. Sixteen bytes at a time where the processor has the instructions
// for it: one pass finds either end and tells whether the line is ASCII.
std::size_t NextLineEnd(const char *base, std::size_t i, std::size_t n, bool &ascii) {
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + i));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        const auto highBits = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (ends != 0) {
            // Only the bytes before the end belong to the line.
            high |= highBits & (ends ^ (ends - 1));
            ascii = ascii && high == 0;
            return i + static_cast<std::size_t>(__builtin_ctz(ends));
        }
        high |= highBits;
    }
#endif
    for (; i < n && base[i] != '\r' && base[i] != '\n'; ++i)
        high |= static_cast<unsigned char>(base[i]) & 0x80u;
    ascii = ascii && high == 0;
    return i;
}

// Calls `line(bytes, ascii)` for every complete line of `text` and returns the bytes used. Without
// `final`, a line whose end is not in `text` yet (a CR as the last byte included) is left for the
// next call.
template <class LineFn>
std::size_t SplitByteLines(std::string_view text, bool final, LineFn &&line) {
    const char *base = text.data();
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        bool ascii = true;
        const std::size_t end = NextLineEnd(base, pos, n, ascii);
        if (end == n && !final)
            return pos;
        std::size_t next = end + 1;
        if (end < n && base[end] == '\r') {
            if (next == n && !final)
                return pos;
            if (next < n && base[next] == '\n')
                ++next;
        }
        line(text.substr(pos, end - pos), ascii);
        pos = std::min(next, n);
    }
    return pos;
}

// Gives the sink the line in `buffer` with the kLineReadAhead units after it that it promises:
// zeros, added to the buffer for the call.
void GiveWideLine(std::u16string &buffer, TextLineSink &sink) {
    const std::size_t length = buffer.size();
    buffer.resize(length + kLineReadAhead);
    sink.WideLine(std::u16string_view(buffer.data(), length));
}

// The UTF-16 counterpart of SplitByteLines, over whole units; with `final`, an odd last byte is
// one more unit, U+FFFD.
std::size_t SplitUtf16Lines(std::string_view bytes, bool final, bool bigEndian,
                            std::u16string &buffer, TextLineSink &sink) {
    const std::size_t units = bytes.size() / 2;
    const bool oddByte = final && bytes.size() % 2 != 0;
    auto unitAt = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t pos = 0;
    while (pos < units) {
        std::size_t end = pos;
        char16_t u = 0;
        while (end < units && (u = unitAt(end)) != u'\r' && u != u'\n')
            ++end;
        if (end == units && !final)
            return 2 * pos;
        std::size_t next = end + 1;
        if (end < units && u == u'\r') {
            if (next == units && !final)
                return 2 * pos;
            if (next < units && unitAt(next) == u'\n')
                ++next;
        }
        buffer.clear();
        for (std::size_t i = pos; i < end; ++i)
            buffer.push_back(unitAt(i));
        if (end == units && oddByte)
            buffer.push_back(kReplacement);
        GiveWideLine(buffer, sink);
        pos = std::min(next, units);
        if (end == units)
            return bytes.size();
    }
    if (oddByte) {
        buffer.assign(1, kReplacement);
        GiveWideLine(buffer, sink);
    }
    return final ? bytes.size() : 2 * pos;
}

// Decodes the lines of a UTF-8 or ANSI text that are not ASCII; the ANSI decoder is set up at the
// first line that needs it, so an all-ASCII file never does.
class ByteLineDecoder {
public:
    ByteLineDecoder(bool utf8, TextLineSink &sink) : utf8_(utf8), sink_(sink) {}

    void operator()(std::string_view raw, bool ascii) {
        if (ascii) {
            sink_.AsciiLine(raw);
            return;
        }
        buffer_.clear();
        if (utf8_) {
            detail::AppendUtf8AsUtf16(raw, buffer_);
        } else {
            if (!ansi_)
                ansi_ = std::make_unique<detail::AnsiDecoder>();
            ansi_->Append(raw, buffer_);
        }
        GiveWideLine(buffer_, sink_);
    }

private:
    bool utf8_;
    TextLineSink &sink_;
    std::u16string buffer_;
    std::unique_ptr<detail::AnsiDecoder> ansi_;
};

// Splits the text after the mark into lines and decodes them, in the encoding the mark gave. The
// text may come in pieces: each call takes the bytes not used yet and returns how many it used.
class LineSplitter {
public:
    LineSplitter(TextEncoding encoding, TextLineSink &sink)
        : encoding_(encoding), sink_(sink), decodeBytes_(encoding == TextEncoding::Utf8, sink) {}

    // Gives `sink` every complete line of `bytes` and returns the bytes used. Without `final`, a
    // line whose end is not in `bytes` yet is left for the next call.
    std::size_t Split(std::string_view bytes, bool final) {
        if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE) {
            return SplitUtf16Lines(bytes, final, encoding_ == TextEncoding::Utf16BE, utf16Buffer_,
                                   sink_);
        }
        return SplitByteLines(bytes, final, decodeBytes_);
    }

private:
    TextEncoding encoding_;
    TextLineSink &sink_;
    ByteLineDecoder decodeBytes_;
    std::u16string utf16Buffer_;
};

// Gives a function every line as UTF-16, an ASCII line widened unit for unit.
class WideningSink final : public TextLineSink {
public:
    explicit WideningSink(const std::function<void(std::u16string_view)> &line) : line_(line) {}
    void AsciiLine(std::string_view bytes) override {
        buffer_.assign(bytes.begin(), bytes.end());
        line_(buffer_);
    }
    void WideLine(std::u16string_view units) override { line_(units); }

private:
    const std::function<void(std::u16string_view)> &line_;
    std::u16string buffer_;
};

} // namespace

RawText ReadRawText(std::string_view bytes) {
    const Mark mark = DetectMark(bytes);
    return {mark.encoding, bytes.substr(mark.bytes.size())};
}

namespace {

// Where the lines of a text in memory stop having kLineReadAhead bytes of it after them: just after
// the last line end that lies at least that far from its end (0 when there is none).
std::size_t EndOfLinesWithBytesAfter(std::string_view text) {
    if (text.size() < kLineReadAhead)
        return 0;
    std::size_t j = text.size() - kLineReadAhead + 1;
    while (j > 0 && text[j - 1] != '\r' && text[j - 1] != '\n')
        --j;
    // A CR and the LF after it end one line: both stay on the same side.
    if (j > 0 && j < text.size() && text[j - 1] == '\r' && text[j] == '\n')
        ++j;
    return j;
}

} // namespace

void ForEachTextLine(const RawText &text, TextLineSink &sink) {
    LineSplitter splitter(text.encoding, sink);
    if (text.encoding == TextEncoding::Utf16LE || text.encoding == TextEncoding::Utf16BE) {
        splitter.Split(text.text, true);
        return;
    }
    // The lines that end near the text's end are split from a copy with room after it.
    const std::size_t head = EndOfLinesWithBytesAfter(text.text);
    splitter.Split(text.text.substr(0, head), true);
    const std::string_view rest = text.text.substr(head);
    std::string tail(rest.size() + kLineReadAhead, '\0');
    rest.copy(tail.data(), rest.size());
    splitter.Split(std::string_view(tail.data(), rest.size()), true);
}

void ForEachTextLine(const RawText &text, const std::function<void(std::u16string_view)> &line) {
    WideningSink sink(line);
    ForEachTextLine(text, sink);
}

// A text file open for reading, with the bytes after its mark that were read with the mark.
struct detail::OpenedTextFile {
    explicit OpenedTextFile(const std::u16string &path) : reader(path) {}
    FileReader reader;
    char start[3] = {};
    std::size_t startBytes = 0;
    std::atomic<bool> taken{false}; // a reading has taken the reader
};

namespace {

// The file of `file` open just after its mark: the one ReadRawTextFile left open, or, once that
// has been read, the file opened again. Null when it cannot be opened.
std::shared_ptr<detail::OpenedTextFile> OpenAfterMark(const RawTextFile &file) {
    if (file.opened && !file.opened->taken.exchange(true))
        return file.opened;
    auto reopened = std::make_shared<detail::OpenedTextFile>(file.path);
    char mark[3];
    if (!reopened->reader.ok() ||
        ReadFully(reopened->reader, mark, file.textStart) != file.textStart)
        return nullptr;
    return reopened;
}

} // namespace

RawTextFile ReadRawTextFile(const std::u16string &path) {
    RawTextFile file;
    try {
        auto opened = std::make_shared<detail::OpenedTextFile>(path);
        file.problem = opened->reader.OpenProblem();
        if (!opened->reader.ok())
            return file;
        char start[3];
        const std::size_t got = ReadFully(opened->reader, start, sizeof start);
        const Mark mark = DetectMark(std::string_view(start, got));
        file.encoding = mark.encoding;
        file.textStart = mark.bytes.size();
        file.size = opened->reader.Size();
        file.path = path;
        file.ok = !opened->reader.failed();
        file.problem = file.ok ? ReadProblem::None : ReadProblem::ReadFailed;
        // What came after a mark shorter than three bytes is the text's beginning.
        opened->startBytes = got - file.textStart;
        std::memcpy(opened->start, start + file.textStart, opened->startBytes);
        if (file.ok)
            file.opened = std::move(opened);
    } catch (const std::bad_alloc &) {
        file = RawTextFile();
        file.problem = ReadProblem::OutOfMemory;
    }
    return file;
}

bool ForEachTextLine(const RawTextFile &file,
                     const std::function<void(std::u16string_view)> &line) {
    WideningSink sink(line);
    return ForEachTextLine(file, sink);
}

bool ForEachTextLine(const RawTextFile &file, TextLineSink &sink) {
    return ForEachTextLine(file, sink, {});
}

bool ForEachTextLine(const RawTextFile &file, TextLineSink &sink,
                     const std::function<void(std::uint64_t)> &progress) {
    if (!file.ok)
        return false;
    const std::shared_ptr<detail::OpenedTextFile> opened = OpenAfterMark(file);
    if (!opened)
        return false;
    detail::FileReader &reader = opened->reader;
    LineSplitter splitter(file.encoding, sink);
    Window window(reader, std::string_view(opened->start, opened->startBytes));
    std::uint64_t consumed = file.textStart; // the bytes split into lines before this piece
    while (window.Fill()) {
        if (progress)
            progress(consumed + window.Bytes().size());
        const std::size_t split = splitter.Split(window.Bytes(), window.AtEnd());
        consumed += split;
        window.Consume(split);
        if (window.AtEnd())
            break;
    }
    return !reader.failed();
}

LoadedText LoadTextFile(const std::u16string &path) {
    LoadedText loaded;
    try {
        const RawTextFile file = ReadRawTextFile(path);
        if (!file.ok)
            return loaded;
        loaded.encoding = file.encoding;
        if (!ForEachTextLine(file,
                             [&](std::u16string_view line) { loaded.lines.emplace_back(line); }))
            return LoadedText();
        loaded.ok = true;
    } catch (const std::bad_alloc &) {
        loaded = LoadedText();
    }
    return loaded;
}

} // namespace os
