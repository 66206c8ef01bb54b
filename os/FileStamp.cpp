#include "os/FileStamp.h"

#include <vector>

#include "os/Platform.h"

namespace os {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

} // namespace

std::optional<FileStamp> StampFile(const std::u16string &path) {
    // The time first: a write that lands while the bytes are read then shows as a later time
    // at the next stamp, never as the same one.
    const std::optional<std::int64_t> lastWrite = LastWriteTime(path);
    detail::FileReader reader(path);
    if (!lastWrite || !reader.ok())
        return std::nullopt;
    FileStamp stamp;
    stamp.lastWrite = *lastWrite;
    stamp.hash = kFnvOffset;
    std::vector<char> buffer(detail::kReadChunk);
    while (const std::size_t got = reader.Read(buffer.data(), buffer.size())) {
        for (std::size_t i = 0; i < got; ++i) {
            stamp.hash = (stamp.hash ^ static_cast<unsigned char>(buffer[i])) * kFnvPrime;
        }
        stamp.size += got;
    }
    if (reader.failed())
        return std::nullopt;
    return stamp;
}

} // namespace os
