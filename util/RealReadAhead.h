#pragma once
// StrToFloatZero for the reader's ASCII lines, which have bytes after them that may be read.

#include <cstddef>
#include <string_view>

// How many bytes after the text StrToFloatZeroReadingAhead may load.
inline constexpr std::size_t kRealReadAhead = 16;

// StrToFloatZero of ASCII bytes that are followed by at least kRealReadAhead bytes that may be
// read (their values play no part): the same value, bit for bit. A plain number of at most sixteen
// characters after its sign, as nearly every number of a host's file is, is read from one load of
// sixteen bytes, without a loop over its characters.
double StrToFloatZeroReadingAhead(std::string_view ascii);
