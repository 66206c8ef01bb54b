// The "\\?\" form of long absolute Windows paths. Plain code, so that both builds can test it.

#include "os/Platform.h"

#include <vector>

namespace os::detail {
namespace {

// The limit of the plain form, the terminating U+0000 included.
constexpr std::size_t kMaxPath = 260;

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The components of `rest` with "." dropped and ".." taking the one before it away (never the
// root's); empty components (doubled separators) count for nothing.
std::vector<std::u16string_view> Components(std::u16string_view rest) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::u16string_view part = rest.substr(start, end - start);
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

} // namespace

std::u16string LongPathForm(std::u16string_view path) {
    if (path.size() < kMaxPath)
        return std::u16string(path);
    std::u16string root;
    std::u16string_view rest;
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
        root = std::u16string(u"\\\\?\\") + path[0] + u":";
        rest = path.substr(3);
    } else if (IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != u'?' && path[2] != u'.') {
        // \\server\share\...: the server and the share stay as they are.
        root = u"\\\\?\\UNC";
        rest = path.substr(2);
    } else {
        return std::u16string(path); // relative, rooted on the current drive, or a device form
    }
    std::u16string form = root;
    for (std::u16string_view part : Components(rest)) {
        form += u'\\';
        form += part;
    }
    if (IsSeparator(path.back()))
        form += u'\\';
    return form;
}

} // namespace os::detail
