#include "exchange/JwwTokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "os/TextFile.h"
#include "util/MyFunc.h"
#include "util/RealReadAhead.h"

static_assert(os::kLineReadAhead >= kRealReadAhead && os::kLineReadAhead >= 16,
              "a line read ahead holds a number's load and a block's last sixteen characters");

namespace {

// How the splitter treats a character below U+0080 while splitting is on; everything above is
// kept as it is, surrogates and half-width katakana included, so a surrogate pair stays whole.
enum CharClass : std::uint8_t { kKeep, kSeparator, kQuote, kEquals, kDrop };

constexpr std::array<std::uint8_t, 128> kClasses = [] {
    std::array<std::uint8_t, 128> classes{};
    for (int c = 0; c < 0x20; ++c)
        classes[c] = kDrop;
    classes[u'\t'] = kSeparator;
    classes[u' '] = kSeparator;
    classes[u'"'] = kQuote;
    classes[u'='] = kEquals;
    return classes;
}();

template <class Char> std::uint32_t CodeOf(Char c) {
    return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

template <class Char> CharClass ClassOf(Char c) {
    const std::uint32_t code = CodeOf(c);
    return code < 0x80 ? CharClass(kClasses[code]) : kKeep;
}

// The characters of a block of up to 64 that are not kept as they are, one bit each (bit k for
// chars[k]): `special`, every separator, quote, equals sign and control character; `separator`,
// the spaces and tabs among them.
struct BlockMasks {
    std::uint64_t special = 0, separator = 0;
};

// The masks of the first `n` characters, at most 64. Sixteen characters at a time where the
// processor has the instructions for it (bytes: one load; UTF-16: two): a line's fields are then
// found from its bits alone.
template <class Char> BlockMasks ClassifyBlock(const Char *chars, std::uint32_t n, bool readAhead) {
    BlockMasks masks;
    std::uint32_t k = 0;
#if defined(__SSE2__)
    auto load = [](const Char *at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    };
    // Sixteen characters as one byte each: 0xFF where the character equals `c`, or (`below`)
    // where it is at most `c`.
    auto compare = [&](const Char *at, char16_t c, bool below) {
        if constexpr (sizeof(Char) == 1) {
            const __m128i units = load(at);
            const __m128i code = _mm_set1_epi8(static_cast<char>(c));
            return below ? _mm_cmpeq_epi8(_mm_subs_epu8(units, code), _mm_setzero_si128())
                         : _mm_cmpeq_epi8(units, code);
        } else {
            auto eight = [&](const Char *units8) {
                const __m128i units = load(units8);
                const __m128i code = _mm_set1_epi16(static_cast<short>(c));
                return below ? _mm_cmpeq_epi16(_mm_subs_epu16(units, code), _mm_setzero_si128())
                             : _mm_cmpeq_epi16(units, code);
            };
            return _mm_packs_epi16(eight(at), eight(at + 8));
        }
    };
    auto bits = [](__m128i bytes) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes)));
    };
    // With the characters after the line readable, the last sixteen are loaded whole as well and
    // what lies beyond the block is masked off.
    const std::uint32_t loaded = readAhead ? n : n & ~15u;
    for (; k < loaded; k += 16) {
        const __m128i space = compare(chars + k, u' ', false);
        const __m128i tab = compare(chars + k, u'\t', false);
        const __m128i special = _mm_or_si128(
            compare(chars + k, u' ', true),
            _mm_or_si128(compare(chars + k, u'"', false), compare(chars + k, u'=', false)));
        masks.special |= bits(special) << k;
        masks.separator |= bits(_mm_or_si128(space, tab)) << k;
    }
    if (k > n) {
        const std::uint64_t inBlock = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        masks.special &= inBlock;
        masks.separator &= inBlock;
    }
#else
    (void)readAhead;
#endif
    for (; k < n; ++k) {
        const CharClass kind = ClassOf(chars[k]);
        if (kind != kKeep)
            masks.special |= std::uint64_t{1} << k;
        if (kind == kSeparator)
            masks.separator |= std::uint64_t{1} << k;
    }
    return masks;
}

} // namespace

