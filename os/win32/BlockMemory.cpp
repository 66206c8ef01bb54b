// Blocks for the chunk store: committed memory from VirtualAlloc. Windows gives large pages only to
// programs holding the privilege to lock memory, so a block's pages come in by a lock where the
// process may lock them, else each by its first write; the helper thread of the chunk store brings
// the next blocks in ahead of the reader.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <new>

#include <windows.h>

namespace os::detail {

namespace {

SRWLOCK storeLock = SRWLOCK_INIT;
CONDITION_VARIABLE storeChanged = CONDITION_VARIABLE_INIT;

constexpr std::size_t kPageBytes = 4096; // the page size of x64 Windows

struct ThreadStart {
    void (*run)(void *);
    void *argument;
    HMODULE module; // the module of this code, kept loaded while the thread runs
};

DWORD WINAPI RunThread(void *param) {
    const ThreadStart start = *static_cast<ThreadStart *>(param);
    delete static_cast<ThreadStart *>(param);
    start.run(start.argument);
    // A DLL holding this code may be unloaded as soon as the thread lets go of it: the one call
    // gives the module back and ends the thread, so that no code of the module runs after that.
    FreeLibraryAndExitThread(start.module, 0);
    return 0;
}

} // namespace

// Two blocks ahead: faulting a block in takes about as long as the reader takes to fill one.
const std::size_t kBlocksAhead = 2;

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

// The limits the helper found and the ones it set; only the helper thread uses them, and there is
// one helper at a time.
WorkingSetLimits found, raised;
bool hasRaised = false;

} // namespace

void StartFaultingIn() {
    if (!ReadLimits(found))
        return;
    raised = {found.least + kLockRoom, found.most + kLockRoom, found.flags};
    hasRaised = WriteLimits(raised);
}

// The limits go back to what they were, unless the program changed them meanwhile.
void StopFaultingIn() {
    WorkingSetLimits now;
    if (hasRaised && ReadLimits(now) && now == raised)
        WriteLimits(found);
    hasRaised = false;
}

// A block from AllocateBlocks is already in where it could be locked, which on the helper thread
// the raised working set allows; where the lock was refused, a write to each page brings it in.
void FaultIn(void *blocks, std::size_t bytes) {
    auto *at = static_cast<volatile char *>(blocks);
    for (std::size_t offset = 0; offset < bytes; offset += kPageBytes)
        at[offset] = 0;
}

void LockChunkStore() {
    AcquireSRWLockExclusive(&storeLock);
}

void UnlockChunkStore() {
    ReleaseSRWLockExclusive(&storeLock);
}

void WaitForChunkStoreChange() {
    SleepConditionVariableSRW(&storeChanged, &storeLock, INFINITE, 0);
}

void AnnounceChunkStoreChange() {
    WakeAllConditionVariable(&storeChanged);
}

// The thread holds a reference to the module this code is in (the program, or a DLL linking the
// library), taken here before it starts: a DLL freed while the thread runs stays loaded until the
// thread has ended, instead of having its code pulled from under it.
Thread StartThread(void (*run)(void *), void *argument) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&RunThread), &module))
        return {};
    auto *start = new (std::nothrow) ThreadStart{run, argument, module};
    HANDLE thread = start ? CreateThread(nullptr, 0, RunThread, start, 0, nullptr) : nullptr;
    if (!thread) {
        delete start;
        FreeLibrary(module);
        return {};
    }
    return {thread};
}

void JoinThread(Thread thread) noexcept {
    WaitForSingleObject(thread.handle, INFINITE);
    CloseHandle(thread.handle);
}

// The thread keeps its module loaded (StartThread) until it has ended, whoever waits for it.
void DetachThread(Thread thread) noexcept {
    CloseHandle(thread.handle);
}

} // namespace os::detail
