#pragma once
// The history of the chain records the tool wrote into zt12.dat, newest last, kept in a file of
// the tool's own beside it. Each entry holds the record the run drew from, the record it wrote,
// the drawing it was drawn in and when. It lets the drafter step the record back after an Undo in
// the host, and tells when the record was made in another drawing.
//
// The file is UTF-8 with its mark and CR LF, replaced whole. A first line names it; then every
// entry takes exactly 2 + 2 * kChainRecordLines lines: "entry=" and the local date and time,
// "drawing=" and the drawing's file name as the host gave it (empty: none), the record read
// before the run, the record written.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr char16_t kHistoryFileName[] = u"zt47-history.txt";

// Lines 22 to 30 of zt12.dat: the previous dimension's layer group, scale, axis angle and points.
inline constexpr std::size_t kChainRecordLines = 9;
using ChainRecordText = std::array<std::u16string, kChainRecordLines>;

// How many entries the file keeps: the newest.
inline constexpr std::size_t kHistoryEntries = 20;

struct ChainHistoryEntry {
    std::u16string time;    // local date and time of the run
    std::u16string drawing; // the drawing's file name from the host's "file=" line; empty: none
    ChainRecordText before; // the record the run drew from
    ChainRecordText after;  // the record it wrote
    bool operator==(const ChainHistoryEntry &) const = default;
};

using ChainHistory = std::vector<ChainHistoryEntry>; // oldest first

// The entries of the file's lines; none when the lines are not such a file.
ChainHistory ParseChainHistory(const std::vector<std::u16string> &lines);

// The file's lines for the newest kHistoryEntries of `history`.
std::vector<std::u16string> ChainHistoryLines(const ChainHistory &history);

// The file at `path`; none when it is missing, cannot be read or is damaged.
ChainHistory LoadChainHistory(const std::u16string &path);

// Replaces the file with the newest kHistoryEntries of `history`; false when it could not be
// written (the file is then as it was).
bool SaveChainHistory(const std::u16string &path, const ChainHistory &history);

// How many times the record can be stepped back from `read` (the record in zt12.dat now), after
// `stepped` steps: the newest entry must have written `read`, and each older entry the record
// that the entry after it drew from. So only the chain that the tool itself drew, with nothing
// written in between, can be stepped back through.
bool CanStepBack(const ChainHistory &history, const ChainRecordText &read, std::size_t stepped);

// The record to draw from after `stepped` steps back (0: `read`).
const ChainRecordText &RecordAfterSteps(const ChainHistory &history, const ChainRecordText &read,
                                        std::size_t stepped);

// The history after a drawn run that stepped back `stepped` entries: the entries stepped over are
// dropped, so that the history stays the chain in the drawing, and `entry` is added.
ChainHistory HistoryAfterRun(const ChainHistory &history, std::size_t stepped,
                             ChainHistoryEntry entry);

// The drawing's name without its folder.
std::u16string DrawingName(std::u16string_view drawing);

// Whether `earlier` (the drawing of the newest entry) and `now` (the drawing the host names now)
// are known and different. Windows file names do not tell letter case apart.
bool IsOtherDrawing(std::u16string_view earlier, std::u16string_view now);