template <> void JwwFields::SetChars(const char16_t *chars) {
    chars_ = chars;
    bytes_ = nullptr;
}

template <> void JwwFields::SetChars(const char *bytes) {
    chars_ = nullptr;
    bytes_ = bytes;
    widenedValid_ = false;
}

template <> std::u16string &JwwFields::CopyBuffer() {
    return text_;
}

template <> std::string &JwwFields::CopyBuffer() {
    return byteText_;
}

template <class Char> void JwwFields::SplitAny(std::basic_string_view<Char> line, bool readAhead) {
    begins_ = begin_.data();
    ends_ = end_.data();
    values_ = {};
    if (SplitInPlace(line, readAhead)) {
        readAhead_ = readAhead;
    } else {
        SplitCopying(line);
        readAhead_ = true; // the copy has room after it
    }
}

void JwwFields::Split(std::u16string_view line) {
    SplitAny(line, false);
}

void JwwFields::Split(std::string_view asciiLine) {
    SplitAny(asciiLine, false);
}

void JwwFields::SplitReadingAhead(std::string_view asciiLine) {
    SplitAny(asciiLine, true);
}

void JwwFields::SplitReadingAhead(std::u16string_view line) {
    SplitAny(line, true);
}

// The reader's viewed lines come from batches with room after them: bytes may be read ahead.
template <class Char>
void JwwFields::ViewAny(const Char *chars, const std::uint32_t *begins, const std::uint32_t *ends,
                        Values values, int count) {
    SetChars(chars);
    readAhead_ = true;
    begins_ = begins;
    ends_ = ends;
    values_ = values;
    count_ = count;
}

void JwwFields::View(const char16_t *chars, const std::uint32_t *begins, const std::uint32_t *ends,
                     Values values, int count) {
    ViewAny(chars, begins, ends, values, count);
}

void JwwFields::View(const char *bytes, const std::uint32_t *begins, const std::uint32_t *ends,
                     Values values, int count) {
    ViewAny(bytes, begins, ends, values, count);
}

// Each block of 64 characters gives the fields that begin and end in it from its masks alone: a
// field begins at a kept character after a separator (or at the line's start) and ends at a
// separator after a kept character; the places are taken bit by bit, with no branch on the
// characters themselves.
template <class Char>
bool JwwFields::SplitInPlace(std::basic_string_view<Char> line, bool readAhead) {
    const Char *chars = line.data();
    const auto size = static_cast<std::uint32_t>(line.size());
    if (size != line.size())
        return false; // beyond the offsets' range: the copying splitter ends at the table's end
    int begun = 0, ended = 0;
    std::uint64_t afterSeparator = 1; // the character before the block is a separator, or none
    for (std::uint32_t block = 0; block < size && ended < kMaxFields; block += 64) {
        const std::uint32_t n = std::min<std::uint32_t>(size - block, 64);
        const BlockMasks masks = ClassifyBlock(chars + block, n, readAhead);
        if (masks.special != masks.separator)
            return false;
        // What lies beyond the line counts as separators: a field at its end ends there.
        const std::uint64_t separators =
            n == 64 ? masks.separator : masks.separator | (~std::uint64_t{0} << n);
        const std::uint64_t before = (separators << 1) | afterSeparator;
        for (std::uint64_t begins = ~separators & before; begins != 0 && begun < kMaxFields;
             begins &= begins - 1)
            begin_[begun++] = block + static_cast<std::uint32_t>(__builtin_ctzll(begins));
        for (std::uint64_t ends = separators & ~before; ends != 0 && ended < kMaxFields;
             ends &= ends - 1)
            end_[ended++] = block + static_cast<std::uint32_t>(__builtin_ctzll(ends));
        afterSeparator = separators >> 63;
    }
    SetChars(chars);
    if (ended < begun)
        end_[ended] = size; // the last field runs to the line's end of a whole block
    const bool endsInField = size > 0 && ClassOf(chars[size - 1]) == kKeep;
    if (endsInField || begun == kMaxFields) {
        count_ = begun;
    } else {
        // An empty line, or one that ends in a separator: one more, empty field.
        begin_[begun] = size;
        end_[begun] = size;
        count_ = begun + 1;
    }
    return true;
}

