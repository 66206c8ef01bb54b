// The two-stage reading of a host's file: the splitting thread fills batches of split,
// recognised and converted lines, the calling thread applies them in file order. A fixed number of
// batches circulates between the two: the splitting thread waits for a free one, so it runs at
// most a few batches ahead and the memory they take stays small.

#include "exchange/JwwReadStages.h"

#include <array>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "exchange/JwwRecordRules.h"
#include "os/Concurrency.h"

namespace jww {

namespace {

using Rule = JwwRecordRules::Rule;

std::atomic<std::uint64_t> twoStageThreshold{256 * 1024};

// A batch of lines as the splitting thread leaves them: each line's record rule, its characters
// up to the end of its last field, its fields' offsets into them and their values as reals.
struct Batch {
    static constexpr std::size_t kLines = 4096;
    static constexpr std::size_t kChars = 256 * 1024;

    struct Line {
        const Rule *rule;
        std::size_t chars;  // where its characters start in `chars`
        std::size_t fields; // where its fields start in `begins`, `ends` and `reals`
        int count;
    };

    std::vector<Line> lines;
    std::vector<char16_t> chars;
    std::vector<std::uint32_t> begins, ends;
    std::vector<double> reals;

    // The line is recorded last: a bad_alloc part way leaves the batch's lines whole.
    void Add(const Rule *rule, const JwwFields &f) {
        const int count = f.Count();
        const Line line{rule, chars.size(), begins.size(), count};
        chars.insert(chars.end(), f.Chars(), f.Chars() + f.Ends()[count - 1]);
        begins.insert(begins.end(), f.Begins(), f.Begins() + count);
        ends.insert(ends.end(), f.Ends(), f.Ends() + count);
        for (int k = 0; k < count; ++k)
            reals.push_back(f.Real(k));
        lines.push_back(line);
    }

    bool Full() const { return lines.size() >= kLines || chars.size() >= kChars; }
    bool Empty() const { return lines.empty(); }

    void Clear() {
        lines.clear();
        chars.clear();
        begins.clear();
        ends.clear();
        reals.clear();
    }

    void ApplyTo(TJGdata &g, JwwFields &fields) const {
        for (const Line &line : lines) {
            fields.View(chars.data() + line.chars, begins.data() + line.fields,
                        ends.data() + line.fields, reals.data() + line.fields, line.count);
            line.rule->apply(g, fields, line.rule->arg);
        }
    }
};

// What the two threads share, under the monitor's lock. Every batch is at any time in exactly one
// place: free, queued (in file order), or in the hands of one thread; so the queue never holds
// more than all of them and adding to it never waits.
class Handover {
public:
    static constexpr std::size_t kBatches = 4;

    Handover() {
        for (std::unique_ptr<Batch> &batch : batches_)
            batch = std::make_unique<Batch>();
        for (std::size_t i = 0; i < kBatches; ++i)
            free_[i] = batches_[i].get();
        freeCount_ = kBatches;
    }

    // Splitting side: a free batch, once one is; null once the applying side has stopped.
    Batch *TakeFree() {
        os::MonitorLock held(monitor_);
        while (freeCount_ == 0 && !stopped_)
            monitor_.Wait();
        return stopped_ ? nullptr : free_[--freeCount_];
    }
    void Queue(Batch *batch) {
        os::MonitorLock held(monitor_);
        queue_[(queueStart_ + queueCount_) % kBatches] = batch;
        ++queueCount_;
        monitor_.Announce();
    }
    void Finish(bool whole) {
        os::MonitorLock held(monitor_);
        finished_ = true;
        whole_ = whole;
        monitor_.Announce();
    }

    // Applying side: the next batch in file order; null once the splitting side has finished and
    // every batch has been taken.
    Batch *TakeQueued() {
        os::MonitorLock held(monitor_);
        while (queueCount_ == 0 && !finished_)
            monitor_.Wait();
        if (queueCount_ == 0)
            return nullptr;
        Batch *batch = queue_[queueStart_];
        queueStart_ = (queueStart_ + 1) % kBatches;
        --queueCount_;
        return batch;
    }
    void GiveBack(Batch *batch) {
        batch->Clear();
        os::MonitorLock held(monitor_);
        free_[freeCount_++] = batch;
        monitor_.Announce();
    }
    // Tells the splitting side to end at its next batch.
    void Stop() {
        os::MonitorLock held(monitor_);
        stopped_ = true;
        monitor_.Announce();
    }
    bool Whole() {
        os::MonitorLock held(monitor_);
        return whole_;
    }

private:
    os::Monitor monitor_;
    std::array<std::unique_ptr<Batch>, kBatches> batches_;
    std::array<Batch *, kBatches> free_{}, queue_{};
    std::size_t freeCount_ = 0, queueStart_ = 0, queueCount_ = 0;
    bool finished_ = false, whole_ = false, stopped_ = false;
};

// Thrown on the splitting thread, through the source's reading, when the applying side stopped.
struct StoppedByApplying {};

// The splitting thread: every line of the source, split, recognised and converted, in batches.
void Split(Handover &handover, const LineSource &source) {
    bool whole = false;
    Batch *batch = nullptr;
    try {
        JwwFields fields;
        batch = handover.TakeFree();
        if (batch != nullptr) {
            whole = source([&](std::u16string_view text) {
                fields.Split(text);
                if (fields.Blank())
                    return;
                const Rule *rule = JwwRecordRules::Recognise(fields);
                if (rule == nullptr)
                    return;
                batch->Add(rule, fields);
                if (batch->Full()) {
                    handover.Queue(std::exchange(batch, nullptr));
                    batch = handover.TakeFree();
                    if (batch == nullptr)
                        throw StoppedByApplying{};
                }
            });
        }
    } catch (...) {
        // Memory ran out here (or the applying side stopped): the lines before are applied.
        whole = false;
    }
    if (batch != nullptr && !batch->Empty())
        handover.Queue(batch);
    handover.Finish(whole);
}

} // namespace

std::uint64_t TwoStageThreshold() {
    return twoStageThreshold.load();
}

void SetTwoStageThreshold(std::uint64_t bytes) {
    twoStageThreshold.store(bytes);
}

TwoStageResult ReadInTwoStages(TJGdata &g, const LineSource &source) {
    Handover handover;
    os::WorkerThread splitter;
    if (!splitter.Start([&handover, &source] { Split(handover, source); }))
        return TwoStageResult::NoThread;
    JwwFields fields;
    try {
        while (Batch *batch = handover.TakeQueued()) {
            batch->ApplyTo(g, fields);
            handover.GiveBack(batch);
        }
    } catch (...) {
        handover.Stop();
        splitter.Join();
        throw;
    }
    splitter.Join();
    return handover.Whole() ? TwoStageResult::Whole : TwoStageResult::CutShort;
}

} // namespace jww
