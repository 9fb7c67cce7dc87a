#pragma once
// The inputs a command line names, as files to read: a folder stands for the source files
// found in it and, on Windows, whose shells leave them to the program, a name with * or ?
// for the paths it matches.
#include <string>
#include <vector>

#include "sources/FolderWalk.h"

struct InputList {
    std::vector<std::string> files;  // in order; "-" is standard input
    std::vector<std::string> foundIn;  // of each file: the folder named it was found in; empty: named itself
    bool unmatched = false;          // a wildcard matched nothing (reported)
    bool allRead = true;             // false: something in a folder could not be read (reported)
};

// No names at all is standard input alone.
InputList ListInputs(const std::vector<std::string>& names, const FolderRules& rules);
