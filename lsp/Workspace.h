#pragma once
// The BASIC files of the workspace folders, found and read as the word counts take them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lsp/RegularFile.h"

// Paths are UTF-8 with '/' between folders (lsp/Uri.h).
std::filesystem::path FileSystemPath(std::string_view path);
std::string PathText(const std::filesystem::path& path);

// Whether the name ends in one of the BASIC source extensions, in any letter case.
bool IsBasicFile(std::string_view path);

// How far a search goes: an editor opened on a home folder must not read all of it.
struct SearchLimits {
    std::size_t files = 100000;     // BASIC files found
    std::size_t entries = 250000;   // files and folders looked at, in each folder
    std::size_t bytes = std::size_t{128} << 20;  // of the files read, in all
};

// The BASIC files under the folders as the folder mode finds them (hidden entries and
// what .gitignore and .ignore files leave out passed over), sorted by path. `complete`
// is false when something could not be read or the limits left files out.
std::vector<std::string> FindBasicFiles(const std::vector<std::string>& folders, bool& complete,
                                        SearchLimits limits = {});

// Why a workspace folder cannot be read (it is a loop of links, a file, unreadable),
// or nothing when it can.
std::optional<std::string> FolderProblem(const std::string& folder);

// A file's text as UTF-8, as the editor shows it: a UTF-8 mark dropped, text that is
// not UTF-8 read in the code page. Nothing when it cannot be read, is no plain file (a
// pipe, a folder) or is larger than `most` bytes; `outcome` (when given) says which.
std::optional<std::string> ReadCodeFile(const std::string& path, FileRead* outcome = nullptr,
                                        std::size_t most = SearchLimits{}.bytes);

// The files read on up to `threads` threads, in the order given while their sizes add up
// to at most `bytes`; those that cannot be read, and those past the bytes, are left out
// and make `complete` false.
std::vector<std::pair<std::string, std::string>> ReadCodeFiles(const std::vector<std::string>& paths,
                                                               unsigned threads, std::size_t bytes, bool& complete);
