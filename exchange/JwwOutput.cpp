// The output buffer of the answer, the reset of the working state for writing, the two header
// commands and the writing of the answer file.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "util/MyFunc.h"

namespace {

// "<ＭＳ ゴシック>": the font that the answer assumes before its first font line.
constexpr char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The answer written when nothing was sent: a file with no command at all.
constexpr char16_t kEmptyAnswer[] = u"hq";

} // namespace

void TJGdata::S_Init() noexcept try {
    for (bool *flag : {&w_FlgLGrp, &w_FlgLay, &w_FlgCol, &w_FlgLtp, &w_FlgWid, &w_FlgMjs, &w_FlgMbs,
                       &w_FlgFont, &w_FlgPCol, &w_FlgSCol})
        *flag = true;
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = kDefaultFont;
    w_PtCol = 1;
    w_SlCol = 0;
} catch (...) {
    FailForMemory();
}

void TJGdata::FailForMemory() noexcept {
    StopJwwGaibu(); // what was sent would be an answer with holes; its memory goes back too
    if (answer_ == JwwAnswerState::Open)
        answer_ = JwwAnswerState::OutOfMemory;
}

void TJGdata::SendMem(const std::u16string &s) noexcept try {
    if (answer_ != JwwAnswerState::Open)
        return;
    // Copied before the count goes up: a copy that runs out of memory leaves no empty line behind.
    std::u16string line = s;
    AppendEntry(t_MemN, t_Mem) = std::move(line);
} catch (...) {
    FailForMemory();
}

void TJGdata::S_Comment(const std::u16string &s) noexcept try { SendMem(u"h#" + s); } catch (...) {
    FailForMemory();
}

void TJGdata::S_Area() noexcept try {
    const double area[] = {AreaX1, AreaY1, AreaX2, AreaY2};
    if (!std::all_of(std::begin(area), std::end(area), [](double v) { return std::isfinite(v); }))
        return;
    std::u16string line = u"hn";
    for (double v : area)
        line += u' ' + RealToText(v);
    SendMem(line);
} catch (...) {
    FailForMemory();
}

// Returns true when the answer file was written. A program that holds the answer file or its
// temporary file for a moment (a scanner reading it) is waited for, about two seconds at most. On
// failure the file keeps what it had: the host's own file begins with "hq", so the host then
// draws nothing, where a missing file would leave it to the host what to do. The temporary file
// is gone either way, and nothing escapes to the caller.
bool TJGdata::SaveTempFile(const std::u16string &fn) noexcept {
    bool saved = false;
    try {
        std::vector<std::u16string> lines;
        if (t_MemN <= 0 || answer_ != JwwAnswerState::Open) {
            lines.emplace_back(kEmptyAnswer);
        } else {
            lines.reserve(static_cast<std::size_t>(t_MemN));
            for (int i = 0; i < t_MemN; ++i)
                lines.push_back(t_Mem[i]);
        }
        saved = os::SaveTextFile(fn, lines,
                                 MojiCode ? os::SaveEncoding::Utf8WithMark : os::SaveEncoding::Ansi,
                                 os::WhenInUse::RetryBriefly);
    } catch (...) {
        saved = false;
    }
    return saved && answer_ != JwwAnswerState::OutOfMemory;
}
