#pragma once
// Icon art: square images drawn as rows of characters, one character a pixel, with a palette
// that names each character's colour (or transparency); and their encoding as a Windows .ico
// file of 32-bit images with transparency masks.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icon {

using Rgb = std::array<std::uint8_t, 3>;

struct ArtImage {
    int size = 0;
    std::vector<std::string> rows; // top row first, each `size` characters
};

struct IconArt {
    std::map<char, std::optional<Rgb>> palette; // no colour: transparent
    std::vector<ArtImage> images;
};

struct ParsedArt {
    bool ok = false;
    IconArt art;
    std::string error; // "line N: ..." when not ok
};

// Reads the art's text:
//   # comment, and empty lines outside an image
//   colour CHAR R G B      or   colour CHAR none
//   image SIZE             followed by SIZE rows of SIZE palette characters
// Every image must be complete and use only characters of the palette; sizes run from 1 to 256.
ParsedArt ParseArt(std::string_view text);

// The .ico file of the art's images, in their order.
std::string EncodeIco(const IconArt &art);

} // namespace icon
