// The system's block source: the platform's blocks (os/posix, os/win32) as they come.

#include "os/BlockSource.h"

#include "os/BlockMemory.h"

namespace os {

namespace {

class SystemBlockSource final : public BlockSource {
public:
    void *Allocate(std::size_t bytes) noexcept override { return detail::AllocateBlocks(bytes); }
    void Free(void *blocks, std::size_t bytes) noexcept override {
        detail::FreeBlocks(blocks, bytes);
    }
    std::size_t BlocksAhead() const noexcept override { return detail::BlocksAhead(); }
};

// Constant-initialised and with nothing to destroy: usable while the program starts and ends.
constinit SystemBlockSource systemBlocks;

} // namespace

BlockSource &SystemBlocks() {
    return systemBlocks;
}

} // namespace os
