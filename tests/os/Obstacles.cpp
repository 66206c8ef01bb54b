/*
 * Puts real obstacles in the way of replacing or deleting a file, and takes them away again. Three
 * factory functions choose the class for the platform. A refused system call leaves the obstacle
 * inactive instead of throwing, so callers ask active() first. LetGo swaps the state atomically,
 * because the destructor, the test and a LetGoLater thread may all call it and only the first may
 * act.
 */
#include "Obstacles.h"

#include <atomic>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>
#endif

namespace os_test {
namespace {

#ifdef _WIN32

class HeldHandle : public Obstacle {
public:
    HeldHandle(const std::filesystem::path &file, DWORD sharing)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldHandle() override { LetGo(); }
    bool active() const override { return handle_ != INVALID_HANDLE_VALUE; }
    void LetGo() override {
        // The exchange gives the handle to one caller only. Closing it twice could close an
        // unrelated handle that has since received the same value.
        HANDLE held = handle_.exchange(INVALID_HANDLE_VALUE);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
    }

private:
    std::atomic<HANDLE> handle_;
};

class ReadOnlyAttribute : public Obstacle {
public:
    explicit ReadOnlyAttribute(std::filesystem::path file) : file_(std::move(file)) {
        // This sets the whole attribute set, not one bit: the file's earlier attributes are not
        // kept, and LetGo leaves it with FILE_ATTRIBUTE_NORMAL.
        active_ = SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
    }
    ~ReadOnlyAttribute() override { LetGo(); }
    bool active() const override { return active_; }
    void LetGo() override {
        if (active_.exchange(false))
            SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

private:
    std::filesystem::path file_;
    std::atomic<bool> active_{false};
};

#else

class MountedOver : public Obstacle {
public:
    MountedOver(const std::filesystem::path &file, const std::filesystem::path &scratch)
        : file_(file) {
        const std::filesystem::path cover = scratch / "cover";
        std::ofstream(cover) << "cover";
        // The bind mount lays the cover over the file's name, so until LetGo a reader of that name
        // gets "cover" and not the file's own bytes.
        active_ = mount(cover.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~MountedOver() override { LetGo(); }
    bool active() const override { return active_; }
    void LetGo() override {
        // MNT_DETACH frees the name at once even if someone still has the cover open, where a
        // plain unmount would fail as busy.
        if (active_.exchange(false))
            umount2(file_.c_str(), MNT_DETACH);
    }

private:
    std::filesystem::path file_;
    std::atomic<bool> active_{false};
};

class OpenFile : public Obstacle {
public:
    explicit OpenFile(const std::filesystem::path &file)
        : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() override { LetGo(); }
    bool active() const override { return fd_ >= 0; }
    void LetGo() override {
        const int fd = fd_.exchange(-1);
        if (fd >= 0)
            close(fd);
    }

private:
    std::atomic<int> fd_;
};

class ImmutableFile : public Obstacle {
public:
    explicit ImmutableFile(const std::filesystem::path &file)
        : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        active_ = fd_ >= 0 && SetImmutable(true);
    }
    ~ImmutableFile() override {
        // The flag must go before the descriptor, since SetImmutable works through fd_. A file
        // left immutable could not be removed with its folder.
        LetGo();
        if (fd_ >= 0)
            close(fd_);
    }
    bool active() const override { return active_; }
    void LetGo() override {
        if (active_.exchange(false))
            SetImmutable(false);
    }

private:
    bool SetImmutable(bool on) {
        int flags = 0;
        // FS_IOC_SETFLAGS writes the full set of flags, so the current ones are read first and
        // only the immutable bit changes.
        if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
            return false;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    // Stays open after LetGo and changes only in the constructor and destructor, so it need not be
    // atomic.
    int fd_;
    std::atomic<bool> active_{false};
};

#endif

} // namespace

std::unique_ptr<Obstacle>
HoldAgainstReplace(const std::filesystem::path &file,
                   [[maybe_unused]] const std::filesystem::path &scratch) {
#ifdef _WIN32
    return std::make_unique<HeldHandle>(file, 0);
#else
    return std::make_unique<MountedOver>(file, scratch);
#endif
}

std::unique_ptr<Obstacle> ScanFile(const std::filesystem::path &file) {
#ifdef _WIN32
    return std::make_unique<HeldHandle>(file, FILE_SHARE_READ | FILE_SHARE_WRITE);
#else
    return std::make_unique<OpenFile>(file);
#endif
}

std::unique_ptr<Obstacle> MakeReadOnly(const std::filesystem::path &file) {
#ifdef _WIN32
    return std::make_unique<ReadOnlyAttribute>(file);
#else
    return std::make_unique<ImmutableFile>(file);
#endif
}

struct LetGoLater::State {
    State(Obstacle &obstacle, int ms) : obstacle(obstacle), ms(ms) {}

    // Held by reference: the obstacle must outlive the LetGoLater that points to it.
    Obstacle &obstacle;
    int ms;
#ifdef _WIN32
    HANDLE thread = nullptr;

    // Static, because CreateThread takes a plain function pointer; the State arrives through the
    // void pointer.
    static DWORD WINAPI Run(void *self) {
        auto &state = *static_cast<State *>(self);
        Sleep(static_cast<DWORD>(state.ms));
        state.obstacle.LetGo();
        return 0;
    }
#else
    std::thread thread;
#endif
};

LetGoLater::LetGoLater(Obstacle &obstacle, int ms) : state_(std::make_unique<State>(obstacle, ms)) {
#ifdef _WIN32
    state_->thread = CreateThread(nullptr, 0, &State::Run, state_.get(), 0, nullptr);
#else
    state_->thread = std::thread([state = state_.get()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(state->ms));
        state->obstacle.LetGo();
    });
#endif
}

LetGoLater::~LetGoLater() {
#ifdef _WIN32
    // The thread reads ms and the obstacle from the State, so it must end before state_ is freed.
    WaitForSingleObject(state_->thread, INFINITE);
    CloseHandle(state_->thread);
#else
    state_->thread.join();
#endif
}

} // namespace os_test
