// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/fakes.h"

#include <gtest/gtest.h>

#include "output/device_block.h"
#include "platform/interrupt.h"

namespace glypho {
namespace {

int outerCleanups = 0;
// Counts in a global, so the test can tell which run's end reached the outer run's clean-up.
void countOuterCleanup() {
    ++outerCleanups;
}

TEST(FakeRun, InnerRunStartsFreshAndGivesTheOuterRunItsStateBack) {
    FakeRun outer;
    settings.format = PrinterFormat::HpLaser;
    setBreakRequested(true);
    setDeviceWriteFailed(true);
    // The counter outlives the test, so a repeated run in the same process must start it from 0
    // again.
    outerCleanups = 0;
    addRunCleanup(countOuterCleanup);
    {
        FakeRun inner;
        EXPECT_EQ(settings.format, PrinterFormat::None);
        EXPECT_FALSE(breakRequested());
        EXPECT_FALSE(deviceWriteFailed());
        EXPECT_EQ(platform().device, &inner.device);
        // The inner run starts with an empty clean-up list, so ending it must leave the outer
        // run's counter at 0.
        EXPECT_EQ(endStatusOf([] { endRun(kExitCancelled); }), kExitCancelled);
        EXPECT_EQ(outerCleanups, 0);
    }
    EXPECT_EQ(settings.format, PrinterFormat::HpLaser);
    EXPECT_TRUE(breakRequested());
    EXPECT_TRUE(deviceWriteFailed());
    EXPECT_EQ(platform().device, &outer.device);
    EXPECT_EQ(platform().console, &outer.console);
    setBreakRequested(false);
    EXPECT_EQ(endStatusOf([] { endRun(kExitDeviceFailure); }), kExitDeviceFailure);
    // Shows that the clean-up registered before the inner run came back with the rest of the outer
    // state and ran once.
    EXPECT_EQ(outerCleanups, 1);
}

}  // namespace
}  // namespace glypho
