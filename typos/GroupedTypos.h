#pragma once
// The typo finder over groups of texts, each group counted on its own (typos/TypoScope.h).
#include <cstddef>
#include <string_view>
#include <vector>

#include "typos/Typos.h"
#include "engine/EngineContext.h"

// FindTypos over the texts of each group apart (`groups[i]` is text i's, from 0), the
// groups on the context's threads; findings in order of the texts and their offsets,
// `input` indexing `texts`. One group is FindTypos over all.
std::vector<Finding> FindTyposByGroup(const std::vector<std::string_view>& texts,
                                      const std::vector<std::size_t>& groups, const TypoRules& rules,
                                      const EngineContext& context);
