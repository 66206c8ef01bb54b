// Paints the entities of one drawing onto a canvas, in file order.

#include "tools/preview/DrawingPainter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/preview/MarkerSymbols.h"
#include "tools/preview/SvgFormat.h"
#include "util/MyFunc.h"

namespace preview {

namespace {

// Walks a drawing's entity list and turns each entry into canvas calls, with the colour chosen by
// role and sizes by the layer group scale. Geometry and colours come from the drawing being
// painted, scales from a second drawing that may be another one. Lines are held back in a run so
// that joined pieces of one curve come out as a single polyline; another kind of entity, or the
// end of the list, flushes that run. Indicated points use the same painter but bypass the entity
// list and the run.
constexpr double kPointRadius = 0.4; // paper millimetres
// Arc solids are filled as polygons, so this sets how round they look: a whole turn becomes 72
// chords.
constexpr double kArcSolidStepDeg = 5;
constexpr std::int32_t kSolidColourCode = 10; // line colour 10: the solid carries its own RGB

const std::string kHostStroke = "#a0a0a0";
const std::string kHostFill = "#d4d4d4";
const std::string kIndicatedColour = "#ff8000";
constexpr double kIndicatedLabelHeight = 2.5; // paper millimetres

Pt Start(const TJwwEntLine &l) {
    return {l.x1, l.y1};
}

Pt End(const TJwwEntLine &l) {
    return {l.x2, l.y2};
}

// Consecutive lines of one polyline, joined end to start, drawn as one polyline.
struct PolylineRun {
    // 0 marks a line that belongs to no polyline; such lines are not joined to one another.
    std::int32_t crvNo = 0;
    std::string colour;
    std::vector<Pt> points;
};

// Keeps references to both drawings and the canvas, so all three must outlive it. The only state
// that changes between entities is the pending run.
class Painter {
public:
    Painter(const TJGdata &g, const TJGdata &state, Role role, SvgCanvas &canvas)
        : g_(g), state_(state), role_(role), canvas_(canvas) {}

    void PaintAll() {
        for (int i = 0; i < g_.EntN; ++i)
            PaintEntity(g_.EntNo[i]);
        // The last run has no later entity to push it out; without this call a drawing ending in
        // lines would lose them.
        FlushRun();
    }

    void PaintIndicated(int number, const TJwwIndPoint &p);

private:
    std::string Stroke(std::int32_t col) const {
        return role_ == Role::Host ? kHostStroke : HexColour(g_.GetColorDisp(col));
    }

    // Only an answer's solid with colour code 10 uses its own RGB; with another code it takes the
    // same screen colour as a line would.
    std::string Fill(const TJwwEntAttr &att, std::int32_t rgb) const {
        if (role_ == Role::Host)
            return kHostFill;
        return att.Col == kSolidColourCode ? HexColour(rgb) : Stroke(att.Col);
    }

    // Drawing units per paper millimetre for the attribute's layer group. A group outside the
    // table, or a scale that is NaN, infinite, negative or practically zero, gives 1, so callers
    // can multiply without checking.
    double Scale(const TJwwEntAttr &att) const {
        if (att.LGrp < 0 || att.LGrp >= static_cast<int>(state_.LGrpScale.size()))
            return 1.0;
        double s = state_.LGrpScale[att.LGrp];
        return std::isfinite(s) && s > 1e-10 ? s : 1.0;
    }

    void PaintEntity(const TJwwEntNo &e);
    void PaintSolid(const TJwwEntNo &e);
    void PaintLine(const TJwwEntLine &l);
    void FlushRun();
    void PaintArc(const TJwwEntArc &a);
    void PaintText(std::string_view cls, const TJwwEntText &t);
    void PaintMark(std::string_view cls, const TJwwEntAttr &att, Pt at, double bai, double ang,
                   std::int32_t cod);
    void PaintArcSolid(const TJwwEntSldC &s, bool sector);
    void PaintRingSolid(const TJwwEntSldD &s);

