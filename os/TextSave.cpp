// Saving lines as a text file: UTF-8 with mark or the ANSI code page, CR LF after every line,
// replacing the target atomically.

#include "os/Platform.h"
#include "os/TextFile.h"

#include <new>

namespace os {
namespace {

std::string EncodeLines(const std::vector<std::u16string> &lines, SaveEncoding encoding) {
    std::string bytes;
    if (encoding == SaveEncoding::Utf8WithMark) {
        bytes = "\xEF\xBB\xBF";
        for (const std::u16string &line : lines) {
            detail::AppendUtf16AsUtf8(line, bytes);
            bytes += "\r\n";
        }
    } else {
        detail::AnsiEncoder ansi;
        for (const std::u16string &line : lines) {
            ansi.Append(line, bytes);
            bytes += "\r\n";
        }
    }
    return bytes;
}

} // namespace

bool SaveTextFile(const std::u16string &path, const std::vector<std::u16string> &lines,
                  SaveEncoding encoding) {
    if (!detail::IsUsablePath(path))
        return false;
    try {
        return detail::ReplaceFileAtomically(path, EncodeLines(lines, encoding));
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace os
