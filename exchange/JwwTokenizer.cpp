#include "exchange/JwwTokenizer.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/MyFunc.h"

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

CharClass ClassOf(char16_t c) {
    return c < 0x80 ? CharClass(kClasses[c]) : kKeep;
}

// The first character at or after `i` that is not kept as it is (a separator, a quote, an equals
// sign or a control character), or `size` when there is none. Eight units at a time where the
// processor has the instructions for it: fields are short, but most lines are mostly fields.
std::uint32_t NextSpecial(const char16_t *chars, std::uint32_t i, std::uint32_t size) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i equals = _mm_set1_epi16(u'=');
    for (; i + 8 <= size; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        // Unsigned units <= 0x20: the saturating subtraction leaves 0 exactly for them.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, space), _mm_setzero_si128());
        const __m128i special = _mm_or_si128(
            low, _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, equals)));
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return i + static_cast<std::uint32_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    while (i < size && ClassOf(chars[i]) == kKeep)
        ++i;
    return i;
}

} // namespace

void JwwFields::Split(std::u16string_view line) {
    if (!SplitInPlace(line))
        SplitCopying(line);
}

bool JwwFields::SplitInPlace(std::u16string_view line) {
    const char16_t *chars = line.data();
    const auto size = static_cast<std::uint32_t>(line.size());
    if (size != line.size())
        return false; // beyond the offsets' range: the copying splitter ends at the table's end
    int current = 0;
    std::uint32_t fieldBegin = 0;
    bool inField = false;
    for (std::uint32_t i = 0; i < size;) {
        const std::uint32_t special = NextSpecial(chars, i, size);
        if (special > i && !inField) {
            fieldBegin = i;
            inField = true;
        }
        if (special == size)
            break;
        if (ClassOf(chars[special]) != kSeparator)
            return false;
        if (inField) {
            begin_[current] = fieldBegin;
            end_[current] = special;
            inField = false;
            if (++current == kMaxFields) {
                chars_ = chars;
                count_ = kMaxFields;
                return true;
            }
        }
        i = special + 1;
    }
    begin_[current] = inField ? fieldBegin : size;
    end_[current] = size;
    chars_ = chars;
    count_ = current + 1;
    return true;
}

void JwwFields::SplitCopying(std::u16string_view line) {
    if (text_.size() < line.size())
        text_.resize(line.size());
    char16_t *out = text_.data();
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
        char16_t c = line[i];
        CharClass kind = ClassOf(c);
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
        if (line[i] >= u' ')
            out[length++] = line[i];

    chars_ = text_.data();
    if (full) {
        count_ = kMaxFields;
    } else {
        end_[current] = length;
        count_ = current + 1;
    }
}

double JwwFields::Real(int k) const {
    return StrToFloatZero((*this)[k]);
}

std::int32_t JwwFields::Integer(int k) const {
    return StrToIntZero((*this)[k]);
}
