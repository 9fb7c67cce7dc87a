#pragma once
// File arguments with * and ? expanded as a Unix shell expands them, for Windows, whose
// shells pass them on as typed: each part of the path matched against the names in its
// folder, the matches sorted, names that begin with a dot only when the part does too.
#include <string>
#include <string_view>
#include <vector>

#include "sources/FolderList.h"
#include "engine/FunctionRef.h"

bool HasWildcards(std::string_view argument);

// One part of a path: * any run of bytes, ? any one byte.
bool WildcardMatches(std::string_view pattern, std::string_view name, bool foldCase);

// The paths that `pattern` stands for, sorted by path; none when nothing matches.
// Parts are split at '/' and '\\'; a drive ("C:") or a leading separator stays as typed.
// `list` gives a folder's entries ("" is the current folder), false when it cannot.
using ListEntries = FunctionRef<bool(const std::string& folder, std::vector<FolderEntry>& entries)>;
std::vector<std::string> ExpandWildcards(std::string_view pattern, bool foldCase, ListEntries list);
