/*
 * Compares RepeatStep with Literal, a plain loop that adds the step until the bound is passed.
 * ExpectSameAsLiteral asks for the same bits, so a result that is off by one rounding fails.
 * Values too large for the step to change would keep Literal looping for ever, so the test for
 * those expects NaN directly.
 */
#include <cmath>

#include "tests/util/TestSupport.h"
#include "util/RepeatStep.h"

namespace {

// The repetition as written, one rounded addition at a time.
double Literal(double a, double step, double bound) {
    // The bound itself counts as in range only for a positive step: 720 with step -360 and bound
    // 360 goes to 360 and then on to 0, while -360 with step 360 and bound 0 stops at 0.
    while (step > 0 ? a < bound : a >= bound) {
        a = a + step;
    }
    return a;
}

struct Case {
    double a;
    double step;
    double bound;
};

void ExpectSameAsLiteral(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(RepeatStep(c.a, c.step, c.bound), Literal(c.a, c.step, c.bound)))
            << "a " << Exact(c.a) << ", step " << Exact(c.step) << ", bound " << Exact(c.bound);
    }
}

TEST(RepeatStepTest, MatchesTheLiteralStepsWhereEveryStepIsExact) {
    ExpectSameAsLiteral({
        {1e6 + 0.3, -360, 360},
        {-123456.75, 360, 0},
        {-1e-300, 360, 0},
        {359.5, -360, 360},
        {720, -360, 360},
        {-360, 360, 0},
        {1e5 + 1.0 / 3, -360, 360},
        {-987654.321, 7.5, 0},
    });
}

// Above 2^56 each step rounds (22.5 units of 16 become 22 or 23, 11.25 units of 32 become 11, ...)
// and the rounding changes where a step crosses into the binade below.
TEST(RepeatStepTest, MatchesTheLiteralStepsWhereStepsRound) {
    // Odd and even multiples of 16 are both needed as starts: 22.5 units is a tie that goes to the
    // even neighbour, so the first step from 12345 takes 23 units and from 12346 takes 22.
    ExpectSameAsLiteral({
        {0x1p56 + 16, -360, 0x1p56 - 2000},
        {0x1p56 + 32, -360, 0x1p56 - 2000},
        {0x1p56 + 16 * 12345, -360, 0x1p56 - 3000},
        {0x1p56 + 16 * 12346, -360, 0x1p56 - 3000},
        {0x1p57 + 64, -360, 0x1p57 - 5000},
        {0x1p57 + 32 * 4321, -360, 0x1p57 - 5000},
        {0x1p58 + 64 * 3001, -360, 0x1p58 - 20000},
        {0x1p59 + 128 * 1777, -360, 0x1p59 - 30000},
        {0x1p60 + 256 * 999, -360, 0x1p60 - 60000},
        {0x1p61 + 512 * 777, -360, 0x1p61 - 100000},
        {-(0x1p56 + 16 * 777), 360, -(0x1p56 - 3000)},
        {-(0x1p58 + 64 * 1001), 360, -(0x1p58 - 10000)},
    });
}

TEST(RepeatStepTest, GivesNotANumberWhenAStepNoLongerChangesTheValue) {
    // At 2^62 neighbouring doubles are 1024 apart, so a step of 360 rounds away. The extra 1024
    // matters: just below 2^62 the spacing is 512, and a step down from 2^62 itself would still
    // move.
    for (const double a : {0x1p62 + 1024, 0x1p70, 1e300}) {
        EXPECT_TRUE(std::isnan(RepeatStep(a, -360, 360))) << "a " << Exact(a);
        EXPECT_TRUE(std::isnan(RepeatStep(-a, 360, 0))) << "a " << Exact(-a);
    }
}

TEST(RepeatStepTest, LeavesAValueThatIsAlreadyInRange) {
    EXPECT_EQ(RepeatStep(100, -360, 360), 100);
    EXPECT_EQ(RepeatStep(0, 360, 0), 0);
}

} // namespace
