#pragma once
// One picture of a drawing as the host would show it: the host's entities in grey, an answer's in
// their colours, the indicated points on top, and lines of words above them. The same picture is
// painted into the dialog's preview panel and into the preview tool's SVG.

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "render/ViewFit.h"
#include "ui/draw/Canvas.h"

namespace render {

struct Notice {
    std::u16string text;
    ui::draw::Colour colour = 0;
};

struct Scene {
    const TJGdata *state = nullptr;     // its layer group scales place every entity; required
    const TJGdata *host = nullptr;      // painted in grey, under the rest; or none
    const TJGdata *answer = nullptr;    // painted in the colours of its attributes; or none
    const TJGdata *indicated = nullptr; // whose indicated points are marked; or none
    std::vector<Notice> notices;        // shown in this order above the drawing
    // When the answer's first text comes out too small to read, it is shown once more in an
    // inset, large enough to read, with what lies around it.
    bool readableAnswerText = false;
};

// The ids of the layers, as an SVG canvas names its groups: the inset's are "inset-" and these.
inline constexpr char kHostLayer[] = "host";
inline constexpr char kAnswerLayer[] = "answer";
inline constexpr char kIndicatedLayer[] = "indicated";
inline constexpr char kInsetPrefix[] = "inset-";

// What the scene's drawings cover, in drawing coordinates (paper millimetres).
Extent MeasureScene(const Scene &scene);

// Paints the scene on a white canvas: the notices from the top, each wrapped to the canvas's
// width, and below them the drawings fitted with a margin.
void PaintScene(const Scene &scene, ui::draw::Canvas &canvas);

// Pixels of the 96-dpi design at which a text counts as readable, and at which the inset shows it.
inline constexpr double kReadableTextPx = 12;
inline constexpr double kInsetTextPx = 16;

// `text` broken into lines of at most `ems` full-width characters (a half-width one counts half);
// a closing mark stays with the character before it.
std::vector<std::u16string> WrapText(std::u16string_view text, double ems);

} // namespace render
