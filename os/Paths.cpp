/*
 * Judges a path by its text alone, without asking the system.
 */
#include "os/FileAccess.h"

namespace os::detail {

bool IsUsablePath(std::u16string_view path) {
    return !path.empty() && path.find(u'\0') == std::u16string_view::npos;
}

} // namespace os::detail
