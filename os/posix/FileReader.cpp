#include "os/Platform.h"
#include "os/posix/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os::detail {

struct FileReader::State {
    int fd = -1;
    bool failed = false;
    ReadProblem problem = ReadProblem::Missing;
};

namespace {

// A name that leads nowhere is missing; one that exists but may not be opened is unreadable.
ReadProblem ProblemOfOpen(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ReadProblem::Missing;
    case ENXIO: // a socket, or a device without its driver
    case EISDIR:
        return ReadProblem::NotAFile;
    default:
        return ReadProblem::Unreadable;
    }
}

} // namespace

// Only a regular file is read. Opening does not block (a FIFO without a writer would wait for one
// forever); on a regular file the flag changes nothing. What turns out to be anything else, a
// folder, a FIFO or a device such as an endless random source, is closed again unread.
FileReader::FileReader(const std::u16string &path) : state_(std::make_unique<State>()) {
    std::string native;
    if (!ToNativePath(path, native))
        return;
    state_->fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (state_->fd < 0) {
        state_->problem = ProblemOfOpen(errno);
        return;
    }
    struct stat info {};
    if (fstat(state_->fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(state_->fd);
        state_->fd = -1;
        state_->problem = ReadProblem::NotAFile;
        return;
    }
    state_->problem = ReadProblem::None;
}

FileReader::~FileReader() {
    if (state_->fd >= 0)
        close(state_->fd);
}

bool FileReader::ok() const {
    return state_->fd >= 0;
}

ReadProblem FileReader::OpenProblem() const {
    return state_->problem;
}

std::size_t FileReader::Read(char *buffer, std::size_t size) {
    if (state_->fd < 0)
        return 0;
    for (;;) {
        const ssize_t n = read(state_->fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            state_->failed = true;
            return 0;
        }
    }
}

bool FileReader::failed() const {
    return state_->failed;
}

std::uint64_t FileReader::Size() const {
    struct stat info {};
    if (state_->fd < 0 || fstat(state_->fd, &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

} // namespace os::detail
