#pragma once
// The fixes offered for findings: the suggested name in the word's place, or the word
// added to the project's word list.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "typos/Typos.h"
#include "lsp/Positions.h"

inline constexpr char kAddToWordListCommand[] = "glossmill.addToWordList";

// The actions for the findings whose word meets [from, to) (byte offsets), with the
// diagnostics they fix.
nlohmann::json CodeActionsFor(const std::vector<Finding>& findings, std::size_t from, std::size_t to,
                              const std::string& uri, std::string_view text, const LineStarts& lines,
                              PositionEncoding encoding);
