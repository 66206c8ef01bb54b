// Loading text files: the byte-order mark picks the encoding, lines end at CR LF, LF or CR. The
// file is read in chunks into one reused window and each line is decoded into one reused buffer,
// so a large file costs neither its size in memory nor an allocation per line.

#include "os/Platform.h"
#include "os/TextFile.h"

#include <algorithm>
#include <cstring>
#include <new>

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

void DetectMark(std::string_view start, RawTextFile &file) {
    for (const Mark &mark : kMarks) {
        if (start.starts_with(mark.bytes)) {
            file.encoding = mark.encoding;
            file.textStart = mark.bytes.size();
            return;
        }
    }
}

// The bytes of the file not yet split into lines: a window over one buffer that the file is read
// into chunk by chunk. The buffer grows only for a line longer than itself.
class Window {
public:
    explicit Window(detail::FileReader &reader)
        : reader_(reader), buffer_(detail::kReadChunk, '\0') {}

    // Moves what is left to the front and reads more after it; false once the file has ended.
    bool Fill() {
        if (end_ == 0 && atEnd_)
            return false;
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        if (end_ == buffer_.size())
            buffer_.resize(2 * buffer_.size());
        const std::size_t n = ReadFully(reader_, buffer_.data() + end_, buffer_.size() - end_);
        atEnd_ = end_ + n < buffer_.size();
        end_ += n;
        return true;
    }

    std::string_view Bytes() const { return {buffer_.data() + begin_, end_ - begin_}; }
    bool AtEnd() const { return atEnd_; }
    void Consume(std::size_t bytes) { begin_ += bytes; }
    bool Empty() const { return begin_ == end_; }

private:
    detail::FileReader &reader_;
    std::string buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// Calls `line` for every complete line of `text` and returns the bytes used. Without `final`, a
// line whose end is not in `text` yet (a CR as the last byte included) is left for the next call.
// The next LF is remembered between lines, so CR-only line ends still scan the text once.
template <class LineFn>
std::size_t SplitByteLines(std::string_view text, bool final, LineFn &&line) {
    const char *base = text.data();
    const std::size_t n = text.size();
    std::size_t nextLf = 0;
    bool lfKnown = false;
    std::size_t pos = 0;
    while (pos < n) {
        if (!lfKnown || nextLf < pos) {
            const void *lf = std::memchr(base + pos, '\n', n - pos);
            nextLf = lf ? static_cast<const char *>(lf) - base : n;
            lfKnown = true;
        }
        const void *cr = std::memchr(base + pos, '\r', nextLf - pos);
        std::size_t end = cr ? static_cast<const char *>(cr) - base : nextLf;
        if (end == n && !final)
            return pos;
        std::size_t next = end + 1;
        if (cr) {
            if (next == n && !final)
                return pos;
            if (next < n && base[next] == '\n')
                ++next;
        }
        line(text.substr(pos, end - pos));
        pos = std::min(next, n);
    }
    return pos;
}

// The UTF-16 counterpart of SplitByteLines, over whole units; with `final`, an odd last byte is
// one more unit, U+FFFD.
std::size_t SplitUtf16Lines(std::string_view bytes, bool final, bool bigEndian,
                            std::u16string &buffer,
                            const std::function<void(std::u16string_view)> &line) {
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
        line(buffer);
        pos = std::min(next, units);
        if (end == units)
            return bytes.size();
    }
    if (oddByte)
        line(std::u16string_view(&kReplacement, 1));
    return final ? bytes.size() : 2 * pos;
}

// Widens `bytes` into `out` and reports whether they were all ASCII; `out` is only meaningful
// when they were.
bool WidenIfAscii(std::string_view bytes, std::u16string &out) {
    out.resize(bytes.size());
    unsigned char seen = 0;
    char16_t *dst = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        seen |= c;
        dst[i] = c;
    }
    return seen < 0x80;
}

// Decodes the lines of a UTF-8 or ANSI text; the ANSI decoder is set up at the first line that
// needs it, so an all-ASCII file never does.
class ByteLineDecoder {
public:
    ByteLineDecoder(bool utf8, const std::function<void(std::u16string_view)> &line)
        : utf8_(utf8), line_(line) {}

    void operator()(std::string_view raw) {
        if (!WidenIfAscii(raw, buffer_)) {
            buffer_.clear();
            if (utf8_) {
                detail::AppendUtf8AsUtf16(raw, buffer_);
            } else {
                if (!ansi_)
                    ansi_ = std::make_unique<detail::AnsiDecoder>();
                ansi_->Append(raw, buffer_);
            }
        }
        line_(buffer_);
    }

private:
    bool utf8_;
    const std::function<void(std::u16string_view)> &line_;
    std::u16string buffer_;
    std::unique_ptr<detail::AnsiDecoder> ansi_;
};

} // namespace

RawTextFile ReadRawTextFile(const std::u16string &path) {
    RawTextFile file;
    try {
        detail::FileReader reader(path);
        if (!reader.ok())
            return file;
        char start[3];
        DetectMark(std::string_view(start, ReadFully(reader, start, sizeof start)), file);
        file.path = path;
        file.ok = true;
    } catch (const std::bad_alloc &) {
        file = RawTextFile();
    }
    return file;
}

void ForEachTextLine(const RawTextFile &file,
                     const std::function<void(std::u16string_view)> &line) {
    if (!file.ok)
        return;
    detail::FileReader reader(file.path);
    if (!reader.ok())
        return;
    char mark[3];
    if (ReadFully(reader, mark, file.textStart) != file.textStart)
        return;
    const bool utf16 =
        file.encoding == TextEncoding::Utf16LE || file.encoding == TextEncoding::Utf16BE;
    ByteLineDecoder decodeBytes(file.encoding == TextEncoding::Utf8, line);
    std::u16string utf16Buffer;
    Window window(reader);
    while (window.Fill()) {
        const std::string_view bytes = window.Bytes();
        window.Consume(utf16 ? SplitUtf16Lines(bytes, window.AtEnd(),
                                               file.encoding == TextEncoding::Utf16BE, utf16Buffer,
                                               line)
                             : SplitByteLines(bytes, window.AtEnd(), decodeBytes));
        if (window.AtEnd())
            break;
    }
}

LoadedText LoadTextFile(const std::u16string &path) {
    LoadedText loaded;
    try {
        const RawTextFile file = ReadRawTextFile(path);
        if (!file.ok)
            return loaded;
        loaded.encoding = file.encoding;
        ForEachTextLine(file, [&](std::u16string_view line) { loaded.lines.emplace_back(line); });
        loaded.ok = true;
    } catch (const std::bad_alloc &) {
        loaded = LoadedText();
    }
    return loaded;
}

} // namespace os
