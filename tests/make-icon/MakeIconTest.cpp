#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IconArt.h"

namespace {

std::uint32_t Read16(const std::string &bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(const std::string &bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

TEST(ParseArtTest, ReportsTheFirstFaultWithItsLine) {
    const struct {
        const char *art;
        const char *error;
    } cases[] = {
        {"colour a 1 2\n", "line 1: a colour is \"colour CHAR R G B\" or \"colour CHAR none\""},
        {"colour a 1 2 256\n", "line 1: a colour's parts run from 0 to 255"},
        {"colour ab none\n", "line 1: a colour is \"colour CHAR R G B\" or \"colour CHAR none\""},
        {"# fine\npicture 2\n", "line 2: unknown line \"picture 2\""},
        {"image 0\n", "line 1: an image is \"image SIZE\" with a size from 1 to 256"},
        {"image 257\n", "line 1: an image is \"image SIZE\" with a size from 1 to 256"},
        {"colour . none\nimage 2\n..\n...\n", "line 4: a row of a 2-pixel image has 2 characters"},
        {"colour . none\nimage 2\n.x\n..\n", "line 3: the character 'x' has no colour"},
        {"colour . none\nimage 3\n...\n", "line 3: the last image has 2 rows too few"},
    };
    for (const auto &c : cases) {
        const icon::ParsedArt parsed = icon::ParseArt(c.art);
        EXPECT_FALSE(parsed.ok) << c.art;
        EXPECT_EQ(parsed.error, c.error) << c.art;
    }
}

// A 2-pixel image: red, transparent / blue, green (top row first). The file holds the rows
// bottom first, each pixel as blue, green, red, alpha, then a mask row of one 32-bit word per row
// with the transparent pixel's bit set.
TEST(EncodeIcoTest, WritesOneEntryAndBottomUpPixelsWithTheirMask) {
    const icon::ParsedArt parsed = icon::ParseArt("colour . none\r\n"
                                                  "colour r 255 0 0\n"
                                                  "colour g 0 255 0\n"
                                                  "colour b 0 0 255\n"
                                                  "image 2\n"
                                                  "r.\n"
                                                  "bg\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const std::string ico = icon::EncodeIco(parsed.art);
    const std::uint32_t imageBytes = 40 + 2 * 2 * 4 + 2 * 4;
    ASSERT_EQ(ico.size(), 6 + 16 + imageBytes);
    EXPECT_EQ(Read16(ico, 0), 0u);
    EXPECT_EQ(Read16(ico, 2), 1u); // icon
    EXPECT_EQ(Read16(ico, 4), 1u); // one image
    EXPECT_EQ(ico[6], 2);          // width
    EXPECT_EQ(ico[7], 2);          // height
    EXPECT_EQ(Read16(ico, 12), 32u);
    EXPECT_EQ(Read32(ico, 14), imageBytes);
    EXPECT_EQ(Read32(ico, 18), 22u); // where the image starts
    const std::size_t header = 22;
    EXPECT_EQ(Read32(ico, header), 40u);
    EXPECT_EQ(Read32(ico, header + 8), 4u); // twice the height: colours and mask
    const std::string pixels = ico.substr(header + 40, 16);
    EXPECT_EQ(pixels, std::string("\xFF\x00\x00\xFF"
                                  "\x00\xFF\x00\xFF"
                                  "\x00\x00\xFF\xFF"
                                  "\x00\x00\x00\x00",
                                  16));
    EXPECT_EQ(ico.substr(header + 56), std::string("\x00\x00\x00\x00\x40\x00\x00\x00", 8));
}

// The large icon's 32 pixels, and the small icon's size at 96, 120, 144 and 192 dpi.
TEST(EncodeIcoTest, TheToolsArtHoldsAnImageForEachScaling) {
    std::ifstream in(ZT47_ICON_ART, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const icon::ParsedArt parsed = icon::ParseArt(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const std::vector<int> sizes = {32, 24, 20, 16};
    ASSERT_EQ(parsed.art.images.size(), sizes.size());
    const std::string ico = icon::EncodeIco(parsed.art);
    EXPECT_EQ(Read16(ico, 4), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(parsed.art.images[i].size, sizes[i]);
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(static_cast<std::uint8_t>(ico[entry]), sizes[i]); // the directory's width
        const std::uint32_t end = Read32(ico, entry + 12) + Read32(ico, entry + 8);
        // Each image follows the one before; the last ends the file.
        EXPECT_EQ(end, i + 1 < sizes.size() ? Read32(ico, entry + 16 + 12) : ico.size());
    }
}

} // namespace
