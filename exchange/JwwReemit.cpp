// Writing read entities back: S_EntLine ... S_EntSolidG write one entity of a table with its own
// attributes or with overrides, S_EntAll writes every entity in file order, and S_EntAllp writes
// the lines of polylines as polylines again, after all other entities.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "exchange/JwwDrawable.h"
#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace {

// Overrides of S_EntAll and S_EntAllp, in the order of their parameters.
struct AllOverrides {
    std::int32_t a1, a2, a3, a4, a5, a6, a7, a8;
};

// The Esc key is polled at every 100th position of a pass over the index.
constexpr std::int32_t kEscInterval = 100;

// A layer group or layer override counts when it names one of the 16; any other value keeps the
// entity's own.
std::int32_t LayerOr(std::int32_t given, std::int32_t own) {
    return given >= 0 && given <= 15 ? given : own;
}

// Every other override is -1 for "the entity's own".
std::int32_t ValueOr(std::int32_t given, std::int32_t own) {
    return given == -1 ? own : given;
}

template <class T> const T *Entry(const JwwTable<T> &table, std::int32_t count, std::int32_t i) {
    if (i < 0 || i >= count || i >= table.Length())
        return nullptr;
    return &table[i];
}

// Positions of EntNo that may be read: the count, bounded by what the index holds.
std::int32_t IndexCount(const TJGdata &g) {
    return std::min(g.EntN, g.EntNo.Length());
}

// The frame of every re-emitter: layer group and layer, the member's own attribute steps, the
// attribute bits, then the entity command.
template <class Steps, class Draw>
void Reemit(TJGdata &g, const TJwwEntAttr &att, std::int32_t a1, std::int32_t a2, Steps steps,
            Draw draw) {
    g.S_LGrp(LayerOr(a1, att.LGrp));
    g.S_Lay(LayerOr(a2, att.Lay));
    steps();
    g.S_Attr(att.Attr);
    draw();
}

void SendLineStyle(TJGdata &g, const TJwwEntAttr &att, std::int32_t a3, std::int32_t a4,
                   std::int32_t a5) {
    g.S_Col(ValueOr(a3, att.Col), 0);
    g.S_Ltp(ValueOr(a4, att.Ltp), 0);
    g.S_Wid(ValueOr(a5, att.Wid));
}

// Colour code 10 stands for the packed RGB value: the solid's own `Color`, or `a4` when the
// colour is overridden with 10.
void SendSolidColour(TJGdata &g, const TJwwEntAttr &att, std::int32_t color, std::int32_t a3,
                     std::int32_t a4) {
    const std::int32_t col = ValueOr(a3, att.Col);
    if (col == 10)
        g.S_SCol(a3 == -1 ? color : a4);
    else
        g.S_Col(col, 0);
}

// An overridden text colour makes the text a free-size one of its own width, height and spacing.
void SendTextStyle(TJGdata &g, const TJwwEntText &t, std::int32_t colour, std::int32_t code) {
    if (colour == -1)
        g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    else
        g.S_Mjs(0, t.mw, t.mh, t.md, colour, 0);
    g.S_Mbs(ValueOr(code, t.cc));
    g.S_Font(t.fo);
}

