// preview HOST_FILE ANSWER_FILE OUT.svg: draws an answer on its host drawing as SVG.

#include <iostream>

#include "tools/preview/PreviewCommand.h"

int main(int argc, char **argv) {
    return preview::RunPreviewCommand(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
