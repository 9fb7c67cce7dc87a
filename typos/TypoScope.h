#pragma once
// Which inputs the typo finder counts together: a folder of unrelated example programs
// must not make one program's spelling the usual one for another's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FunctionRef.h"

enum class TypoScope {
    Given,   // no --scope: folders as Folder, the files named together as one program
    All,     // every input together
    Folder,  // each program folder on its own
    File,    // each input on its own
};

// all, folder or file.
std::optional<TypoScope> TypoScopeByName(std::string_view name);

// The program folder of a file, as a path relative to the folder searched
// ("" for the folder itself, '/' between folders): the outermost folder on the file's
// way down that holds source files of its own. A subfolder of a program folder (include
// files, forms, modules) belongs to that program; a folder that only holds folders
// (a collection of examples) leaves each of them its own program. `holdsFiles` tells
// of a relative folder whether source files sit in it.
std::string ProgramFolderOf(std::string_view fileFolder, FunctionRef<bool(std::string_view folder)> holdsFiles);

// The group of each input, numbered from 0 in order of first use. `files` as listed
// ("-" is standard input), `foundIn` for each the folder named that it was found in, or
// empty when the file was named itself. Standard input is a program of its own unless
// the scope is All.
std::vector<std::size_t> GroupInputs(TypoScope scope, const std::vector<std::string>& files,
                                     const std::vector<std::string>& foundIn);