// Writes one entity of the index as S_EntAll does; block insertions and unknown kinds write
// nothing.
void EmitEntity(TJGdata &g, const TJwwEntNo &e, const AllOverrides &o) {
    switch (e.yn) {
    case kJwwLine:
        return g.S_EntLine(e.no, o.a1, o.a2, o.a3, o.a4, o.a5);
    case kJwwCircle:
        return g.S_EntCircle(e.no, o.a1, o.a2, o.a3, o.a4, o.a5);
    case kJwwArc:
        return g.S_EntArc(e.no, o.a1, o.a2, o.a3, o.a4, o.a5);
    case kJwwText:
        return g.S_EntText(e.no, o.a1, o.a2, o.a6, o.a7);
    case kJwwPoint:
        return g.S_EntTen(e.no, o.a1, o.a2, o.a3, o.a5);
    case kJwwMark:
        return g.S_EntMark(e.no, o.a1, o.a2, o.a3, o.a5);
    case kJwwDim:
        return g.S_EntDim(e.no, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7);
    case kJwwSolid2:
        return g.S_EntSolid2(e.no, o.a1, o.a2, o.a3, o.a8, o.a5);
    case kJwwSolid3:
        return g.S_EntSolid3(e.no, o.a1, o.a2, o.a3, o.a8);
    case kJwwSolid4:
        return g.S_EntSolid4(e.no, o.a1, o.a2, o.a3, o.a8);
    case kJwwSolidC:
        return g.S_EntSolidC(e.no, o.a1, o.a2, o.a3, o.a8);
    case kJwwSolidE:
        return g.S_EntSolidD(e.no, o.a1, o.a2, o.a3, o.a8, o.a5);
    case kJwwSolidO:
        return g.S_EntSolidO(e.no, o.a1, o.a2, o.a3, o.a8);
    case kJwwSolidG:
        return g.S_EntSolidG(e.no, o.a1, o.a2, o.a3, o.a8);
    default:
        return;
    }
}

// The curve number of the line at index `no`, 0 when there is no such line.
std::int32_t LineCurve(const TJGdata &g, std::int32_t no) {
    const TJwwEntLine *line = Entry(g.EntLine, g.EntLineN, no);
    return line != nullptr ? line->CrvNo : 0;
}

struct CurveLine {
    std::int32_t crv; // > 0
    std::int32_t pos; // position in EntNo
};

// Stable sort by curve number, one byte at a time from the least significant, skipping the bytes
// above the largest number: linear in the number of lines, and lines of one curve keep their
// order in the index.
void SortByCurve(std::vector<CurveLine> &lines) {
    std::uint32_t largest = 0;
    for (const CurveLine &l : lines)
        largest = std::max(largest, static_cast<std::uint32_t>(l.crv));
    std::vector<CurveLine> sorted(lines.size());
    for (int shift = 0; shift < 32 && (largest >> shift) != 0; shift += 8) {
        auto digit = [shift](const CurveLine &l) {
            return (static_cast<std::uint32_t>(l.crv) >> shift) & 0xFFu;
        };
        std::array<std::size_t, 257> start{};
        for (const CurveLine &l : lines)
            ++start[digit(l) + 1];
        for (std::size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const CurveLine &l : lines)
            sorted[start[digit(l)]++] = l;
        lines.swap(sorted);
    }
}

// Writes the curve lines, sorted by curve number, one "pl" ... "#" group per curve number.
// Returns false when Esc stopped it.
bool EmitPolylines(TJGdata &g, const std::vector<CurveLine> &lines, const AllOverrides &o) {
    const std::int32_t afterLast = IndexCount(g) + 1; // no position follows it
    std::size_t first = 0;
    while (first < lines.size()) {
        if (EscPressed())
            return false;
        std::size_t end = first;
        while (end < lines.size() && lines[end].crv == lines[first].crv)
            ++end;
        std::int32_t cn = 0;
        for (std::size_t k = first; k < end; ++k) {
            // The polyline stays open while the position after j holds its next line.
            const std::int32_t j = k + 1 < end ? lines[k + 1].pos - 1 : afterLast;
            g.S_EntLine(g.EntNo[lines[k].pos].no, j, cn, o.a1, o.a2, o.a3, o.a4, o.a5);
        }
        first = end;
    }
    return true;
}

void BeginAll(TJGdata &g) {
    if (g.Zusun)
        g.SendMem(u"bz");
}

// Puts the host's current layer group and layer back for whatever follows.
void EndAll(TJGdata &g) {
    g.S_LGrp(g.CurLGrp);
    g.S_Lay(g.CurLay);
}

bool EscAt(std::int32_t p) {
    return p % kEscInterval == 0 && EscPressed();
}

