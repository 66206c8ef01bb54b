// The entity records of the host's exchange file: each appends one entity, stamped with the
// working attributes. Solids whose corners coincide are stored as simpler solids, and a dimension
// is assembled from the line and the "cs" text that follow a "msg" record.

#include <array>
#include <cmath>

#include "exchange/JwwRecordRules.h"

namespace {

// Appends an entity of `kind` to its table with its index entry and the working attributes. The
// kind's table grows first and its count goes up last, so that running out of memory on either
// table leaves the counts and the index naming only entities that are there.
template <class T>
T &AppendEntity(TJGdata &g, JwwKind kind, std::int32_t &count, JwwTable<T> &table) {
    MakeRoomForEntry(count, table);
    // The count is read before the next statement raises it, so it is the 0-based place of the new
    // entity: with four lines stored, the fifth gets {kJwwLine, 4}.
    AppendEntry(g.EntN, g.EntNo) = TJwwEntNo{kind, count};
    T &entity = AppendEntry(count, table);
    // Points, markers and texts take their colour from elsewhere, so their rules overwrite att.Col
    // after this stamp.
    g.SetEntAttr(entity.att);
    return entity;
}

struct Corner {
    double x = 0, y = 0;
};

// The tolerance is absolute and applies to each axis by itself. A NaN coordinate makes the
// comparison false, so such a corner matches nothing, not even itself.
bool SamePoint(const Corner &a, const Corner &b) {
    return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12;
}

// The corners a solid keeps, in order: P1 to P4 are 0 to 3.
struct SolidShape {
    // Only the first `count` entries of `corner` have a meaning; the others are zero-initialised
    // and so still valid indices.
    int count;
    std::array<int, 4> corner;
};

// When all three points coincide the first test decides, and the result is a two-point solid of no
// length.
SolidShape ThreePointShape(const std::array<Corner, 4> &p) {
    if (SamePoint(p[0], p[1]))
        return {2, {0, 2}};
    if (SamePoint(p[1], p[2]))
        return {2, {0, 1}};
    return {3, {0, 1, 2}};
}

// The tests run from the most coincidences to the fewest. A single-pair test placed earlier would
// catch a solid that should shrink to two points and keep it as a triangle with a repeated corner.
SolidShape FourPointShape(const std::array<Corner, 4> &p) {
    auto same = [&p](int a, int b) { return SamePoint(p[a], p[b]); };
    if (same(0, 1) && same(0, 2))
        return {2, {0, 3}};
    if (same(1, 2) && same(1, 3))
        return {2, {0, 1}};
    // Two coincident pairs leave a segment: (0,0), (0,0), (5,0), (5,0) keeps P1 and P3, the line
    // from (0,0) to (5,0).
    if (same(0, 1) && same(2, 3))
        return {2, {0, 2}};
    // P4 repeats another corner, so dropping it loses nothing and the rest keep their order.
    if (same(3, 0) || same(3, 1) || same(3, 2))
        return {3, {0, 1, 2}};
    // P4 is known to be distinct from here on, so P3 is the corner to drop.
    if (same(2, 0) || same(2, 1))
        return {3, {0, 1, 3}};
    if (same(1, 0))
        return {3, {0, 2, 3}};
    // All six pairs have been found different by now.
    return {4, {0, 1, 2, 3}};
}

void Place(double &x, double &y, const Corner &c) {
    x = c.x;
    y = c.y;
}

void AppendSolid(TJGdata &g, const SolidShape &shape, const std::array<Corner, 4> &p,
                 std::int32_t colour) {
    const Corner &a = p[shape.corner[0]];
    const Corner &b = p[shape.corner[1]];
    // With two corners this index is the zero-filled one, so the reference is valid but unused.
    const Corner &c = p[shape.corner[2]];
    if (shape.count == 2) {
        TJwwEntSld2 &s = AppendEntity(g, kJwwSolid2, g.EntSld2N, g.EntSld2);
        s.Color = colour;
        Place(s.x1, s.y1, a);
        Place(s.x2, s.y2, b);
    } else if (shape.count == 3) {
        TJwwEntSld3 &s = AppendEntity(g, kJwwSolid3, g.EntSld3N, g.EntSld3);
        s.Color = colour;
        Place(s.x1, s.y1, a);
        Place(s.x2, s.y2, b);
        Place(s.x3, s.y3, c);
    } else {
        TJwwEntSld4 &s = AppendEntity(g, kJwwSolid4, g.EntSld4N, g.EntSld4);
        s.Color = colour;
        Place(s.x1, s.y1, a);
        Place(s.x2, s.y2, b);
        Place(s.x3, s.y3, c);
        Place(s.x4, s.y4, p[shape.corner[3]]);
    }
}

// The centre, radius, flatness, tilt and both angles of an arc solid: reals 1 to 7.
template <class T> void FillArcSolid(T &s, const JwwFields &f, std::int32_t colour) {
    s.Color = colour;
    s.cx = f.Real(1);
    s.cy = f.Real(2);
    s.cr = f.Real(3);
    // Flatness and tilt come before the two angles here, whereas the arc record gives its angles
    // first.
    s.he = f.Real(4);
    s.ka = f.Real(5);
    s.sa = f.Real(6);
    s.da = f.Real(7);
}

} // namespace

