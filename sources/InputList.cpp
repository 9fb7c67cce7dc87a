#include "sources/InputList.h"

#include <cstdio>

#include "sources/FolderList.h"
#include "sources/Quote.h"
#include "sources/Wildcards.h"

namespace {

void AddInput(InputList& list, const std::string& name, const FolderRules& rules) {
    if (name != "-" && IsFolderPath(name)) {
        if (!FindSourceFiles(name, rules, list.files)) list.allRead = false;
        list.foundIn.resize(list.files.size(), name);
        return;
    }
    list.files.push_back(name);
    list.foundIn.emplace_back();
}

}  // namespace

InputList ListInputs(const std::vector<std::string>& names, const FolderRules& rules) {
    InputList list;
    if (names.empty()) {
        list.files.push_back("-");
        list.foundIn.emplace_back();
    }
    for (const std::string& name : names) {
#ifdef _WIN32
        if (HasWildcards(name)) {
            // Names differ in case alone on no Windows file system in common use.
            const std::vector<std::string> paths =
                ExpandWildcards(name, true, [](const std::string& folder, std::vector<FolderEntry>& entries) {
                    std::string ignored;
                    return ListFolder(folder.empty() ? "." : folder, entries, ignored);
                });
            if (paths.empty()) {
                std::fprintf(stderr, "glossmill-cli: no file matches %s\n", QuoteName(name).c_str());
                list.unmatched = true;
            }
            for (const std::string& path : paths) AddInput(list, path, rules);
            continue;
        }
#endif
        AddInput(list, name, rules);
    }
    return list;
}

std::vector<std::string> NamedFiles(const std::vector<std::string>& files, const std::vector<std::string>& foundIn) {
    std::vector<std::string> named;
    for (std::size_t k = 0; k < files.size(); ++k)
        if (k >= foundIn.size() || foundIn[k].empty()) named.push_back(files[k]);
    return named;
}
