#pragma once
// The preview of an answer on its host drawing: one SVG document with the host's entities in grey
// under the answer's entities in the screen colours of their attributes, and the points the user
// indicated on top, every entity on the paper where its layer group's scale puts it.

#include <string>

#include "exchange/JwwGaibu.h"
#include "render/Scene.h"

namespace preview {

// Reads the host's file into `host`, then the answer into `answer` in the host's drawing state
// (text types, layer group scales, axis angle), as the host would apply it. A `drawingFile`, when
// given, holds the entities of the drawing around (in the host file's form): they are read into
// `host` after the host's file, whose state and points stay. A file that cannot be read leaves
// its drawing empty.
void ReadDrawings(const std::u16string &hostFile, const std::u16string &answerFile, TJGdata &host,
                  TJGdata &answer, const std::u16string &drawingFile = {});

// The longer side of the picture, in pixels.
inline constexpr int kPictureLongSide = 1000;

// The whole SVG document of the scene, in a picture of its proportions; an empty scene gives a
// small view around the origin.
std::string RenderSceneSvg(const render::Scene &scene);

// The scene of an answer on its host drawing.
std::string RenderPreviewSvg(const TJGdata &host, const TJGdata &answer);

} // namespace preview
