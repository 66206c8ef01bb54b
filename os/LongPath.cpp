// The "\\?\" form of long Windows paths. The full form of a path (absolute, "." and "..", trailing
// dots and spaces dealt with) is the system's own (GetFullPathNameW, in os/win32); this plain
// code only chooses and prefixes, so that both builds can test it.

#include "os/PathForms.h"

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

} // namespace

bool IsDevicePath(std::u16string_view path) {
    return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
           (path[2] == u'?' || path[2] == u'.') && IsSeparator(path[3]);
}

std::u16string LongPathForm(std::u16string_view fullPath) {
    if (fullPath.size() >= 3 && IsDriveLetter(fullPath[0]) && fullPath[1] == u':' &&
        fullPath[2] == u'\\')
        return std::u16string(u"\\\\?\\").append(fullPath);
    if (fullPath.size() >= 3 && fullPath[0] == u'\\' && fullPath[1] == u'\\' &&
        !IsDevicePath(fullPath))
        return std::u16string(u"\\\\?\\UNC").append(fullPath.substr(1)); // \\server\share\...
    return std::u16string(fullPath);
}

std::u16string PathForSystem(std::u16string_view path, std::u16string_view fullPath) {
    if (fullPath.size() >= kMaxPath)
        return LongPathForm(fullPath);
    if (path.size() >= kMaxPath && !fullPath.empty())
        return std::u16string(fullPath);
    return std::u16string(path);
}

} // namespace os::detail
