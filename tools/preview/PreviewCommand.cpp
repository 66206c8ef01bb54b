// The command line of the preview.

#include "tools/preview/PreviewCommand.h"

#include <fstream>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "tools/preview/PreviewSvg.h"

namespace preview {

namespace {

// Arguments come in the system's narrow encoding, taken as the ANSI code page on Windows and as
// UTF-8 elsewhere.
std::u16string FileName(const std::string &native) {
#ifdef _WIN32
    return os::AnsiToUtf16(native);
#else
    return os::Utf8ToUtf16(native);
#endif
}

bool WriteFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // also makes the result false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int RunPreviewCommand(const std::vector<std::string> &args, std::ostream &err) {
    if (args.size() != 3 && args.size() != 4) {
        err << "usage: preview HOST_FILE ANSWER_FILE OUT.svg [DRAWING_FILE]\n";
        return 2;
    }
    TJGdata host, answer;
    // Without a fourth argument the empty name makes ReadDrawings skip the surrounding drawing.
    ReadDrawings(FileName(args[0]), FileName(args[1]), host, answer,
                 args.size() == 4 ? FileName(args[3]) : std::u16string());
    if (!WriteFile(args[2], RenderPreviewSvg(host, answer))) {
        err << "preview: cannot write " << args[2] << "\n";
        return 1;
    }
    return 0;
}

} // namespace preview
