// A DLL that links the chunk store, as another author's plug-in would: it takes chunks enough for
// the store to start its helper thread, and gives them back, so that a test can unload it with a
// reading under way or after it.

#include <cstddef>
#include <vector>

#include "os/ChunkMemory.h"

namespace {

constexpr std::size_t kChunkBytes = 700000; // two to a block
std::vector<void *> chunks;

} // namespace

// Takes `count` chunks; 1 when the helper thread runs then, 0 when not, -1 when memory ran out.
extern "C" __declspec(dllexport) int TakeChunks(int count) {
    try {
        for (int i = 0; i < count; ++i)
            chunks.push_back(os::AllocateChunk(kChunkBytes));
    } catch (...) {
        return -1;
    }
    return os::CurrentChunkMemoryUsage().helper ? 1 : 0;
}

extern "C" __declspec(dllexport) void ReleaseChunks() {
    for (void *chunk : chunks)
        os::ReleaseChunk(chunk, kChunkBytes);
    chunks.clear();
}
