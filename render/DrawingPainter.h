#pragma once
// Paints the entities of one drawing onto a canvas, in file order, where the host puts them on the
// paper: every coordinate and radius divided by the scale of the entity's layer group, every size
// given in paper millimetres (texts, markers, points) taken as it is. The canvas's drawing
// coordinates are therefore paper millimetres.

#include "exchange/JwwGaibu.h"
#include "ui/draw/Canvas.h"

namespace render {

// The host's drawing is painted in greys; an answer in the screen colours of its attributes.
enum class Role { Host, Answer };

// `state` holds the drawing state (the layer groups' scales) the entities are placed by.
void PaintDrawing(const TJGdata &drawing, const TJGdata &state, Role role,
                  ui::draw::Canvas &canvas);

// The points the user indicated before the tool ran, each a cross labelled with its number, placed
// by the scale of the current layer group of `host`. The cross and its label are `pixel` drawing
// units to a pixel of the canvas in size (0 marks the points alone, for measuring).
void PaintIndicatedPoints(const TJGdata &host, double pixel, ui::draw::Canvas &canvas);

// The scale the drawing state gives layer group `group`: 1 for a group outside the sixteen or a
// scale that is not a finite positive number.
double GroupScale(const TJGdata &state, std::int32_t group);

// The point (x, y) of layer group `group`, on the paper.
ui::draw::Pt OnPaper(const TJGdata &state, std::int32_t group, double x, double y);

} // namespace render
