#pragma once
// The server's settings, from the editor's initializationOptions and
// workspace/didChangeConfiguration.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LspSettings {
    bool caseSensitive = false;            // "case": groups of exact spellings, as typos --case
    bool numbers = false;                  // "numbers": words that begin with a digit count too
    std::vector<std::string> ignoreFiles;  // "ignoreFiles": more word lists, as typos --ignore
    std::string dialect = "auto";          // "dialect": auto (per file), or one for all, as --dialect
    std::string scope = "folder";          // "scope": all, folder or file, as typos --scope
    std::vector<std::string> includePaths;  // "includePaths": folders of included files, as --include-path
    friend bool operator==(const LspSettings&, const LspSettings&) = default;
};

// Takes what it knows from a settings object: a "glossmill" member when there is one,
// else the object itself. Unknown members, and members of the wrong type, leave the
// settings as they were; `notes` says what was passed over.
void ReadSettings(const nlohmann::json& object, LspSettings& settings, std::vector<std::string>& notes);
