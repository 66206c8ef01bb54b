#pragma once
// What keeps a file from being replaced or deleted, as other programs or the file's own flags do
// on an office PC, until it is let go.

#include <filesystem>
#include <memory>

namespace os_test {

class Obstacle {
public:
    virtual ~Obstacle() = default;
    // False when this system or this process cannot put the obstacle up.
    virtual bool active() const = 0;
    // Takes the obstacle away; further calls do nothing. Safe from another thread.
    virtual void LetGo() = 0;
};

// Another program holding `file` so that it cannot be replaced for a moment. Windows: open without
// any sharing, as a program still writing it. POSIX, where an open file is replaced all the same:
// another file mounted over it, which the system reports busy as a network share reports a file
// that a Windows program holds (`scratch` is a folder for that other file). Where mounting is not
// allowed the obstacle is inactive.
std::unique_ptr<Obstacle> HoldAgainstReplace(const std::filesystem::path &file,
                                             const std::filesystem::path &scratch);

// A backup, sync or virus scanner reading `file`: open sharing reading and writing but not
// deletion (POSIX: plainly open, which keeps nothing from happening to it).
std::unique_ptr<Obstacle> ScanFile(const std::filesystem::path &file);

// `file` made so that it may not be replaced: Windows's read-only attribute; POSIX's immutable
// flag (where the file system has it and the process may set it; else inactive).
std::unique_ptr<Obstacle> MakeReadOnly(const std::filesystem::path &file);

// Lets an obstacle go after `ms` on a thread of its own (the Windows build's run-time has no
// std::thread); the destructor waits for that.
class LetGoLater {
public:
    LetGoLater(Obstacle &obstacle, int ms);
    ~LetGoLater();
    LetGoLater(const LetGoLater &) = delete;
    LetGoLater &operator=(const LetGoLater &) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace os_test
