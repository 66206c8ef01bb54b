// The ANSI code page on POSIX is code page 932, the one the host's files use, converted by iconv.
// Encoding keeps only exact equivalents: a character whose bytes do not decode back to it (a
// look-alike substitute such as U+00A5 -> 0x5C) becomes "?", as an exact Windows conversion does.

#include "os/TextCodecs.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace os::detail {
namespace {

constexpr const char *kCodePage = "CP932";
constexpr const char *kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kReplacement = 0xFFFD;

// An iconv descriptor that closes itself; invalid when the conversion is not available.
class Iconv {
public:
    Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid())
            iconv_close(cd_);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in` into `out` (room for all of it); stops at the first byte it cannot
    // convert and returns how many input bytes were consumed.
    std::size_t Convert(const char *in, std::size_t inSize, char *&out, std::size_t &outLeft) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in);
        std::size_t left = inSize;
        iconv(cd_, &src, &left, &out, &outLeft);
        return inSize - left;
    }

private:
    iconv_t cd_;
};

} // namespace

struct AnsiDecoder::State {
    Iconv toUtf16{kNativeUtf16, kCodePage};
};

AnsiDecoder::AnsiDecoder() : state_(std::make_unique<State>()) {}
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string &out) {
    // Every byte of code page 932 yields at most one UTF-16 unit, so the room is known up front.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    char *dst = reinterpret_cast<char *>(out.data() + start);
    std::size_t room = bytes.size() * sizeof(char16_t);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (state_->toUtf16.valid()) {
            pos += state_->toUtf16.Convert(bytes.data() + pos, bytes.size() - pos, dst, room);
        }
        if (pos < bytes.size()) {
            std::memcpy(dst, &kReplacement, sizeof kReplacement);
            dst += sizeof kReplacement;
            room -= sizeof kReplacement;
            ++pos;
        }
    }
    out.resize(start + (reinterpret_cast<char16_t *>(dst) - (out.data() + start)));
}

struct AnsiEncoder::State {
    Iconv fromUtf16{kCodePage, kNativeUtf16};
    AnsiDecoder back;
    std::u16string decoded;
};

AnsiEncoder::AnsiEncoder() : state_(std::make_unique<State>()) {}
AnsiEncoder::~AnsiEncoder() = default;

bool AnsiEncoder::AppendExact(std::u16string_view character, std::string &out) {
    if (!state_->fromUtf16.valid())
        return false;
    char bytes[8];
    char *dst = bytes;
    std::size_t room = sizeof bytes;
    const std::size_t inSize = character.size() * sizeof(char16_t);
    const auto *in = reinterpret_cast<const char *>(character.data());
    if (state_->fromUtf16.Convert(in, inSize, dst, room) != inSize)
        return false;
    const std::string_view encoded(bytes, dst - bytes);
    state_->decoded.clear();
    state_->back.Append(encoded, state_->decoded);
    if (state_->decoded != character)
        return false;
    out += encoded;
    return true;
}

} // namespace os::detail
