// Entity commands: each checks its geometry, drops what the host cannot draw (degenerate geometry,
// or a number that is not finite: NaN or infinity) and sends its line(s) into the answer. The
// entity takes the attributes current in the answer; nothing here touches the working state.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace {

// Two points closer than this in both coordinates coincide; a radius, ratio or vector component
// this small or smaller is zero.
constexpr double kTol = 1e-10;

bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < kTol && std::fabs(y1 - y2) < kTol;
}

bool IsZero(double v) {
    return std::fabs(v) <= kTol;
}

bool IsPositive(double r) {
    return r > kTol;
}

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Sends the entity's line: the keyword, the reals written by RealToText and separated by single
// spaces, then the tail. Nothing is sent when one of the reals is not finite, since the host
// cannot draw an entity at NaN or infinity.
void SendEntity(TJGdata &g, std::u16string_view keyword, std::initializer_list<double> values,
                std::u16string_view tail = {}) {
    if (!AllFinite(values))
        return;
    std::u16string line(keyword);
    for (double v : values) {
        if (line.size() > keyword.size())
            line += u' ';
        line += RealToText(v);
    }
    line += tail;
    g.SendMem(line);
}

// The keyword of a text line by its record code; codes outside 1 to 9 give the plain text "ch".
std::u16string TextKeyword(std::int32_t no) {
    static constexpr std::array<const char16_t *, 10> kKeywords = {
        u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
    return no >= 1 && no <= 9 ? kKeywords[static_cast<std::size_t>(no)] : kKeywords[0];
}

bool IsBlank(const std::u16string &m) {
    return StripSpaces(m).empty();
}

bool ArcSolidDrawable(double r, double h) {
    return IsPositive(r) && !IsZero(h);
}

bool RingDrawable(double r, double h, double ri) {
    return ArcSolidDrawable(r, h) && IsPositive(ri) && ri < r - kTol;
}

} // namespace

// The rounding runs in extended precision: whole part of d / 1e-10 + 0.5, times 1e-10.
std::u16string TJGdata::DimValueText(const std::u16string &m, double lx1, double ly1, double lx2,
                                     double ly2) {
    if (!IsBlank(m))
        return m;
    const long double d = PointDistance(lx1, ly1, lx2, ly2);
    const long double units = std::trunc(d / 1e-10L + 0.5L);
    return RealToText(static_cast<double>(units * 1e-10L));
}

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (!Coincide(x1, y1, x2, y2))
        SendEntity(*this, u"", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() {
    SendMem(u"pl");
}

void TJGdata::S_PLineEnd() {
    SendMem(u"#");
}

void TJGdata::S_PLineReset() {
    t_PLineN = 0;
    std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
    t_PLine.push_back({px1, py1, px2, py2});
    t_PLineN = static_cast<std::int32_t>(t_PLine.size());
}

void TJGdata::S_PLine() {
    const int n = std::min<int>(t_PLineN, static_cast<int>(t_PLine.size()));
    if (n <= 0)
        return;
    if (n == 1) {
        S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
        return;
    }
    S_PLineStart();
    for (int i = 0; i < n; ++i)
        S_Line(t_PLine[i].x1, t_PLine[i].y1, t_PLine[i].x2, t_PLine[i].y2);
    S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
    SendEntity(*this, u"pt ", {x, y});
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, std::int32_t cod) {
    if (cod < -7 || cod > 11)
        cod = -3;
    if (IsZero(bai))
        bai = 1.0;
    SendEntity(*this, u"pt ", {x, y, bai, ang}, u' ' + IntToText(cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
    if (IsPositive(r))
        SendEntity(*this, u"ci ", {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (IsPositive(r) && !IsZero(h))
        SendEntity(*this, u"ci ", {x, y, r, sa, ea, h, ka});
}

void TJGdata::S_Text(std::int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string &m) {
    if ((IsZero(x2) && IsZero(y2)) || IsBlank(m))
        return;
    SendEntity(*this, TextKeyword(no) + u' ', {x1, y1, x2, y2}, u" \"" + m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string &m) {
    if (!AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) || Coincide(lx1, ly1, lx2, ly2) ||
        (IsZero(tx2) && IsZero(ty2)))
        return;
    const std::u16string text = DimValueText(m, lx1, ly1, lx2, ly2);
    SendMem(u"msg");
    S_Line(lx1, ly1, lx2, ly2);
    S_Text(2, tx1, ty1, tx2, ty2, text); // code 2 is the "cs" line the host pairs with "msg"
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (!Coincide(x1, y1, x2, y2))
        SendEntity(*this, u"sl ", {x1, y1, x2, y2});
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x1, y1, x3, y3))
        return;
    SendEntity(*this, u"sl ", {x1, y1, x2, y2, x3, y3});
}

// A quadrilateral with two coincident corners becomes the triangle of the other three, or nothing
// when the coincident corners are opposite; the first case that applies decides.
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    if (Coincide(x1, y1, x2, y2))
        S_Solid3(x1, y1, x3, y3, x4, y4);
    else if (Coincide(x1, y1, x3, y3))
        return;
    else if (Coincide(x1, y1, x4, y4))
        S_Solid3(x1, y1, x2, y2, x3, y3);
    else if (Coincide(x2, y2, x3, y3))
        S_Solid3(x1, y1, x2, y2, x4, y4);
    else if (Coincide(x2, y2, x4, y4))
        return;
    else if (Coincide(x3, y3, x4, y4))
        S_Solid3(x1, y1, x2, y2, x3, y3);
    else
        SendEntity(*this, u"sl ", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       std::int32_t cod) {
    const bool codeKnown = cod == -1 || cod == 0 || cod == 5 || cod == 100;
    if (ArcSolidDrawable(r, h) && codeKnown)
        SendEntity(*this, u"sc ", {x, y, r, h, ka, sa, da}, u' ' + IntToText(cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       std::int32_t cod) {
    const bool codeKnown = cod == 0 || cod == 100;
    if (ArcSolidDrawable(r, h) && codeKnown)
        SendEntity(*this, u"se ", {x, y, r, h, ka, sa, da}, u' ' + IntToText(cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (RingDrawable(r, h, ri))
        SendEntity(*this, u"so ", {x, y, r, h, ka, sa, da, ri});
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (RingDrawable(r, h, ri))
        SendEntity(*this, u"sg ", {x, y, r, h, ka, sa, da, ri});
}
