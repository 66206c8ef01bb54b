#pragma once
// An answer as the host reads it: its command lines parsed in the drawing state of the host's
// file, whose text types, layer group scales and axis angle the lines refer to.

#include "exchange/JwwGaibu.h"

namespace render {

// Gives `answer` the text types, layer group scales and axis angle of `host`, the state in which
// the host applies an answer; call it before the answer is read.
void TakeHostState(const TJGdata &host, TJGdata &answer);

// Reads the lines buffered in `emitted` (its output buffer, as SaveTempFile would write them) into
// `answer`, in the drawing state of `host`; false when memory ran out part way.
bool ReadBufferedAnswer(const TJGdata &host, const TJGdata &emitted, TJGdata &answer);

} // namespace render
