// zt47-taken.txt: a first line naming the file, then the size, last-write time and hash of the
// host file that the last start by the host took, one "key=value" line each.

#include "app/TakenHostFile.h"

#include <charconv>
#include <vector>

#include "os/FileOps.h"
#include "os/TextFile.h"

namespace {

constexpr char16_t kHeading[] = u"zt47: the host file last taken";
constexpr char16_t kSize[] = u"size=";
constexpr char16_t kWritten[] = u"written=";
constexpr char16_t kHash[] = u"hash=";

std::u16string NumberLine(std::u16string_view key, std::uint64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(key) + std::u16string(digits.begin(), digits.end());
}

// The number after `key` on `line`, which must be digits only.
std::optional<std::uint64_t> NumberAfter(std::u16string_view key, std::u16string_view line) {
    if (line.substr(0, key.size()) != key || line.size() == key.size() ||
        line.size() > key.size() + 20)
        return std::nullopt;
    std::string digits;
    for (const char16_t c : line.substr(key.size())) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits.push_back(static_cast<char>(c));
    }
    std::uint64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The stamp a record holds; nothing for a record that is not one.
std::optional<os::FileStamp> ParseRecord(const std::vector<std::u16string> &lines) {
    if (lines.size() != 4 || lines[0] != kHeading)
        return std::nullopt;
    const std::optional<std::uint64_t> size = NumberAfter(kSize, lines[1]);
    const std::optional<std::uint64_t> written = NumberAfter(kWritten, lines[2]);
    const std::optional<std::uint64_t> hash = NumberAfter(kHash, lines[3]);
    if (!size || !written || !hash)
        return std::nullopt;
    return os::FileStamp{*size, static_cast<std::int64_t>(*written), *hash};
}

} // namespace

HostFileTaken CheckHostFileTaken(const std::u16string &recordPath,
                                 const std::optional<os::FileStamp> &stamp) {
    if (!stamp)
        return HostFileTaken::Unknown;
    const os::LoadedText record = os::LoadTextFile(recordPath);
    if (!record.ok) {
        // None yet is a first start; one that is there but cannot be read tells nothing.
        return FileExistsSafe(recordPath) ? HostFileTaken::Unknown : HostFileTaken::New;
    }
    // A damaged record was not written by the tool for this file.
    const std::optional<os::FileStamp> taken = ParseRecord(record.lines);
    return taken && *taken == *stamp ? HostFileTaken::Taken : HostFileTaken::New;
}

bool RememberTakenHostFile(const std::u16string &recordPath, const os::FileStamp &stamp) {
    const std::vector<std::u16string> lines = {
        kHeading,
        NumberLine(kSize, stamp.size),
        NumberLine(kWritten, static_cast<std::uint64_t>(stamp.lastWrite)),
        NumberLine(kHash, stamp.hash),
    };
    return os::SaveTextFile(recordPath, lines, os::SaveEncoding::Utf8WithMark);
}
