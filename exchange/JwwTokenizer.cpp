#include "exchange/JwwTokenizer.h"

#include <algorithm>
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

// Bit k set when chars[k] is not kept as it is (a separator, a quote, an equals sign or a control
// character), for the first `n` characters, at most 64. Sixteen units at a time where the
// processor has the instructions for it: a line's fields are then found from its bits alone.
std::uint64_t SpecialMask(const char16_t *chars, std::uint32_t n) {
    std::uint64_t mask = 0;
    std::uint32_t k = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i equals = _mm_set1_epi16(u'=');
    auto special = [&](const char16_t *at) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, space), _mm_setzero_si128());
        return _mm_or_si128(
            low, _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, equals)));
    };
    for (; k + 16 <= n; k += 16) {
        const __m128i bytes = _mm_packs_epi16(special(chars + k), special(chars + k + 8));
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << k;
    }
#endif
    for (; k < n; ++k)
        if (ClassOf(chars[k]) != kKeep)
            mask |= std::uint64_t{1} << k;
    return mask;
}

} // namespace

void JwwFields::Split(std::u16string_view line) {
    begins_ = begin_.data();
    ends_ = end_.data();
    reals_ = nullptr;
    if (!SplitInPlace(line))
        SplitCopying(line);
}

void JwwFields::View(const char16_t *chars, const std::uint32_t *begins, const std::uint32_t *ends,
                     const double *reals, int count) {
    chars_ = chars;
    begins_ = begins;
    ends_ = ends;
    reals_ = reals;
    count_ = count;
}

bool JwwFields::SplitInPlace(std::u16string_view line) {
    const char16_t *chars = line.data();
    const auto size = static_cast<std::uint32_t>(line.size());
    if (size != line.size())
        return false; // beyond the offsets' range: the copying splitter ends at the table's end
    int current = 0;
    std::uint32_t fieldBegin = 0;
    bool inField = false;
    std::uint32_t i = 0;
    for (std::uint32_t block = 0; block < size; block += 64) {
        const std::uint32_t blockEnd = std::min(size, block + 64);
        for (std::uint64_t specials = SpecialMask(chars + block, blockEnd - block); specials != 0;
             specials &= specials - 1) {
            const std::uint32_t special =
                block + static_cast<std::uint32_t>(__builtin_ctzll(specials));
            if (ClassOf(chars[special]) != kSeparator)
                return false;
            if (special > i && !inField) {
                fieldBegin = i;
                inField = true;
            }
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
        if (blockEnd > i && !inField) {
            fieldBegin = i;
            inField = true;
        }
        i = std::max(i, blockEnd);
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
    if (reals_ != nullptr)
        return k >= 0 && k < count_ ? reals_[k] : 0.0;
    return StrToFloatZero((*this)[k]);
}

std::int32_t JwwFields::Integer(int k) const {
    return StrToIntZero((*this)[k]);
}
