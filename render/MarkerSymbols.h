#pragma once
// The symbol drawn for each marker code, in paper millimetres at size factor 1, pointing along +x.
// An end mark lies with its tip on the marker's position; the other symbols are centred on it.

#include <cstdint>
#include <vector>

#include "ui/draw/Geometry.h"

namespace render {

using ui::draw::Pt;

struct SymbolPart {
    enum Kind { Open, Closed, Filled, Circle, Disc } kind = Open;
    std::vector<Pt> points; // Open, Closed, Filled: the outline; Circle, Disc: centre only
    double radius = 0;      // Circle, Disc
};

struct MarkerSymbol {
    std::vector<SymbolPart> parts;
    double reach = 0; // no part reaches farther than this from the position
};

// Codes 1 to 11 have symbols of their own; every other code is drawn as a diagonal cross.
const MarkerSymbol &SymbolFor(std::int32_t code);

} // namespace render
