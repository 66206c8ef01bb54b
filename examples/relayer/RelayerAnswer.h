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

// Sends the answer into the output buffer of `jg`, which has read the host's file and been
// reset for writing (OpenTempFile, S_Init). With nothing selected it sends nothing, so the
// answer is the empty one. The note is drawn in the host's current text type and font, on the
// chosen layer group and layer (the current ones where the entities keep their own), along the
// drawing's axis; it is left out without indicated point 1 or with an empty note.
void SendRelayerAnswer(TJGdata &jg, const RelayerSettings &settings);
