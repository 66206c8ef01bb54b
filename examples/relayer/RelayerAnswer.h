#pragma once
// The answer of relayer: every selected entity written back onto the chosen layer group, layer
// and colour (polylines stay polylines), after a note of how many there are at indicated point 1.

#include <cstdint>
#include <string>
#include <string_view>

#include "RelayerSettings.h"

class TJGdata;

// The figures of the selection as a drafter counts them: every entity that the answer writes
// back, the lines of one polyline counting as one. Block insertions are not written back and do
// not count.
std::int32_t CountSelectedFigures(const TJGdata &jg);

// `note` with every "{n}" replaced by `count`.
std::u16string NoteText(std::u16string_view note, std::int32_t count);

// What the answer holds.
enum class RelayerOutcome {
    Moved,           // the note and every selected entity on its new layer and colour
    NothingSelected, // nothing: the empty answer
    BlocksSelected,  // nothing: the selection holds block insertions, which cannot be written back
    ReadingIncomplete, // nothing: the host's file could not be read whole
    Stopped,           // nothing: the user held Esc while the selection was written back
};

// True when the selection holds something that the answer cannot write back: block insertions.
// The host erases everything it sent for a range selection and draws the answer instead, so an
// answer without them would lose them from the drawing.
bool HoldsWhatCannotBeWrittenBack(const TJGdata &jg);

// The text relayer shows the user when the selection holds block insertions.
inline constexpr char16_t kBlocksSelectedMessage[] =
    u"選択した範囲にブロック図形があります。relayer はブロック図形を書き戻せないため、図面を"
    u"変更せずに終了しました。ブロック図形を範囲から外すか、ブロック解除してから実行して下さい。";
inline constexpr char16_t kReadingIncompleteMessage[] =
    u"作図データ（JWC_TEMP.TXT）を最後まで読み込めなかったため、図面を変更せずに終了しました。"
    u"選択する範囲を小さくするか、他のプログラムを終了してから実行して下さい。";
inline constexpr char16_t kStoppedMessage[] =
    u"Esc キーで中止したため、図面を変更せずに終了しました。";

// What relayer tells the user after an answer that leaves the drawing as it was for a reason the
// user must know; nullptr when there is nothing to tell.
const char16_t *OutcomeMessage(RelayerOutcome outcome);

// Sends the answer into the output buffer of `jg`, which has read the host's file and been
// reset for writing (OpenTempFile, S_Init); `readWhole` is what OpenTempFile answered. The answer
// follows the one safe order for a range selection: the tool's own entity (the note) first, the
// write-back of the selection last. When the reading was not whole, nothing is selected, the
// selection holds block insertions or Esc stops the write-back, the answer is the empty one, which
// the host ignores: the drawing stays exactly as it was. The note is drawn in the host's current
// text type and font, on the chosen layer group and layer (the current ones where the entities
// keep their own), along the drawing's axis; it is left out without indicated point 1 or with an
// empty note.
RelayerOutcome SendRelayerAnswer(TJGdata &jg, const RelayerSettings &settings, bool readWhole);
