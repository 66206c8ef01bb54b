#pragma once
// StrToFloatZero for the reader's lines, which have characters after them that may be read.

#include <cstddef>
#include <string_view>

// How many characters after the text StrToFloatZeroReadingAhead may load.
inline constexpr std::size_t kRealReadAhead = 16;

// StrToFloatZero of ASCII bytes, or of UTF-16 text, that are followed by at least kRealReadAhead
// characters that may be read (their values play no part): the same value, bit for bit. A plain
// number of at most sixteen characters after its sign, as nearly every number of a host's file
// is, is read from one load of sixteen characters, without a loop over them.
double StrToFloatZeroReadingAhead(std::string_view ascii);
double StrToFloatZeroReadingAhead(std::u16string_view text);
