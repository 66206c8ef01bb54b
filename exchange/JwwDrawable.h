#pragma once
// What the entity commands write: the test each one makes before it sends its entity (degenerate
// geometry within the tolerance 1e-10, numbers that are not finite), shared by the commands
// (JwwEntCmd.cpp), the write-back's WouldWriteBack (JwwReemit.cpp) and the appenders
// (JwwAppend.cpp), so that what is said to be written is what is written.

#include <initializer_list>
#include <optional>
#include <string>

namespace jww {

// No NaN and no infinity among `values`: an answer line never holds one.
bool AllFinite(std::initializer_list<double> values);

// The value text of a dimension: `m`, or, when `m` is blank, the length of its line rounded to
// ten decimals; nothing when that length is not finite (it overflows, or a coordinate is NaN).
std::optional<std::u16string> DimValueText(const std::u16string &m, double lx1, double ly1,
                                           double lx2, double ly2);

bool LineDrawable(double x1, double y1, double x2, double y2);
bool PointDrawable(double x, double y);
bool MarkDrawable(double x, double y, double bai, double ang);
bool CircleDrawable(double x, double y, double r);
bool ArcDrawable(double x, double y, double r, double sa, double ea, double h, double ka);
bool TextDrawable(double x1, double y1, double x2, double y2, const std::u16string &m);
bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                 double ty2, const std::u16string &m);
bool Solid2Drawable(double x1, double y1, double x2, double y2);
bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3);
bool Solid4Drawable(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4);
bool SolidCDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                    int cod);
bool SolidDDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                    int cod);
// "so" and "sg" alike.
bool RingDrawable(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);

} // namespace jww
