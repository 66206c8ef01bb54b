/*
 * One table checks how MakeRGB weighs its components: red as it is, green times 256, blue times
 * 65536. So 1, 2, 3 gives 1 + 512 + 196608 = 197121, and a red of 256 equals a green of 1.
 */
#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

TEST(MakeRGBTest, PacksRedIntoTheLowestByte) {
    const struct {
        int r, g, b;
        std::int32_t expected;
    } cases[] = {
        {0, 192, 192, 12632064},
        {255, 0, 0, 255},
        {0, 255, 0, 65280},
        {0, 0, 255, 16711680},
        {255, 255, 255, 16777215},
        {1, 2, 3, 197121},
        // Components are not masked.
        {256, 0, 0, 256},
        {0, 0, 256, 16777216},
        {-1, 0, 0, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MakeRGB(c.r, c.g, c.b), c.expected) << c.r << ", " << c.g << ", " << c.b;
    }
}

} // namespace
