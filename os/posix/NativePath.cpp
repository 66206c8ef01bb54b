#include "os/posix/NativePath.h"

#include "os/Platform.h"
#include "os/TextFile.h"

namespace os::detail {
namespace {

bool HasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ToNativePath(const std::u16string &path, std::string &native) {
    if (!IsUsablePath(path) || HasLoneSurrogate(path))
        return false;
    native = Utf16ToUtf8(path);
    return true;
}

} // namespace os::detail
