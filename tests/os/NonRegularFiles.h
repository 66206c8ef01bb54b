#pragma once
// Things that have a file's name but are no regular file and never end when read, or would make
// a reader wait forever: a FIFO without a writer and links to endless devices (POSIX), a named
// pipe whose other end never writes and the NUL device (Windows). Each is made fresh for a test and
// removed with it.

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace os_test {

struct NonRegularFile {
    std::string what;
    std::u16string path;
};

class NonRegularFiles {
public:
    explicit NonRegularFiles(const TempDir &dir);
    ~NonRegularFiles();
    NonRegularFiles(const NonRegularFiles &) = delete;
    NonRegularFiles &operator=(const NonRegularFiles &) = delete;

    const std::vector<NonRegularFile> &All() const { return files_; }

private:
    struct Resources; // what must stay open while the files are in use
    std::unique_ptr<Resources> resources_;
    std::vector<NonRegularFile> files_;
};

} // namespace os_test
