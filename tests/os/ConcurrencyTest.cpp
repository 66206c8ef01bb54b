// The monitor and the worker thread of os/Concurrency.h: a handover of values between two threads
// in order, waiting for the other side, and a thread that is joined, by Join or by the destructor.

#include "os/Concurrency.h"
#include "Watchdog.h"
#include "tests/support/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace {

// A one-place mailbox between a producing and a consuming thread: each waits for the other.
class Mailbox {
public:
    void Put(int value) {
        os::MonitorLock held(monitor_);
        while (full_)
            monitor_.Wait();
        value_ = value;
        full_ = true;
        monitor_.Announce();
    }
    int Take() {
        os::MonitorLock held(monitor_);
        while (!full_)
            monitor_.Wait();
        full_ = false;
        monitor_.Announce();
        return value_;
    }

private:
    os::Monitor monitor_;
    int value_ = 0;
    bool full_ = false;
};

TEST(Concurrency, AHandoverThroughTheMonitorKeepsEveryValueInOrder) {
    Mailbox mailbox;
    constexpr int kValues = 20000;
    os::WorkerThread producer;
    ASSERT_TRUE(producer.Start([&mailbox] {
        for (int i = 0; i < kValues; ++i)
            mailbox.Put(i);
        mailbox.Put(-1);
    }));
    std::vector<int> taken;
    for (int value = mailbox.Take(); value != -1; value = mailbox.Take())
        taken.push_back(value);
    producer.Join();
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kValues));
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(taken[static_cast<std::size_t>(i)], i);
}

TEST(Concurrency, NoThreadOutlivesItsWorker) {
    const int threads = os_test::ThreadsOfThisProcess();
    std::atomic<int> ran{0};
    {
        os::WorkerThread joinedByDestructor;
        ASSERT_TRUE(joinedByDestructor.Start([&ran] { ++ran; }));
    }
    os::WorkerThread joined;
    ASSERT_TRUE(joined.Start([&ran] { ++ran; }));
    joined.Join();
    joined.Join(); // a second Join waits for nothing
    EXPECT_EQ(ran.load(), 2);
    // Started again, it runs the new function on a new thread.
    ASSERT_TRUE(joined.Start([&ran] { ran += 10; }));
    joined.Join();
    EXPECT_EQ(ran.load(), 12);
    EXPECT_EQ(os_test::ThreadsOnceSettledAt(threads), threads);
}

TEST(Concurrency, AThreadStartedWithinABoundRunsItsFunction) {
    std::atomic<int> ran{0};
    os::WorkerThread worker;
    ASSERT_TRUE(worker.StartWithin([&ran] { ++ran; }, std::chrono::seconds(30)));
    worker.Join();
    EXPECT_EQ(ran.load(), 1);
}

// With no time at all a new thread has mostly not begun yet: it is given up, and its function is
// never called, also once it does begin; one that had begun runs as usual. Either way every thread
// ends.
TEST(Concurrency, AThreadThatHasNotBegunInTimeNeverRunsItsFunction) {
    const os_test::Watchdog watchdog("the threads that were given up", 60);
    const int threads = os_test::ThreadsOfThisProcess();
    std::atomic<int> ran{0};
    int started = 0, givenUp = 0;
    for (int i = 0; i < 50; ++i) {
        os::WorkerThread worker;
        if (worker.StartWithin([&ran] { ++ran; }, std::chrono::milliseconds(0)))
            ++started;
        else
            ++givenUp;
    }
    while (os_test::ThreadsOfThisProcess() > threads)
        os_test::PauseBriefly();
    EXPECT_EQ(ran.load(), started);
    EXPECT_GT(givenUp, 0);
}

TEST(Concurrency, AWaitWithABoundEndsWhenNothingIsAnnounced) {
    os::Monitor monitor;
    os::MonitorLock held(monitor);
    bool timedOut = false; // a wait may also end spuriously, as Wait may
    for (int tries = 0; tries < 100 && !timedOut; ++tries)
        timedOut = !monitor.WaitFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(timedOut);
}

// Held to one processor, the process (its calling thread on Linux) counts one; set free again, as
// many as before.
TEST(Concurrency, ProcessorCountFollowsTheAffinity) {
    const unsigned all = os::ProcessorCount();
    ASSERT_GE(all, 1u);
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    const DWORD_PTR lowest = process & (~process + 1);
    if (!SetProcessAffinityMask(GetCurrentProcess(), lowest))
        GTEST_SKIP() << "the affinity cannot be set here";
    EXPECT_EQ(os::ProcessorCount(), 1u);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
#elif defined(__linux__)
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(os::ProcessorCount(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
#endif
    EXPECT_EQ(os::ProcessorCount(), all);
}

} // namespace
