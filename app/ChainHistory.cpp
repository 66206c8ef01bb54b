/*
 * Turns the history of chain records into text lines and back, and works out how far the record
 * can be stepped back. Reading is all or nothing: one malformed entry gives an empty history.
 * Stepping counts from the newest entry at the end of the vector, and a new run drops the entries
 * stepped over before adding its own.
 */
#include "app/ChainHistory.h"

#include <algorithm>

#include "os/TextFile.h"

namespace {

constexpr char16_t kHeading[] = u"zt47: the chain records written to zt12.dat, newest last";
constexpr char16_t kEntry[] = u"entry=";
constexpr char16_t kDrawing[] = u"drawing=";
// Two key lines and two records of 9 lines make 20, so a file with one entry has 21 lines with its
// heading.
constexpr std::size_t kEntryLines = 2 + 2 * kChainRecordLines;

// The text after `key` when `line` begins with it.
bool TakeAfter(std::u16string_view key, std::u16string_view line, std::u16string &text) {
    // A line shorter than the key gives a shorter substring and simply does not match; `text` is
    // then left as it was.
    if (line.substr(0, key.size()) != key)
        return false;
    text = line.substr(key.size());
    return true;
}

// The caller must make sure that kChainRecordLines lines exist from `first` on.
void CopyRecord(const std::vector<std::u16string> &lines, std::size_t first,
                ChainRecordText &record) {
    std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(first), kChainRecordLines,
                record.begin());
}

char16_t FoldAsciiCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

ChainHistory ParseChainHistory(const std::vector<std::u16string> &lines) {
    // The empty test comes first, because the heading and size() - 1 both need a line. The
    // remainder test keeps every index in the loop within `lines`.
    if (lines.empty() || lines[0] != kHeading || (lines.size() - 1) % kEntryLines != 0)
        return {};
    ChainHistory history;
    for (std::size_t first = 1; first < lines.size(); first += kEntryLines) {
        ChainHistoryEntry entry;
        if (!TakeAfter(kEntry, lines[first], entry.time) ||
            !TakeAfter(kDrawing, lines[first + 1], entry.drawing))
            return {};
        CopyRecord(lines, first + 2, entry.before);
        CopyRecord(lines, first + 2 + kChainRecordLines, entry.after);
        history.push_back(std::move(entry));
    }
    return history;
}

std::vector<std::u16string> ChainHistoryLines(const ChainHistory &history) {
    std::vector<std::u16string> lines{kHeading};
    // With 23 entries the 3 oldest are skipped. The order of the lines pushed below must match
    // what ParseChainHistory reads.
    const std::size_t skipped =
        history.size() > kHistoryEntries ? history.size() - kHistoryEntries : 0;
    for (auto entry = history.begin() + static_cast<std::ptrdiff_t>(skipped);
         entry != history.end(); ++entry) {
        lines.push_back(kEntry + entry->time);
        lines.push_back(kDrawing + entry->drawing);
        lines.insert(lines.end(), entry->before.begin(), entry->before.end());
        lines.insert(lines.end(), entry->after.begin(), entry->after.end());
    }
    return lines;
}

ChainHistory LoadChainHistory(const std::u16string &path) {
    const os::LoadedText file = os::LoadTextFile(path);
    return file.ok ? ParseChainHistory(file.lines) : ChainHistory{};
}

bool SaveChainHistory(const std::u16string &path, const ChainHistory &history) {
    return os::SaveTextFile(path, ChainHistoryLines(history), os::SaveEncoding::Utf8WithMark);
}

bool CanStepBack(const ChainHistory &history, const ChainRecordText &read, std::size_t stepped) {
    const std::size_t n = history.size();
    // Also keeps n - 1 - stepped from wrapping below zero.
    if (stepped >= n)
        return false;
    // With 3 entries and 1 step taken, the record reached is history[2].before, and
    // history[1].after must equal it for a second step.
    const ChainRecordText &reached = stepped == 0 ? read : history[n - stepped].before;
    return history[n - 1 - stepped].after == reached;
}

// The result refers to `read` or into `history`, so it is valid only as long as they are. A count
// beyond the history falls back to `read`.
const ChainRecordText &RecordAfterSteps(const ChainHistory &history, const ChainRecordText &read,
                                        std::size_t stepped) {
    return stepped == 0 || stepped > history.size() ? read
                                                    : history[history.size() - stepped].before;
}

ChainHistory HistoryAfterRun(const ChainHistory &history, std::size_t stepped,
                             ChainHistoryEntry entry) {
    // With 20 entries and 2 stepped over, 18 are kept and the new one makes 19; with none stepped
    // over there are 21, and the oldest goes.
    const std::size_t kept = history.size() - std::min(stepped, history.size());
    ChainHistory next(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kept));
    next.push_back(std::move(entry));
    if (next.size() > kHistoryEntries)
        next.erase(next.begin(), next.end() - static_cast<std::ptrdiff_t>(kHistoryEntries));
    return next;
}

std::u16string DrawingName(std::u16string_view drawing) {
    // Either slash ends the folder; a name without one is returned whole.
    const std::size_t separator = drawing.find_last_of(u"\\/");
    return std::u16string(separator == std::u16string_view::npos ? drawing
                                                                 : drawing.substr(separator + 1));
}

bool IsOtherDrawing(std::u16string_view earlier, std::u16string_view now) {
    if (earlier.empty() || now.empty())
        return false;
    // The four-iterator form also compares lengths, so a name that merely begins with the other
    // differs. Case is folded for A to Z only.
    return !std::equal(earlier.begin(), earlier.end(), now.begin(), now.end(),
                       [](char16_t a, char16_t b) { return FoldAsciiCase(a) == FoldAsciiCase(b); });
}
