/*
 * Parses the command lines one drawing holds in memory into another drawing, with no file between
 * them: they are joined as CR LF lines, converted to UTF-8 and read in the host's state.
 */
#include "render/AnswerDrawing.h"

#include <string>

#include "os/TextFile.h"

namespace render {

void TakeHostState(const TJGdata &host, TJGdata &answer) {
    answer.Mojisyu = host.Mojisyu;
    answer.LGrpScale = host.LGrpScale;
    answer.Jikukaku = host.Jikukaku;
}

bool ReadBufferedAnswer(const TJGdata &host, const TJGdata &emitted, TJGdata &answer) {
    std::u16string text;
    // Stops at the shorter of count and table, so a count that is too large reads nothing beyond
    // it.
    for (std::int32_t i = 0; i < emitted.t_MemN && i < emitted.t_Mem.Length(); ++i) {
        text += emitted.t_Mem[i];
        text += u"\r\n";
    }
    TakeHostState(host, answer);
    return answer.ReadTempText("\xEF\xBB\xBF" + os::Utf16ToUtf8(text));
}

} // namespace render
