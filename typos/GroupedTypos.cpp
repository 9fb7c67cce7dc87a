#include "typos/GroupedTypos.h"

#include <algorithm>

#include "engine/Parallel.h"

std::vector<Finding> FindTyposByGroup(const std::vector<std::string_view>& texts,
                                      const std::vector<std::size_t>& groups, const TypoRules& rules,
                                      const EngineContext& context) {
    std::size_t count = 0;
    for (std::size_t g : groups) count = std::max(count, g + 1);
    std::vector<std::vector<std::size_t>> members(count);
    for (std::size_t k = 0; k < texts.size() && k < groups.size(); ++k) members[groups[k]].push_back(k);
    return FindTyposInPrograms(texts, members, rules, context, [](std::size_t, std::vector<std::string>&) {});
}

std::vector<Finding> FindTyposInPrograms(const std::vector<std::string_view>& texts,
                                         const std::vector<std::vector<std::size_t>>& members, const TypoRules& rules,
                                         const EngineContext& context, KnownNames known) {
    const std::size_t count = members.size();
    if (count == 1 && members[0].size() == texts.size()) {
        TypoRules all = rules;
        known(0, all.accepted);
        return FindTypos(texts, all, context);
    }
    // Most groups are a few small files: a thread each. Threads left over go to the
    // scans of large files within a group.
    const std::size_t workers = WorkersOf(context);
    const EngineContext each{context.caseMap, std::max<std::size_t>(1, workers / std::max<std::size_t>(count, 1)),
                             context.sizes};
    std::vector<std::vector<Finding>> found(count);
    ParallelFor(count, std::min(workers, count), [&](std::size_t g) {
        std::vector<std::string_view> own;
        TypoRules ownRules = rules;
        ownRules.dialects.clear();
        ownRules.utf8.clear();
        known(g, ownRules.accepted);
        for (std::size_t k : members[g]) {
            own.push_back(texts[k]);
            ownRules.dialects.push_back(k < rules.dialects.size() ? rules.dialects[k] : Dialect::Window);
            ownRules.utf8.push_back(k < rules.utf8.size() && rules.utf8[k]);
        }
        found[g] = FindTypos(own, ownRules, each);
        for (Finding& f : found[g]) f.input = members[g][f.input];
    });
    std::vector<Finding> findings;
    for (std::vector<Finding>& part : found)
        for (Finding& f : part) findings.push_back(std::move(f));
    // The groups' inputs interleave; a file that two programs include is judged in each,
    // and the first program's finding at a place stands.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.input != b.input ? a.input < b.input : a.offset < b.offset;
    });
    findings.erase(std::unique(findings.begin(), findings.end(),
                               [](const Finding& a, const Finding& b) { return a.input == b.input && a.offset == b.offset; }),
                   findings.end());
    return findings;
}