// Memory ran out in a command: the answer is "hq" for good, and a write-back need not go on.
bool OutOfMemory(const TJGdata &g) {
    return g.AnswerState() == JwwAnswerState::OutOfMemory;
}

void CountIfDropped(const TJGdata &g, const TJwwEntNo &e, std::int32_t &dropped) {
    if (!g.WouldWriteBack(e))
        ++dropped;
}

} // namespace

void TJGdata::S_EntLine(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                        std::int32_t a4, std::int32_t a5) noexcept {
    const TJwwEntLine *e = Entry(EntLine, EntLineN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendLineStyle(*this, e->att, a3, a4, a5); },
        [&] { S_Line(e->x1, e->y1, e->x2, e->y2); });
}

void TJGdata::S_EntLine(std::int32_t i, std::int32_t j, std::int32_t &cn, std::int32_t a1,
                        std::int32_t a2, std::int32_t a3, std::int32_t a4,
                        std::int32_t a5) noexcept {
    const TJwwEntLine *e = Entry(EntLine, EntLineN, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        SendLineStyle(*this, e->att, a3, a4, a5);
        if (e->CrvNo > 0 && e->CrvNo != cn) {
            S_PLineStart();
            cn = e->CrvNo;
        }
    };
    Reemit(*this, e->att, a1, a2, steps, [&] { S_Line(e->x1, e->y1, e->x2, e->y2); });

    const std::int64_t next = std::int64_t{j} + 1;
    const bool stays = cn > 0 && next >= 0 && next < IndexCount(*this) &&
                       EntNo[next].yn == kJwwLine && LineCurve(*this, EntNo[next].no) == cn;
    if (stays)
        return;
    if (cn > 0)
        S_PLineEnd();
    cn = 0;
}

void TJGdata::S_EntCircle(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4, std::int32_t a5) noexcept {
    const TJwwEntCircle *e = Entry(EntCirc, EntCircN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendLineStyle(*this, e->att, a3, a4, a5); },
        [&] { S_Circle(e->cx, e->cy, e->cr); });
}

void TJGdata::S_EntArc(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                       std::int32_t a4, std::int32_t a5) noexcept {
    const TJwwEntArc *e = Entry(EntArc, EntArcN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendLineStyle(*this, e->att, a3, a4, a5); },
        [&] { S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka); });
}

void TJGdata::S_EntTen(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                       std::int32_t a5) noexcept {
    const TJwwEntPnt *e = Entry(EntPnt, EntPntN, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        S_PCol(ValueOr(a3, e->att.Col), 0);
        S_Wid(ValueOr(a5, e->att.Wid));
    };
    Reemit(*this, e->att, a1, a2, steps, [&] { S_Ten(e->px, e->py); });
}

void TJGdata::S_EntMark(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                        std::int32_t a5) noexcept {
    const TJwwEntMark *e = Entry(EntMark, EntMarkN, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        S_PCol(ValueOr(a3, e->att.Col), 0);
        S_Wid(ValueOr(a5, e->att.Wid));
    };
    Reemit(*this, e->att, a1, a2, steps, [&] { S_Mark(e->px, e->py, e->bai, e->ang, e->cod); });
}

void TJGdata::S_EntText(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                        std::int32_t a4) noexcept {
    const TJwwEntText *e = Entry(EntText, EntTextN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendTextStyle(*this, *e, a3, a4); },
        [&] { S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st); });
}

// Layer group, layer and attribute bits come from the dimension, colour, line type and width
// from its line, the text steps from its value.
void TJGdata::S_EntDim(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                       std::int32_t a4, std::int32_t a5, std::int32_t a6,
                       std::int32_t a7) noexcept {
    const TJwwEntDim *e = Entry(EntDim, EntDimN, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        SendLineStyle(*this, e->lin.att, a3, a4, a5);
        SendTextStyle(*this, e->txt, a6, a7);
    };
    const TJwwEntLine &l = e->lin;
    const TJwwEntText &t = e->txt;
    Reemit(*this, e->att, a1, a2, steps,
           [&] { S_Dim(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st); });
}

