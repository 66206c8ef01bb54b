#pragma once
// Free routines of the tool: number <-> text, rounding, plane geometry, character width and
// string routines. Texts are UTF-16; positions count from 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "os/FileOps.h"
#include "os/Keyboard.h"

// ---- Text and number conversion (separators fixed to "." and ",") ----

std::u16string BoolToDigit(bool flag);               // "1" / "0"
std::int32_t StrToIntZero(std::u16string_view text); // 0 for empty or invalid text
std::int32_t StrToIntZero(std::string_view ascii);   // the same for ASCII bytes
std::u16string IntToText(std::int32_t n);
double StrToFloatZero(std::u16string_view text);      // 0 for empty, invalid or out-of-range text
double StrToFloatZero(std::string_view ascii);        // the same for ASCII bytes
std::u16string RealToText(double value);              // at most 15 significant digits
std::u16string FormatFixed(int digits, double value); // exactly `digits` decimals
std::u16string FormatGrouped(int digits, double value);
double RoundDigits(int digits, int mode, double value); // mode 0 cut, 1 up-by-0.9, else half up
std::u16string TrimFloatZeros(std::u16string_view text);
void SwapReal(double &a, double &b);

// ---- Plane geometry (degrees, counter-clockwise) ----

void RotatePoint(double x, double y, double cx, double cy, double angle, double &rx, double &ry);
double VectorAngleRad(double dx, double dy); // [0, 2pi)
double VectorAngleDeg(double dx, double dy); // [0, 360)
double NormalizeDeg(double angle);           // [0, 360); 0 for NaN and infinities
double PointDistance(double x1, double y1, double x2, double y2);
bool SameReal(double a, double b); // |a - b| <= 1e-10

// ---- Character width and string routines ----

int TextLength(std::u16string_view text);
std::u16string CharAt(std::u16string_view text, int index);
int PosZero(std::u16string_view sub, std::u16string_view text); // -1 when absent or empty
std::u16string CopyTail(std::u16string_view text, int start);
std::u16string CopyPart(std::u16string_view text, int start, int count);
std::u16string StripSpaces(std::u16string_view text);
bool IsHalfWidth(std::u16string_view ch);
int SurrogateKind(std::u16string_view ch); // 1 high, 2 low, 0 other
double TextWidthUnits(std::u16string_view text, double width, double gap);
std::u16string ToFullWidth(std::u16string_view text);
std::int32_t MakeRGB(int r, int g, int b);
