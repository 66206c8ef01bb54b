// relayer: an external transformation for the host CAD program, built on the zt47 exchange
// library. It moves the entities that the user selected onto one layer group, layer and colour
// and writes a note of how many figures it moved at the point the user indicated:
//
//   1. The host writes the selection, the drawing's state and indicated point 1 into
//      JWC_TEMP.TXT beside this program (relayer.bat declares the range selection and the point)
//      and starts it, with no arguments.
//   2. relayer reads its settings from relayer.txt beside it (see RelayerSettings.h; without the
//      file: the current layer group and layer, each entity's own colour, the note "図形数 {n}").
//   3. It answers in JWC_TEMP.TXT: the note, then every selected entity again with the new layer
//      group, layer and colour and otherwise its own attributes, the lines of a polyline as one
//      polyline again. With nothing selected the answer is empty ("hq").
//
// The host erases what the user selected and draws the answer in its place. relayer cannot write
// block insertions back, so with a block in the selection it answers "hq" too, which leaves the
// drawing as it was, and says why in a message box (on other systems, on standard error); so it
// does when the host's file could not be read whole, or the user stopped it with Esc.
//
// Exit status 0 when the answer was written; 1 when there was no host file (started by hand) or
// the answer could not be written.

#include "RelayerAnswer.h"
#include "RelayerSettings.h"
#include "exchange/JwwGaibu.h"
#include "os/FileOps.h"
#include "os/TextFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iostream>
#endif

namespace {

void Tell(const std::u16string &text) {
#ifdef _WIN32
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.c_str()), L"relayer",
                MB_OK | MB_ICONINFORMATION);
#else
    std::cerr << "relayer: " << os::Utf16ToUtf8(text) << '\n';
#endif
}

int Run() {
    // The host writes its file into the folder of the batch file, which is this program's.
    const std::u16string folder = os::ExecutableFolder();
    const std::u16string hostFile = folder + u"JWC_TEMP.TXT";
    if (!FileExistsSafe(hostFile))
        return 1;
    const RelayerSettings settings = LoadRelayerSettings(folder + u"relayer.txt");

    TJGdata jg;
    const bool readWhole = jg.OpenTempFile(hostFile);
    jg.S_Init();
    const RelayerOutcome outcome = SendRelayerAnswer(jg, settings, readWhole);
    if (!jg.SaveTempFile(hostFile))
        return 1;
    if (const char16_t *message = OutcomeMessage(outcome))
        Tell(message);
    return 0;
}

} // namespace

int main() {
    try {
        return Run();
    } catch (...) {
        return 1; // out of memory: the host keeps its own file
    }
}
