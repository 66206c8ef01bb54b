#include "exchange/JwwTokenizer.h"

#include <algorithm>
#include <array>
#include <type_traits>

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

template <class Char> std::uint32_t CodeOf(Char c) {
    return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

template <class Char> CharClass ClassOf(Char c) {
    const std::uint32_t code = CodeOf(c);
    return code < 0x80 ? CharClass(kClasses[code]) : kKeep;
}

// Bit k set when chars[k] is not kept as it is (a separator, a quote, an equals sign or a control
// character), for the first `n` characters, at most 64. Sixteen characters at a time where the
// processor has the instructions for it (bytes: one load; UTF-16: two): a line's fields are then
// found from its bits alone.
template <class Char> std::uint64_t SpecialMask(const Char *chars, std::uint32_t n) {
    std::uint64_t mask = 0;
    std::uint32_t k = 0;
#if defined(__SSE2__)
    auto load = [](const Char *at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    };
    // The specials among sixteen characters, one byte each.
    auto special = [&](const Char *at) {
        if constexpr (sizeof(Char) == 1) {
            const __m128i units = load(at);
            const __m128i low =
                _mm_cmpeq_epi8(_mm_subs_epu8(units, _mm_set1_epi8(0x20)), _mm_setzero_si128());
            return _mm_or_si128(low, _mm_or_si128(_mm_cmpeq_epi8(units, _mm_set1_epi8('"')),
                                                  _mm_cmpeq_epi8(units, _mm_set1_epi8('='))));
        } else {
            auto eight = [&](const Char *units8) {
                const __m128i units = load(units8);
                const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x20)),
                                                    _mm_setzero_si128());
                return _mm_or_si128(low,
                                    _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'"')),
                                                 _mm_cmpeq_epi16(units, _mm_set1_epi16(u'='))));
            };
            return _mm_packs_epi16(eight(at), eight(at + 8));
        }
    };
    for (; k + 16 <= n; k += 16) {
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(special(chars + k)));
        mask |= static_cast<std::uint64_t>(bits) << k;
    }
#endif
    for (; k < n; ++k)
        if (ClassOf(chars[k]) != kKeep)
            mask |= std::uint64_t{1} << k;
    return mask;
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

template <class Char> void JwwFields::SplitAny(std::basic_string_view<Char> line) {
    begins_ = begin_.data();
    ends_ = end_.data();
    reals_ = nullptr;
    if (!SplitInPlace(line))
        SplitCopying(line);
}

void JwwFields::Split(std::u16string_view line) {
    SplitAny(line);
}

void JwwFields::Split(std::string_view asciiLine) {
    SplitAny(asciiLine);
}

void JwwFields::View(const char16_t *chars, const std::uint32_t *begins, const std::uint32_t *ends,
                     const double *reals, int count) {
    SetChars(chars);
    begins_ = begins;
    ends_ = ends;
    reals_ = reals;
    count_ = count;
}

void JwwFields::View(const char *bytes, const std::uint32_t *begins, const std::uint32_t *ends,
                     const double *reals, int count) {
    SetChars(bytes);
    begins_ = begins;
    ends_ = ends;
    reals_ = reals;
    count_ = count;
}

template <class Char> bool JwwFields::SplitInPlace(std::basic_string_view<Char> line) {
    const Char *chars = line.data();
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
                    SetChars(chars);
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
    SetChars(chars);
    count_ = current + 1;
    return true;
}

template <class Char> void JwwFields::SplitCopying(std::basic_string_view<Char> line) {
    std::basic_string<Char> &text = CopyBuffer<Char>();
    if (text.size() < line.size())
        text.resize(line.size());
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

double JwwFields::Real(int k) const {
    if (reals_ != nullptr)
        return k >= 0 && k < count_ ? reals_[k] : 0.0;
    if (bytes_ != nullptr)
        return StrToFloatZero(k >= 0 && k < count_
                                  ? std::string_view(bytes_ + begins_[k], ends_[k] - begins_[k])
                                  : std::string_view());
    return StrToFloatZero((*this)[k]);
}

std::int32_t JwwFields::Integer(int k) const {
    if (bytes_ != nullptr)
        return StrToIntZero(k >= 0 && k < count_
                                ? std::string_view(bytes_ + begins_[k], ends_[k] - begins_[k])
                                : std::string_view());
    return StrToIntZero((*this)[k]);
}
