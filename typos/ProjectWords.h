#pragma once
// The project word list: words a project accepts, one a line, in a file named
// .glossmill-words, shared by the typo finder and the editor's language server so that
// both accept the same names.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kProjectWordListName[] = ".glossmill-words";

// The list that holds for code in `folder`: in it or the nearest folder above it, going
// no higher than the first folder that holds .git (a project's root). Empty when none.
std::filesystem::path FindProjectWordList(const std::filesystem::path& folder);

// The list for the inputs named on a command line: that of the first folder among them,
// else of the current folder.
std::filesystem::path ProjectWordListFor(const std::vector<std::string>& names);

// The words of a list's text: one a line, blanks around them and blank lines skipped.
void ParseWordList(std::string_view text, std::vector<std::string>& words);

// Adds a word at the end of a list, making the file when there is none. False, with the
// reason, when it cannot be written.
bool AddToWordList(const std::filesystem::path& list, std::string_view word, std::string& error);
