// The table that the build without Windows converts code page 932 by (os/Cp932Table.inc) against
// the conversions of the Windows it runs on: every UTF-16 unit written, every single byte and every
// lead byte with each byte after it read, one by one and as one text. Under Wine with the ANSI
// code page 932 only (LC_ALL=ja_JP.UTF-8); the native build has nothing to hold it to.

#ifdef _WIN32

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "os/Platform.h"

namespace {

constexpr UINT kCodePage = 932;

std::u16string PlatformRead(const std::string &bytes) {
    std::u16string out(bytes.size(), u'\0');
    const int n =
        MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                            reinterpret_cast<wchar_t *>(out.data()), static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string PlatformWrite(const std::u16string &text) {
    std::string out(2 * text.size(), '\0');
    const int n = WideCharToMultiByte(kCodePage, 0, reinterpret_cast<const wchar_t *>(text.data()),
                                      static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::u16string TableRead(const std::string &bytes) {
    std::u16string out;
    os::detail::AppendCp932AsUtf16(bytes, out);
    return out;
}

std::string TableWrite(const std::u16string &text) {
    std::string out;
    os::detail::AppendUtf16AsCp932(text, out);
    return out;
}

class Cp932Table : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != kCodePage)
            GTEST_SKIP() << "the ANSI code page is not 932";
    }
};

TEST_F(Cp932Table, WritesEveryUnitAsWindowsDoes) {
    std::u16string all;
    for (unsigned u = 0; u < 0x10000; ++u) {
        const std::u16string unit(1, static_cast<char16_t>(u));
        ASSERT_EQ(TableWrite(unit), PlatformWrite(unit)) << std::hex << "U+" << u;
        all += unit;
    }
    EXPECT_TRUE(TableWrite(all) == PlatformWrite(all)) << "every unit in one text";
}

TEST_F(Cp932Table, ReadsEveryByteAndPairAsWindowsDoes) {
    std::string all;
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(TableRead(one), PlatformRead(one)) << std::hex << first << " alone";
        for (unsigned second = 0; second < 256; ++second) {
            const std::string pair = one + static_cast<char>(second) + 'A';
            ASSERT_EQ(TableRead(pair), PlatformRead(pair)) << std::hex << first << ' ' << second;
            all += pair;
        }
    }
    EXPECT_TRUE(TableRead(all) == PlatformRead(all)) << "every pair in one text";
}

} // namespace

#endif
