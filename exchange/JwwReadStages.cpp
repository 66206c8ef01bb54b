// The two-stage reading of a host's file: the splitting thread fills batches of split,
// recognised and converted lines, the calling thread applies them in file order. A fixed number of
// batches circulates between the two: the splitting thread waits for a free one, so it runs at
// most a few batches ahead and the memory they take stays small.

#include "exchange/JwwReadStages.h"

#include <algorithm>
#include <array>
#include <atomic>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <memory>
#include <utility>

#include "exchange/JwwRecordRules.h"
#include "os/ChunkPrefetch.h"
#include "os/Monitor.h"
#include "os/TextFile.h"
#include "os/Thread.h"

namespace jww {

namespace {

// The processors are asked once, at the first reading, and no earlier than needed.
std::uint64_t DefaultThreshold(std::size_t helperThreads) {
    constexpr std::uint64_t kWorthTwoStages = 256 * 1024;
    static const unsigned processors = os::ProcessorCount();
    return TwoStagesPay(processors, helperThreads) ? kWorthTwoStages : UINT64_MAX;
}

// Both are constant-initialised, so that a setting made while a program starts (a test's) holds
// whatever the order in which the program's parts start.
std::atomic<std::uint64_t> twoStageThreshold{0};
std::atomic<bool> thresholdSet{false};

// A growing array of plain values that appends without zeroing first; it keeps its room when
// cleared, so a batch that goes round allocates nothing once it has grown. `kAfter` more values
// after its end may always be read: they are zero at first, then what was there before.
template <class T, std::size_t kAfter = 0> class Buffer {
public:
    std::size_t Size() const { return size_; }
    const T *Data() const { return data_.get(); }
    void Clear() { size_ = 0; }

    // Room for `n` more values at the end; returns where they go. The size grows by `n`.
    T *Extend(std::size_t n) {
        if (size_ + n > capacity_) {
            const std::size_t capacity = std::max(size_ + n, 2 * capacity_);
            auto larger = kAfter > 0 ? std::make_unique<T[]>(capacity + kAfter)
                                     : std::make_unique_for_overwrite<T[]>(capacity);
            std::copy_n(data_.get(), size_, larger.get());
            data_ = std::move(larger);
            capacity_ = capacity;
        }
        T *at = data_.get() + size_;
        size_ += n;
        return at;
    }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

// Copies `n` values in blocks of sixteen bytes, the last block whole: both sides have room for
// sixteen bytes more. Most lines take one or two blocks, quicker than a call to copy them.
template <class T> void CopyInBlocks(const T *from, std::size_t n, T *to) {
    const auto *source = reinterpret_cast<const unsigned char *>(from);
    auto *target = reinterpret_cast<unsigned char *>(to);
    for (std::size_t i = 0; i < n * sizeof(T); i += 16) {
#if defined(__SSE2__)
        _mm_stream_si128(reinterpret_cast<__m128i *>(target + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i)));
#else
        std::memcpy(target + i, source + i, 16);
#endif
    }
}

// Streamed stores are not ordered with the others: this fence makes a batch whole before it is
// handed over.
void FenceStreamedStores() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Values rounded up to whole blocks of sixteen bytes.
template <class T> std::size_t InBlocks(std::size_t n) {
    constexpr std::size_t kPerBlock = 16 / sizeof(T);
    return (n + kPerBlock - 1) / kPerBlock * kPerBlock;
}

// A batch of lines as the splitting thread leaves them: each line's characters up to the end of
// its last field (bytes for an ASCII line, UTF-16 for any other) and its fields' offsets into
// them; and, when the splitting thread had the time (`converted`), the values as reals of the
// fields that a record may read as numbers: those after the keyword, and field 0 of a line of four
// fields, which may be a plain line. The applying thread otherwise finds them itself; either way
// every value is StrToFloatZero's of its field. The applying thread recognises the records: the
// splitting thread has the larger share of the work without that, and so has time to convert
// while the other is behind.
struct Batch {

    // Kept small: every byte of a batch goes from one processor's cache to the other's.
    struct alignas(16) Line {
        const JwwRecordRules::Rule *rule; // in a converted batch: the rule that takes it, if any
        std::size_t chars;                // where its characters start in `bytes` or in `chars`
        std::int64_t number;              // its number in the file, from 1
        std::uint32_t fields;             // where its fields start in `begins` and `ends`
        std::uint32_t reals; // where the values of its fields from field `firstReal` on start
        std::uint16_t count;
        std::uint8_t firstReal;
        bool ascii;
    };
    static_assert(JwwFields::kMaxFields <= UINT16_MAX);

