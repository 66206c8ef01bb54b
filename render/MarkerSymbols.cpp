// The symbol drawn for each marker code.

#include "render/MarkerSymbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

using ui::draw::Place;

namespace {

constexpr double kArrowLength = 7.5; // how far an end mark reaches along the dimension line
constexpr double kArrowHalfWidth = 2.0;
constexpr double kHalfSide = 1.25; // half the side of the square, and the circle's radius

// The radius must stay 0 for outlines, since Symbol adds it to the distance of each point.
SymbolPart Outline(SymbolPart::Kind kind, std::vector<Pt> points) {
    return SymbolPart{kind, std::move(points), 0};
}

SymbolPart Round(SymbolPart::Kind kind) {
    return SymbolPart{kind, {Pt{0, 0}}, kHalfSide};
}

// The tip is the origin and the body extends towards -x, so turning the symbol about the marker's
// position keeps the tip in place.
std::vector<Pt> Triangle() {
    return {{0, 0}, {-kArrowLength, kArrowHalfWidth}, {-kArrowLength, -kArrowHalfWidth}};
}

std::vector<Pt> Square() {
    return {{-kHalfSide, -kHalfSide},
            {kHalfSide, -kHalfSide},
            {kHalfSide, kHalfSide},
            {-kHalfSide, kHalfSide}};
}

// A wave of one period along the diagonal of the square.
std::vector<Pt> Wave() {
    constexpr int kSteps = 16;
    // Half the diagonal, about 1.77. u runs from -1.77 to 1.77 and the sine is zero at both ends,
    // so the wave starts and ends in the square's corners; its height is 0.35 of that, about 0.62.
    const double half = kHalfSide * std::numbers::sqrt2;
    std::vector<Pt> points;
    for (int i = 0; i <= kSteps; ++i) {
        double u = -half + 2 * half * i / kSteps;
        double v = 0.35 * half * std::sin(std::numbers::pi * u / half);
        // The wave is computed along the x axis and then turned by 45 degrees onto the diagonal.
        points.push_back(Place({u, v}, {0, 0}, 45, 1.0));
    }
    return points;
}

// Derives the reach from the parts: the farthest point plus its radius. The triangle gives
// hypot(7.5, 2), about 7.76, the square about 1.77 and a circle 1.25.
MarkerSymbol Symbol(std::vector<SymbolPart> parts) {
    double reach = 0;
    for (const SymbolPart &part : parts)
        for (Pt p : part.points)
            reach = std::max(reach, std::hypot(p.x, p.y) + part.radius);
    return MarkerSymbol{std::move(parts), reach};
}

std::vector<MarkerSymbol> BuildSymbols() {
    using K = SymbolPart::Kind;
    const Pt a{-kHalfSide, -kHalfSide}, b{kHalfSide, kHalfSide};
    const Pt c{-kHalfSide, kHalfSide}, d{kHalfSide, -kHalfSide};
    const MarkerSymbol cross = Symbol({Outline(K::Open, {a, b}), Outline(K::Open, {c, d})});
    const MarkerSymbol openArrow = Symbol({Outline(K::Closed, Triangle())});
    const std::vector<Pt> tri = Triangle();
    // The position in this list is the marker code, so entries must keep their order, and one
    // appended at the end becomes a known code at once.
    return {
        cross,                                                // 0 and unknown codes
        openArrow,                                            // 1 △
        Symbol({Outline(K::Closed, Square())}),               // 2 □
        Symbol({Round(K::Circle)}),                           // 3 Ｏ
        Symbol({Round(K::Circle)}),                           // 4 ○
        Symbol({Outline(K::Filled, Square())}),               // 5 ■
        Symbol({Outline(K::Filled, tri)}),                    // 6 ▲
        Symbol({Round(K::Disc)}),                             // 7 ●
        Symbol({Outline(K::Open, Wave())}),                   // 8 ～
        Symbol({Outline(K::Open, {tri[1], {0, 0}, tri[2]})}), // 9 ＞
        Symbol({Outline(K::Open, {a, b})}),                   // 10 ／
        openArrow,                                            // 11 △
    };
}

} // namespace

const MarkerSymbol &SymbolFor(std::int32_t code) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MarkerSymbol> symbols = BuildSymbols();
    // Codes such as -1 or 12 fall back to entry 0, the cross.
    bool known = code >= 1 && code < static_cast<std::int32_t>(symbols.size());
    return symbols[known ? code : 0];
}

} // namespace render
