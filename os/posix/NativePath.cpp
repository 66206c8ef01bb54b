/*
 * Turns UTF-16 paths into UTF-8 for the system calls, refusing those that would not survive the
 * conversion.
 */
#include "os/posix/NativePath.h"

#include "os/FileAccess.h"
#include "os/TextCodecs.h"
#include "os/TextFile.h"

namespace os::detail {
namespace {

bool HasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
        // A proper pair has length 2 and is stepped over whole.
        if (text[i] >= 0xD800 && text[i] <= 0xDFFF && CharacterLength(text, i) == 1)
            return true;
    }
    return false;
}

} // namespace

// On false, `native` is left as it was.
bool ToNativePath(const std::u16string &path, std::string &native) {
    if (!IsUsablePath(path) || HasLoneSurrogate(path))
        return false;
    native = Utf16ToUtf8(path);
    return true;
}

} // namespace os::detail