    bool converted = false;
    Buffer<Line> lines;
    // Room after the bytes and the offsets: the lines may be read ahead, and both are copied in
    // whole blocks.
    static_assert(os::kLineReadAhead >= 16 && JwwFields::kOffsetsReadAhead * 4 >= 16);
    Buffer<char, os::kLineReadAhead> bytes;
    Buffer<char16_t, os::kLineReadAhead> chars;
    Buffer<std::uint32_t, JwwFields::kOffsetsReadAhead> begins, ends;
    Buffer<double, 2> reals;

    // The line is recorded last: a bad_alloc part way leaves the batch's lines whole.
    void Add(const JwwFields &f, std::int64_t number) {
        const int count = f.Count();
        const auto n = static_cast<std::size_t>(count);
        const bool ascii = f.Ascii();
        const std::uint32_t length = f.Ends()[count - 1];
        // Only the plain line, a line of four fields, reads its field 0 as a number.
        const int firstReal = std::min(count, count == 4 ? 0 : 1);
        // A batch holds at most kBatchLines lines of at most kMaxFields fields each.
        static_assert(kBatchLines * JwwFields::kMaxFields <= UINT32_MAX);
        const Line line{converted ? JwwRecordRules::Recognise(f) : nullptr,
                        ascii ? bytes.Size() : chars.Size(),
                        number,
                        static_cast<std::uint32_t>(begins.Size()),
                        static_cast<std::uint32_t>(reals.Size()),
                        static_cast<std::uint16_t>(count),
                        static_cast<std::uint8_t>(firstReal),
                        ascii};
        if (ascii)
            CopyInBlocks(f.Bytes(), length, bytes.Extend(InBlocks<char>(length)));
        else
            CopyInBlocks(f.Chars(), length, chars.Extend(InBlocks<char16_t>(length)));
        CopyInBlocks(f.Begins(), n, begins.Extend(InBlocks<std::uint32_t>(n)));
        CopyInBlocks(f.Ends(), n, ends.Extend(InBlocks<std::uint32_t>(n)));
        if (converted) {
            std::array<double, JwwFields::kMaxFields + 1> values;
            const auto m = static_cast<std::size_t>(count - firstReal);
            for (std::size_t k = 0; k < m; ++k)
                values[k] = f.Real(firstReal + static_cast<int>(k));
            CopyInBlocks(values.data(), m, reals.Extend(InBlocks<double>(m)));
        }
        CopyInBlocks(&line, 1, lines.Extend(1));
    }

    bool Full() const {
        return lines.Size() >= kBatchLines || bytes.Size() + chars.Size() >= kBatchChars;
    }
    bool Empty() const { return lines.Size() == 0; }

    void Clear() {
        lines.Clear();
        bytes.Clear();
        chars.Clear();
        begins.Clear();
        ends.Clear();
        reals.Clear();
    }

    void ApplyTo(TJGdata &g, JwwFields &fields) const {
        const Line *line = lines.Data();
        for (const Line *end = line + lines.Size(); line != end; ++line) {
            const std::uint32_t *lineBegins = begins.Data() + line->fields;
            const std::uint32_t *lineEnds = ends.Data() + line->fields;
            const JwwFields::Values values{converted ? reals.Data() + line->reals : nullptr,
                                           line->firstReal};
            if (line->ascii)
                fields.View(bytes.Data() + line->chars, lineBegins, lineEnds, values, line->count);
            else
                fields.View(chars.Data() + line->chars, lineBegins, lineEnds, values, line->count);
            if (converted)
                JwwRecordRules::ApplyRule(g, fields, line->rule, line->number);
            else
                JwwRecordRules::ParseFields(g, fields, line->number);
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

    // Splitting side: a free batch, once one is; null once the applying side has stopped. The
    // batch is to be converted too when the applying side is behind: when every batch it does not
    // hold waits for it.
    Batch *TakeFree() ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        while (freeCount_ == 0 && !stopped_)
            Wait();
        if (stopped_)
            return nullptr;
        Batch *batch = free_[--freeCount_];
        batch->converted = queueCount_ + 2 >= kBatches;
        return batch;
    }
    void Queue(Batch *batch) ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        queue_[(queueStart_ + queueCount_) % kBatches] = batch;
        ++queueCount_;
        AnnounceToWaiter();
    }
    void Finish(TwoStageResult result) ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        finished_ = true;
        result_ = result;
        AnnounceToWaiter();
    }