void TJGdata::S_EntSolid2(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4, std::int32_t a5) noexcept {
    const TJwwEntSld2 *e = Entry(EntSld2, EntSld2N, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        SendSolidColour(*this, e->att, e->Color, a3, a4);
        S_Wid(ValueOr(a5, e->att.Wid));
    };
    Reemit(*this, e->att, a1, a2, steps, [&] { S_Solid2(e->x1, e->y1, e->x2, e->y2); });
}

void TJGdata::S_EntSolid3(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4) noexcept {
    const TJwwEntSld3 *e = Entry(EntSld3, EntSld3N, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendSolidColour(*this, e->att, e->Color, a3, a4); },
        [&] { S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3); });
}

void TJGdata::S_EntSolid4(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4) noexcept {
    const TJwwEntSld4 *e = Entry(EntSld4, EntSld4N, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendSolidColour(*this, e->att, e->Color, a3, a4); },
        [&] { S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4); });
}

void TJGdata::S_EntSolidC(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4) noexcept {
    const TJwwEntSldC *e = Entry(EntSldC, EntSldCN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendSolidColour(*this, e->att, e->Color, a3, a4); },
        [&] { S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl); });
}

void TJGdata::S_EntSolidD(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4, std::int32_t a5) noexcept {
    const TJwwEntSldC *e = Entry(EntSldE, EntSldEN, i);
    if (e == nullptr)
        return;
    auto steps = [&] {
        SendSolidColour(*this, e->att, e->Color, a3, a4);
        S_Wid(ValueOr(a5, e->att.Wid));
    };
    Reemit(*this, e->att, a1, a2, steps,
           [&] { S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl); });
}

void TJGdata::S_EntSolidO(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4) noexcept {
    const TJwwEntSldD *e = Entry(EntSldO, EntSldON, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendSolidColour(*this, e->att, e->Color, a3, a4); },
        [&] { S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri); });
}

void TJGdata::S_EntSolidG(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                          std::int32_t a4) noexcept {
    const TJwwEntSldD *e = Entry(EntSldG, EntSldGN, i);
    if (e == nullptr)
        return;
    Reemit(
        *this, e->att, a1, a2, [&] { SendSolidColour(*this, e->att, e->Color, a3, a4); },
        [&] { S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri); });
}

