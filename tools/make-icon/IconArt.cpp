/*
 * Turns a text drawing of icons into the bytes of an .ico file. ParseArt reads the text line by
 * line into a palette and a list of square images, and stops at the first error, which it reports
 * with its line number. EncodeIco then writes a directory followed by the images, looking up each
 * character's colour at that point. It expects art from a parse that succeeded: the parser is what
 * ensures that rows are complete and that their characters are in the palette.
 */
#include "IconArt.h"

#include <charconv>
#include <sstream>

namespace icon {

namespace {

// Splits at runs of spaces and tabs, so "image  16" gives two words. The words are views into line
// and live no longer than its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it; find_first_of then gives npos, which min turns into
        // the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Accepts a word only if all of it is a number in range: "12x" leaves an unread tail and " 7" or
// "+7" does not start as a number, so each gives nullopt.
std::optional<int> Number(std::string_view word, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Works as a two-state machine: while rowsLeft_ is above zero a line is a pixel row, otherwise it
// is a comment, a blank line or a command. The state carries over between lines, so each text
// needs a new Parser.
class Parser {
public:
    ParsedArt Run(std::string_view text) {
        std::size_t pos = 0;
        while (pos < text.size() && result_.error.empty()) {
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            std::string_view line = text.substr(pos, end - pos);
            // A carriage return left from CR LF would count as a pixel and make a 16-character row
            // 17 long.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Counted before the line is handled, so that Fail names the current line, starting
            // from 1.
            ++lineNumber_;
            Line(line);
            pos = end + 1;
        }
        // An image cut short by the end of the text shows up only here, as no further line comes
        // to be checked.
        if (result_.error.empty() && rowsLeft_ > 0) {
            Fail("the last image has " + std::to_string(rowsLeft_) + " rows too few");
        }
        result_.ok = result_.error.empty();
        return result_;
    }

private:
    void Line(std::string_view line) {
        // Must come before the comment and blank tests: a pixel row may begin with '#' if that is
        // a palette character, and a blank line inside an image is a row of the wrong length.
        if (rowsLeft_ > 0) {
            Row(line);
            return;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with('#')) {
            return;
        }
        if (words[0] == "colour") {
            Colour(words);
        } else if (words[0] == "image") {
            Image(words);
        } else {
            Fail("unknown line \"" + std::string(line) + "\"");
        }
    }

    void Colour(const std::vector<std::string_view> &words) {
        if (words.size() == 3 && words[1].size() == 1 && words[2] == "none") {
            // A transparent character has an entry without a colour, which differs from having no
            // entry: Row accepts the first and rejects the second.
            result_.art.palette[words[1][0]] = std::nullopt;
            return;
        }
        if (words.size() != 5 || words[1].size() != 1) {
            Fail("a colour is \"colour CHAR R G B\" or \"colour CHAR none\"");
            return;
        }
        Rgb rgb{};
        for (int i = 0; i < 3; ++i) {
            const std::optional<int> part = Number(words[2 + i], 0, 255);
            if (!part) {
                Fail("a colour's parts run from 0 to 255");
                return;
            }
            rgb[i] = static_cast<std::uint8_t>(*part);
        }
        // A later line for the same character replaces the colour. As colours are looked up only
        // when encoding, the change also reaches images drawn above it.
        result_.art.palette[words[1][0]] = rgb;
    }

    void Image(const std::vector<std::string_view> &words) {
        const std::optional<int> size = words.size() == 2 ? Number(words[1], 1, 256) : std::nullopt;
        if (!size) {
            Fail("an image is \"image SIZE\" with a size from 1 to 256");
            return;
        }
        result_.art.images.push_back({*size, {}});
        // From here the next size lines belong to this image, and Row can rely on images.back()
        // existing.
        rowsLeft_ = *size;
    }

    void Row(std::string_view line) {
        ArtImage &image = result_.art.images.back();
        if (static_cast<int>(line.size()) != image.size) {
            Fail("a row of a " + std::to_string(image.size) + "-pixel image has " +
                 std::to_string(image.size) + " characters");
            return;
        }
        // A character needs its colour line before the first row that uses it. Entries are never
        // removed, so palette.at in EncodeImage finds each character checked here.
        for (char c : line) {
            if (!result_.art.palette.count(c)) {
                Fail(std::string("the character '") + c + "' has no colour");
                return;
            }
        }
        image.rows.emplace_back(line);
        --rowsLeft_;
    }

    // Keeps only the first message, and its being non-empty is what makes Run stop.
    void Fail(const std::string &why) {
        if (result_.error.empty()) {
            result_.error = "line " + std::to_string(lineNumber_) + ": " + why;
        }
    }

    ParsedArt result_;
    int lineNumber_ = 0;
    int rowsLeft_ = 0;
};

// Writes the low byte first, as .ico files require: 0x0102 becomes 02 01. Higher bits are dropped,
// and Put32 builds on the same order.
void Put16(std::string &out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string &out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Rows of the transparency mask are whole 32-bit words.
std::uint32_t MaskRowBytes(int size) {
    // Rounds up to whole words: 16 pixels need (16 + 31) / 32 * 4 = 4 bytes, and 48 pixels need 8.
    return static_cast<std::uint32_t>((size + 31) / 32 * 4);
}

// Must equal the length EncodeImage produces, since EncodeIco works out the offsets from it before
// any image is written. Size 16 gives 40 + 4 * 256 + 4 * 16 = 1128.
std::uint32_t ImageBytes(int size) {
    const auto pixels = static_cast<std::uint32_t>(size) * static_cast<std::uint32_t>(size);
    return 40 + 4 * pixels + MaskRowBytes(size) * static_cast<std::uint32_t>(size);
}

// One image as the .ico file holds it: a bitmap header of twice the height (colour and mask),
// then the 32-bit pixels (blue, green, red, alpha) and the 1-bit mask, both bottom row first.
std::string EncodeImage(const ArtImage &image, const IconArt &art) {
    const auto size = static_cast<std::uint32_t>(image.size);
    std::string out;
    Put32(out, 40);
    Put32(out, size);
    Put32(out, 2 * size);
    Put16(out, 1);  // planes
    Put16(out, 32); // bits per pixel
    Put32(out, 0);  // no compression
    // The size of pixels and mask without the header: 1088 bytes for size 16.
    Put32(out, ImageBytes(image.size) - 40);
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0); // resolution and palette: unused
    }
    for (auto row = image.rows.rbegin(); row != image.rows.rend(); ++row) {
        for (char c : *row) {
            const std::optional<Rgb> &colour = art.palette.at(c);
            // Transparent pixels are written as black with alpha 0.
            const Rgb rgb = colour.value_or(Rgb{0, 0, 0});
            out += static_cast<char>(rgb[2]);
            out += static_cast<char>(rgb[1]);
            out += static_cast<char>(rgb[0]);
            out += static_cast<char>(colour ? 0xFF : 0x00);
        }
    }
    for (auto row = image.rows.rbegin(); row != image.rows.rend(); ++row) {
        std::string mask(MaskRowBytes(image.size), '\0');
        for (std::size_t x = 0; x < row->size(); ++x) {
            if (!art.palette.at((*row)[x])) {
                // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10
                // sets 0x20 in byte 1.
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out += mask;
    }
    return out;
}

} // namespace

ParsedArt ParseArt(std::string_view text) {
    return Parser().Run(text);
}

std::string EncodeIco(const IconArt &art) {
    const auto count = static_cast<std::uint32_t>(art.images.size());
    std::string out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, count);
    // Image data starts after the 6-byte header and 16 bytes for each entry. With images of 16 and
    // 32 pixels the first lies at 38 and the second at 38 + 1128 = 1166.
    std::uint32_t offset = 6 + 16 * count;
    for (const ArtImage &image : art.images) {
        const auto side = static_cast<char>(image.size == 256 ? 0 : image.size); // 0 is 256
        out += side;
        out += side;
        out += '\0'; // no palette
        out += '\0';
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, ImageBytes(image.size));
        Put32(out, offset);
        offset += ImageBytes(image.size);
    }
    // The images must follow in the same order as their entries, or the offsets would point to the
    // wrong ones.
    for (const ArtImage &image : art.images) {
        out += EncodeImage(image, art);
    }
    return out;
}

} // namespace icon
