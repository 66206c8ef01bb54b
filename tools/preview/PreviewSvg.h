#pragma once
// The preview of an answer on its host drawing: one SVG document in drawing units, y up, with the
// host's entities in grey under the answer's entities in the screen colours of their attributes,
// and the points the user indicated on top.

#include <string>

#include "exchange/JwwGaibu.h"

namespace preview {

// Reads the host's file into `host`, then the answer into `answer` in the host's drawing state
// (text types, layer group scales, axis angle), as the host would apply it. A file that cannot be
// read leaves its drawing empty.
void ReadDrawings(const std::u16string &hostFile, const std::u16string &answerFile, TJGdata &host,
                  TJGdata &answer);

// The whole SVG document. The view fits what is drawn with a margin; an empty drawing gives a
// small view around the origin.
std::string RenderPreviewSvg(const TJGdata &host, const TJGdata &answer);

} // namespace preview
