/*
 * Prepares paths for the wide-character calls: ToWidePath hands PathForSystem both the path and
 * its full form, which is empty for device paths or on failure.
 */
#include "os/win32/WidePath.h"

#include <windows.h>

namespace os::detail {

std::u16string SystemFullPath(const std::u16string &path) {
    if (IsDevicePath(path))
        return {};
    const auto *name = reinterpret_cast<const wchar_t *>(path.c_str());
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        // The length without U+0000 when it fitted; else the room needed, U+0000 included.
        const DWORD length =
            GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return {};
        if (length < full.size())
            return std::u16string(full.begin(), full.begin() + length);
        // A full path of 300 units returns 301 here; the second call then returns 300, which is
        // below 301 and ends the loop.
        full.resize(length);
    }
}

std::wstring ToWidePath(const std::u16string &path) {
    const std::u16string form = PathForSystem(path, SystemFullPath(path));
    return std::wstring(form.begin(), form.end());
}

} // namespace os::detail
