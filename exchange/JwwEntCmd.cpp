// Entity commands: each checks its geometry, drops what the host cannot draw (degenerate geometry,
// or a number that is not finite: NaN or infinity) and sends its line(s) into the answer. The
// entity takes the attributes current in the answer; nothing here touches the working state.
// The checks themselves are the ones WouldWriteBack tells (exchange/JwwDrawable.h).

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "exchange/JwwDrawable.h"
#include "exchange/JwwGaibu.h"
#include "util/ExtMath.h"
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

// Sends the entity's line: the keyword, the reals written by RealToText and separated by single
// spaces, then the tail. The caller has checked that every real is finite.
void SendEntity(TJGdata &g, std::u16string_view keyword, std::initializer_list<double> values,
                std::u16string_view tail = {}) {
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

// The length of a dimension's line rounded to ten decimals, in extended precision: the whole
// part of d / 1e-10 + 0.5, times 1e-10.
double RoundedLength(double lx1, double ly1, double lx2, double ly2) {
    double length = PointDistance(lx1, ly1, lx2, ly2);
    const ext::ExtendedPrecision extended(length);
    const long double units = std::trunc(length / 1e-10L + 0.5L);
    return extended.Keep(static_cast<double>(units * 1e-10L));
}

bool ArcSolidShape(double r, double h) {
    return IsPositive(r) && !IsZero(h);
}

// The corners S_Solid4 draws, as indices 0 to 3 of its points: all four, three (the triangle
// that two coincident corners leave), or none when the coincident corners are opposite. The first
// case that applies decides.
struct Corners {
    int count = 0;
    std::array<int, 4> index{};
};

Corners Solid4Corners(const std::array<double, 8> &p) {
    auto same = [&p](int a, int b) {
        return Coincide(p[2 * a], p[2 * a + 1], p[2 * b], p[2 * b + 1]);
    };
    if (same(0, 1))
        return {3, {0, 2, 3}};
    if (same(0, 2))
        return {};
    if (same(0, 3))
        return {3, {0, 1, 2}};
    if (same(1, 2))
        return {3, {0, 1, 3}};
    if (same(1, 3))
        return {};
    if (same(2, 3))
        return {3, {0, 1, 2}};
    return {4, {0, 1, 2, 3}};
}

} // namespace

namespace jww {

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::optional<std::u16string> DimValueText(const std::u16string &m, double lx1, double ly1,
                                           double lx2, double ly2) {
    if (!IsBlank(m))
        return m;
    const double length = RoundedLength(lx1, ly1, lx2, ly2);
    if (!std::isfinite(length))
        return std::nullopt;
    return RealToText(length);
}

bool LineDrawable(double x1, double y1, double x2, double y2) {
    return AllFinite({x1, y1, x2, y2}) && !Coincide(x1, y1, x2, y2);
}

bool PointDrawable(double x, double y) {
    return AllFinite({x, y});
}

bool MarkDrawable(double x, double y, double bai, double ang) {
    return AllFinite({x, y, bai, ang});
}

bool CircleDrawable(double x, double y, double r) {
    return AllFinite({x, y, r}) && IsPositive(r);
}

bool ArcDrawable(double x, double y, double r, double sa, double ea, double h, double ka) {
    return AllFinite({x, y, r, sa, ea, h, ka}) && IsPositive(r) && !IsZero(h);
}

bool TextDrawable(double x1, double y1, double x2, double y2, const std::u16string &m) {
    return AllFinite({x1, y1, x2, y2}) && !(IsZero(x2) && IsZero(y2)) && !IsBlank(m);
}

bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                 double ty2, const std::u16string &m) {
    return AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) && !Coincide(lx1, ly1, lx2, ly2) &&
           !(IsZero(tx2) && IsZero(ty2)) &&
           (!IsBlank(m) || std::isfinite(RoundedLength(lx1, ly1, lx2, ly2)));
}

bool Solid2Drawable(double x1, double y1, double x2, double y2) {
    return LineDrawable(x1, y1, x2, y2);
}

bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3) {
    return AllFinite({x1, y1, x2, y2, x3, y3}) && !Coincide(x1, y1, x2, y2) &&
           !Coincide(x2, y2, x3, y3) && !Coincide(x1, y1, x3, y3);
}

bool Solid4Drawable(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
    const std::array<double, 8> p{x1, y1, x2, y2, x3, y3, x4, y4};
    const Corners c = Solid4Corners(p);
    const std::array<int, 4> &i = c.index;
    if (c.count == 3)
        return Solid3Drawable(p[2 * i[0]], p[2 * i[0] + 1], p[2 * i[1]], p[2 * i[1] + 1],
                              p[2 * i[2]], p[2 * i[2] + 1]);
    return c.count == 4 && AllFinite({x1, y1, x2, y2, x3, y3, x4, y4});
}

bool SolidCDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                    int cod) {
    const bool codeKnown = cod == -1 || cod == 0 || cod == 5 || cod == 100;
    return codeKnown && AllFinite({x, y, r, h, ka, sa, da}) && ArcSolidShape(r, h);
}

