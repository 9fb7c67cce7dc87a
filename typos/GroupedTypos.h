#pragma once
// The typo finder over groups of texts, each group counted on its own (typos/TypoScope.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "typos/Typos.h"
#include "engine/EngineContext.h"
#include "typos/Programs.h"

// FindTypos over the texts of each group apart (`groups[i]` is text i's, from 0), the
// groups on the context's threads; findings in order of the texts and their offsets,
// `input` indexing `texts`. One group is FindTypos over all.
std::vector<Finding> FindTyposByGroup(const std::vector<std::string_view>& texts,
                                      const std::vector<std::size_t>& groups, const TypoRules& rules,
                                      const EngineContext& context);

// The same over programs whose texts may overlap (typos/Programs.h): a text two
// programs include is judged in each, and a place gives one finding at most. A
// program accepts besides the rules' words the names it reads from files it does not
// count; programs that read the same files share one set of them.
std::vector<Finding> FindTyposInPrograms(const std::vector<std::string_view>& texts, const Programs& programs,
                                         const TypoRules& rules, const EngineContext& context);
