#include "typos/TypoScope.h"

#include <algorithm>
#include <map>

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    if (c == '\\') return true;
#endif
    return c == '/';
}

// The folder of `file` relative to `folder`, which the walk put before each file it
// found, with '/' between folders.
std::string RelativeFolder(const std::string& folder, const std::string& file) {
    std::string_view rest = std::string_view(file).substr(std::min(folder.size(), file.size()));
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    std::size_t end = rest.size();
    while (end > 0 && !IsSeparator(rest[end - 1])) --end;
    while (end > 0 && IsSeparator(rest[end - 1])) --end;
    std::string relative(rest.substr(0, end));
    for (char& c : relative)
        if (IsSeparator(c)) c = '/';
    return relative;
}

// A folder's name as a group's key, with the bytes of its name as they are: one
// spelling for "a", "a/", "./a" and "a/b/..".
std::string FolderKey(std::string_view folder) {
    std::string key;
    if (!folder.empty() && IsSeparator(folder.front())) key = "/";
    std::vector<std::string_view> parts;
    while (!folder.empty()) {
        while (!folder.empty() && IsSeparator(folder.front())) folder.remove_prefix(1);
        std::size_t end = 0;
        while (end < folder.size() && !IsSeparator(folder[end])) ++end;
        const std::string_view part = folder.substr(0, end);
        folder.remove_prefix(end);
        if (part.empty() || part == ".") continue;
        if (part == ".." && !parts.empty() && parts.back() != "..") parts.pop_back();
        else parts.push_back(part);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) (key += k ? "/" : "") += parts[k];
    return key.empty() ? "." : key;
}

// The folder a file named sits in, as written.
std::string_view FolderOfFile(std::string_view file) {
    std::size_t end = file.size();
    while (end > 0 && !IsSeparator(file[end - 1])) --end;
    return file.substr(0, end);
}

}  // namespace

std::optional<TypoScope> TypoScopeByName(std::string_view name) {
    if (name == "all") return TypoScope::All;
    if (name == "folder") return TypoScope::Folder;
    if (name == "file") return TypoScope::File;
    return std::nullopt;
}

std::string ProgramFolderOf(std::string_view fileFolder, FunctionRef<bool(std::string_view folder)> holdsFiles) {
    // Its way down from the folder searched: "", then each folder on it, the file's last.
    for (std::size_t end = 0;; end = std::min(fileFolder.find('/', end + 1), fileFolder.size())) {
        const std::string_view above = fileFolder.substr(0, end);
        if (end >= fileFolder.size() || holdsFiles(above))
            return std::string(above);
    }
}

std::vector<std::size_t> GroupInputs(TypoScope scope, const std::vector<std::string>& files,
                                     const std::vector<std::string>& foundIn) {
    // The folders with files of their own, for each folder named.
    std::map<std::string, std::vector<std::string>> withFiles;
    for (std::size_t k = 0; k < files.size(); ++k)
        if (k < foundIn.size() && !foundIn[k].empty())
            withFiles[foundIn[k]].push_back(RelativeFolder(foundIn[k], files[k]));
    for (auto& [folder, relatives] : withFiles) {
        std::sort(relatives.begin(), relatives.end());
        relatives.erase(std::unique(relatives.begin(), relatives.end()), relatives.end());
    }

    std::map<std::string, std::size_t> numbers;
    std::vector<std::size_t> groups;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string& file = files[k];
        const std::string named = k < foundIn.size() ? foundIn[k] : std::string();
        // Keys of different kinds start differently: no folder's name starts with a NUL.
        std::string key;
        if (scope == TypoScope::All) {
            key = "";
        } else if (scope == TypoScope::File || file == "-") {
            key = std::string(1, '\0') + "input " + std::to_string(k);
        } else if (!named.empty()) {
            const std::vector<std::string>& folders = withFiles[named];
            const std::string program = ProgramFolderOf(RelativeFolder(named, file), [&](std::string_view folder) {
                return std::binary_search(folders.begin(), folders.end(), folder);
            });
            key = FolderKey(named + "/" + program);
        } else if (scope == TypoScope::Folder) {
            key = FolderKey(FolderOfFile(file));
        } else {
            key = std::string(1, '\0') + "named";
        }
        groups.push_back(numbers.emplace(key, numbers.size()).first->second);
    }
    return groups;
}