    // Applying side: the next batch in file order; null once the splitting side has finished and
    // every batch has been taken.
    Batch *TakeQueued() ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        while (queueCount_ == 0 && !finished_)
            Wait();
        if (queueCount_ == 0)
            return nullptr;
        Batch *batch = queue_[queueStart_];
        queueStart_ = (queueStart_ + 1) % kBatches;
        --queueCount_;
        return batch;
    }
    void GiveBack(Batch *batch) ZT47_EXCLUDES(monitor_) {
        batch->Clear();
        os::MonitorLock held(monitor_);
        free_[freeCount_++] = batch;
        AnnounceToWaiter();
    }
    // Tells the splitting side to end at its next batch.
    void Stop() ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        stopped_ = true;
        AnnounceToWaiter();
    }
    TwoStageResult Result() ZT47_EXCLUDES(monitor_) {
        os::MonitorLock held(monitor_);
        return result_;
    }

private:
    // Waking a thread costs a call to the system: only a thread that waits is woken.
    void Wait() ZT47_REQUIRES(monitor_) {
        ++waiting_;
        monitor_.Wait();
        --waiting_;
    }
    void AnnounceToWaiter() ZT47_REQUIRES(monitor_) {
        if (waiting_ > 0)
            monitor_.Announce();
    }

    os::Monitor monitor_;
    int waiting_ ZT47_GUARDED_BY(monitor_) = 0;
    // Made with the handover, before a second thread runs, and never changed after.
    std::array<std::unique_ptr<Batch>, kBatches> batches_;
    std::array<Batch *, kBatches> free_ ZT47_GUARDED_BY(monitor_){};
    std::array<Batch *, kBatches> queue_ ZT47_GUARDED_BY(monitor_){};
    std::size_t freeCount_ ZT47_GUARDED_BY(monitor_) = 0;
    std::size_t queueStart_ ZT47_GUARDED_BY(monitor_) = 0;
    std::size_t queueCount_ ZT47_GUARDED_BY(monitor_) = 0;
    bool finished_ ZT47_GUARDED_BY(monitor_) = false;
    bool stopped_ ZT47_GUARDED_BY(monitor_) = false;
    TwoStageResult result_ ZT47_GUARDED_BY(monitor_) = TwoStageResult::OutOfMemory;
};

// Thrown on the splitting thread, through the source's reading, when the applying side stopped.
struct StoppedByApplying {};

// The splitting side's sink: every line that is not blank, split (and converted), in batches.
class BatchFiller final : public JwwSplittingSink<BatchFiller> {
public:
    BatchFiller(Handover &handover, Batch *batch) : handover_(handover), batch_(batch) {}

    // The batch not yet queued, if any.
    Batch *Left() const { return batch_; }

    void Take(const JwwFields &fields, std::int64_t number) {
        if (fields.Blank())
            return;
        batch_->Add(fields, number);
        if (batch_->Full()) {
            FenceStreamedStores();
            handover_.Queue(std::exchange(batch_, nullptr));
            batch_ = handover_.TakeFree();
            if (batch_ == nullptr)
                throw StoppedByApplying{};
        }
    }

private:
    Handover &handover_;
    Batch *batch_;
};

// The splitting thread: every line of the source, through a BatchFiller.
void Split(Handover &handover, const LineSource &source) {
    TwoStageResult result = TwoStageResult::OutOfMemory;
    BatchFiller filler(handover, handover.TakeFree());
    if (filler.Left() != nullptr) {
        try {
            result = source(filler) ? TwoStageResult::Whole : TwoStageResult::ReadFailed;
        } catch (...) {
            // Memory ran out here (or the applying side stopped): the lines before are applied.
            result = TwoStageResult::OutOfMemory;
        }
    }
    FenceStreamedStores();
    if (filler.Left() != nullptr && !filler.Left()->Empty())
        handover.Queue(filler.Left());
    handover.Finish(result);
}

} // namespace

bool TwoStagesPay(unsigned processors, std::size_t helperThreads) {
    constexpr std::size_t kStages = 2;
    return processors >= kStages + helperThreads;
}

std::uint64_t TwoStageThreshold(std::size_t helperThreads) {
    return thresholdSet.load() ? twoStageThreshold.load() : DefaultThreshold(helperThreads);
}

std::uint64_t TwoStageThreshold() {
    return TwoStageThreshold(os::ChunkPrefetch::HelperThreads(os::SystemBlocks()));
}

void SetTwoStageThreshold(std::uint64_t bytes) {
    twoStageThreshold.store(bytes);
    thresholdSet.store(true);
}

TwoStageResult ReadInTwoStages(TJGdata &g, const LineSource &source) {
    Handover handover;
    auto split = [&handover, &source] { Split(handover, source); };
    os::Thread splitter;
    if (!splitter.StartWithin(split, kSplitterStartBound))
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
    return handover.Result();
}

} // namespace jww
