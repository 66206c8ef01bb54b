#pragma once
// The host's text types: 1 to 10 from its table `Mojisyu`, and 0 for a free size of its own
// width, height, spacing and colour. One place for the range and for the type that takes over
// when a command is given one outside it.

#include <cstdint>

#include "exchange/JwwGaibu.h"

inline constexpr std::int32_t kMaxTextType = 10;

// A type of the host's table (1 to 10), whose size and colour the table gives.
inline bool IsTableTextType(std::int32_t mjs) {
    return mjs >= 1 && mjs <= kMaxTextType;
}

// A text type as S_Mjs and A_Mjs are given it: the type, and the free size and colour that go
// with type 0.
struct TextTypeChoice {
    std::int32_t mjs;
    double mw, mh, md;
    std::int32_t col;
};

// A type outside 0 to 10 is replaced by the host's current one, `CurMjs`; when that is the free
// size, the host's current free size and colour (`CurMjsW` to `CurMjsC`) replace the given ones.
// The current type itself may lie outside the range too (the host's file sets it as it stands);
// each caller decides what to do then.
inline TextTypeChoice OrCurrentTextType(const TJGdata &g, TextTypeChoice choice) {
    if (choice.mjs >= 0 && choice.mjs <= kMaxTextType)
        return choice;
    if (g.CurMjs == 0)
        return {0, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC};
    choice.mjs = g.CurMjs;
    return choice;
}
