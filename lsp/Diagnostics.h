#pragma once
// The typo finder's findings as the protocol's diagnostics.
#include <cstddef>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "typos/Typos.h"
#include "lsp/Positions.h"

inline constexpr char kDiagnosticSource[] = "glossmill";

// The range of a finding's word in its text.
nlohmann::json RangeOf(const Finding& finding, std::string_view text, const LineStarts& lines,
                       PositionEncoding encoding);

// A document's diagnostics go out whole with each change: past this many, the rest are
// one diagnostic that counts them, at the first left out.
inline constexpr std::size_t kMostDiagnostics = 1000;

// Warning for a name used once, Information for a case variant; the message as the
// typos command's text form gives it after the place.
nlohmann::json DiagnosticsOf(const std::vector<Finding>& findings, std::string_view text, const LineStarts& lines,
                             PositionEncoding encoding);
