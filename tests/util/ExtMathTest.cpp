/*
 * The ext functions are checked in long double, mostly by exact comparison. Sine and cosine of
 * ordinary angles get a tolerance of 1e-18 instead, since their results are rounded.
 */
#include "util/ExtMath.h"
#include "tests/util/TestSupport.h"

namespace {

// Pi and pi/2 rounded to a 64-bit significand.
constexpr long double extPi = 0xc.90fdaa22168c235p-2L;

TEST(ExtMathTest, ArithmeticRunsWithTheFull64BitSignificand) {
    // Fails where the x87 unit is left at double precision, as some runtimes start it.
    volatile long double one = 1;
    // 2^-63 is the last bit of a 64-bit significand at 1; with 53 bits the sum would round back to
    // 1. The volatile variables keep the addition from being folded at compile time.
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
}

// Multiplying by 4 or -2 adds no rounding error, so these results can be compared exactly.
TEST(ExtMathTest, Atan2CoversAllFourQuadrants) {
    EXPECT_EQ(ext::Atan2(1, 1) * 4, extPi);
    EXPECT_EQ(ext::Atan2(0, -1), extPi);
    EXPECT_EQ(ext::Atan2(-1, 0) * -2, extPi);
    EXPECT_EQ(ext::Atan2(0, 1), 0);
    EXPECT_LT(ext::Atan2(-1, -1), -2.3L);
}

TEST(ExtMathTest, SinAndCosOfSimpleAngles) {
    EXPECT_EQ(ext::Sin(0), 0);
    EXPECT_EQ(ext::Cos(0), 1);
    EXPECT_NEAR(static_cast<double>(ext::Sin(extPi / 6)), 0.5, 1e-18);
    EXPECT_NEAR(static_cast<double>(ext::Cos(extPi / 3)), 0.5, 1e-18);
    const long double t = 0.7L;
    EXPECT_NEAR(static_cast<double>(ext::Sin(t) * ext::Sin(t) + ext::Cos(t) * ext::Cos(t)), 1,
                1e-18);
}

TEST(ExtMathTest, SinAndCosReduceArgumentsBeyondTheX87Range) {
    // The x87 sine and cosine instructions accept arguments below 2^63 in magnitude, so 2^70 has
    // to be reduced first. The equalities hold only if the functions reduce by the same rounded 2
    // * pi as here, because so many turns magnify a tiny difference in the period.
    const long double huge = 0x1p70L;
    const long double reduced = ext::Remainder(huge, 2 * extPi);
    EXPECT_LT(reduced, 4);
    EXPECT_GT(reduced, -4);
    EXPECT_EQ(ext::Sin(huge), ext::Sin(reduced));
    EXPECT_EQ(ext::Cos(-huge), ext::Cos(-reduced));
}

TEST(ExtMathTest, SinOfInfinityIsNotANumber) {
    EXPECT_TRUE(
        std::isnan(static_cast<double>(ext::Sin(std::numeric_limits<long double>::infinity()))));
}

TEST(ExtMathTest, SqrtIsExactForSquares) {
    EXPECT_EQ(ext::Sqrt(0), 0);
    EXPECT_EQ(ext::Sqrt(25), 5);
    EXPECT_EQ(ext::Sqrt(0x1p-1000L), 0x1p-500L);
}

// The quotient goes to the nearest integer, so the result may be negative: 11 / 3 gives 4, and 11
// - 12 = -1.
TEST(ExtMathTest, RemainderIsExact) {
    EXPECT_EQ(ext::Remainder(10, 3), 1);
    EXPECT_EQ(ext::Remainder(11, 3), -1);
    EXPECT_EQ(ext::Remainder(1e20L, 360), static_cast<long double>(-80));
}

} // namespace