// Attribute bits and the indicated point apply to one entity only, so this must run after the
// entity has been stamped. `endContext` also closes an open polyline or dimension; plain lines
// pass false, since a polyline spans several of them and a dimension still waits for its text.
void JwwRecordRules::EndEntity(TJGdata &g, bool endContext) {
    g.w_Attr = 0;
    g.w_IPNo = 0;
    if (endContext) {
        g.w_CrvFl = false;
        g.w_DimFl = false;
    }
}

// `t.att` must already be stamped, because the colour set here replaces the one from the working
// attributes.
void JwwRecordRules::FillText(const TJGdata &g, const JwwFields &f, TJwwEntText &t, int no) {
    t.no = no;
    t.cc = g.w_Mbs;
    t.cn = g.w_Mjs;
    // The range test also keeps the index inside Mojisyu; type 0 or any other number takes the
    // free size and its colour.
    if (t.cn >= 1 && t.cn <= 10) {
        const TJwwMojisyu &type = g.Mojisyu[t.cn];
        t.mw = type.W;
        t.mh = type.H;
        t.md = type.D;
        t.att.Col = type.C;
    } else {
        t.mw = g.w_MjsW;
        t.mh = g.w_MjsH;
        t.md = g.w_MjsD;
        t.att.Col = g.w_MjsC;
    }
    t.x1 = f.Real(1);
    t.y1 = f.Real(2);
    t.x2 = f.Real(3);
    t.y2 = f.Real(4);
    t.fo = g.w_Font;
    t.st = f[5];
}

void JwwRecordRules::Circle(TJGdata &g, const JwwFields &f, int) {
    TJwwEntCircle &c = AppendEntity(g, kJwwCircle, g.EntCircN, g.EntCirc);
    c.cx = f.Real(1);
    c.cy = f.Real(2);
    c.cr = f.Real(3);
    EndEntity(g, true);
}

void JwwRecordRules::Arc(TJGdata &g, const JwwFields &f, int) {
    TJwwEntArc &a = AppendEntity(g, kJwwArc, g.EntArcN, g.EntArc);
    a.cx = f.Real(1);
    a.cy = f.Real(2);
    a.cr = f.Real(3);
    a.sa = f.Real(4);
    a.ea = f.Real(5);
    a.he = f.Real(6);
    a.ka = f.Real(7);
    EndEntity(g, true);
}

void JwwRecordRules::Text(TJGdata &g, const JwwFields &f, int no) {
    // Code 2 is "cs". Any other text while a dimension is open is stored as an ordinary text, and
    // EndEntity then closes the dimension.
    if (g.w_DimFl && no == 2) {
        TJwwEntDim &d = AppendEntity(g, kJwwDim, g.EntDimN, g.EntDim);
        // The held line keeps the attributes it was stamped with when it was read, while the
        // dimension and its text take those in force now.
        d.lin = g.EntSunLine;
        d.lin.CrvNo = 0;
        g.SetEntAttr(d.txt.att);
        FillText(g, f, d.txt, 2);
    } else {
        TJwwEntText &t = AppendEntity(g, kJwwText, g.EntTextN, g.EntText);
        FillText(g, f, t, no);
    }
    EndEntity(g, true);
}

