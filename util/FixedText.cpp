// FormatFixed, FormatGrouped and TrimFloatZeros: the text of the dimension value.

#include <cmath>
#include <string>

#include "util/DecimalDigits.h"
#include "util/MyFunc.h"

namespace {

// Turns a double into fixed-decimal text by working on its decimal digits instead of scaling it in
// binary. Both public formatters go through FormatValue, which settles NaN, infinities and
// magnitudes from 1e18 up before FixedMagnitude rounds the rest at the wanted decimal and places
// the point. The sign is kept apart until the end, because it depends on the rounded text.
constexpr int maxDecimals = 18;
constexpr int decimalsAboveMax = 2;
constexpr double scientificFrom = 1e18;

// A count above 18 falls back to 2, not to 18, so 19 gives two decimals; a negative count gives
// none.
int EffectiveDecimals(int digits) {
    if (digits > maxDecimals) {
        return decimalsAboveMax;
    }
    return digits < 0 ? 0 : digits;
}

// The magnitude times 10^decimals, rounded to a whole number (a 5 or more in the first dropped
// digit rounds up), as decimal digits without leading zeros ("0" for zero).
std::string ScaledWholeDigits(const decimal::Digits &d, int decimals) {
    const int kept = d.exponent + decimals; // digits d1..d(kept) are kept
    std::string whole;
    for (int i = 0; i < kept; ++i) {
        whole += i < d.count ? d.digit[i] : '0';
    }
    const char firstDropped = kept >= 0 && kept < d.count ? d.digit[kept] : '0';
    // A carry out of the top leaves only zeros, so the 1 goes in front: 9.96875 at one decimal
    // keeps 99, drops a 6 and becomes 100, later 10.0.
    if (firstDropped >= '5' && decimal::AddOneUnit(whole.data(), whole.data() + whole.size())) {
        whole.insert(whole.begin(), '1');
    }
    const auto nonZero = whole.find_first_not_of('0');
    return nonZero == std::string::npos ? "0" : whole.substr(nonZero);
}

void InsertThousands(std::string &integerDigits) {
    // Going from the right keeps the remaining positions valid after each insert, and stopping at
    // 0 avoids a leading comma: 123456 becomes 123,456.
    for (auto i = static_cast<int>(integerDigits.size()) - 3; i > 0; i -= 3) {
        integerDigits.insert(static_cast<std::size_t>(i), 1, ',');
    }
}

std::string FixedMagnitude(double magnitude, int decimals, bool grouped) {
    std::string whole = "0";
    if (magnitude != 0) {
        whole = ScaledWholeDigits(decimal::RoundSignificant(magnitude, decimal::maxSignificant),
                                  decimals);
    }
    const auto width = static_cast<std::size_t>(decimals) + 1;
    // Pads so that an integer digit always precedes the point: 0.05 at two decimals arrives as 5
    // and becomes 005, then 0.05.
    if (whole.size() < width) {
        whole.insert(0, width - whole.size(), '0');
    }
    const std::size_t split = whole.size() - static_cast<std::size_t>(decimals);
    std::string text = whole.substr(0, split);
    if (grouped) {
        InsertThousands(text);
    }
    if (decimals > 0) {
        text += '.';
        text += whole.substr(split);
    }
    return text;
}

bool IsZeroText(const std::string &text) {
    return text.find_first_not_of("0.,") == std::string::npos;
}

std::u16string FormatValue(int digits, double value, bool grouped) {
    if (std::isnan(value)) {
        return u"NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? u"-INF" : u"INF";
    }
    const double magnitude = std::fabs(value);
    std::string text;
    if (magnitude >= scientificFrom) {
        decimal::Digits d = decimal::RoundSignificant(magnitude, decimal::maxSignificant);
        decimal::DropTrailingZeros(d);
        text = decimal::Scientific(d);
    } else {
        text = FixedMagnitude(magnitude, EffectiveDecimals(digits), grouped);
    }
    // A negative value that rounds to zero is written without its sign.
    const bool minus = std::signbit(value) && !IsZeroText(text);
    return decimal::Widen(minus ? "-" + text : text);
}

} // namespace

std::u16string FormatFixed(int digits, double value) {
    return FormatValue(digits, value, false);
}

std::u16string FormatGrouped(int digits, double value) {
    return FormatValue(digits, value, true);
}

std::u16string TrimFloatZeros(std::u16string_view text) {
    const auto e = text.find(u'E');
    std::u16string_view mantissa = text.substr(0, e);
    const std::u16string_view exponent = e == std::u16string_view::npos ? u"" : text.substr(e);
    const auto point = mantissa.find(u'.');
    if (point != std::u16string_view::npos) {
        // The point itself is not a 0, so a character is always found; 2.50E3 gives 2.5E3, and
        // 3.00 loses its point too.
        const auto lastKept = mantissa.find_last_not_of(u'0');
        mantissa = mantissa.substr(0, lastKept == point ? point : lastKept + 1);
    }
    std::u16string result(mantissa);
    result += exponent;
    return result;
}
