// Attribute commands: each writes its line only when the value differs from the one last written
// into the answer, or when its resend flag is set. The attribute flag lines "z1" to "z5" belong to
// the next entity only and are written on every call.

#include <cstdint>

#include "exchange/JwwDrawable.h"
#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace {

constexpr std::int32_t kSolidLineColour = 10; // line colour that carries a solid's RGB value
constexpr std::int32_t kMaxWidth = 30000;
constexpr std::int32_t kMaxTextCode = 8;
constexpr std::int32_t kMaxTextType = 10;
constexpr std::int32_t kMaxPackedRgb = 0xFFFFFF;
constexpr std::int32_t kMaxComponent = 255;

// The change rule. When the flag is set or the value differs from the working one, stores the
// value, clears the flag and returns true: the caller then sends its line.
template <class T> bool TakeIfDue(bool &flag, T &working, const T &value) {
    if (!flag && working == value)
        return false;
    working = value;
    flag = false;
    return true;
}

// Upper-case hexadecimal without prefix; a negative value gives the eight digits of its 32-bit
// two's complement.
std::u16string HexText(std::int32_t n) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    auto u = static_cast<std::uint32_t>(n);
    std::u16string text;
    do {
        text.insert(text.begin(), kDigits[u % 16]);
        u /= 16;
    } while (u != 0);
    return text;
}

std::int32_t ZeroOutside(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value < low || value > high ? 0 : value;
}

} // namespace

void TJGdata::S_LGrp(std::int32_t lgrp) noexcept try {
    if (!TakeIfDue(w_FlgLGrp, w_LGrp, lgrp))
        return;
    SendMem(u"lg" + HexText(lgrp));
    w_FlgLay = true; // a new layer group needs its layer line again
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Lay(std::int32_t lay) noexcept try {
    if (TakeIfDue(w_FlgLay, w_Lay, lay))
        SendMem(u"ly" + HexText(lay));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Col(std::int32_t col, std::int32_t mode) noexcept try {
    if (mode == 1)
        col = GetColorItems(col);
    if (!TakeIfDue(w_FlgCol, w_Col, col))
        return;
    SendMem(u"lc" + IntToText(col));
    w_FlgSCol = false;
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Ltp(std::int32_t ltp, std::int32_t mode) noexcept try {
    if (mode == 1)
        ltp = GetLtypeItems(ltp);
    if (TakeIfDue(w_FlgLtp, w_Ltp, ltp))
        SendMem(u"lt" + IntToText(ltp));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Wid(std::int32_t wid) noexcept try {
    if (!WidF)
        return; // the host's file carried no width: the answer sets none either
    if (wid == -1)
        wid = CurWid;
    wid = ZeroOutside(wid, 0, kMaxWidth);
    if (TakeIfDue(w_FlgWid, w_Wid, wid))
        SendMem(u"lw" + IntToText(wid));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
                    std::int32_t mode) noexcept try {
    if (mode == 1)
        col = GetColorItems(col);
    if (mjs < 0 || mjs > kMaxTextType) {
        mjs = CurMjs;
        if (mjs == 0) {
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
            col = CurMjsC;
        }
    }
    if (mjs < 0 || mjs > kMaxTextType)
        return; // the host's own current type is out of range: there is no type to name
    if (mjs == 0 && !jww::AllFinite({mw, mh, md}))
        return; // a free size the host cannot draw: no line, and the working state stays
    const bool freeSizeChanged =
        mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
    if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged)
        return;
    if (mjs == 0) {
        SendMem(u"cn0 " + RealToText(mw) + u' ' + RealToText(mh) + u' ' + RealToText(md) + u' ' +
                RealToText(static_cast<double>(col)));
        w_MjsW = mw;
        w_MjsH = mh;
        w_MjsD = md;
        w_MjsC = col;
    } else {
        SendMem(u"cn" + IntToText(mjs));
    }
    w_Mjs = mjs;
    w_FlgMjs = false;
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Mbs(std::int32_t mbs) noexcept try {
    mbs = ZeroOutside(mbs, 0, kMaxTextCode);
    if (TakeIfDue(w_FlgMbs, w_Mbs, mbs))
        SendMem(u"cc" + IntToText(mbs));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Font(const std::u16string &fnt) noexcept try {
    const std::u16string &name = fnt.empty() || fnt == u"<>" ? CurFont : fnt;
    if (TakeIfDue(w_FlgFont, w_Font, name))
        SendMem(u"cn\"$" + name);
} catch (...) {
    FailForMemory();
}

void TJGdata::S_PCol(std::int32_t col, std::int32_t mode) noexcept try {
    if (mode == 1)
        col = GetColorItems(col);
    if (TakeIfDue(w_FlgPCol, w_PtCol, col))
        SendMem(u"pn" + IntToText(col));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SCol(std::int32_t col) noexcept try {
    col = ZeroOutside(col, 0, kMaxPackedRgb);
    // The "lc10 " line sets line colour 10 as well, so it is due whenever that colour is not the
    // one last written.
    const bool colourDue = w_FlgCol || w_Col != kSolidLineColour;
    if (!TakeIfDue(w_FlgSCol, w_SlCol, col) && !colourDue)
        return;
    SendMem(u"lc10 " + IntToText(col));
    w_Col = kSolidLineColour;
    w_FlgCol = false;
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b) noexcept {
    r = ZeroOutside(r, 0, kMaxComponent);
    g = ZeroOutside(g, 0, kMaxComponent);
    b = ZeroOutside(b, 0, kMaxComponent);
    S_SCol(MakeRGB(r, g, b));
}

void TJGdata::S_Attr(std::int32_t att) noexcept {
    S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) noexcept {
    if (at1)
        SendMem(u"z1");
    if (at2)
        SendMem(u"z2");
    if (at3)
        SendMem(u"z3");
    if (at4 && !at5)
        SendMem(u"z4");
    if (at5)
        SendMem(u"z5");
}

void TJGdata::S_Attr(std::int32_t at1, std::int32_t at2, std::int32_t at3, std::int32_t at4,
                     std::int32_t at5) noexcept {
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
