/*
 * Checks EscPressed in both builds: Windows must ignore the test switch, other systems must follow
 * it.
 */
#include "os/Keyboard.h"

#include <gtest/gtest.h>

namespace {

#ifdef _WIN32

TEST(EscPressed, ReportsTheRealKeyAndIgnoresTheTestSwitch) {
    // Nobody presses Esc during the test run.
    os::SetEscPressedForTesting(true);
    EXPECT_FALSE(EscPressed());
}

#else

TEST(EscPressed, FollowsTheTestSwitchAndIsUpByDefault) {
    EXPECT_FALSE(EscPressed());
    os::SetEscPressedForTesting(true);
    EXPECT_TRUE(EscPressed());
    // A second call shows that reading does not reset the switch.
    EXPECT_TRUE(EscPressed());
    os::SetEscPressedForTesting(false);
    EXPECT_FALSE(EscPressed());
}

#endif

} // namespace