bool SolidDDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                    int cod) {
    const bool codeKnown = cod == 0 || cod == 100;
    return codeKnown && AllFinite({x, y, r, h, ka, sa, da}) && ArcSolidShape(r, h);
}

bool RingDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri) {
    return AllFinite({x, y, r, h, ka, sa, da, ri}) && ArcSolidShape(r, h) && IsPositive(ri) &&
           ri < r - kTol;
}

} // namespace jww

void TJGdata::S_Line(double x1, double y1, double x2, double y2) noexcept try {
    if (jww::LineDrawable(x1, y1, x2, y2))
        SendEntity(*this, u"", {x1, y1, x2, y2});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_PLineStart() noexcept {
    SendMem(u"pl");
}

void TJGdata::S_PLineEnd() noexcept {
    SendMem(u"#");
}

void TJGdata::S_PLineReset() noexcept {
    t_PLineN = 0;
    std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) noexcept try {
    t_PLine.push_back({px1, py1, px2, py2});
    t_PLineN = static_cast<std::int32_t>(t_PLine.size());
} catch (...) {
    FailForMemory(); // the polyline would be sent with a segment missing
}

void TJGdata::S_PLine() noexcept {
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

void TJGdata::S_Ten(double x, double y) noexcept try {
    if (jww::PointDrawable(x, y))
        SendEntity(*this, u"pt ", {x, y});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, std::int32_t cod) noexcept try {
    if (cod < -7 || cod > 11)
        cod = -3;
    if (IsZero(bai))
        bai = 1.0;
    if (jww::MarkDrawable(x, y, bai, ang))
        SendEntity(*this, u"pt ", {x, y, bai, ang}, u' ' + IntToText(cod));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Circle(double x, double y, double r) noexcept try {
    if (jww::CircleDrawable(x, y, r))
        SendEntity(*this, u"ci ", {x, y, r});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h,
                    double ka) noexcept try {
    if (jww::ArcDrawable(x, y, r, sa, ea, h, ka))
        SendEntity(*this, u"ci ", {x, y, r, sa, ea, h, ka});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Text(std::int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string &m) noexcept try {
    if (jww::TextDrawable(x1, y1, x2, y2, m))
        SendEntity(*this, TextKeyword(no) + u' ', {x1, y1, x2, y2}, u" \"" + m);
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string &m) noexcept try {
    if (!jww::DimDrawable(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m))
        return;
    const std::u16string text = *jww::DimValueText(m, lx1, ly1, lx2, ly2);
    SendMem(u"msg");
    S_Line(lx1, ly1, lx2, ly2);
    S_Text(2, tx1, ty1, tx2, ty2, text); // code 2 is the "cs" line the host pairs with "msg"
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) noexcept try {
    if (jww::Solid2Drawable(x1, y1, x2, y2))
        SendEntity(*this, u"sl ", {x1, y1, x2, y2});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) noexcept
    try {
    if (jww::Solid3Drawable(x1, y1, x2, y2, x3, y3))
        SendEntity(*this, u"sl ", {x1, y1, x2, y2, x3, y3});
} catch (...) {
    FailForMemory();
}

// A quadrilateral with two coincident corners becomes the triangle of the other three, or nothing
// when the coincident corners are opposite.
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) noexcept try {
    const std::array<double, 8> p{x1, y1, x2, y2, x3, y3, x4, y4};
    const Corners c = Solid4Corners(p);
    const std::array<int, 4> &i = c.index;
    if (c.count == 3)
        S_Solid3(p[2 * i[0]], p[2 * i[0] + 1], p[2 * i[1]], p[2 * i[1] + 1], p[2 * i[2]],
                 p[2 * i[2] + 1]);
    else if (c.count == 4 && jww::Solid4Drawable(x1, y1, x2, y2, x3, y3, x4, y4))
        SendEntity(*this, u"sl ", {x1, y1, x2, y2, x3, y3, x4, y4});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       std::int32_t cod) noexcept try {
    if (jww::SolidCDrawable(x, y, r, h, ka, sa, da, cod))
        SendEntity(*this, u"sc ", {x, y, r, h, ka, sa, da}, u' ' + IntToText(cod));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       std::int32_t cod) noexcept try {
    if (jww::SolidDDrawable(x, y, r, h, ka, sa, da, cod))
        SendEntity(*this, u"se ", {x, y, r, h, ka, sa, da}, u' ' + IntToText(cod));
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) noexcept try {
    if (jww::RingDrawable(x, y, r, h, ka, sa, da, ri))
        SendEntity(*this, u"so ", {x, y, r, h, ka, sa, da, ri});
} catch (...) {
    FailForMemory();
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) noexcept try {
    if (jww::RingDrawable(x, y, r, h, ka, sa, da, ri))
        SendEntity(*this, u"sg ", {x, y, r, h, ka, sa, da, ri});
} catch (...) {
    FailForMemory();
}
