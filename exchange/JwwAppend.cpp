// Appending entities in memory: the attribute setters A_LGrp ... A_Attr change the working
// attributes without writing a line, and the appenders A_Line ... A_SolidG add entities to the
// tables exactly as the reader does.

#include <cmath>
#include <optional>

#include "exchange/JwwDrawable.h"
#include "exchange/JwwGaibu.h"
#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace {

// One bound decides what counts as zero or as the same place throughout these appenders. It is
// absolute, in drawing coordinates, and does not scale with the size of the figure.
constexpr long double kTolerance = 1e-10L;

// The differences are taken in extended precision, whatever thread calls them.
bool Coincide(double x1, double y1, double x2, double y2) {
    const ext::ExtendedPrecision extended(x1, y1, x2, y2);
    return extended.Keep(std::fabs(static_cast<long double>(x2) - x1) < kTolerance &&
                         std::fabs(static_cast<long double>(y2) - y1) < kTolerance);
}

// There is no absolute value here, so a negative radius is refused together with a zero one.
// ZeroRatio below does take it, because a negative ratio or vector component is usable.
bool ZeroRadius(double r) {
    return static_cast<long double>(r) <= kTolerance;
}

bool ZeroRatio(double v) {
    return std::fabs(static_cast<long double>(v)) <= kTolerance;
}

bool ZeroVector(double x, double y) {
    return ZeroRatio(x) && ZeroRatio(y);
}

// A width out of range becomes 0 rather than the nearest bound: 30000 stays, 30001 gives 0.
std::int32_t FitWidth(std::int32_t wid) {
    return wid < 0 || wid > 30000 ? 0 : wid;
}

// Only 24-bit values pass; anything else turns into 0 as a whole instead of being masked.
std::int32_t FitRGB(std::int32_t rgb) {
    return rgb < 0 || rgb > 0xFFFFFF ? 0 : rgb;
}

std::int32_t FitComponent(std::int32_t c) {
    return c < 0 || c > 255 ? 0 : c;
}

// The steps every appender shares once its checks have passed: the index entry, the growth of
// the kind's table and the working attributes on the new entry. The kind's table grows first, as
// in the reader, so that running out of memory leaves the index naming only entities that are
// there.
template <class T> T &NewEntity(TJGdata &g, JwwKind kind, std::int32_t &count, JwwTable<T> &table) {
    // This must come before the index entry is written. If it throws, neither the index nor the
    // table has changed.
    MakeRoomForEntry(count, table);
    // `count` has not been raised yet, so it is the zero-based position that the new entity is
    // about to take. With 5 lines in the table, the entry names number 5 and the count then
    // becomes 6.
    AppendEntry(g.EntN, g.EntNo) = TJwwEntNo{kind, count};
    T &entity = AppendEntry(count, table);
    // Clears every field first, so that an appender has to set only those that differ from the
    // defaults. The reference returned is for immediate filling; a later append may grow the table
    // and move its entries.
    entity = T{};
    g.SetEntAttr(entity.att);
    return entity;
}

// Runs `append` and gives the entity it added to `table`, if any, the attributes `at`.
template <class T, class Append>
T *AppendWithAttr(const TJwwEntAttr &at, const std::int32_t &count, JwwTable<T> &table,
                  Append append) {
    // `count` refers to the live counter that `append` raises, so the old value has to be copied
    // before the call.
    const std::int32_t before = count;
    append();
    // The plain appenders return nothing, so an unchanged count is how a refused figure shows.
    // Without this test `at` would overwrite the attributes of an older entity.
    if (count == before)
        return nullptr;
    T &entity = table[count - 1];
    entity.att = at;
    return &entity;
}

} // namespace

// ---- Attribute setters ----

void TJGdata::A_LGrp(std::int32_t lgrp) noexcept {
    w_LGrp = lgrp;
}

void TJGdata::A_Lay(std::int32_t lay) noexcept {
    w_Lay = lay;
}

// Mode 1 passes the number through GetColorItems first; any other mode stores it as given. `aCol`
// follows the colour set last, and A_Mjs and A_PCol write it too.
void TJGdata::A_Col(std::int32_t col, std::int32_t mode) noexcept {
    w_Col = mode == 1 ? GetColorItems(col) : col;
    aCol = GetColorDisp(w_Col);
}

