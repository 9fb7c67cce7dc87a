#include "typos/ProjectWords.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "sources/RegularFile.h"

namespace fs = std::filesystem;

fs::path FindProjectWordList(const fs::path& folder) {
    std::error_code failed;
    fs::path at = fs::absolute(folder, failed);
    if (failed) return {};
    for (;;) {
        const fs::path list = at / kProjectWordListName;
        if (fs::is_regular_file(list, failed)) return list;
        if (fs::exists(at / ".git", failed)) return {};
        const fs::path parent = at.parent_path();
        if (parent == at || parent.empty()) return {};
        at = parent;
    }
}

fs::path ProjectWordListFor(const std::vector<std::string>& names) {
    std::error_code failed;
    for (const std::string& name : names)
        if (name != "-" && fs::is_directory(name, failed)) return FindProjectWordList(name);
    return FindProjectWordList(fs::current_path(failed));
}

void ParseWordList(std::string_view text, std::vector<std::string>& words) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) words.emplace_back(line);
    }
}

bool AddToWordList(const fs::path& list, std::string_view word, std::string& error) {
    // Read as a plain file only: a pipe in its place would hold the reader up, and what
    // is no file is none to add to.
    std::string text;
    const FileRead read = ReadRegularFile(list, SIZE_MAX, text);
    if (read != FileRead::Read && read != FileRead::Missing) {
        error = WhyNotRead(read);
        return false;
    }
    std::string added;
    if (!text.empty() && text.back() != '\n') added += '\n';
    added.append(word);
    added += '\n';
    std::ofstream out(list, std::ios::binary | std::ios::app);
    if (out) out << added;
    if (out) out.flush();
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
