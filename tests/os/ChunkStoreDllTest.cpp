// A DLL linking the chunk store can be unloaded: once its chunks are gone no thread of it is left,
// and while a reading of its is under way it stays loaded rather than have its helper thread's
// code pulled away. Windows only: the native build runs no helper.

#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include "Watchdog.h"
#include "tests/support/Threads.h"

namespace {

constexpr wchar_t kDll[] = L"chunk_store_user.dll"; // tests/os/dll, beside this program

struct ChunkStoreUser {
    HMODULE module = nullptr;
    int (*take)(int) = nullptr;
    void (*release)() = nullptr;
};

// A function of the DLL; through void (*)(), which any function pointer may be cast from and to.
template <class Function> Function Find(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

ChunkStoreUser Load() {
    ChunkStoreUser dll;
    dll.module = LoadLibraryW(kDll);
    if (dll.module) {
        dll.take = Find<int (*)(int)>(dll.module, "TakeChunks");
        dll.release = Find<void (*)()>(dll.module, "ReleaseChunks");
    }
    return dll;
}

bool Loaded() {
    return GetModuleHandleW(kDll) != nullptr;
}

// Twelve chunks take six blocks: the helper starts at the third.
constexpr int kChunks = 12;

TEST(ChunkStoreDllTest, NothingOfItRunsOnceItsChunksAreGone) {
    const os_test::Watchdog watchdog("the DLL's helper", 60);
    const int threads = os_test::ThreadsOfThisProcess();
    const ChunkStoreUser dll = Load();
    ASSERT_TRUE(dll.take && dll.release) << "cannot load the DLL";
    EXPECT_EQ(dll.take(kChunks), 1) << "the helper did not start";
    dll.release();
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads) << "the helper outlived the chunks";
    FreeLibrary(dll.module);
    EXPECT_FALSE(Loaded());
}

TEST(ChunkStoreDllTest, ItStaysLoadedWhileItsHelperRuns) {
    const os_test::Watchdog watchdog("the DLL's helper", 60);
    const int threads = os_test::ThreadsOfThisProcess();
    const ChunkStoreUser dll = Load();
    ASSERT_TRUE(dll.take && dll.release) << "cannot load the DLL";
    EXPECT_EQ(dll.take(kChunks), 1) << "the helper did not start";
    FreeLibrary(dll.module);
    ASSERT_TRUE(Loaded()) << "unloaded under its running helper";

    // Loaded again, it gives its chunks back: the helper ends and lets go of it.
    const ChunkStoreUser again = Load();
    ASSERT_TRUE(again.release);
    again.release();
    FreeLibrary(again.module);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
}

} // namespace

#endif
