/*
 * Picks the text type from the drawing's own types or the host's current one, and builds the value
 * text in a fixed order: scale, round, format, trim, widen, then join prefix, unit and suffix.
 */
#include "app/ValueText.h"

#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace dim {
namespace {

TextType OfDrawing(const TJGdata &jg, int n) {
    const TJwwMojisyu &type = jg.Mojisyu[n];
    return {n, type.W, type.H, type.D, type.C};
}

} // namespace

TextType ChooseTextType(const TJGdata &jg, int kt) {
    if (kt >= 1 && kt <= 10) {
        return OfDrawing(jg, kt);
    }
    if (jg.CurMjs == 0) {
        return {0, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC};
    }
    return OfDrawing(jg, jg.CurMjs >= 1 && jg.CurMjs <= 10 ? jg.CurMjs : 1);
}

std::u16string FormValueText(double L, const ValueFormat &format) {
    double v = format.ku == 1 ? L / 1000 : L;
    // Rounded after the division, so kp counts decimals of the shown unit.
    v = RoundDigits(format.kp, format.kr, v);
    std::u16string s = format.grouping ? FormatGrouped(format.kp, v) : FormatFixed(format.kp, v);
    if (format.kz == 0) {
        s = TrimFloatZeros(s);
    }
    if (format.fullWidth) {
        s = ToFullWidth(s);
    }
    // Joined after the widening, so "mm" stays half-width.
    s = format.prefix + s;
    if (format.unitSuffix) {
        s += format.ku == 0 ? u"mm" : u"ｍ";
    }
    return s + format.suffix;
}

} // namespace dim
