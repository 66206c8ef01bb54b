#pragma once
// The field splitter of the host's exchange file. One object is reused line after line, so that
// splitting allocates nothing once its buffer has grown to the longest line. It can also stand for
// a line that was split and converted elsewhere (View): the two-stage reader splits on one thread
// and applies the records on another.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class JwwFields {
public:
    JwwFields() = default;
    // The offsets may point into the object itself: it is never copied.
    JwwFields(const JwwFields &) = delete;
    JwwFields &operator=(const JwwFields &) = delete;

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
        return std::u16string_view(chars_ + begins_[k], ends_[k] - begins_[k]);
    }

    double Real(int k) const;          // field k through StrToFloatZero
    std::int32_t Integer(int k) const; // field k through StrToIntZero

    // True for a line without content: one field, and that one empty.
    bool Blank() const { return count_ == 1 && ends_[0] == begins_[0]; }

    // Where the fields of the line last split lie: `Chars()` up to the end of the last field, the
    // fields as offsets into them.
    const char16_t *Chars() const { return chars_; }
    const std::uint32_t *Begins() const { return begins_; }
    const std::uint32_t *Ends() const { return ends_; }

    // Stands for a line split earlier: `count` fields at the offsets `begins` and `ends` of
    // `chars`, with field k's value through StrToFloatZero in `reals[k]`. Nothing is copied: the
    // storage must live while the fields are read.
    void View(const char16_t *chars, const std::uint32_t *begins, const std::uint32_t *ends,
              const double *reals, int count);

private:
    // Most lines hold nothing but kept characters and separators: their fields are read where
    // they stand in the line. False, with nothing set, for a line that needs SplitCopying.
    bool SplitInPlace(std::u16string_view line);
    // Any line: the fields' characters are copied into text_, one field after the other.
    void SplitCopying(std::u16string_view line);

    std::u16string text_;
    const char16_t *chars_ = nullptr;                       // the line's characters, or text_'s
    std::array<std::uint32_t, kMaxFields> begin_{}, end_{}; // field k is chars_[begin_, end_)
    // The fields' offsets: begin_ and end_, or a viewed line's.
    const std::uint32_t *begins_ = begin_.data(), *ends_ = end_.data();
    const double *reals_ = nullptr; // a viewed line's converted fields
    int count_ = 1;
};
