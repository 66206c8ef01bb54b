#pragma once
// The names of the temporary files of atomic saves (os/Temporaries.cpp). Private to os/.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace os::detail {

// The temporary file of an atomic save of `fileName` (a name without its folder) made by process
// `process`: "." fileName "." process "-" counter ".tmp". A leftover is easy to recognise by it.
std::u16string TemporaryName(std::u16string_view fileName, std::uint32_t process,
                             std::uint32_t counter);
// The process that made `name`, when `name` is such a temporary name of `fileName`.
std::optional<std::uint32_t> TemporaryNameProcess(std::u16string_view name,
                                                  std::u16string_view fileName);
// A temporary name of this process for saving `target`, in the target's folder: the next one of
// a counter that the process's saves share, so that each call gives another name.
std::u16string NextTemporaryBeside(std::u16string_view target);

} // namespace os::detail
