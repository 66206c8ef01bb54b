#pragma once

#include <string>

#include "os/Platform.h"

namespace os::detail {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

// The UTF-16 path as the wide-character functions take it: a long absolute path in its "\\?\"
// form, which those functions take beyond MAX_PATH.
inline std::wstring ToWidePath(const std::u16string &path) {
    const std::u16string form = LongPathForm(path);
    return std::wstring(form.begin(), form.end());
}

} // namespace os::detail
