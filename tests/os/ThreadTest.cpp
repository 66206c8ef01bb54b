// The monitor and the thread of os/Monitor.h and os/Thread.h: a handover of values between two
// threads in order, waiting for the other side, also through a monitor and a thread in static
// storage; a thread that is joined, by Join or by the destructor; a start with a bound on the
// thread's beginning, and a wait with a bound; and the count of the process's threads that the
// tests compare, which a thread just joined has left.

#include "os/Thread.h"
#include "os/Monitor.h"
#include "tests/support/Threads.h"
#include "tests/support/Watchdog.h"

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
    constexpr Mailbox() = default;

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
    int value_ ZT47_GUARDED_BY(monitor_) = 0;
    bool full_ ZT47_GUARDED_BY(monitor_) = false;
};

constexpr int kValues = 20000;

// Puts 0 to kValues - 1 and then -1 into `mailbox` on a thread, takes them on this one.
std::vector<int> HandOver(Mailbox &mailbox, os::Thread &producer) {
    auto produce = [&mailbox] {
        for (int i = 0; i < kValues; ++i)
            mailbox.Put(i);
        mailbox.Put(-1);
    };
    if (!producer.Start(produce))
        return {};
    std::vector<int> taken;
    for (int value = mailbox.Take(); value != -1; value = mailbox.Take())
        taken.push_back(value);
    producer.Join();
    return taken;
}

// Made before the program runs, without the heap; never destroyed while a test may use them.
constinit Mailbox staticMailbox;
constinit os::Thread staticProducer;

TEST(Concurrency, AHandoverThroughTheMonitorKeepsEveryValueInOrder) {
    Mailbox mailbox;
    os::Thread producer;
    struct Case {
        const char *name;
        Mailbox &mailbox;
        os::Thread &producer;
    };
    const Case cases[] = {{"on the stack", mailbox, producer},
                          {"in static storage", staticMailbox, staticProducer}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> taken = HandOver(c.mailbox, c.producer);
        ASSERT_EQ(taken.size(), static_cast<std::size_t>(kValues));
        for (int i = 0; i < kValues; ++i)
            ASSERT_EQ(taken[static_cast<std::size_t>(i)], i);
    }
}

TEST(Concurrency, NoThreadOutlivesItsObject) {
    const int threads = os_test::ThreadsOfThisProcess();
    std::atomic<int> ran{0};
    auto once = [&ran] { ++ran; };
    auto tenTimes = [&ran] { ran += 10; };
    {
        os::Thread joinedByDestructor;
        ASSERT_TRUE(joinedByDestructor.Start(once));
    }
    os::Thread joined;
    ASSERT_TRUE(joined.Start(once));
    EXPECT_TRUE(joined.Started());
    joined.Join();
    EXPECT_FALSE(joined.Started());
    joined.Join(); // a second Join waits for nothing
    EXPECT_EQ(ran.load(), 2);
    // Started again, it runs the new function on a new thread; with a bound on its beginning,
    // which a thread that may begin meets.
    ASSERT_TRUE(joined.Start(tenTimes));
    joined.Join();
    EXPECT_EQ(ran.load(), 12);
    ASSERT_TRUE(joined.StartWithin([](void *ran) { *static_cast<std::atomic<int> *>(ran) += 100; },
                                   &ran, std::chrono::seconds(60)));
    EXPECT_TRUE(joined.Started());
    joined.Join();
    EXPECT_EQ(ran.load(), 112);
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
}

TEST(Concurrency, AThreadStartedWithinABoundRunsItsFunction) {
    std::atomic<int> ran{0};
    auto once = [&ran] { ++ran; };
    os::Thread thread;
    ASSERT_TRUE(thread.StartWithin(once, std::chrono::seconds(30)));
    thread.Join();
    EXPECT_EQ(ran.load(), 1);
}

// With no time at all a new thread has often not begun yet: it is given up, and its function is
// never called, also once it does begin; one that had begun runs as usual. Either way every thread
// ends, and the starts of those given up serve again once they have. How many are given up depends
// on the scheduler (under ThreadSanitizer, whose start of a thread waits for it to run, a round of
// 50 may give up none), so rounds go on until some have been, for at most a few thousand starts.
TEST(Concurrency, AThreadThatHasNotBegunInTimeNeverRunsItsFunction) {
    const os_test::Watchdog watchdog("the threads that were given up", 60);
    const int threads = os_test::ThreadsOfThisProcess();
    std::atomic<int> ran{0};
    auto once = [&ran] { ++ran; };
    int started = 0, givenUp = 0;
    constexpr int kLeastRounds = 3, kMostRounds = 200;
    for (int round = 0; round < kMostRounds && (round < kLeastRounds || givenUp == 0); ++round) {
        for (int i = 0; i < 50; ++i) {
            os::Thread thread;
            if (thread.StartWithin(once, std::chrono::milliseconds(0)))
                ++started;
            else
                ++givenUp;
        }
        while (os_test::ThreadsOfThisProcess() > threads)
            os_test::PauseBriefly();
    }
    os::Thread afterwards;
    ASSERT_TRUE(afterwards.StartWithin(once, std::chrono::seconds(30)));
    afterwards.Join();
    EXPECT_EQ(ran.load(), started + 1);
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

// The count that the tests compare: a thread that waits is counted, one just joined is not, even
// in the moment in which the system still lists it (Linux does, after the join has returned).
TEST(Concurrency, TheThreadCountLeavesOutAThreadJustJoined) {
    const int threads = os_test::ThreadsOfThisProcess();
    ASSERT_GE(threads, 1);
    Mailbox mailbox;
    auto waitForAValue = [&mailbox] { mailbox.Take(); };
    for (int round = 0; round < 2000; ++round) {
        os::Thread waiting;
        ASSERT_TRUE(waiting.Start(waitForAValue));
        if (round % 100 == 0) {
            ASSERT_EQ(os_test::ThreadsOfThisProcess(), threads + 1) << "a waiting thread";
        }
        mailbox.Put(round);
        waiting.Join();
        ASSERT_EQ(os_test::ThreadsOfThisProcess(), threads) << "round " << round;
    }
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
