#include "exchange/JwwTokenizer.h"

#include "util/MyFunc.h"

void JwwFields::Split(std::u16string_view line) {
    if (text_.size() < line.size())
        text_.resize(line.size());
    char16_t *out = text_.data();
    std::uint32_t length = 0;
    int current = 0;
    bool splitting = true;
    start_[0] = 0;

    // A full table drops the characters of every later field.
    auto endField = [&] {
        if (current < kMaxFields && length > start_[current])
            start_[++current] = length;
    };

    for (char16_t c : line) {
        if (c < u' ') {
            if (c == u'\t' && splitting)
                endField();
            continue;
        }
        if (splitting && c < 0x7F) {
            if (c == u' ') {
                endField();
                continue;
            }
            if (c == u'"') {
                splitting = false;
                continue;
            }
            if (c == u'=')
                splitting = false;
        }
        // Everything from U+007F up, surrogates and half-width katakana included, is kept as it
        // is, so a surrogate pair always stays whole.
        if (current < kMaxFields)
            out[length++] = c;
    }

    if (current < kMaxFields) {
        start_[current + 1] = length;
        count_ = current + 1;
    } else {
        count_ = kMaxFields;
    }
}

std::u16string_view JwwFields::operator[](int k) const {
    if (k < 0 || k >= count_)
        return {};
    return std::u16string_view(text_.data() + start_[k], start_[k + 1] - start_[k]);
}

double JwwFields::Real(int k) const {
    return StrToFloatZero((*this)[k]);
}

std::int32_t JwwFields::Integer(int k) const {
    return StrToIntZero((*this)[k]);
}
