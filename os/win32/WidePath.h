#pragma once

#include <string>

namespace os::detail {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

// The UTF-16 path as the wide-character functions take it.
inline std::wstring ToWidePath(const std::u16string &path) {
    return std::wstring(path.begin(), path.end());
}

} // namespace os::detail