    const TJGdata &g_;
    const TJGdata &state_;
    Role role_;
    SvgCanvas &canvas_;
    PolylineRun run_;
};

// Checks the index against both the stated count and the table's real length, and gives null when
// either fails. Callers then skip the entity, so a bad index costs one shape and not the whole
// preview.
template <class T> const T *Entry(const JwwTable<T> &table, int count, int no) {
    return no >= 0 && no < count && no < table.Length() ? &table[no] : nullptr;
}

// The sweep of an arc solid: its second angle, a whole turn when it is 0 or beyond a turn.
double SolidSweep(double da) {
    // The comparison is negated so that NaN also becomes a whole turn. The sign survives within a
    // turn: -90 stays -90, while -400 becomes 360.
    return da == 0 || !(std::fabs(da) < 360) ? 360 : da;
}

void Painter::PaintEntity(const TJwwEntNo &e) {
    if (e.yn == kJwwLine) {
        if (const auto *l = Entry(g_.EntLine, g_.EntLineN, e.no))
            PaintLine(*l);
        return;
    }
    // Pending lines must go out before this entity, or they would be written after something that
    // follows them in the file. Lines return above without flushing because PaintLine decides
    // whether the run goes on.
    FlushRun();
    switch (e.yn) {
    case kJwwCircle:
        if (const auto *c = Entry(g_.EntCirc, g_.EntCircN, e.no))
            canvas_.Circle("circle", {c->cx, c->cy}, c->cr, Stroke(c->att.Col), false);
        break;
    case kJwwArc:
        if (const auto *a = Entry(g_.EntArc, g_.EntArcN, e.no))
            PaintArc(*a);
        break;
    case kJwwText:
        if (const auto *t = Entry(g_.EntText, g_.EntTextN, e.no))
            PaintText("text", *t);
        break;
    case kJwwPoint:
        // The radius is on paper: at a group scale of 50 a point gets a radius of 0.4 * 50 = 20
        // drawing units.
        if (const auto *p = Entry(g_.EntPnt, g_.EntPntN, e.no))
            canvas_.Circle("point", {p->px, p->py}, kPointRadius * Scale(p->att),
                           Stroke(p->att.Col), true);
        break;
    case kJwwMark:
        if (const auto *m = Entry(g_.EntMark, g_.EntMarkN, e.no))
            PaintMark("marker m" + std::to_string(m->cod), m->att, {m->px, m->py}, m->bai, m->ang,
                      m->cod);
        break;
    case kJwwDim:
        // The line and the text carry attributes of their own, so their colours can differ, and
        // the text takes its own group's scale.
        if (const auto *d = Entry(g_.EntDim, g_.EntDimN, e.no)) {
            canvas_.Line("dim-line", Start(d->lin), End(d->lin), Stroke(d->lin.att.Col));
            PaintText("dim-text", d->txt);
        }
        break;
    case kJwwBlock:
        // The block's contents are not drawn, only a mark at its position. Code 0 is the diagonal
        // cross, and the turn of 45 degrees makes it an upright plus, which tells it from a marker
        // with an unknown code.
        if (const auto *b = Entry(g_.EntBlk, g_.EntBlkN, e.no))
            PaintMark("block", b->att, {b->px, b->py}, 1, 45, 0);
        break;
    default:
        PaintSolid(e);
        break;
    }
}

void Painter::PaintSolid(const TJwwEntNo &e) {
    switch (e.yn) {
    case kJwwSolid2:
        // A solid with two points has no area, so it is stroked as a line, yet in the fill colour.
        if (const auto *s = Entry(g_.EntSld2, g_.EntSld2N, e.no))
            canvas_.Line("solid", {s->x1, s->y1}, {s->x2, s->y2}, Fill(s->att, s->Color));
        break;
    case kJwwSolid3:
        if (const auto *s = Entry(g_.EntSld3, g_.EntSld3N, e.no))
            canvas_.Polygon("solid", {{s->x1, s->y1}, {s->x2, s->y2}, {s->x3, s->y3}},
                            Fill(s->att, s->Color), true);
        break;
    case kJwwSolid4:
        if (const auto *s = Entry(g_.EntSld4, g_.EntSld4N, e.no))
            canvas_.Polygon("solid",
                            {{s->x1, s->y1}, {s->x2, s->y2}, {s->x3, s->y3}, {s->x4, s->y4}},
                            Fill(s->att, s->Color), true);
        break;
    case kJwwSolidC:
        if (const auto *s = Entry(g_.EntSldC, g_.EntSldCN, e.no))
            PaintArcSolid(*s, true);
        break;
    case kJwwSolidE:
        if (const auto *s = Entry(g_.EntSldE, g_.EntSldEN, e.no))
            PaintArcSolid(*s, false);
        break;
    case kJwwSolidO:
        if (const auto *s = Entry(g_.EntSldO, g_.EntSldON, e.no))
            PaintRingSolid(*s);
        break;
    case kJwwSolidG:
        if (const auto *s = Entry(g_.EntSldG, g_.EntSldGN, e.no))
            PaintRingSolid(*s);
        break;
    // Kinds that neither switch knows end here and draw nothing.
    default:
        break;
    }
}

void Painter::PaintLine(const TJwwEntLine &l) {
    std::string colour = Stroke(l.att.Col);
    // Joining needs a nonzero curve number, the same colour and exactly equal end points, with no
    // tolerance. With CrvNo 3, (0,0)-(1,0) followed by (1,0)-(1,1) gives one run of three points;
    // a reversed second line would start a new run.
    bool continues = l.CrvNo != 0 && l.CrvNo == run_.crvNo && colour == run_.colour &&
                     !run_.points.empty() && run_.points.back().x == l.x1 &&
                     run_.points.back().y == l.y1;
    if (continues) {
        run_.points.push_back(End(l));
        return;
    }
    FlushRun();
    run_ = PolylineRun{l.CrvNo, colour, {Start(l), End(l)}};
}

// Two points make a plain line and more make a polyline. An empty run draws nothing, so a repeated
// call does no harm.
void Painter::FlushRun() {
    if (run_.points.size() == 2)
        canvas_.Line("line", run_.points[0], run_.points[1], run_.colour);
    else if (run_.points.size() > 2)
        canvas_.Polyline("polyline", run_.points, run_.colour);
    run_ = PolylineRun{};
}

void Painter::PaintArc(const TJwwEntArc &a) {
    TiltedEllipse e{{a.cx, a.cy}, a.cr, a.he, a.ka};
    // Equal angles count as a full turn: 30 to 30 gives 360 and is drawn as a closed ellipse,
    // which needs no start angle.
    double sweep = SweepDeg(a.sa, a.ea);
    if (sweep >= 360)
        canvas_.Ellipse("arc", e, Stroke(a.att.Col));
    else
        canvas_.Arc("arc", e, a.sa, sweep, Stroke(a.att.Col));
}

void Painter::PaintText(std::string_view cls, const TJwwEntText &t) {
    double scale = Scale(t.att);
    TextPlacement at;
    at.start = {t.x1, t.y1};
    // x2 and y2 serve as a direction and not as an end point: (0, 5) gives 90 degrees wherever the
    // text starts.
    at.angleDeg = std::atan2(t.y2, t.x2) * 180 / std::numbers::pi;
    at.height = std::fabs(t.mh) * scale;
    // fmax turns a negative or NaN width into 0. The canvas refuses such widths, so the text would
    // otherwise vanish; with 0 it is drawn at its natural width.
    at.width = std::fmax(0.0, TextWidthUnits(t.st, std::fabs(t.mw), t.md) * scale);
    canvas_.Text(cls, at, t.st, Stroke(t.att.Col));
}

void Painter::PaintMark(std::string_view cls, const TJwwEntAttr &att, Pt at, double bai, double ang,
                        std::int32_t cod) {
    // A size factor near zero counts as 1 and its sign is dropped, so the symbol is not mirrored.
    // A bai of -2 at scale 100 gives 200 drawing units per symbol millimetre.
    double size = (std::fabs(bai) > 1e-10 ? std::fabs(bai) : 1.0) * Scale(att);
    std::string colour = Stroke(att.Col);
    canvas_.BeginGroup(cls);
    for (const SymbolPart &part : SymbolFor(cod).parts) {
        std::vector<Pt> placed;
        for (Pt p : part.points)
            placed.push_back(Place(p, at, ang, size));
        switch (part.kind) {
        case SymbolPart::Open:
            canvas_.Polyline("", placed, colour);
            break;
        case SymbolPart::Closed:
        case SymbolPart::Filled:
            canvas_.Polygon("", placed, colour, part.kind == SymbolPart::Filled);
            break;
        case SymbolPart::Circle:
        case SymbolPart::Disc:
            // Place has scaled the centre only, so the radius must be multiplied by the same size
            // here.
            canvas_.Circle("", placed[0], part.radius * size, colour,
                           part.kind == SymbolPart::Disc);
            break;
        }
    }
    canvas_.EndGroup();
}

void Painter::PaintArcSolid(const TJwwEntSldC &s, bool sector) {
    TiltedEllipse e{{s.cx, s.cy}, s.cr, s.he, s.ka};
    double sweep = SolidSweep(s.da);
    std::vector<Pt> outline = SampleArc(e, s.sa, sweep, kArcSolidStepDeg);
    // A sector starts at the centre and becomes a pie slice; without it the outline closes along
    // the chord. A whole turn leaves the centre out, as the outline's stroke would otherwise show
    // a radius across the disc.
    if (sector && std::fabs(sweep) < 360)
        outline.insert(outline.begin(), e.centre);
    canvas_.Area("solid", {outline}, Fill(s.att, s.Color));
}

void Painter::PaintRingSolid(const TJwwEntSldD &s) {
    TiltedEllipse outer{{s.cx, s.cy}, s.cr, s.he, s.ka};
    TiltedEllipse inner{{s.cx, s.cy}, s.ri, s.he, s.ka};
    double sweep = SolidSweep(s.da);
    std::vector<Pt> out = SampleArc(outer, s.sa, sweep, kArcSolidStepDeg);
    // The inner edge is sampled backwards from the end angle so that it can follow the outer edge
    // directly. For a start of 0 and a sweep of 90, the outer edge runs 0 to 90 and the inner 90
    // to 0, joined by straight sides.
    std::vector<Pt> in = SampleArc(inner, s.sa + sweep, -sweep, kArcSolidStepDeg);
    // A closed ring stays two outlines, and the even-odd fill of Area leaves the hole open. Joined
    // into one, it would show a seam.
    if (std::fabs(sweep) >= 360) {
        canvas_.Area("solid", {out, in}, Fill(s.att, s.Color));
        return;
    }
    out.insert(out.end(), in.begin(), in.end());
    canvas_.Area("solid", {out}, Fill(s.att, s.Color));
}

void Painter::PaintIndicated(int number, const TJwwIndPoint &p) {
    TJwwEntAttr att;
    // Scale reads nothing but the layer group, so the current one is all this attribute needs.
    att.LGrp = g_.CurLGrp;
    double scale = Scale(att);
    std::string label = std::to_string(number);
    canvas_.BeginGroup("indicated " + label);
    // Relies on each part of symbol 0 being an open stroke of exactly two points.
    for (const SymbolPart &part : SymbolFor(0).parts)
        canvas_.Polyline("",
                         {Place(part.points[0], {p.x, p.y}, 0, scale),
                          Place(part.points[1], {p.x, p.y}, 0, scale)},
                         kIndicatedColour);
    // The label starts one paper millimetre right of and above the point. Its width allows half
    // the height per digit: "12" gets 2.5 millimetres.
    TextPlacement at{{p.x + scale, p.y + scale},
                     0,
                     kIndicatedLabelHeight * scale,
                     kIndicatedLabelHeight / 2 * label.size() * scale};
    canvas_.Text("", at, std::u16string(label.begin(), label.end()), kIndicatedColour);
    canvas_.EndGroup();
}

} // namespace

void PaintIndicatedPoints(const TJGdata &host, SvgCanvas &canvas) {
    Painter painter(host, host, Role::Host, canvas);
    // Entry 0 is skipped. Numbers follow the index and not the count of set points, so with only 1
    // and 3 set the labels read 1 and 3.
    for (int n = 1; n < static_cast<int>(host.IPoints.size()); ++n)
        if (host.IPoints[n].flg)
            painter.PaintIndicated(n, host.IPoints[n]);
}

void PaintDrawing(const TJGdata &drawing, const TJGdata &state, Role role, SvgCanvas &canvas) {
    Painter(drawing, state, role, canvas).PaintAll();
}

} // namespace preview
