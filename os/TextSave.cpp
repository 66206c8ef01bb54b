// Saving lines as a text file: UTF-8 with mark or the ANSI code page, CR LF after every line,
// replacing the target atomically.

#include "os/FileAccess.h"
#include "os/FileReplace.h"
#include "os/TextCodecs.h"
#include "os/TextFile.h"

#include <new>

namespace os {
namespace {

// A line is written up to its first CR or LF, so that every line given stays one line of the file.
std::u16string_view OneLine(const std::u16string &line) {
    return std::u16string_view(line).substr(0, line.find_first_of(u"\r\n"));
}

std::string EncodeLines(const std::vector<std::u16string> &lines, SaveEncoding encoding) {
    std::string bytes;
    if (encoding == SaveEncoding::Utf8WithMark) {
        bytes = "\xEF\xBB\xBF";
        for (const std::u16string &line : lines) {
            detail::AppendUtf16AsUtf8(OneLine(line), bytes);
            bytes += "\r\n";
        }
    } else {
        detail::AnsiEncoder ansi;
        for (const std::u16string &line : lines) {
            ansi.Append(OneLine(line), bytes);
            bytes += "\r\n";
        }
    }
    return bytes;
}

} // namespace

bool SaveTextFile(const std::u16string &path, const std::vector<std::u16string> &lines,
                  SaveEncoding encoding, WhenInUse whenInUse) {
    if (!detail::IsUsablePath(path))
        return false;
    try {
        return detail::ReplaceFileAtomically(path, EncodeLines(lines, encoding),
                                             whenInUse == WhenInUse::RetryBriefly);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace os
