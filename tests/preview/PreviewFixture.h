#pragma once
// Writes small host and answer files and reads back the preview drawn from them.

#include <string>

#include "SvgQuery.h"

// A fresh folder for the running test.
std::string TestFolder();

// Writes `text` (lines separated by "\n") to `path` as the host writes its file: UTF-8 with the
// byte-order mark, every line ended by CR LF.
void WriteHostFile(const std::string &path, const std::string &text);

// The SVG text of the preview of `answer` on `host`, both given as file contents.
std::string RenderText(const std::string &host, const std::string &answer);

SvgDocument Render(const std::string &host, const std::string &answer);
