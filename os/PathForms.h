#pragma once
// The forms of paths: the characters that end a folder, and the long and device forms that the
// Windows file functions take (os/LongPath.cpp; used by os/win32, tested by both builds). Private
// to os/.

#include <string>
#include <string_view>

namespace os::detail {

// The characters that end a folder in a path: Windows takes both slashes, POSIX only "/" (a "\"
// is part of a name there).
#ifdef _WIN32
inline constexpr std::u16string_view kPathSeparators = u"\\/";
#else
inline constexpr std::u16string_view kPathSeparators = u"/";
#endif

// True for a path in a device form ("\\?\..." or "\\.\...", with either slash), which the
// system takes as it stands.
bool IsDevicePath(std::u16string_view path);

// The form of a full path (as GetFullPathNameW gives it: absolute, "." and ".." resolved, "\"
// only) that the wide-character file functions take beyond MAX_PATH: "\\?\C:\..." or
// "\\?\UNC\server\share\...". Any other path comes back unchanged.
std::u16string LongPathForm(std::u16string_view fullPath);

// What to hand the system for `path`, given `fullPath`, the system's full form of it (empty when
// it had none): the long form of the full path when that reaches MAX_PATH (260 units with the
// terminating U+0000), as the plain form stops there; else `path` as it is, or the full form
// where only that fits.
std::u16string PathForSystem(std::u16string_view path, std::u16string_view fullPath);

} // namespace os::detail
