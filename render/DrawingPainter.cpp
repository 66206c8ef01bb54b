// Paints the entities of one drawing onto a canvas, in file order, placed on the paper.

#include "render/DrawingPainter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "render/MarkerSymbols.h"

namespace render {

using ui::draw::Canvas;
using ui::draw::Colour;
using ui::draw::Pt;
using ui::draw::Rgb;
using ui::draw::TextBox;
using ui::draw::TiltedEllipse;

namespace {

constexpr double kPointRadius = 0.4; // paper millimetres
// Arc and ring solids reach the canvas as sampled outlines, not as true curves; this is the step
// handed to the sampler.
constexpr double kArcSolidStepDeg = 5;
constexpr std::int32_t kSolidColourCode = 10; // line colour 10: the solid carries its own RGB

constexpr Colour kHostStroke = Rgb(0xa0, 0xa0, 0xa0);
constexpr Colour kHostFill = Rgb(0xd4, 0xd4, 0xd4);
constexpr Colour kIndicatedColour = Rgb(0xff, 0x80, 0x00);
constexpr double kCrossPixels = 5;       // half the cross of an indicated point
constexpr double kIndicatedLabelPx = 12; // its number's height

// Consecutive lines of one polyline, joined end to start, drawn as one polyline.
struct PolylineRun {
    // 0 stands for no polyline: PaintLine never continues a run whose number is 0.
    std::int32_t crvNo = 0;
    Colour colour = 0;
    std::vector<Pt> points;
};

// Looks up the record an entity refers to. Both the count and the table's real length must exceed
// `no`: with a count of 5 and a length of 3, number 4 gives null, and the callers then skip the
// entity.
template <class T> const T *Entry(const JwwTable<T> &table, int count, int no) {
    return no >= 0 && no < count && no < table.Length() ? &table[no] : nullptr;
}

// The sweep of an arc solid: its second angle, a whole turn when it is 0 or beyond a turn.
double SolidSweep(double da) {
    // The negated test also turns NaN into a whole turn. The sign survives below a turn: -90 stays
    // -90, while 400, -360 and 0 all become 360.
    return da == 0 || !(std::fabs(da) < 360) ? 360 : da;
}

// One pass over one drawing. It keeps references only, so both drawings and the canvas must
// outlive it. Entities and their colours come from `g_`, while `state_` supplies nothing but the
// layer group scales.
class Painter {
public:
    Painter(const TJGdata &g, const TJGdata &state, Role role, Canvas &canvas)
        : g_(g), state_(state), role_(role), canvas_(canvas) {}

    void PaintAll() {
        for (int i = 0; i < g_.EntN && i < g_.EntNo.Length(); ++i) {
            PaintEntity(g_.EntNo[i]);
        }
        // Lines are held back until something ends their run, so a drawing that ends in a line
        // would lose it without this.
        FlushRun();
    }

private:
    Colour Stroke(std::int32_t col) const {
        return role_ == Role::Host ? kHostStroke : g_.GetColorDisp(col);
    }

    // The solid's own RGB counts only in an answer and only with colour 10; with another colour
    // number the solid is filled in the colour its lines would have.
    Colour Fill(const TJwwEntAttr &att, std::int32_t rgb) const {
        if (role_ == Role::Host) {
            return kHostFill;
        }
        return att.Col == kSolidColourCode ? rgb : Stroke(att.Col);
    }

    Pt Paper(const TJwwEntAttr &att, double x, double y) const {
        return OnPaper(state_, att.LGrp, x, y);
    }

    // Lengths shrink by the same scale as coordinates: at scale 100 a radius of 5000 becomes 50 mm
    // on paper.
    double PaperLength(const TJwwEntAttr &att, double length) const {
        return length / GroupScale(state_, att.LGrp);
    }

    // Centre and radius go to paper size; `he` and `ka` are passed on unscaled.
    TiltedEllipse PaperEllipse(const TJwwEntAttr &att, double cx, double cy, double r, double he,
                               double ka) const {
        return {Paper(att, cx, cy), PaperLength(att, r), he, ka};
    }

    void PaintEntity(const TJwwEntNo &e);
    void PaintSolid(const TJwwEntNo &e);
    void PaintLine(const TJwwEntLine &l);
    void FlushRun();
    void PaintArc(const TJwwEntArc &a);
    void PaintText(std::string_view cls, const TJwwEntText &t);
    void PaintMark(std::string_view cls, const TJwwEntAttr &att, double x, double y, double bai,
                   double ang, std::int32_t cod);
    void PaintArcSolid(const TJwwEntSldC &s, bool sector);
    void PaintRingSolid(const TJwwEntSldD &s);

