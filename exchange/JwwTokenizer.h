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

    // Field k; empty when k is not below Count(). Valid until the next Split, and while the line
    // that was split lives.
    std::u16string_view operator[](int k) const {
        if (k < 0 || k >= count_)
            return {};
        return std::u16string_view(chars_ + begin_[k], end_[k] - begin_[k]);
    }

    double Real(int k) const;          // field k through StrToFloatZero
    std::int32_t Integer(int k) const; // field k through StrToIntZero

    // True for a line without content: one field, and that one empty.
    bool Blank() const { return count_ == 1 && end_[0] == begin_[0]; }

private:
    // Most lines hold nothing but kept characters and separators: their fields are read where
    // they stand in the line. False, with nothing set, for a line that needs SplitCopying.
    bool SplitInPlace(std::u16string_view line);
    // Any line: the fields' characters are copied into text_, one field after the other.
    void SplitCopying(std::u16string_view line);

    std::u16string text_;
    const char16_t *chars_ = nullptr;                       // the line's characters, or text_'s
    std::array<std::uint32_t, kMaxFields> begin_{}, end_{}; // field k is chars_[begin_, end_)
    int count_ = 1;
};
