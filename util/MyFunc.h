#pragma once
// Free routines of the tool and the exchange library: number <-> text as the host's file writes
// them, the rounding of a value to its decimals, plane geometry, character widths and string
// routines. Texts are UTF-16; positions count from 0. The separators are fixed, whatever the user's
// number settings: "." for decimals and "," between thousands.
//
// Failure: no routine reports an error for bad input; a text that is no number reads as 0. A
// routine that returns a text allocates it, and throws std::bad_alloc only when memory runs out.
// The routines keep no state and may run on any thread at once; those that compute in extended
// precision (RoundDigits and the plane geometry) give the same bits on every thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "os/FileOps.h"
#include "os/Keyboard.h"

// ---- Text and number conversion ----

// "1" for true, "0" for false.
std::u16string BoolToDigit(bool flag);
// The whole text as a 32-bit integer: leading spaces, a sign, then decimal digits, or hexadecimal
// after "$", "x" or "0x"; 0 for an empty or invalid text (trailing spaces included) and for a value
// outside the 32-bit range.
std::int32_t StrToIntZero(std::u16string_view text);
// The same for ASCII bytes (a byte from 0x80 on is no digit): the reader's lines of ASCII.
std::int32_t StrToIntZero(std::string_view ascii);
// Decimal, with "-" when negative; no grouping.
std::u16string IntToText(std::int32_t n);
// The whole text as a double: leading spaces, a sign, digits with an optional "." and an optional
// exponent ("E" or "e"); the nearest double. 0 for an empty or invalid text (a comma, trailing
// spaces, a unit) and for a value beyond the range of a double.
double StrToFloatZero(std::u16string_view text);
// The same for ASCII bytes (a byte from 0x80 on is no digit), bit for bit: the reader's lines of
// ASCII.
double StrToFloatZero(std::string_view ascii);
// A real as the host's file writes it: at most 15 significant digits, no trailing zeros, no
// decimal point for a whole value ("0", not "0.0"), the form 1.5E-5 below 0.0001 and from 1E15 on.
// Infinity gives "INF" and NaN "NAN", which no command of the exchange object writes.
std::u16string RealToText(double value);
// The value with exactly `digits` decimals (a `digits` above 18 counts as 2), rounded half away
// from zero after it was taken to 18 significant digits: 1234.5 with 3 gives "1234.500"; a rounded
// zero has no sign. From 1E18 on, the scientific form.
std::u16string FormatFixed(int digits, double value);
// FormatFixed with "," between every three integer digits: 1234567.891 with 2 gives
// "1,234,567.89".
std::u16string FormatGrouped(int digits, double value);
// The value rounded to `digits` decimals (1 to 14; any other `digits` rounds to a whole number) on
// its magnitude, the sign kept, by `mode`: 0 cuts the digits beyond; 1 rounds up when they are at
// least a tenth of the last kept unit (1.05 with 1 gives 1.1, 1.001 gives 1.0); any other mode
// rounds half up (2.345 with 2 gives 2.35). The decimal value the drafter sees decides, not its
// binary neighbour: 1.15 with 1 decimal, half up, gives 1.2.
double RoundDigits(int digits, int mode, double value);
// The text without the zeros at the end of its decimals, nor a "." left alone: "12.500" gives
// "12.5", "12.000" gives "12", "1.50E-5" gives "1.5E-5"; a text without "." is kept as it is.
std::u16string TrimFloatZeros(std::u16string_view text);
// Exchanges the two values.
void SwapReal(double &a, double &b);

// ---- Plane geometry (angles in degrees, counter-clockwise, x to the right and y up) ----

// (rx, ry): the point (x, y) turned about (cx, cy) by `angle` degrees.
void RotatePoint(double x, double y, double cx, double cy, double angle, double &rx, double &ry);
// The direction of the vector (dx, dy) in radians, 0 to under 2 pi; 0 for a vector shorter than
// 1e-14 in both components, and for one within 1e-10 of the direction 0.
double VectorAngleRad(double dx, double dy);
// The same in degrees, 0 to under 360.
double VectorAngleDeg(double dx, double dy);
// The angle brought into 0 to under 360 degrees; 0 for NaN and infinity, and for one within 1e-10
// of 0 or 360.
double NormalizeDeg(double angle);
// The distance of the two points, in their unit.
double PointDistance(double x1, double y1, double x2, double y2);
// |a - b| <= 1e-10, the tolerance of the host and the tool.
bool SameReal(double a, double b);

// ---- Character width and string routines ----

// The number of UTF-16 units.
int TextLength(std::u16string_view text);
// The unit at `index`, as a text; empty outside the text.
std::u16string CharAt(std::u16string_view text, int index);
// Where `sub` first occurs in `text`; -1 when it does not, or when `sub` is empty.
int PosZero(std::u16string_view sub, std::u16string_view text);
// The text from `start` on (a negative `start` counts as 0); empty past its end.
std::u16string CopyTail(std::u16string_view text, int start);
// `count` units from `start`, clipped to the text.
std::u16string CopyPart(std::u16string_view text, int start, int count);
// The text without half-width spaces, full-width spaces (U+3000) and control characters.
std::u16string StripSpaces(std::u16string_view text);
// Whether StripSpaces would leave nothing: the texts the entity commands refuse to write.
bool IsBlank(std::u16string_view text);
// Whether the character is half-width: U+0020 to U+007E or the half-width katakana U+FF61 to
// U+FF9F.
bool IsHalfWidth(std::u16string_view ch);
// 1 when the text starts with a high surrogate, 2 with a low one, 0 otherwise.
int SurrogateKind(std::u16string_view ch);
// The drawn length of a text in a text type of character width `width` and spacing `gap`, in their
// unit (paper mm for the host's text types): a full-width character takes `width`, a half-width
// one half of it, and after every character but the last its spacing follows (half the spacing
// after a half-width one). A surrogate pair is one character.
double TextWidthUnits(std::u16string_view text, double width, double gap);
// Printable ASCII and half-width katakana turned into their full-width characters (a kana with its
// voiced or semi-voiced mark into one character); others kept.
std::u16string ToFullWidth(std::u16string_view text);
// The RGB value r + 256 g + 65536 b of the host's solid colours (components are not clipped).
std::int32_t MakeRGB(int r, int g, int b);
