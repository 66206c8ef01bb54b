// A DLL that links the exchange library loads, reads a large host's file with every thread the
// library starts for it (the two stages, and the helper that faults the tables' blocks in), and
// unloads: the threads have ended when the reading returns, and the DLL does not pin itself, so
// that FreeLibrary unloads it. Windows only.

#ifdef _WIN32

#include <string>

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/exchange/TempFolder.h"
#include "tests/support/Threads.h"
#include "tests/support/Watchdog.h"

namespace {

constexpr wchar_t kDll[] = L"reading_library.dll"; // tests/exchange/dll, beside this program

struct ReadingLibrary {
    HMODULE module = nullptr;
    int (*read)(const wchar_t *) = nullptr;
    int (*started)() = nullptr;
    int (*ended)() = nullptr;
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
    }
    return dll;
}

bool Loaded() {
    return GetModuleHandleW(kDll) != nullptr;
}

TEST(ReadingDll, LoadsReadsAndUnloadsWithNoThreadLeft) {
    const os_test::Watchdog watchdog("the DLL's reading", 120);
    constexpr int kLines = 150000; // five blocks of tables: the helper starts at the third
    TempFolder folder;
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; i < kLines; ++i)
        bytes += std::to_string(i) + " 0 1 1\r\n";
    folder.Write("JWC_TEMP.TXT", bytes);
    const std::wstring path = folder.Path().wstring() + L"\\JWC_TEMP.TXT";

    const int threads = os_test::ThreadsOfThisProcess();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        const ReadingLibrary dll = Load();
        ASSERT_TRUE(dll.read && dll.started && dll.ended) << "cannot load the DLL";
        EXPECT_EQ(dll.read(path.c_str()), kLines);
        EXPECT_GE(dll.started(), 2) << "the splitting thread and the helper did not both run";
        EXPECT_EQ(dll.ended(), dll.started()) << "a thread of the reading outlived it";
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
        ASSERT_TRUE(FreeLibrary(dll.module));
        EXPECT_FALSE(Loaded()) << "the DLL pinned itself";
    }
}

} // namespace

#endif
