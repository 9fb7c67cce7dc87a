#include "lsp/Workspace.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <system_error>

#include "sources/FolderWalk.h"
#include "sources/Utf8.h"
#include "engine/Parallel.h"

namespace fs = std::filesystem;

fs::path FileSystemPath(std::string_view path) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string PathText(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    std::string out(reinterpret_cast<const char*>(text.data()), text.size());
    if (out.size() >= 2 && out[1] == ':' && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
    return out;
}

bool IsBasicFile(std::string_view path) { return HasExtension(path, BasicExtensions()); }

std::vector<std::string> FindBasicFiles(const std::vector<std::string>& folders, bool& complete,
                                        SearchLimits limits) {
    // The folder mode's own walk (hidden entries, .gitignore and .ignore passed over),
    // quiet: the server's standard error is for its log alone.
    FolderRules rules;
    rules.extensions = BasicExtensions();
    rules.report = false;
    rules.mostEntries = limits.entries;
    std::vector<std::string> found;
    complete = true;
    for (const std::string& folder : folders) {
        std::vector<std::string> files;
        std::string native;
        try {
            native = FileSystemPath(folder).string();  // the code page's bytes on Windows
        } catch (const std::exception&) {
            complete = false;  // a name the code page cannot spell
            continue;
        }
        complete = FindSourceFiles(native, rules, files) && complete;
        for (const std::string& file : files) found.push_back(PathText(fs::path(file)));
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() > limits.files) {
        found.resize(limits.files);
        complete = false;
    }
    return found;
}

std::optional<std::string> FolderProblem(const std::string& folder) {
    std::error_code failed;
    const fs::directory_iterator listing(FileSystemPath(folder), failed);
    if (failed) return failed.message();
    return std::nullopt;
}

std::optional<std::string> ReadCodeFile(const std::string& path, FileRead* outcome, std::size_t most) {
    FileRead read = FileRead::Failed;
    std::string text;
    try {
        read = ReadRegularFile(FileSystemPath(path), most, text);
        if (read == FileRead::Read) {
            text.erase(0, Utf8MarkSize(text));
            if (!IsUtf8(text)) text = CodePageToUtf8(text);
        }
    } catch (const std::bad_alloc&) {
        read = FileRead::OutOfMemory;
    } catch (const std::exception&) {
        read = FileRead::Failed;  // a name the code page cannot spell
    }
    if (outcome) *outcome = read;
    if (read != FileRead::Read) return std::nullopt;
    return text;
}

std::vector<std::pair<std::string, std::string>> ReadCodeFiles(const std::vector<std::string>& paths,
                                                               unsigned threads, std::size_t bytes, bool& complete) {
    // The sizes first, so that what is read is the same files whatever the threads do.
    std::vector<std::uintmax_t> sizes(paths.size());
    ParallelFor(paths.size(), threads, [&](std::size_t k) {
        std::error_code failed;
        sizes[k] = fs::file_size(FileSystemPath(paths[k]), failed);
        if (failed) sizes[k] = 0;  // found out when it is read
    });
    std::size_t count = 0;
    for (std::uintmax_t total = 0; count < paths.size() && sizes[count] <= bytes - total; ++count)
        total += sizes[count];
    if (count < paths.size()) complete = false;
    std::vector<std::optional<std::string>> texts(count);
    ParallelFor(count, threads, [&](std::size_t k) { texts[k] = ReadCodeFile(paths[k], nullptr, sizes[k] + (bytes / 64)); });
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t k = 0; k < count; ++k) {
        if (texts[k])
            files.emplace_back(paths[k], std::move(*texts[k]));
        else
            complete = false;
    }
    return files;
}