template <class Char> void JwwFields::SplitCopying(std::basic_string_view<Char> line) {
    // Room after the fields, for reading them ahead.
    std::basic_string<Char> &text = CopyBuffer<Char>();
    if (text.size() < line.size() + os::kLineReadAhead)
        text.resize(line.size() + os::kLineReadAhead);
    Char *out = text.data();
    std::uint32_t length = 0;
    int current = 0;
    begin_[0] = 0;

    // Ends a non-empty field; false once the table is full, which drops the rest of the line.
    auto endField = [&] {
        if (length > begin_[current]) {
            end_[current] = length;
            if (++current == kMaxFields)
                return false;
            begin_[current] = length;
        }
        return true;
    };

    std::size_t i = 0;
    bool full = false;
    for (; i < line.size(); ++i) {
        const Char c = line[i];
        const CharClass kind = ClassOf(c);
        if (kind == kKeep) {
            out[length++] = c;
        } else if (kind == kSeparator) {
            if (!endField()) {
                full = true;
                break;
            }
        } else if (kind != kDrop) {
            if (kind == kEquals)
                out[length++] = c;
            ++i;
            break; // splitting is off for the rest of the line
        }
    }
    // With splitting off, only the characters below U+0020 are dropped.
    for (; !full && i < line.size(); ++i)
        if (CodeOf(line[i]) >= 0x20)
            out[length++] = line[i];

    SetChars(static_cast<const Char *>(text.data()));
    if (full) {
        count_ = kMaxFields;
    } else {
        end_[current] = length;
        count_ = current + 1;
    }
}

const char16_t *JwwFields::Widened() const {
    if (!widenedValid_) {
        const std::uint32_t length = count_ > 0 ? ends_[count_ - 1] : 0;
        widened_.assign(bytes_, bytes_ + length);
        widenedValid_ = true;
    }
    return widened_.data();
}

std::uint64_t JwwFields::KeyCode() const {
    const std::uint32_t length = std::min<std::uint32_t>(Length(0), 8);
    std::uint64_t code = 0;
    if (bytes_ != nullptr && readAhead_) {
        // Eight bytes at once, those beyond the field masked off.
        std::memcpy(&code, bytes_ + begins_[0], sizeof code);
        return length == 8 ? code : code & ((std::uint64_t{1} << (8 * length)) - 1);
    }
    if (bytes_ != nullptr) {
        const char *key = bytes_ + begins_[0];
        for (std::uint32_t i = 0; i < length; ++i)
            code |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    } else {
        const char16_t *key = chars_ + begins_[0];
        for (std::uint32_t i = 0; i < length; ++i)
            code |= std::uint64_t{key[i] < 0x80 ? key[i] : 0x80u} << (8 * i);
    }
    return code;
}

double JwwFields::RealOtherwise(int k) const {
    if (bytes_ != nullptr)
        return StrToFloatZero(
            std::string_view(Length(k) > 0 ? bytes_ + begins_[k] : "", Length(k)));
    return StrToFloatZero((*this)[k]);
}

std::int32_t JwwFields::Integer(int k) const {
    return IntegerFrom(k, 0);
}

std::int32_t JwwFields::IntegerFrom(int k, std::uint32_t start) const {
    const std::uint32_t length = Length(k);
    if (start >= length)
        return StrToIntZero(std::string_view());
    if (bytes_ != nullptr)
        return StrToIntZero(std::string_view(bytes_ + begins_[k] + start, length - start));
    return StrToIntZero(std::u16string_view(chars_ + begins_[k] + start, length - start));
}

char16_t JwwFields::CharAt(int k, std::uint32_t i) const {
    if (i >= Length(k))
        return 0;
    return bytes_ != nullptr ? static_cast<char16_t>(bytes_[begins_[k] + i])
                             : chars_[begins_[k] + i];
}
