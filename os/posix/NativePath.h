#pragma once

#include <string>

namespace os::detail {

// The UTF-8 form of `path` for the system calls; false for an unusable name (empty, holding
// U+0000, or holding a lone surrogate, which UTF-8 cannot carry).
bool ToNativePath(const std::u16string &path, std::string &native);

} // namespace os::detail
