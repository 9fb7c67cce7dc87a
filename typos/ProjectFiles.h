#pragma once
// The files an IDE's project file lists: one program. VB6 .vbp (Form=, Module=, Class=,
// UserControl= ... lines) and .vbg (its projects), PureBasic .pbp (XML, <file name=..>
// in the files section), FbEdit .fbp (the [File] section's numbered lines). twinBASIC's
// .twinproj is a binary container that holds its sources itself: it lists no file.
#include <string>
#include <string_view>
#include <vector>

// Whether the name is one of the project files above, by its extension in any case.
bool IsProjectFileName(std::string_view name);

// The files a project file's text lists, as written ('\' turned to '/'), relative to
// its folder unless absolute. For a .vbg, the projects it lists.
std::vector<std::string> ListedFiles(std::string_view projectName, std::string_view text);

// Whether `name` is a .vbg, whose listed files are projects.
bool IsProjectGroupName(std::string_view name);
