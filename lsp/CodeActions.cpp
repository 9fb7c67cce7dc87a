#include "lsp/CodeActions.h"

#include "lsp/Diagnostics.h"

using nlohmann::json;

json CodeActionsFor(const std::vector<Finding>& findings, std::size_t from, std::size_t to, const std::string& uri,
                    std::string_view text, const LineStarts& lines, PositionEncoding encoding) {
    json actions = json::array();
    for (const Finding& f : findings) {
        const std::size_t end = f.offset + f.word.size();
        // A range that meets the word, or an empty one at its edges (the cursor on it).
        if (f.offset > to || end < from) continue;
        const json diagnostic = DiagnosticsOf({f}, text, lines, encoding)[0];
        const json edit = {{"range", RangeOf(f, text, lines, encoding)}, {"newText", f.suggestion}};
        actions.push_back({{"title", "Change to '" + f.suggestion + "'"},
                           {"kind", "quickfix"},
                           {"diagnostics", json::array({diagnostic})},
                           {"isPreferred", true},
                           {"edit", {{"changes", {{uri, json::array({edit})}}}}}});
        actions.push_back({{"title", "Add '" + f.word + "' to the project's word list"},
                           {"kind", "quickfix"},
                           {"diagnostics", json::array({diagnostic})},
                           {"command",
                            {{"title", "Add '" + f.word + "' to the project's word list"},
                             {"command", kAddToWordListCommand},
                             {"arguments", json::array({f.word})}}}});
    }
    return actions;
}
