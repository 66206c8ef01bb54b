// preview HOST_FILE ANSWER_FILE OUT.svg [DRAWING_FILE]: draws an answer on its host drawing as SVG,
// with the entities of DRAWING_FILE, the drawing around, beside the host's.

#include <iostream>

#include "tools/preview/PreviewCommand.h"

int main(int argc, char **argv) {
    return preview::RunPreviewCommand(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
