#pragma once
// The field splitter of the host's exchange file. One object is reused line after line, so that
// splitting allocates nothing once its buffers have grown to the longest line. A line comes as
// UTF-16 or, when every character of it is below U+0080, as its bytes, which are split and whose
// numbers are read where they stand, with no UTF-16 copy. It can also stand for a line that was
// split and converted elsewhere (View): the two-stage reader splits on one thread and applies the
// records on another.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/TextFile.h"
#include "util/RealReadAhead.h"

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
    // The same for a line whose every byte is below 0x80: byte k is the character U+00kk. The
    // fields are the ones the line gives as UTF-16.
    void Split(std::string_view asciiLine);
    // The same for a line followed by os::kLineReadAhead characters that may be read, as the
    // reader's lines are: the line is classified and its numbers read sixteen characters at a time.
    void SplitReadingAhead(std::string_view asciiLine);
    void SplitReadingAhead(std::u16string_view line);

    // n: the number of fields, 1 to kMaxFields.
    int Count() const { return count_; }

    // Field k; empty when k is not below Count(). Valid until the next Split, and while the line
    // that was split lives. A line split as bytes is widened at the first call.
    std::u16string_view operator[](int k) const {
        if (k < 0 || k >= count_)
            return {};
        return std::u16string_view(WideChars() + begins_[k], ends_[k] - begins_[k]);
    }

    // The number of characters of field k, 0 when k is not below Count(); nothing is widened.
    std::uint32_t Length(int k) const { return k >= 0 && k < count_ ? ends_[k] - begins_[k] : 0; }

    // Field 0's first eight characters, the first in the lowest byte, each below U+0080 as its
    // code and every other as 0x80; the bytes after the field's end are 0. With Length(0) it tells
    // a keyword apart without widening the line.
    std::uint64_t KeyCode() const;

    // Field k through StrToFloatZero. Inline: it is called for nearly every number of a file.
    double Real(int k) const {
        if (values_.reals != nullptr && k >= values_.first)
            return k < count_ ? values_.reals[k - values_.first] : 0.0;
        if (readAhead_ && k >= 0 && k < count_ && ends_[k] > begins_[k]) {
            const std::size_t length = ends_[k] - begins_[k];
            return bytes_ != nullptr
                       ? StrToFloatZeroReadingAhead(std::string_view(bytes_ + begins_[k], length))
                       : StrToFloatZeroReadingAhead(
                             std::u16string_view(chars_ + begins_[k], length));
        }
        return RealOtherwise(k);
    }
    std::int32_t Integer(int k) const; // field k through StrToIntZero
    // Field k from its character `start` on through StrToIntZero (0 when it has no more
    // characters), and its character `i` (0 when it has none), without widening the line.
    std::int32_t IntegerFrom(int k, std::uint32_t start) const;
    char16_t CharAt(int k, std::uint32_t i) const;

    // True for a line without content: one field, and that one empty.
    bool Blank() const { return count_ == 1 && ends_[0] == begins_[0]; }

    // Where the fields of the line last split lie: its characters up to the end of the last
    // field, as bytes when Ascii() and as UTF-16 otherwise, and the fields as offsets into them.
    // Of a line split here (not viewed), kOffsetsReadAhead entries after the last field's may be
    // read too, so that the offsets may be copied in whole blocks of sixteen bytes.
    static constexpr int kOffsetsReadAhead = 4;
    bool Ascii() const { return bytes_ != nullptr; }
    const char *Bytes() const { return bytes_; }
    const char16_t *Chars() const { return chars_; }
    const std::uint32_t *Begins() const { return begins_; }
    const std::uint32_t *Ends() const { return ends_; }

    // The values through StrToFloatZero of a viewed line's fields from `first` on, found
    // elsewhere: field k's in reals[k - first]. Null: none.
    struct Values {
        const double *reals = nullptr;
        int first = 0;
    };

    // Stands for a line split earlier: `count` fields at the offsets `begins` and `ends` of
    // `chars` (UTF-16) or of `bytes` (ASCII, followed by os::kLineReadAhead bytes that may be
    // read), with the values of some fields. Nothing is copied: the storage must live while the
    // fields are read.
    void View(const char16_t *chars, const std::uint32_t *begins, const std::uint32_t *ends,
              Values values, int count);
    void View(const char *bytes, const std::uint32_t *begins, const std::uint32_t *ends,
              Values values, int count);

private:
    // Most lines hold nothing but kept characters and separators: their fields are read where
    // they stand in the line. False, with nothing set, for a line that needs SplitCopying.
    template <class Char> bool SplitInPlace(std::basic_string_view<Char> line, bool readAhead);
    // Any line: the fields' characters are copied into a buffer, one field after the other.
    template <class Char> void SplitCopying(std::basic_string_view<Char> line);
    template <class Char> void SplitAny(std::basic_string_view<Char> line, bool readAhead);
    template <class Char> void SetChars(const Char *chars);
    template <class Char>
    void ViewAny(const Char *chars, const std::uint32_t *begins, const std::uint32_t *ends,
                 Values values, int count);
    template <class Char> std::basic_string<Char> &CopyBuffer();

    // The line's characters as UTF-16: chars_, or the bytes widened once into widened_.
    const char16_t *WideChars() const { return bytes_ == nullptr ? chars_ : Widened(); }
    const char16_t *Widened() const;
    double RealOtherwise(int k) const; // Real of a field that cannot be read ahead

    std::u16string text_;  // the copied fields of a UTF-16 line
    std::string byteText_; // the copied fields of an ASCII line
    // Exactly one is set: the line's characters (or a copy buffer's) as UTF-16 or as bytes.
    const char16_t *chars_ = nullptr;
    const char *bytes_ = nullptr;
    bool readAhead_ = false; // the line may be read past its end
    mutable std::u16string widened_;
    mutable bool widenedValid_ = false;
    // Field k is [begin_, end_); the entries after the table's end may be read (Begins, Ends).
    std::array<std::uint32_t, kMaxFields + kOffsetsReadAhead> begin_{}, end_{};
    // The fields' offsets: begin_ and end_, or a viewed line's.
    const std::uint32_t *begins_ = begin_.data(), *ends_ = end_.data();
    Values values_; // a viewed line's converted fields
    int count_ = 1;
};

// A sink for a text's lines that splits each line (an ASCII one as its bytes, read ahead as the
// reader's lines allow) into one reused JwwFields and hands it to Derived::Take with the line's
// number in the text, from 1.
template <class Derived> class JwwSplittingSink : public os::TextLineSink {
public:
    void AsciiLine(std::string_view bytes) final {
        fields_.SplitReadingAhead(bytes);
        static_cast<Derived *>(this)->Take(fields_, ++number_);
    }
    void WideLine(std::u16string_view units) final {
        fields_.SplitReadingAhead(units);
        static_cast<Derived *>(this)->Take(fields_, ++number_);
    }

protected:
    ~JwwSplittingSink() = default;

private:
    JwwFields fields_;
    std::int64_t number_ = 0;
};
