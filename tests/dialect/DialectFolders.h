#pragma once
// The folders of real code by dialect that the tests read (GLOSSMILL_DIALECTS): a file's
// bytes, and the code files of one folder from its manifest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Skips the test where the folders are missing, but fails it in CI.
#define REQUIRE_DIALECTS()                                                                  \
    do {                                                                                    \
        if (std::filesystem::is_directory(GLOSSMILL_DIALECTS)) break;                       \
        const char* ci = std::getenv("CI");                                                 \
        if (ci && std::string_view(ci) == "true") FAIL() << "no code at " << GLOSSMILL_DIALECTS; \
        GTEST_SKIP() << "no code at " << GLOSSMILL_DIALECTS;                                \
    } while (false)

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::filesystem::path> FilesOf(std::string_view folder) {
    std::vector<std::filesystem::path> files;
    std::istringstream manifest(ReadFile(std::filesystem::path(GLOSSMILL_DIALECTS) / "MANIFEST.tsv"));
    for (std::string line; std::getline(manifest, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.substr(0, tab) != folder) continue;
        const std::size_t end = line.find('\t', tab + 1);
        files.push_back(std::filesystem::path(GLOSSMILL_DIALECTS) / line.substr(tab + 1, end - tab - 1));
    }
    return files;
}