    const TJGdata &g_;
    const TJGdata &state_;
    Role role_;
    Canvas &canvas_;
    // Lines accepted but not yet on the canvas; empty when no run is pending.
    PolylineRun run_;
};

// Sends one entry of the file's order list to its painter. Lines take a way of their own because
// they may extend the pending run; the other basic kinds are handled here and the rest go to
// PaintSolid, which ignores kinds it does not know.
void Painter::PaintEntity(const TJwwEntNo &e) {
    if (e.yn == kJwwLine) {
        if (const auto *l = Entry(g_.EntLine, g_.EntLineN, e.no)) {
            PaintLine(*l);
        }
        return;
    }
    // The pending lines precede this entity in the file, so they must be painted first or they
    // would cover it.
    FlushRun();
    switch (e.yn) {
    case kJwwCircle:
        if (const auto *c = Entry(g_.EntCirc, g_.EntCircN, e.no)) {
            canvas_.Circle("circle", Paper(c->att, c->cx, c->cy), PaperLength(c->att, c->cr),
                           Stroke(c->att.Col), false);
        }
        break;
    case kJwwArc:
        if (const auto *a = Entry(g_.EntArc, g_.EntArcN, e.no)) {
            PaintArc(*a);
        }
        break;
    case kJwwText:
        if (const auto *t = Entry(g_.EntText, g_.EntTextN, e.no)) {
            PaintText("text", *t);
        }
        break;
    case kJwwPoint:
        if (const auto *p = Entry(g_.EntPnt, g_.EntPntN, e.no)) {
            canvas_.Circle("point", Paper(p->att, p->px, p->py), kPointRadius, Stroke(p->att.Col),
                           true);
        }
        break;
    case kJwwMark:
        if (const auto *m = Entry(g_.EntMark, g_.EntMarkN, e.no)) {
            PaintMark("marker m" + std::to_string(m->cod), m->att, m->px, m->py, m->bai, m->ang,
                      m->cod);
        }
        break;
    case kJwwDim:
        if (const auto *d = Entry(g_.EntDim, g_.EntDimN, e.no)) {
            // The dimension's line goes straight to the canvas and never joins a polyline run,
            // whatever its CrvNo.
            const TJwwEntLine &l = d->lin;
            canvas_.Line("dim-line", Paper(l.att, l.x1, l.y1), Paper(l.att, l.x2, l.y2),
                         Stroke(l.att.Col));
            PaintText("dim-text", d->txt);
        }
        break;
    case kJwwBlock:
        if (const auto *b = Entry(g_.EntBlk, g_.EntBlkN, e.no)) {
            // A block shows only its position, not its contents: the diagonal cross of code 0,
            // turned by 45 degrees, stands upright with arms of about 1.77 mm.
            PaintMark("block", b->att, b->px, b->py, 1, 45, 0);
        }
        break;
    default:
        PaintSolid(e);
        break;
    }
}

void Painter::PaintSolid(const TJwwEntNo &e) {
    switch (e.yn) {
    case kJwwSolid2:
        if (const auto *s = Entry(g_.EntSld2, g_.EntSld2N, e.no)) {
            // A solid of two points has no area, so it is drawn as a line, but in the fill colour.
            canvas_.Line("solid", Paper(s->att, s->x1, s->y1), Paper(s->att, s->x2, s->y2),
                         Fill(s->att, s->Color));
        }
        break;
    case kJwwSolid3:
        if (const auto *s = Entry(g_.EntSld3, g_.EntSld3N, e.no)) {
            canvas_.Polygon("solid",
                            {Paper(s->att, s->x1, s->y1), Paper(s->att, s->x2, s->y2),
                             Paper(s->att, s->x3, s->y3)},
                            Fill(s->att, s->Color), true);
        }
        break;
    case kJwwSolid4:
        if (const auto *s = Entry(g_.EntSld4, g_.EntSld4N, e.no)) {
            canvas_.Polygon("solid",
                            {Paper(s->att, s->x1, s->y1), Paper(s->att, s->x2, s->y2),
                             Paper(s->att, s->x3, s->y3), Paper(s->att, s->x4, s->y4)},
                            Fill(s->att, s->Color), true);
        }
        break;
    case kJwwSolidC:
        if (const auto *s = Entry(g_.EntSldC, g_.EntSldCN, e.no)) {
            // C and E solids share a record type; the flag alone tells the sector, which includes
            // the centre, from the segment cut off by the chord.
            PaintArcSolid(*s, true);
        }
        break;
    case kJwwSolidE:
        if (const auto *s = Entry(g_.EntSldE, g_.EntSldEN, e.no)) {
            PaintArcSolid(*s, false);
        }
        break;
    case kJwwSolidO:
        if (const auto *s = Entry(g_.EntSldO, g_.EntSldON, e.no)) {
            PaintRingSolid(*s);
        }
        break;
    case kJwwSolidG:
        if (const auto *s = Entry(g_.EntSldG, g_.EntSldGN, e.no)) {
            PaintRingSolid(*s);
        }
        break;
    default:
        break;
    }
}

// Extends the pending run or starts a new one. For example, lines (0,0)-(1,0) and (1,0)-(1,1) with
// CrvNo 7 and one colour become a single run of three points; a third line with CrvNo 8 flushes
// it.
void Painter::PaintLine(const TJwwEntLine &l) {
    const Colour colour = Stroke(l.att.Col);
    const Pt start = Paper(l.att, l.x1, l.y1);
    const Pt end = Paper(l.att, l.x2, l.y2);
    // The joint is compared exactly, on paper: equal file coordinates divided by the same scale
    // give equal results. A gap, another colour or a differently scaled layer group normally ends
    // the run.
    const bool continues = l.CrvNo != 0 && l.CrvNo == run_.crvNo && colour == run_.colour &&
                           !run_.points.empty() && run_.points.back().x == start.x &&
                           run_.points.back().y == start.y;
    if (continues) {
        run_.points.push_back(end);
        return;
    }
    FlushRun();
    run_ = PolylineRun{l.CrvNo, colour, {start, end}};
}

// Paints what is pending and clears it, number and colour included. An empty run paints nothing,
// so this may be called at any time.
void Painter::FlushRun() {
    if (run_.points.size() == 2) {
        canvas_.Line("line", run_.points[0], run_.points[1], run_.colour);
    } else if (run_.points.size() > 2) {
        canvas_.Polyline("polyline", run_.points, run_.colour);
    }
    run_ = PolylineRun{};
}

void Painter::PaintArc(const TJwwEntArc &a) {
    const TiltedEllipse e = PaperEllipse(a.att, a.cx, a.cy, a.cr, a.he, a.ka);
    const double sweep = ui::draw::SweepDeg(a.sa, a.ea);
    // An arc of a whole turn is handed over as a closed ellipse, since its start and end coincide.
    if (sweep >= 360) {
        canvas_.Ellipse("arc", e, Stroke(a.att.Col));
    } else {
        canvas_.Arc("arc", e, a.sa, sweep, Stroke(a.att.Col));
    }
}

void Painter::PaintText(std::string_view cls, const TJwwEntText &t) {
    TextBox box;
    box.start = Paper(t.att, t.x1, t.y1);
    // (x2, y2) is used as a direction, not as an end point: (0, 1) gives 90 degrees and (0, 0)
    // gives 0. Only the ratio matters, so it needs no scaling by the layer group.
    box.angleDeg = std::atan2(t.y2, t.x2) * 180 / std::numbers::pi;
    // Character sizes are already in paper millimetres and lose their sign; the gap keeps its
    // sign, so characters may move closer together.
    box.height = std::fabs(t.mh);
    box.charWidth = std::fabs(t.mw);
    box.gap = t.md;
    canvas_.Text(cls, box, t.st, Stroke(t.att.Col));
}

// Draws the symbol of `cod` at (x, y), its parts grouped under `cls`. Only the position is divided
// by the group's scale; the symbol is in paper millimetres, multiplied by `bai` and turned by
// `ang`.
void Painter::PaintMark(std::string_view cls, const TJwwEntAttr &att, double x, double y,
                        double bai, double ang, std::int32_t cod) {
    // A factor of zero or NaN would make the symbol vanish or fail, so it counts as 1; a negative
    // one loses its sign, -2 giving 2.
    const double size = std::fabs(bai) > 1e-10 ? std::fabs(bai) : 1.0;
    const Pt at = Paper(att, x, y);
    const Colour colour = Stroke(att.Col);
    canvas_.BeginGroup(cls);
    for (const SymbolPart &part : SymbolFor(cod).parts) {
        std::vector<Pt> placed;
        for (Pt p : part.points) {
            placed.push_back(ui::draw::Place(p, at, ang, size));
        }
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
            // Place has dealt with the centre only, so the radius takes the size factor here.
            canvas_.Circle("", placed[0], part.radius * size, colour,
                           part.kind == SymbolPart::Disc);
            break;
        }
    }
    canvas_.EndGroup();
}

void Painter::PaintArcSolid(const TJwwEntSldC &s, bool sector) {
    const TiltedEllipse e = PaperEllipse(s.att, s.cx, s.cy, s.cr, s.he, s.ka);
    const double sweep = SolidSweep(s.da);
    std::vector<Pt> outline = ui::draw::SampleArc(e, s.sa, sweep, kArcSolidStepDeg);
    // The centre closes the sector like a slice of pie. A whole turn leaves it out, as it would
    // add a needless cut from the rim to the centre.
    if (sector && std::fabs(sweep) < 360) {
        outline.insert(outline.begin(), e.centre);
    }
    canvas_.Area("solid", {outline}, Fill(s.att, s.Color));
}

void Painter::PaintRingSolid(const TJwwEntSldD &s) {
    const TiltedEllipse outer = PaperEllipse(s.att, s.cx, s.cy, s.cr, s.he, s.ka);
    const TiltedEllipse inner = PaperEllipse(s.att, s.cx, s.cy, s.ri, s.he, s.ka);
    const double sweep = SolidSweep(s.da);
    std::vector<Pt> out = ui::draw::SampleArc(outer, s.sa, sweep, kArcSolidStepDeg);
    // The inner arc is sampled backwards, from where the outer one ends: for a start of 0 and a
    // sweep of 90 the outline goes out from 0 to 90 and returns from 90 to 0 without crossing
    // itself.
    std::vector<Pt> in = ui::draw::SampleArc(inner, s.sa + sweep, -sweep, kArcSolidStepDeg);
    // A full ring goes out as two separate outlines, the inner bounding the hole; joined into one,
    // they would have a seam between them.
    if (std::fabs(sweep) >= 360) {
        canvas_.Area("solid", {out, in}, Fill(s.att, s.Color));
        return;
    }
    out.insert(out.end(), in.begin(), in.end());
    canvas_.Area("solid", {out}, Fill(s.att, s.Color));
}

// `number` must be a valid index into IPoints; it is also the label.
void PaintIndicated(const TJGdata &host, int number, double pixel, Canvas &canvas) {
    const TJwwIndPoint &p = host.IPoints[number];
    const Pt at = OnPaper(host, host.CurLGrp, p.x, p.y);
    const std::string label = std::to_string(number);
    // At 0.5 drawing units to a pixel the arm is 2.5 units. At 0 the cross shrinks to the point
    // itself and the label gets no height, which ExtentCanvas leaves out, so measuring sees just
    // the point.
    const double arm = kCrossPixels * pixel;
    canvas.BeginGroup("indicated " + label);
    canvas.Polyline("", {{at.x - arm, at.y - arm}, {at.x + arm, at.y + arm}}, kIndicatedColour);
    canvas.Polyline("", {{at.x - arm, at.y + arm}, {at.x + arm, at.y - arm}}, kIndicatedColour);
    TextBox box;
    // The label begins at the upper right end of the cross, clear of its arms.
    box.start = {at.x + arm, at.y + arm};
    box.height = kIndicatedLabelPx * pixel;
    box.charWidth = box.height;
    canvas.Text("", box, std::u16string(label.begin(), label.end()), kIndicatedColour);
    canvas.EndGroup();
}

} // namespace

double GroupScale(const TJGdata &state, std::int32_t group) {
    if (group < 0 || group >= static_cast<std::int32_t>(state.LGrpScale.size())) {
        return 1.0;
    }
    const double s = state.LGrpScale[group];
    // The result is always finite and above 1e-10, so the divisions in OnPaper and PaperLength
    // need no check for zero of their own.
    return std::isfinite(s) && s > 1e-10 ? s : 1.0;
}

Pt OnPaper(const TJGdata &state, std::int32_t group, double x, double y) {
    // At scale 50 the point (1000, 500) lands at (20, 10) on the paper.
    const double scale = GroupScale(state, group);
    return {x / scale, y / scale};
}

void PaintIndicatedPoints(const TJGdata &host, double pixel, Canvas &canvas) {
    // Starts at 1: entry 0 is never painted, and the index serves as the number shown.
    for (int n = 1; n < static_cast<int>(host.IPoints.size()); ++n) {
        if (host.IPoints[n].flg) {
            PaintIndicated(host, n, pixel, canvas);
        }
    }
}

void PaintDrawing(const TJGdata &drawing, const TJGdata &state, Role role, Canvas &canvas) {
    Painter(drawing, state, role, canvas).PaintAll();
}

} // namespace render
