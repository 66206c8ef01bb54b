// The temporary files of atomic saves: their names, and the removal of those that a process ended
// before it could finish its save left behind.

#include "os/FileAccess.h"
#include "os/FileOps.h"
#include "os/PathForms.h"
#include "os/Processes.h"
#include "os/TemporaryNames.h"

#include <atomic>
#include <iterator>
#include <limits>

namespace os {
namespace detail {
namespace {

std::u16string Digits(std::uint32_t number) {
    char16_t digits[10];
    std::size_t start = std::size(digits);
    do {
        digits[--start] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    return std::u16string(digits + start, digits + std::size(digits));
}

// Reads the decimal digits at the start of `text` (at least one, at most a 32-bit value) and
// drops them from it.
std::optional<std::uint32_t> TakeNumber(std::u16string_view &text) {
    std::uint64_t value = 0;
    std::size_t length = 0;
    while (length < text.size() && text[length] >= u'0' && text[length] <= u'9') {
        value = value * 10 + static_cast<std::uint64_t>(text[length] - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        ++length;
    }
    if (length == 0)
        return std::nullopt;
    text.remove_prefix(length);
    return static_cast<std::uint32_t>(value);
}

bool TakePrefix(std::u16string_view &text, std::u16string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A temporary file is only a leftover once nothing can be saving it any more. Its process having
// ended is not enough where the folder is shared: a process of that number may have ended here
// while another machine's process of the same number is between writing the file and renaming
// it. A save takes seconds at most (its retries two), so a file last written this long ago is no
// save in progress anywhere.
constexpr std::chrono::seconds kLeftoverAge = std::chrono::minutes(10);

// Whether the file `name` in `folder` is a leftover of a save of one of `fileNames`.
bool IsLeftover(const std::u16string &folder, const std::u16string &name,
                const std::vector<std::u16string> &fileNames) {
    for (const std::u16string &fileName : fileNames) {
        const std::optional<std::uint32_t> process = TemporaryNameProcess(name, fileName);
        // Process 0 is no process that saves files. A folder or a FIFO of such a name has no time
        // of writing and is not one of ours.
        if (process && *process != 0 && !ProcessRunning(*process)) {
            const std::optional<std::chrono::seconds> age = TimeSinceLastWrite(folder + name);
            return age && *age > kLeftoverAge;
        }
    }
    return false;
}

} // namespace

std::u16string TemporaryName(std::u16string_view fileName, std::uint32_t process,
                             std::uint32_t counter) {
    std::u16string name(u".");
    name.append(fileName).append(u".").append(Digits(process)).append(u"-");
    return name.append(Digits(counter)).append(u".tmp");
}

std::optional<std::uint32_t> TemporaryNameProcess(std::u16string_view name,
                                                  std::u16string_view fileName) {
    if (!TakePrefix(name, u".") || !TakePrefix(name, fileName) || !TakePrefix(name, u"."))
        return std::nullopt;
    const std::optional<std::uint32_t> process = TakeNumber(name);
    if (!process || !TakePrefix(name, u"-") || !TakeNumber(name) || name != u".tmp")
        return std::nullopt;
    return process;
}

std::u16string NextTemporaryBeside(std::u16string_view target) {
    static std::atomic<std::uint32_t> counter{0};
    const std::size_t separator = target.find_last_of(kPathSeparators);
    const std::size_t nameStart = separator == std::u16string_view::npos ? 0 : separator + 1;
    std::u16string path(target.substr(0, nameStart));
    return path.append(TemporaryName(target.substr(nameStart), CurrentProcessId(), counter++));
}

} // namespace detail

void RemoveStaleTemporaries(const std::u16string &folder,
                            const std::vector<std::u16string> &fileNames) {
    try {
        for (const std::u16string &name : detail::FolderEntryNames(folder)) {
            if (detail::IsLeftover(folder, name, fileNames))
                DeleteFileSafe(folder + name);
        }
    } catch (const std::bad_alloc &) {
        // Leftovers stay for another start.
    }
}

} // namespace os
