#pragma once
// The patterns of .gitignore and .ignore files, read as git reads them: globs with
// * ? [...] (ranges, ! or ^, [:alpha:] and the other classes) and backslash escapes, ** across folders, a leading or inner / anchoring a
// pattern to its file's folder, a trailing / for folders only, ! to take a path back,
// # comments. Paths are relative to the walked folder, parts joined by '/'.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct IgnorePattern {
    std::string glob;       // without its !, leading / and trailing /
    std::string base;       // the folder of its file: "" or "a/b/"
    bool negated = false;   // ! : takes a path back
    bool folderOnly = false;
    bool anyFolder = false;  // no / in it: matched against the last part of a path alone
};

// The patterns of the files met on the way down, shallow to deep, each file's in order:
// the last one that matches a path decides, as in git.
struct IgnoreStack {
    std::vector<IgnorePattern> patterns;
    std::vector<std::size_t> marks;  // patterns.size() before each folder's files
    bool foldCase = false;           // as on Windows, where names differ in case alone rarely
};

// One folder's files: `base` is the folder's path ("" for the walked folder itself),
// `texts` the contents of its ignore files in order of rising precedence.
void PushIgnoreFolder(IgnoreStack& stack, std::string_view base, const std::vector<std::string>& texts);
void PopIgnoreFolder(IgnoreStack& stack);

// Whether the patterns leave out `path` (a folder when `folder`). A path inside a folder
// left out is never asked about: the walk does not go there, and neither does git.
bool IsIgnored(const IgnoreStack& stack, std::string_view path, bool folder);

// git's wildmatch on a whole path: * and ? never match '/', ** as a whole part does.
bool GlobMatchesPath(std::string_view glob, std::string_view path, bool foldCase);
