/*
 * Creates the special files of each platform and lists their paths for the tests. The constructor
 * fills files_ last, after the pipe or the FIFO and links exist, and throws when one cannot be
 * made.
 */
#include "NonRegularFiles.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <sys/stat.h>
#endif

namespace os_test {

#ifdef _WIN32

// The server end of a named pipe, open and silent while the test runs: a client that reads from it
// gets no byte and no end.
struct NonRegularFiles::Resources {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    ~Resources() {
        if (pipe != INVALID_HANDLE_VALUE)
            CloseHandle(pipe);
    }
};

NonRegularFiles::NonRegularFiles(const TempDir &) : resources_(std::make_unique<Resources>()) {
    // The process identifier keeps the pipe names of two test programs running at once apart.
    const std::string id = std::to_string(GetCurrentProcessId());
    const std::u16string pipe =
        u"\\\\.\\pipe\\zt47-os-test-" + std::u16string(id.begin(), id.end());
    resources_->pipe = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(pipe.c_str()),
                                        PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                        PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    // resources_ is already built when this throws, so its destructor runs and must skip the
    // invalid handle.
    if (resources_->pipe == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create a named pipe");
    files_ = {
        {"named pipe without a writer", pipe},
        {"NUL device", u"\\\\.\\NUL"},
    };
}

#else

// Nothing has to stay open here: the FIFO and the links lie in the TempDir and go with it.
struct NonRegularFiles::Resources {};

NonRegularFiles::NonRegularFiles(const TempDir &dir) : resources_(std::make_unique<Resources>()) {
    if (mkfifo(dir.Path(u"fifo").c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    std::filesystem::create_symlink("/dev/zero", dir.Path(u"zero"));
    std::filesystem::create_symlink("/dev/urandom", dir.Path(u"urandom"));
    files_ = {
        {"FIFO without a writer", dir.File(u"fifo")},
        {"link to /dev/zero", dir.File(u"zero")},
        {"link to /dev/urandom", dir.File(u"urandom")},
        {"/dev/null", u"/dev/null"},
    };
}

#endif

// Defined here because unique_ptr can delete Resources only where that type is complete.
NonRegularFiles::~NonRegularFiles() = default;

} // namespace os_test
