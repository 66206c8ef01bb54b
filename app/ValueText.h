#pragma once
// The dimension's value text, the text type it is written in, and its drawn width.

#include <cstdint>
#include <string>

class TJGdata;

namespace dim {

struct TextType {
    std::int32_t n = 1; // 0: a free text type
    double W = 0, H = 0, D = 0;
    std::int32_t C = 0;
    bool operator==(const TextType &) const = default;
};

// `kt` 0 is the host's current text type (type 1 when that is out of range); 1 to 10 pick that
// type of the drawing.
TextType ChooseTextType(const TJGdata &jg, int kt);

struct ValueFormat {
    int kp = 3; // decimals
    int kr = 2; // rounding mode of RoundDigits
    int kz = 0; // 0: trailing zeros of the decimals dropped
    int ku = 0; // 0: millimetres, 1: metres
    bool grouping = false, unitSuffix = false, fullWidth = false;
    std::u16string prefix, suffix; // already emptied when blank
};

// The value text of a dimension `L` drawing units long.
std::u16string FormValueText(double L, const ValueFormat &format);

} // namespace dim
