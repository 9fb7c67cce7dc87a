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

// The files of a list that were named themselves, not found in a folder: the ones whose
// fault stops a command before it writes anything. A file found that is gone by the
// time it is read is reported and passed over, as the walk passes over what it cannot read.
std::vector<std::string> NamedFiles(const std::vector<std::string>& files, const std::vector<std::string>& foundIn);