void TJGdata::A_Ltp(std::int32_t ltp, std::int32_t mode) noexcept {
    w_Ltp = mode == 1 ? GetLtypeItems(ltp) : ltp;
}

void TJGdata::A_Wid(std::int32_t wid) noexcept {
    // -1 stands for the host's current width, and is replaced before the range check so that
    // CurWid is checked as well. Other negative widths give 0.
    w_Wid = FitWidth(wid == -1 ? CurWid : wid);
}

void TJGdata::A_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
                    std::int32_t mode) noexcept {
    // Translated before the fallback below, so that a colour taken from CurMjsC is stored as it is
    // and not translated.
    if (mode == 1)
        col = GetColorItems(col);
    // Types 0 to 10 are accepted, 0 being the free type that carries its own size and colour.
    // Anything else falls back to the current type, and only when that is 0 are the current sizes
    // needed: for types 1 to 10 A_TextType ignores the sizes stored here and reads Mojisyu.
    if (mjs < 0 || mjs > 10) {
        mjs = CurMjs;
        if (mjs == 0) {
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
            col = CurMjsC;
        }
    }
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(std::int32_t mbs) noexcept {
    w_Mbs = mbs < 0 || mbs > 8 ? 0 : mbs;
}

void TJGdata::A_Font(const std::u16string &fnt) noexcept try {
    // An empty name and "<>" both select the host's current font. Copying the string can run out
    // of memory, and since the method is noexcept the exception must be caught here or the program
    // would terminate.
    w_Font = fnt.empty() || fnt == u"<>" ? CurFont : fnt;
} catch (...) {
    FailForMemory();
}

// Points and markers have a colour of their own, kept apart from `w_Col`; setting one leaves the
// other alone.
void TJGdata::A_PCol(std::int32_t col, std::int32_t mode) noexcept {
    w_PtCol = mode == 1 ? GetColorItems(col) : col;
    aCol = GetColorDisp(w_PtCol);
}

void TJGdata::A_SCol(std::int32_t col) noexcept {
    w_SlCol = FitRGB(col);
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b) noexcept {
    // Red is the lowest byte: 255, 128, 0 gives 255 + 256 * 128 = 33023. A component out of range
    // becomes 0 by itself and leaves the other two as they are.
    w_SlCol = FitComponent(r) + 256 * FitComponent(g) + 65536 * FitComponent(b);
    aSCol = w_SlCol;
}

void TJGdata::A_Attr(std::int32_t att) noexcept {
    // z4 (8) and z5 (16) exclude each other; z5 wins, as in the output's S_Attr.
    const bool z4 = (att & 8) != 0 && (att & 16) == 0;
    // Bits other than these five are dropped. For example 27 (1 + 2 + 8 + 16) gives 19, because 16
    // displaces 8, while 9 stays 9.
    w_Attr = (att & (1 | 2 | 4 | 16)) | (z4 ? 8 : 0);
}

// ---- Appenders with the working attributes ----

void TJGdata::A_TextType(TJwwEntText &t) const {
    // Copies the size and colour into the text, so a later change of the working type does not
    // reach it. It overwrites `att.Col`, and therefore has to run after SetEntAttr has filled the
    // attributes.
    t.cc = w_Mbs;
    t.cn = w_Mjs;
    if (w_Mjs >= 1 && w_Mjs <= 10) {
        const TJwwMojisyu &type = Mojisyu[w_Mjs];
        t.mw = type.W;
        t.mh = type.H;
        t.md = type.D;
        t.att.Col = type.C;
    } else {
        t.mw = w_MjsW;
        t.mh = w_MjsH;
        t.md = w_MjsD;
        t.att.Col = w_MjsC;
    }
}

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) noexcept try {
    // A line without length is dropped silently, before NewEntity, so that neither the index nor
    // the table sees it. The other appenders refuse their figures at the same stage.
    if (Coincide(ax1, ay1, ax2, ay2))
        return;
    TJwwEntLine &e = NewEntity(*this, kJwwLine, EntLineN, EntLine);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Ten(double ax, double ay) noexcept try {
    TJwwEntPnt &e = NewEntity(*this, kJwwPoint, EntPntN, EntPnt);
    // Replaces the colour that NewEntity has just put there with the working point colour.
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, std::int32_t acod) noexcept
    try {
    TJwwEntMark &e = NewEntity(*this, kJwwMark, EntMarkN, EntMark);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
    // A scale of zero would leave nothing to draw and becomes 1; a negative scale is kept. A code
    // outside -7 to 11 becomes -3, so the marker is still appended.
    e.bai = ZeroRatio(abai) ? 1.0 : abai;
    e.ang = aang;
    e.cod = acod < -7 || acod > 11 ? -3 : acod;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Circle(double ax, double ay, double ar) noexcept try {
    if (ZeroRadius(ar))
        return;
    TJwwEntCircle &e = NewEntity(*this, kJwwCircle, EntCircN, EntCirc);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) noexcept try {
    if (ZeroRadius(ar))
        return;
    TJwwEntArc &e = NewEntity(*this, kJwwArc, EntArcN, EntArc);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    // A zero ratio is read as 1 here, whereas the arc solids below refuse the figure for it.
    e.he = ZeroRatio(ah) ? 1.0 : ah;
    e.ka = aka;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Text(std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string &am) noexcept try {
    // A number outside 0 to 9 only falls back to 0; the text itself is still appended.
    if (ano < 0 || ano > 9)
        ano = 0;
    // The second pair is a direction, not an end point, so it is tested against zero and not
    // against the first pair. A text of blanks is dropped too.
    if (ZeroVector(ax2, ay2) || IsBlank(am))
        return;
    TJwwEntText &e = NewEntity(*this, kJwwText, EntTextN, EntText);
    e.no = ano;
    A_TextType(e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.fo = w_Font;
    e.st = am;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string &m) noexcept try {
    if (Coincide(lx1, ly1, lx2, ly2) || ZeroVector(tx2, ty2))
        return;
    // Worked out before NewEntity, so that a value that cannot be written leaves no half-filled
    // dimension behind.
    std::optional<std::u16string> text = jww::DimValueText(m, lx1, ly1, lx2, ly2);
    if (!text)
        return; // its length overflows: no text could be written for it
    TJwwEntDim &e = NewEntity(*this, kJwwDim, EntDimN, EntDim);
    // A dimension holds three attribute records: its own, its line's and its text's. NewEntity
    // fills only the first, so the other two are filled here.
    SetEntAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    SetEntAttr(e.txt.att);
    e.txt.no = 2;
    A_TextType(e.txt);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.fo = w_Font;
    e.txt.st = std::move(*text);
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) noexcept try {
    if (Coincide(ax1, ay1, ax2, ay2))
        return;
    TJwwEntSld2 &e = NewEntity(*this, kJwwSolid2, EntSld2N, EntSld2);
    // The solid colour has its own field, beside the general colour in the attributes.
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) noexcept try {
    // All three pairs are compared, as any two equal corners leave no area. Corners that are
    // distinct but lie on one line are not caught.
    if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) ||
        Coincide(ax1, ay1, ax3, ay3))
        return;
    TJwwEntSld3 &e = NewEntity(*this, kJwwSolid3, EntSld3N, EntSld3);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) noexcept try {
    // Neighbouring corners that coincide leave a triangle: (0,0), (0,0), (10,0), (10,5) becomes
    // (0,0), (10,0), (10,5). Opposite corners that coincide (1 and 3, or 2 and 4) fold the outline
    // onto itself, and nothing is appended. A_Solid3 checks again, so a second coincidence drops
    // the triangle as well.
    if (Coincide(ax1, ay1, ax2, ay2))
        return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
    if (Coincide(ax1, ay1, ax3, ay3))
        return;
    if (Coincide(ax1, ay1, ax4, ay4))
        return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    if (Coincide(ax2, ay2, ax3, ay3))
        return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
    if (Coincide(ax2, ay2, ax4, ay4))
        return;
    if (Coincide(ax3, ay3, ax4, ay4))
        return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    TJwwEntSld4 &e = NewEntity(*this, kJwwSolid4, EntSld4N, EntSld4);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
} catch (...) {
    FailForMemory();
}

namespace {

// Fills the fields that both arc solid records share. The caller still has to set the last one,
// `fl` or `ri`, and the attributes come from NewEntity.
template <class T>
void FillArcSolid(T &e, std::int32_t color, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada) {
    e.Color = color;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
}

// The inner radius must be above zero and smaller than the outer by more than the tolerance. With
// an outer radius of 10, an inner one of 9.5 passes, while 10, 12 and 0 are refused.
bool IsRingDegenerate(double ar, double ah, double ari) {
    const ext::ExtendedPrecision extended(ar, ah, ari);
    return extended.Keep(ZeroRadius(ar) || ZeroRadius(ari) ||
                         static_cast<long double>(ari) >=
                             static_cast<long double>(ar) - kTolerance ||
                         ZeroRatio(ah));
}

} // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, std::int32_t acod) noexcept try {
    // An unknown code drops the figure, unlike A_Mark, which substitutes a default.
    const bool known = acod == -1 || acod == 0 || acod == 5 || acod == 100;
    if (ZeroRadius(ar) || ZeroRatio(ah) || !known)
        return;
    TJwwEntSldC &e = NewEntity(*this, kJwwSolidC, EntSldCN, EntSldC);
    FillArcSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, std::int32_t acod) noexcept try {
    const bool known = acod == 0 || acod == 100;
    if (ZeroRadius(ar) || ZeroRatio(ah) || !known)
        return;
    // Uses the same record type as A_SolidC but a table and kind of its own, and accepts fewer
    // codes. The kind must match the table, because the number in the index has meaning only
    // within that table.
    TJwwEntSldC &e = NewEntity(*this, kJwwSolidE, EntSldEN, EntSldE);
    FillArcSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) noexcept try {
    if (IsRingDegenerate(ar, ah, ari))
        return;
    TJwwEntSldD &e = NewEntity(*this, kJwwSolidO, EntSldON, EntSldO);
    FillArcSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
} catch (...) {
    FailForMemory();
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) noexcept try {
    if (IsRingDegenerate(ar, ah, ari))
        return;
    // Differs from A_SolidO only in kind and table; the checks and the record are the same.
    TJwwEntSldD &e = NewEntity(*this, kJwwSolidG, EntSldGN, EntSldG);
    FillArcSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
} catch (...) {
    FailForMemory();
}

// ---- Appenders with an explicit attribute record ----
// Each runs its plain appender and then puts `at` on what that appended. Points and markers thus
// take the colour of `at`, solids keep the working solid colour in `Color`.

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) noexcept {
    AppendWithAttr(at, EntLineN, EntLine, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) noexcept {
    AppendWithAttr(at, EntPntN, EntPnt, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang,
                     std::int32_t acod) noexcept {
    AppendWithAttr(at, EntMarkN, EntMark, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) noexcept {
    AppendWithAttr(at, EntCircN, EntCirc, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) noexcept {
    AppendWithAttr(at, EntArcN, EntArc, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

// The text takes the colour of `at`, not that of its text type.
void TJGdata::A_Text(TJwwEntAttr at, std::int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string &am) noexcept {
    AppendWithAttr(at, EntTextN, EntText, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// The dimension, its line and its text take `at`; the value keeps its text type's colour.
void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string &m) noexcept {
    TJwwEntDim *e = AppendWithAttr(at, EntDimN, EntDim,
                                   [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
    // Null when the plain appender refused the dimension, so there is no line or text to give
    // attributes to.
    if (e == nullptr)
        return;
    e->lin.att = at;
    e->txt.att = at;
    // `at` has just overwritten the colour that A_TextType chose, so it is fetched again from the
    // type table. Type 0 has no entry to fetch from, and its value keeps the colour of `at`.
    if (e->txt.cn >= 1 && e->txt.cn <= 10)
        e->txt.att.Col = Mojisyu[e->txt.cn].C;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) noexcept {
    AppendWithAttr(at, EntSld2N, EntSld2, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) noexcept {
    AppendWithAttr(at, EntSld3N, EntSld3, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// Four points that reduce to a triangle append it to the triangle table; it takes `at` as well,
// so that the caller's attributes hold for whatever shape the points make.
void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) noexcept {
    // The outer call watches the triangle table and the inner one the four-corner table. One call
    // adds to at most one of them, so the wrapper whose count did not move does nothing.
    AppendWithAttr(at, EntSld3N, EntSld3, [&] {
        AppendWithAttr(at, EntSld4N, EntSld4,
                       [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
    });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, std::int32_t acod) noexcept {
    AppendWithAttr(at, EntSldCN, EntSldC, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, std::int32_t acod) noexcept {
    AppendWithAttr(at, EntSldEN, EntSldE, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) noexcept {
    AppendWithAttr(at, EntSldON, EntSldO, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) noexcept {
    AppendWithAttr(at, EntSldGN, EntSldG, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
