#pragma once
// The command line of the preview: preview HOST_FILE ANSWER_FILE OUT.svg [DRAWING_FILE]

#include <ostream>
#include <string>
#include <vector>

namespace preview {

// `args` are the arguments after the program's name, file names in the system's narrow encoding.
// Returns 0 when the SVG was written, 1 when it could not be written, 2 for a usage error; what
// went wrong is told on `err`. Input files that cannot be read count as empty drawings.
int RunPreviewCommand(const std::vector<std::string> &args, std::ostream &err);

} // namespace preview
