#include "lsp/Settings.h"

#include "typos/TypoScope.h"
#include "dialect/Dialect.h"

void ReadSettings(const nlohmann::json& object, LspSettings& settings, std::vector<std::string>& notes) {
    if (!object.is_object()) return;
    const auto section = object.find("glossmill");
    const nlohmann::json& values = section != object.end() && section->is_object() ? *section : object;
    for (const auto& [key, value] : values.items()) {
        if (key == "case" || key == "numbers") {
            if (!value.is_boolean()) {
                notes.push_back("setting '" + key + "' is not true or false: passed over");
                continue;
            }
            (key == "case" ? settings.caseSensitive : settings.numbers) = value.get<bool>();
        } else if (key == "dialect") {
            if (!value.is_string() || (value != "auto" && !DialectByName(value.get<std::string>()))) {
                notes.push_back("setting 'dialect' is not auto or a dialect's name: passed over");
                continue;
            }
            settings.dialect = value.get<std::string>();
        } else if (key == "scope") {
            if (!value.is_string() || !TypoScopeByName(value.get<std::string>())) {
                notes.push_back("setting 'scope' is not all, folder or file: passed over");
                continue;
            }
            settings.scope = value.get<std::string>();
        } else if (key == "ignoreFiles" || key == "includePaths") {
            const bool lists = key == "ignoreFiles";
            std::vector<std::string> names;
            bool valid = value.is_array();
            if (valid)
                for (const auto& name : value) {
                    if (!name.is_string() || name.get<std::string>().empty()) valid = false;
                    else names.push_back(name.get<std::string>());
                }
            if (!valid) {
                notes.push_back("setting '" + key + "' is not a list of " + (lists ? "file" : "folder") +
                                " names: passed over");
                continue;
            }
            (lists ? settings.ignoreFiles : settings.includePaths) = std::move(names);
        } else {
            notes.push_back("setting '" + key + "' is not known: passed over");
        }
    }
}
