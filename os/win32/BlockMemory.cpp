// Blocks for the chunk arenas: committed memory from VirtualAlloc. Windows gives large pages only
// to programs holding the privilege to lock memory, so a block's pages come in by a lock where the
// process may lock them, else each by its first write; a large reading's helper thread
// (os/ChunkPrefetch.h) brings the next blocks in ahead of the reader.

#include "os/BlockMemory.h"
#include "os/BlockSource.h"
#include "os/Monitor.h"

#include <windows.h>

namespace os::detail {

// Two blocks ahead: faulting a block in takes about as long as the reader takes to fill one.
std::size_t BlocksAhead() noexcept {
    return 2;
}

// Where the process may lock the block (Wine, or a working set the helper has raised), the lock
// brings every page in with one call: even a small drawing's tables touch a hundred pages of their
// first block, each of which would otherwise cost a fault of its own. Elsewhere the lock is
// refused and the pages come in on their first write.
void *AllocateBlocks(std::size_t bytes) {
    void *blocks = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (blocks && VirtualLock(blocks, bytes))
        VirtualUnlock(blocks, bytes);
    return blocks;
}

void FreeBlocks(void *blocks, std::size_t) {
    VirtualFree(blocks, 0, MEM_RELEASE);
}

namespace {

// A process may lock no more pages than its minimum working set holds, less a small overhead, and
// that minimum is about 200 KB unless raised: a block would never be locked. The helper raises the
// minimum (and the maximum, which may not be below it) by two blocks while it runs.
constexpr SIZE_T kLockRoom = 2 * kChunkBlockBytes;

struct WorkingSetLimits {
    SIZE_T least = 0, most = 0;
    DWORD flags = 0;
    bool operator==(const WorkingSetLimits &) const = default;
};

bool ReadLimits(WorkingSetLimits &limits) {
    return GetProcessWorkingSetSizeEx(GetCurrentProcess(), &limits.least, &limits.most,
                                      &limits.flags) != 0;
}

bool WriteLimits(const WorkingSetLimits &limits) {
    return SetProcessWorkingSetSizeEx(GetCurrentProcess(), limits.least, limits.most,
                                      limits.flags) != 0;
}

// The limits found before the first helper raised them and the ones it set. Readings of several
// objects on several threads may run helpers at the same time: the first to start raises the
// limits, the last to end puts them back, and the room of two blocks is enough for both, as
// each helper locks one block at a time.
constinit Monitor limitsLock;
std::size_t helpersRunning ZT47_GUARDED_BY(limitsLock) = 0;
WorkingSetLimits found ZT47_GUARDED_BY(limitsLock), raised ZT47_GUARDED_BY(limitsLock);
bool hasRaised ZT47_GUARDED_BY(limitsLock) = false;

} // namespace

void StartFaultingIn() {
    MonitorLock held(limitsLock);
    if (helpersRunning++ > 0 || !ReadLimits(found))
        return;
    raised = {found.least + kLockRoom, found.most + kLockRoom, found.flags};
    hasRaised = WriteLimits(raised);
}

// The limits go back to what they were, unless the program changed them meanwhile.
void StopFaultingIn() {
    MonitorLock held(limitsLock);
    if (--helpersRunning > 0)
        return;
    WorkingSetLimits now;
    if (hasRaised && ReadLimits(now) && now == raised)
        WriteLimits(found);
    hasRaised = false;
}

} // namespace os::detail
