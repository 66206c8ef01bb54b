#pragma once
// StrToFloatZero as it was before its fast path for the reader's lines, kept as the reference the
// present routine must agree with bit for bit.

#include <string_view>

double ReferenceStrToFloatZero(std::u16string_view text);
