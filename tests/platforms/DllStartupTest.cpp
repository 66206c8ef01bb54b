// A reading inside a DLL's start-up loads the DLL and reads the whole file: under the loader lock
// the two-stage reader's splitting thread cannot begin, and the reading goes on on one thread
// instead of waiting for it for ever. Windows only (tests/platforms/dll).

#ifdef _WIN32

#include <windows.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/os/Watchdog.h"

namespace {

constexpr wchar_t kDll[] = L"reading_in_dllmain.dll"; // beside this program

// A function of the DLL; through void (*)(), which any function pointer may be cast from and to.
template <class Function> Function Find(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A host's file of about 400 KiB: lines, with a text and a circle now and then.
constexpr int kEntities = 25000;
std::string HostFile() {
    std::string text = "hk 0\r\nlg0\r\nly0\r\nlc2\r\nhp1 0 0\r\n";
    for (int i = 0; i < kEntities; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 0)
            text += "ch " + n + " 0 1 0 \"note " + n + "\r\n";
        else if (i % 20 == 0)
            text += "ci " + n + " 0 5\r\n";
        else
            text += n + " 0 " + n + " 100\r\n";
    }
    return text;
}

TEST(DllStartup, AReadingInDllMainLoadsTheDllAndReadsTheWholeFile) {
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring path = std::wstring(folder) + L"zt47-dll-reading.txt";
    const std::string bytes = HostFile();
    ASSERT_GT(bytes.size(), 400u * 1024);
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
    SetEnvironmentVariableW(L"ZT47_DLL_READING", path.c_str());

    HMODULE dll = nullptr;
    {
        const os_test::Watchdog watchdog("loading a DLL that reads in its DllMain", 60);
        dll = LoadLibraryW(kDll);
    }
    SetEnvironmentVariableW(L"ZT47_DLL_READING", nullptr);
    DeleteFileW(path.c_str());
    ASSERT_TRUE(dll) << "the DLL did not load";
    const auto entities = Find<int (*)(int *)>(dll, "ReadingEntities");
    const auto release = Find<void (*)()>(dll, "ReleaseReading");
    ASSERT_TRUE(entities && release);
    int whole = 0;
    EXPECT_EQ(entities(&whole), kEntities);
    EXPECT_EQ(whole, 1);
    release();
    FreeLibrary(dll);
}

} // namespace

#endif
