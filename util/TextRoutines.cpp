// Positions, pieces and cleaning of UTF-16 texts; positions count from 0.

#include <algorithm>
#include <cstdint>

#include "util/MyFunc.h"

namespace {

// Cuts, searches and cleans texts by UTF-16 code unit, so a surrogate pair counts as two
// positions. CharAt, CopyTail and CopyPart clamp a negative start to 0 and leave clipping at the
// end to Piece, which relies on that clamp. Requests out of range give empty or shortened text,
// not an error.
constexpr char16_t ideographicSpace = u'\u3000';

// What StripSpaces drops: half-width and full-width spaces and control characters.
bool IsStripped(char16_t c) {
    return c <= u' ' || c == ideographicSpace;
}

// The piece [start, start + count) clipped to the text; empty when nothing of it lies inside.
std::u16string Piece(std::u16string_view text, std::int64_t start, std::int64_t count) {
    const auto size = static_cast<std::int64_t>(text.size());
    if (start >= size || count < 1) {
        return {};
    }
    const std::int64_t length = std::min(count, size - start);
    return std::u16string(
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

} // namespace

int TextLength(std::u16string_view text) {
    return static_cast<int>(text.size());
}

std::u16string CharAt(std::u16string_view text, int index) {
    return Piece(text, std::max(index, 0), index < 0 ? 0 : 1);
}

int PosZero(std::u16string_view sub, std::u16string_view text) {
    // A plain find would report an empty sub at 0, so that case is answered first.
    if (sub.empty()) {
        return -1;
    }
    const auto found = text.find(sub);
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

std::u16string CopyTail(std::u16string_view text, int start) {
    const std::int64_t from = std::max(start, 0);
    return Piece(text, from, static_cast<std::int64_t>(text.size()) - from);
}

// The clamp does not shorten count: start -2 with count 3 on abcd gives abc.
std::u16string CopyPart(std::u16string_view text, int start, int count) {
    return Piece(text, std::max(start, 0), count);
}

std::u16string StripSpaces(std::u16string_view text) {
    std::u16string kept;
    for (const char16_t c : text) {
        if (!IsStripped(c)) {
            kept += c;
        }
    }
    return kept;
}

bool IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), IsStripped);
}
