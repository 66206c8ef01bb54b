#pragma once

#include <string>

#include "os/PathForms.h"

namespace os::detail {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

// The system's full form of `path` (GetFullPathNameW: absolute, "." and ".." resolved, "/" made
// "\", trailing dots and spaces of the last name dropped); empty for a device form, which the
// system takes as it stands, and when the system gives none.
std::u16string SystemFullPath(const std::u16string &path);

// The UTF-16 path as the wide-character functions take it: one whose full form reaches MAX_PATH
// in the "\\?\" form of that full form, which those functions take beyond MAX_PATH (PathForSystem).
std::wstring ToWidePath(const std::u16string &path);

} // namespace os::detail
