/*
 * Reads a window's text by asking for its length, then copying into a buffer with room for the
 * terminator.
 */
#include "ui/win32/WideText.h"

namespace ui::win32 {

std::u16string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t *>(text.data()), length + 1);
    // The reported length may exceed the real one, so the count copied decides; zero gives an
    // empty text.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

} // namespace ui::win32