void JwwRecordRules::Point(TJGdata &g, const JwwFields &f, int) {
    TJwwEntPnt &p = AppendEntity(g, kJwwPoint, g.EntPntN, g.EntPnt);
    p.att.Col = g.w_PtCol;
    p.px = f.Real(1);
    p.py = f.Real(2);
    EndEntity(g, true);
}

void JwwRecordRules::Marker(TJGdata &g, const JwwFields &f, int) {
    TJwwEntMark &m = AppendEntity(g, kJwwMark, g.EntMarkN, g.EntMark);
    m.att.Col = g.w_PtCol;
    m.px = f.Real(1);
    m.py = f.Real(2);
    m.bai = f.Real(3);
    m.ang = f.Real(4);
    m.cod = f.Integer(5);
    EndEntity(g, true);
}

void JwwRecordRules::Block(TJGdata &g, const JwwFields &f, int) {
    TJwwEntBlk &b = AppendEntity(g, kJwwBlock, g.EntBlkN, g.EntBlk);
    b.px = f.Real(1);
    b.py = f.Real(2);
    b.nam = f[3];
    EndEntity(g, true);
}

void JwwRecordRules::Solid2(TJGdata &g, const JwwFields &f, int) {
    // The last two corners stay at (0,0) and are never used, as the shape names only 0 and 1.
    // Coincident points are not tested for here.
    std::array<Corner, 4> p{{{f.Real(1), f.Real(2)}, {f.Real(3), f.Real(4)}}};
    AppendSolid(g, SolidShape{2, {0, 1}}, p, g.w_SlCol);
    EndEntity(g, true);
}

// `corners` is 3 or 4, and the array has no room for more. Corner k takes fields 2k+1 and 2k+2, so
// P3 (k = 2) comes from fields 5 and 6.
void JwwRecordRules::SolidPoints(TJGdata &g, const JwwFields &f, int corners) {
    std::array<Corner, 4> p;
    for (int k = 0; k < corners; ++k)
        p[k] = {f.Real(2 * k + 1), f.Real(2 * k + 2)};
    // A triangle must not go through FourPointShape: its unset P4 is (0,0) and would count as
    // coincident with a real corner at the origin.
    AppendSolid(g, corners == 3 ? ThreePointShape(p) : FourPointShape(p), p, g.w_SlCol);
    EndEntity(g, true);
}

void JwwRecordRules::SolidArc(TJGdata &g, const JwwFields &f, int kind) {
    // Only the chosen branch is evaluated, so one entity is appended. Any kind other than
    // kJwwSolidC goes to EntSldE.
    TJwwEntSldC &s = kind == kJwwSolidC ? AppendEntity(g, kJwwSolidC, g.EntSldCN, g.EntSldC)
                                        : AppendEntity(g, kJwwSolidE, g.EntSldEN, g.EntSldE);
    FillArcSolid(s, f, g.w_SlCol);
    s.fl = f.Integer(8);
    EndEntity(g, true);
}

void JwwRecordRules::SolidRing(TJGdata &g, const JwwFields &f, int kind) {
    TJwwEntSldD &s = kind == kJwwSolidO ? AppendEntity(g, kJwwSolidO, g.EntSldON, g.EntSldO)
                                        : AppendEntity(g, kJwwSolidG, g.EntSldGN, g.EntSldG);
    FillArcSolid(s, f, g.w_SlCol);
    // Field 8 is the inner radius here, a real, where an arc solid has its integer closing code.
    s.ri = f.Real(8);
    EndEntity(g, true);
}

void JwwRecordRules::PlainLine(TJGdata &g, const JwwFields &f) {
    TJwwEntLine *line = &g.EntSunLine;
    if (g.w_DimFl) {
        // The line of a dimension goes to the hold, without an index entry, until Text copies it.
        // It is stamped now because EndEntity below clears the attribute bits and the indicated
        // point before the text arrives.
        g.SetEntAttr(line->att);
        line->CrvNo = 0;
    } else {
        line = &AppendEntity(g, kJwwLine, g.EntLineN, g.EntLine);
        line->CrvNo = g.w_CrvFl ? g.w_CrvNo : 0;
    }
    // A line record is four bare numbers with no keyword, so they start at field 0 rather than 1.
    line->x1 = f.Real(0);
    line->y1 = f.Real(1);
    line->x2 = f.Real(2);
    line->y2 = f.Real(3);
    EndEntity(g, false);
}
