#include "ui/draw/Canvas.h"

#include "util/MyFunc.h"

namespace ui::draw {

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::vector<double> CharacterStarts(std::u16string_view text, double charWidth, double gap) {
    std::vector<double> starts;
    starts.reserve(text.size() + 1);
    double at = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        const bool pair =
            IsHighSurrogate(text[p]) && p + 1 < text.size() && IsLowSurrogate(text[p + 1]);
        const std::size_t units = pair ? 2 : 1;
        const bool half = IsHalfWidth(text.substr(p, 1)); // as TextWidthUnits counts
        starts.insert(starts.end(), units, at);
        p += units;
        at += half ? charWidth / 2 : charWidth;
        if (p < text.size()) {
            at += half ? gap / 2 : gap;
        }
    }
    starts.push_back(at);
    return starts;
}

std::vector<Pt> TextCorners(const TextBox &box, double width) {
    const Pt along = UnitVector(box.angleDeg);
    const Pt up{-along.y, along.x};
    const Pt s = box.start;
    const double h = box.height;
    return {s,
            {s.x + along.x * width, s.y + along.y * width},
            {s.x + along.x * width + up.x * h, s.y + along.y * width + up.y * h},
            {s.x + up.x * h, s.y + up.y * h}};
}

} // namespace ui::draw