// The record of `e` in its table, and whether its entity command writes it.
bool TJGdata::WouldWriteBack(const TJwwEntNo &e) const noexcept {
    auto test = [&e](const auto &table, std::int32_t count, auto drawable) {
        const auto *r = Entry(table, count, e.no);
        return r != nullptr && drawable(*r);
    };
    switch (e.yn) {
    case kJwwLine:
        return test(EntLine, EntLineN,
                    [](const TJwwEntLine &r) { return jww::LineDrawable(r.x1, r.y1, r.x2, r.y2); });
    case kJwwCircle:
        return test(EntCirc, EntCircN,
                    [](const TJwwEntCircle &r) { return jww::CircleDrawable(r.cx, r.cy, r.cr); });
    case kJwwArc:
        return test(EntArc, EntArcN, [](const TJwwEntArc &r) {
            return jww::ArcDrawable(r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
        });
    case kJwwText:
        return test(EntText, EntTextN, [](const TJwwEntText &r) {
            return jww::TextDrawable(r.x1, r.y1, r.x2, r.y2, r.st);
        });
    case kJwwPoint:
        return test(EntPnt, EntPntN,
                    [](const TJwwEntPnt &r) { return jww::PointDrawable(r.px, r.py); });
    case kJwwMark:
        return test(EntMark, EntMarkN, [](const TJwwEntMark &r) {
            return jww::MarkDrawable(r.px, r.py, r.bai, r.ang);
        });
    case kJwwDim:
        return test(EntDim, EntDimN, [](const TJwwEntDim &r) {
            const TJwwEntLine &l = r.lin;
            const TJwwEntText &t = r.txt;
            return jww::DimDrawable(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st);
        });
    case kJwwSolid2:
        return test(EntSld2, EntSld2N, [](const TJwwEntSld2 &r) {
            return jww::Solid2Drawable(r.x1, r.y1, r.x2, r.y2);
        });
    case kJwwSolid3:
        return test(EntSld3, EntSld3N, [](const TJwwEntSld3 &r) {
            return jww::Solid3Drawable(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
        });
    case kJwwSolid4:
        return test(EntSld4, EntSld4N, [](const TJwwEntSld4 &r) {
            return jww::Solid4Drawable(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
        });
    case kJwwSolidC:
        return test(EntSldC, EntSldCN, [](const TJwwEntSldC &r) {
            return jww::SolidCDrawable(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
        });
    case kJwwSolidE:
        return test(EntSldE, EntSldEN, [](const TJwwEntSldC &r) {
            return jww::SolidDDrawable(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
        });
    case kJwwSolidO:
        return test(EntSldO, EntSldON, [](const TJwwEntSldD &r) {
            return jww::RingDrawable(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
        });
    case kJwwSolidG:
        return test(EntSldG, EntSldGN, [](const TJwwEntSldD &r) {
            return jww::RingDrawable(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
        });
    default:
        return false; // block insertions and unknown kinds are never written
    }
}

// An answer cut short by Esc would make the host erase what it sent and draw only part of it
// back: the answer becomes "hq", which leaves the drawing as it was, whatever is sent after.
void TJGdata::AbortAnswer() noexcept {
    StopJwwGaibu();
    if (answer_ == JwwAnswerState::Open)
        answer_ = JwwAnswerState::StoppedByEsc;
}

bool TJGdata::S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                       std::int32_t a5, std::int32_t a6, std::int32_t a7,
                       std::int32_t a8) noexcept {
    const AllOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    dropped_ = 0;
    BeginAll(*this);
    const std::int32_t n = IndexCount(*this);
    for (std::int32_t p = 0; p < n && !OutOfMemory(*this); ++p) {
        if (EscAt(p)) {
            AbortAnswer();
            return false;
        }
        CountIfDropped(*this, EntNo[p], dropped_);
        EmitEntity(*this, EntNo[p], o);
    }
    EndAll(*this);
    return !OutOfMemory(*this);
}

// The same output as walking the whole index once per curve number 1 ... n: the first pass
// collects the positions of polyline lines, which are then sorted by curve number once.
bool TJGdata::S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                        std::int32_t a5, std::int32_t a6, std::int32_t a7, std::int32_t a8) noexcept
    try {
    const AllOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    dropped_ = 0;
    BeginAll(*this);
    std::vector<CurveLine> curveLines;
    std::int32_t cn = 0;
    bool aborted = false;
    const std::int32_t n = IndexCount(*this);
    for (std::int32_t p = 0; p < n && !OutOfMemory(*this); ++p) {
        if (EscAt(p)) {
            aborted = true;
            break;
        }
        const TJwwEntNo &e = EntNo[p];
        CountIfDropped(*this, e, dropped_);
        if (e.yn != kJwwLine)
            EmitEntity(*this, e, o);
        else if (const std::int32_t crv = LineCurve(*this, e.no); crv > 0)
            curveLines.push_back({crv, p});
        else
            S_EntLine(e.no, p, cn, a1, a2, a3, a4, a5);
    }
    if (!aborted && !OutOfMemory(*this)) {
        SortByCurve(curveLines);
        aborted = !EmitPolylines(*this, curveLines, o);
    }
    if (aborted) {
        AbortAnswer();
        return false;
    }
    EndAll(*this);
    return !OutOfMemory(*this);
} catch (...) {
    FailForMemory(); // the polylines could not be collected or sorted
    return false;
}
