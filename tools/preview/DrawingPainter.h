#pragma once
// Paints the entities of one drawing onto a canvas, in file order.

#include "exchange/JwwGaibu.h"
#include "tools/preview/SvgCanvas.h"

namespace preview {

// The host's drawing is painted in greys; an answer in the screen colours of its attributes.
enum class Role { Host, Answer };

// `state` holds the drawing state (the layer groups' scales) in which sizes given in paper
// millimetres (texts, markers, points) turn into drawing units.
void PaintDrawing(const TJGdata &drawing, const TJGdata &state, Role role, SvgCanvas &canvas);

// The points the user indicated before the tool ran, each a cross labelled with its number.
void PaintIndicatedPoints(const TJGdata &host, SvgCanvas &canvas);

} // namespace preview
