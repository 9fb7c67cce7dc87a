#pragma once
// The source files of a folder and all its subfolders, found as code checkers find them:
// by extension, in order of path, passing over hidden entries and what the tree's
// .gitignore and .ignore files leave out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct FolderRules {
    std::vector<std::string> extensions;  // without the dot; compared without regard to case
    bool ignoreFiles = true;              // false: .gitignore and .ignore say nothing
    bool report = true;                   // false: what cannot be read is passed over unsaid
    std::size_t mostEntries = static_cast<std::size_t>(-1);  // looked at before the walk stops
};

// The extensions of BASIC source files that are looked for unless others are given.
const std::vector<std::string>& BasicExtensions();

// Whether `name` ends in "." and one of `extensions`, after at least one byte more.
bool HasExtension(std::string_view name, const std::vector<std::string>& extensions);

// Appends the files found under `folder` to `files`, each folder's entries in byte order
// of their names, a subfolder's files where its name sorts. Links are followed, but not
// to a folder on the way down nor to any folder above one (by real path and by
// identity); pipes and devices are passed over. Whatever cannot be
// read (a subfolder, a file, a loop of links) is reported on stderr and passed over;
// false when anything was, or when the walk stopped at rules.mostEntries.
bool FindSourceFiles(const std::string& folder, const FolderRules& rules, std::vector<std::string>& files);
