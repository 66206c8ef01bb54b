// Loading whole text files: the byte-order mark picks the encoding, lines end at CR LF, LF or CR.
// Lines are decoded one at a time into one reused buffer, so a large file costs one copy of its
// bytes and no allocation per line.

#include "os/Platform.h"
#include "os/TextFile.h"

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

void DetectMark(RawTextFile &file) {
    for (const Mark &mark : kMarks) {
        if (std::string_view(file.bytes).starts_with(mark.bytes)) {
            file.encoding = mark.encoding;
            file.textStart = mark.bytes.size();
            return;
        }
    }
    file.encoding = TextEncoding::Ansi;
    file.textStart = 0;
}

// Calls `line` for every line of a single-byte-unit text. The next LF is remembered between
// lines, so a file of CR-only line ends is still scanned once.
template <class LineFn> void SplitByteLines(std::string_view text, LineFn &&line) {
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
        std::size_t end = nextLf;
        std::size_t next = nextLf < n ? nextLf + 1 : n;
        if (cr) {
            end = static_cast<const char *>(cr) - base;
            next = end + 1 < n && base[end + 1] == '\n' ? end + 2 : end + 1;
        }
        line(text.substr(pos, end - pos));
        pos = next;
    }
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

void ForEachByteLine(const RawTextFile &file,
                     const std::function<void(std::u16string_view)> &line) {
    std::u16string buffer;
    std::unique_ptr<detail::AnsiDecoder> ansi; // set up at the first line that needs it
    const bool utf8 = file.encoding == TextEncoding::Utf8;
    SplitByteLines(std::string_view(file.bytes).substr(file.textStart), [&](std::string_view raw) {
        if (!WidenIfAscii(raw, buffer)) {
            buffer.clear();
            if (utf8) {
                detail::AppendUtf8AsUtf16(raw, buffer);
            } else {
                if (!ansi)
                    ansi = std::make_unique<detail::AnsiDecoder>();
                ansi->Append(raw, buffer);
            }
        }
        line(buffer);
    });
}

// UTF-16 text is split unit by unit; an odd last byte decodes to U+FFFD.
void ForEachUtf16Line(const RawTextFile &file,
                      const std::function<void(std::u16string_view)> &line) {
    const std::string_view text = std::string_view(file.bytes).substr(file.textStart);
    const bool bigEndian = file.encoding == TextEncoding::Utf16BE;
    const std::size_t units = (text.size() + 1) / 2;
    auto unitAt = [&](std::size_t i) -> char16_t {
        if (2 * i + 1 >= text.size())
            return 0xFFFD;
        const auto a = static_cast<unsigned char>(text[2 * i]);
        const auto b = static_cast<unsigned char>(text[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::u16string buffer;
    std::size_t i = 0;
    while (i < units) {
        buffer.clear();
        char16_t u = 0;
        while (i < units && (u = unitAt(i)) != u'\r' && u != u'\n') {
            buffer.push_back(u);
            ++i;
        }
        if (i < units) {
            ++i;
            if (u == u'\r' && i < units && unitAt(i) == u'\n')
                ++i;
        }
        line(buffer);
    }
}

} // namespace

RawTextFile ReadRawTextFile(const std::u16string &path) {
    RawTextFile file;
    try {
        file.ok = detail::ReadWholeFile(path, file.bytes);
    } catch (const std::bad_alloc &) {
        file.ok = false;
    }
    if (!file.ok) {
        file.bytes = std::string();
        return file;
    }
    DetectMark(file);
    return file;
}

void ForEachTextLine(const RawTextFile &file,
                     const std::function<void(std::u16string_view)> &line) {
    if (!file.ok || file.textStart >= file.bytes.size())
        return;
    if (file.encoding == TextEncoding::Utf16LE || file.encoding == TextEncoding::Utf16BE) {
        ForEachUtf16Line(file, line);
    } else {
        ForEachByteLine(file, line);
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
