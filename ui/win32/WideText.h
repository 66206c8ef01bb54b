#pragma once
// UTF-16 text in the window API: on Windows wchar_t is a UTF-16 unit, so the two string types share
// their representation.

#include <string>
#include <string_view>

#include <windows.h>

namespace ui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t *Wide(const std::u16string &text) {
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

// The window's text as UTF-16, whatever its length.
std::u16string WindowText(HWND window);

} // namespace ui::win32
