// RealToText: the text in which every real goes into the answer and settings files.

#include <cmath>
#include <string>

#include "util/DecimalDigits.h"
#include "util/MyFunc.h"

namespace {

constexpr int realTextDigits = 15;

// Plain notation of 0.d1d2... x 10^exponent: integer digits (a single 0 when there are none),
// then the fraction digits after a "." when there are any.
std::string Plain(const decimal::Digits &d) {
    std::string text;
    if (d.exponent <= 0) {
        text = "0.";
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text.append(d.digit, d.digit + d.count);
        return text;
    }
    for (int i = 0; i < d.exponent; ++i) {
        text += i < d.count ? d.digit[i] : '0';
    }
    if (d.count > d.exponent) {
        text += '.';
        text.append(d.digit + d.exponent, d.digit + d.count);
    }
    return text;
}

} // namespace

std::u16string RealToText(double value) {
    if (std::isnan(value)) {
        return u"NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? u"-INF" : u"INF";
    }
    if (value == 0) {
        return u"0";
    }
    decimal::Digits d = decimal::RoundSignificant(std::fabs(value), realTextDigits);
    decimal::DropTrailingZeros(d);
    const bool plain = d.exponent >= -3 && d.exponent <= 15;
    const std::string text = plain ? Plain(d) : decimal::Scientific(d);
    return decimal::Widen(value < 0 ? "-" + text : text);
}
