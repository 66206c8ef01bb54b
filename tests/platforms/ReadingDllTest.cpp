// A DLL that links the exchange library loads, reads a large host's file with every thread the
// library starts for it (the two stages, and the helper that faults the tables' blocks in), and
// unloads: the threads have ended when the reading returns, and the DLL does not pin itself, so
// that FreeLibrary unloads it. A reading in the DLL's start-up, where no thread can begin, goes on
// without the helper. Windows only.

#ifdef _WIN32

#include <string>

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/exchange/TempFolder.h"
#include "tests/support/Threads.h"
#include "tests/support/Watchdog.h"

namespace {

constexpr wchar_t kDll[] = L"reading_library.dll"; // tests/platforms/dll, beside this program

struct ReadingLibrary {
    HMODULE module = nullptr;
    int (*read)(const wchar_t *) = nullptr;
    int (*started)() = nullptr;
    int (*ended)() = nullptr;
    int (*readAtLoad)() = nullptr;
};

// A function of the DLL; through void (*)(), which any function pointer may be cast from and to.
template <class Function> Function Find(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

ReadingLibrary Load() {
    ReadingLibrary dll;
    dll.module = LoadLibraryW(kDll);
    if (dll.module) {
        dll.read = Find<int (*)(const wchar_t *)>(dll.module, "ReadHostFile");
        dll.started = Find<int (*)()>(dll.module, "ThreadsStarted");
        dll.ended = Find<int (*)()>(dll.module, "ThreadsEnded");
        dll.readAtLoad = Find<int (*)()>(dll.module, "EntitiesReadAtLoad");
    }
    return dll;
}

bool Loaded() {
    return GetModuleHandleW(kDll) != nullptr;
}

constexpr int kLines = 150000; // five blocks of tables: the helper starts at the third

// A host's file of kLines plain lines, and its path as Windows takes it.
class LargeHostFile {
public:
    LargeHostFile() {
        std::string bytes = "\xEF\xBB\xBF";
        for (int i = 0; i < kLines; ++i)
            bytes += std::to_string(i) + " 0 1 1\r\n";
        folder_.Write("JWC_TEMP.TXT", bytes);
    }
    std::wstring Path() const { return folder_.Path().wstring() + L"\\JWC_TEMP.TXT"; }

private:
    TempFolder folder_;
};

TEST(ReadingDll, LoadsReadsAndUnloadsWithNoThreadLeft) {
    const os_test::Watchdog watchdog("the DLL's reading", 120);
    const LargeHostFile file;
    const int threads = os_test::ThreadsOfThisProcess();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        const ReadingLibrary dll = Load();
        ASSERT_TRUE(dll.read && dll.started && dll.ended) << "cannot load the DLL";
        EXPECT_EQ(dll.read(file.Path().c_str()), kLines);
        EXPECT_GE(dll.started(), 2) << "the splitting thread and the helper did not both run";
        EXPECT_EQ(dll.ended(), dll.started()) << "a thread of the reading outlived it";
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
        ASSERT_TRUE(FreeLibrary(dll.module));
        EXPECT_FALSE(Loaded()) << "the DLL pinned itself";
    }
}

// The reading gives its helper up when it does not begin, and reads the file whole without it;
// the thread given up ends as soon as it can begin, and lets the DLL go then.
TEST(ReadingDll, AReadingInItsStartUpGoesOnWithoutTheHelper) {
    const os_test::Watchdog watchdog("the DLL's start-up", 120);
    const LargeHostFile file;
    const int threads = os_test::ThreadsOfThisProcess();
    ASSERT_TRUE(SetEnvironmentVariableW(L"ZT47_READ_AT_LOAD", file.Path().c_str()));
    const ReadingLibrary dll = Load();
    SetEnvironmentVariableW(L"ZT47_READ_AT_LOAD", nullptr);
    ASSERT_TRUE(dll.readAtLoad) << "cannot load the DLL";
    EXPECT_EQ(dll.readAtLoad(), kLines);
    while (os_test::ThreadsOfThisProcess() > threads)
        os_test::PauseBriefly();
    ASSERT_TRUE(FreeLibrary(dll.module));
    while (Loaded())
        os_test::PauseBriefly();
}

} // namespace

#endif
