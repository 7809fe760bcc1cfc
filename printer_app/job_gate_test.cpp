// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/job_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace glypho {
namespace {

// Threads that start the same jobs of two printers at once (job ids are the printer's own):
// each job is claimed exactly once.
TEST(JobGateTest, EachJobIsClaimedOnceAmongThreads) {
    JobGate gate;
    constexpr int kJobs = 500;
    int printers[2];
    std::atomic<int> claims{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int id = 1; id <= kJobs; ++id)
                for (const int& printer : printers)
                    if (gate.claim(&printer, id)) ++claims;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(claims, 2 * kJobs);
}

// The gate forgets the oldest claims, so a long-running server stays small; a recent one is
// still refused.
TEST(JobGateTest, RemembersTheLatestClaims) {
    JobGate gate;
    int printer = 0;
    for (int id = 1; id <= static_cast<int>(JobGate::kRemembered) + 1; ++id)
        ASSERT_TRUE(gate.claim(&printer, id));
    EXPECT_FALSE(gate.claim(&printer, static_cast<int>(JobGate::kRemembered)));
    EXPECT_TRUE(gate.claim(&printer, 1));
}

TEST(JobGateTest, EachPrinterHasItsOwnLock) {
    JobGate gate;
    int first = 0, second = 0;
    std::mutex& lock = gate.printerLock(&first);
    EXPECT_EQ(&lock, &gate.printerLock(&first));
    std::lock_guard held(lock);
    EXPECT_TRUE(gate.printerLock(&second).try_lock());
    gate.printerLock(&second).unlock();
}

}  // namespace
}  // namespace glypho
