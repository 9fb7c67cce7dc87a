#include "sources/Wildcards.h"

#include <algorithm>

#include "helpers/AsciiCase.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

unsigned char Fold(unsigned char c, bool foldCase) { return foldCase ? AsciiLower(c) : c; }

bool SameName(std::string_view a, std::string_view b, bool foldCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (Fold(static_cast<unsigned char>(a[k]), foldCase) != Fold(static_cast<unsigned char>(b[k]), foldCase))
            return false;
    return true;
}

// The start of the path that no pattern applies to: "C:", "\", "C:\" or "\\server\share\".
std::size_t RootLength(std::string_view pattern) {
    std::size_t at = 0;
    if (pattern.size() >= 2 && pattern[1] == ':') at = 2;
    if (at == 0 && pattern.size() >= 2 && IsSeparator(pattern[0]) && IsSeparator(pattern[1])) {
        // A share: the server and share names are never patterns.
        at = 2;
        for (int parts = 0; parts < 2 && at < pattern.size(); ++parts) {
            while (at < pattern.size() && !IsSeparator(pattern[at])) ++at;
            if (at < pattern.size()) ++at;
        }
        return at;
    }
    while (at < pattern.size() && IsSeparator(pattern[at])) ++at;
    return at;
}

}  // namespace

bool HasWildcards(std::string_view argument) { return argument.find_first_of("*?") != std::string_view::npos; }

bool WildcardMatches(std::string_view pattern, std::string_view name, bool foldCase) {
    if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.')) return false;
    // The last * tried so far, and where in the name its run would end next: one star
    // backtracks at a time, which keeps this linear in practice.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Fold(static_cast<unsigned char>(pattern[p]), foldCase) ==
                                             Fold(static_cast<unsigned char>(name[n]), foldCase))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> ExpandWildcards(std::string_view pattern, bool foldCase, ListEntries list) {
    const std::size_t root = RootLength(pattern);
    std::vector<std::string> paths{std::string(pattern.substr(0, root))};
    std::vector<FolderEntry> entries;
    for (std::size_t at = root; at < pattern.size() && !paths.empty();) {
        std::size_t end = at;
        while (end < pattern.size() && !IsSeparator(pattern[end])) ++end;
        std::size_t next = end;
        while (next < pattern.size() && IsSeparator(pattern[next])) ++next;
        const std::string_view part = pattern.substr(at, end - at);
        const std::string_view separators = pattern.substr(end, next - end);
        // A part followed by a separator must be a folder, as in the shell.
        const bool folderOnly = next > end;
        const bool wild = HasWildcards(part);
        std::vector<std::string> matched;
        for (const std::string& path : paths) {
            // No listing holds these two, yet every folder has them.
            if (part == "." || part == "..") {
                matched.push_back(path + std::string(part) + std::string(separators));
                continue;
            }
            if (!list(path, entries)) continue;
            std::vector<std::string> names;
            for (const FolderEntry& e : entries) {
                if (folderOnly && !e.folder) continue;
                if (wild ? WildcardMatches(part, e.name, foldCase) : SameName(part, e.name, foldCase))
                    names.push_back(wild ? e.name : std::string(part));
            }
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) matched.push_back(path + name + std::string(separators));
        }
        paths = std::move(matched);
        at = next;
    }
    return paths;
}
