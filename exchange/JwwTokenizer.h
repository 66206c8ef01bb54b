#pragma once
// The field splitter of the host's exchange file. One object is reused line after line, so that
// splitting allocates nothing once its buffer has grown to the longest line.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class JwwFields {
public:
    // The field table's size: a line reads as if it ended after its 400th field.
    static constexpr int kMaxFields = 400;

    // Splits the line. Splitting starts on; a tab or a space ends a non-empty field, a double quote
    // turns splitting off and is dropped, an equals sign is kept and turns splitting off. Once
    // splitting is off everything but control characters goes into the current field. Other
    // characters below U+0020 are always dropped. A separator after the last field counts one
    // more, empty field.
    void Split(std::u16string_view line);

    // n: the number of fields, 1 to kMaxFields.
    int Count() const { return count_; }

    // Field k; empty when k is not below Count(). Valid until the next Split.
    std::u16string_view operator[](int k) const {
        if (k < 0 || k >= count_)
            return {};
        return std::u16string_view(text_.data() + start_[k], start_[k + 1] - start_[k]);
    }

    double Real(int k) const;          // field k through StrToFloatZero
    std::int32_t Integer(int k) const; // field k through StrToIntZero

    // True for a line without content: one field, and that one empty.
    bool Blank() const { return count_ == 1 && start_[1] == 0; }

private:
    std::u16string text_; // the fields' characters, one after the other
    std::array<std::uint32_t, kMaxFields + 1> start_{}; // field k is text_[start_[k], start_[k+1])
    int count_ = 1;
};
