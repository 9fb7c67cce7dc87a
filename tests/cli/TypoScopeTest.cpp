// Counting each program apart, in-process: which inputs are one program, and the
// finder over groups against the finder over each group alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "typos/GroupedTypos.h"
#include "typos/TypoScope.h"
#include "engine/CaseMap.h"

namespace {

std::string ProgramIn(std::string_view folder, const std::vector<std::string>& withFiles) {
    return ProgramFolderOf(folder, [&](std::string_view f) {
        return std::find(withFiles.begin(), withFiles.end(), f) != withFiles.end();
    });
}

TEST(TypoScope, ProgramFolders) {
    const std::vector<std::string> withFiles = {"", "a/inc", "b", "b/x/y", "c/d", "c/d/e"};
    struct Case {
        std::string_view folder, program;
    };
    for (const Case& c : std::vector<Case>{{"", ""}, {"a/inc", ""}, {"b/x/y", ""}}) {
        EXPECT_EQ(ProgramIn(c.folder, withFiles), c.program) << c.folder;
    }
    const std::vector<std::string> examples = {"a/inc", "b", "b/x/y", "c/d", "c/d/e", "cd"};
    for (const Case& c : std::vector<Case>{
             {"a/inc", "a/inc"}, {"b", "b"}, {"b/x/y", "b"}, {"c/d/e", "c/d"}, {"cd", "cd"}, {"c/dx", "c/dx"}}) {
        EXPECT_EQ(ProgramIn(c.folder, examples), c.program) << c.folder;
    }
}

TEST(TypoScope, GroupsOfInputs) {
    const std::vector<std::string> files = {"ex/a/one.bas", "ex/a/inc/x.bi", "ex/b/two.bas", "-",
                                            "p/q.bas",      "p/r.bas",       "./p//s.bas",   "-"};
    const std::vector<std::string> foundIn = {"ex", "ex", "ex", "", "", "", "", ""};
    struct Case {
        TypoScope scope;
        std::vector<std::size_t> groups;
    };
    for (const Case& c : std::vector<Case>{
             {TypoScope::Given, {0, 0, 1, 2, 3, 3, 3, 4}},
             {TypoScope::All, {0, 0, 0, 0, 0, 0, 0, 0}},
             {TypoScope::Folder, {0, 0, 1, 2, 3, 3, 3, 4}},
             {TypoScope::File, {0, 1, 2, 3, 4, 5, 6, 7}},
         }) {
        EXPECT_EQ(GroupInputs(c.scope, files, foundIn), c.groups) << static_cast<int>(c.scope);
    }
    // Named files in other folders are one program unless each folder is asked for.
    const std::vector<std::string> named = {"x/a.bas", "y/b.bas", "x/c.bas"};
    EXPECT_EQ(GroupInputs(TypoScope::Given, named, {"", "", ""}), (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_EQ(GroupInputs(TypoScope::Folder, named, {"", "", ""}), (std::vector<std::size_t>{0, 1, 0}));
    // A file named in a program folder searched joins its program under Folder.
    EXPECT_EQ(GroupInputs(TypoScope::Folder, {"ex/a/one.bas", "ex/a/two.bas"}, {"ex/a", ""}),
              (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(GroupInputs(TypoScope::Given, {"ex/a/one.bas", "ex/a/two.bas"}, {"ex/a", ""}),
              (std::vector<std::size_t>{0, 1}));
}

// Groups on many threads find what each group finds alone, in the order of the texts.
TEST(TypoScope, GroupedFindingsAreEachGroupsOwn) {
    std::vector<std::string> storage;
    std::vector<std::size_t> groups;
    for (int k = 0; k < 40; ++k) {
        const std::string name = "Widget" + std::string(1, static_cast<char>('A' + k / 2)) + "Count";
        // Even texts hold the frequent name, odd ones the slip; group k / 2 pairs them,
        // and every third pair is split apart.
        storage.push_back(k % 2 ? "Print " + name.substr(0, 3) + name.substr(4) + "\n" : name + " = " + name + " + " + name + "\n");
        groups.push_back(k / 2 % 3 == 0 ? 100 + static_cast<std::size_t>(k) : static_cast<std::size_t>(k / 2));
    }
    // Numbered from 0 in order of first use.
    std::vector<std::size_t> numbered;
    std::vector<std::size_t> seen;
    for (std::size_t g : groups) {
        std::size_t n = 0;
        while (n < seen.size() && seen[n] != g) ++n;
        if (n == seen.size()) seen.push_back(g);
        numbered.push_back(n);
    }
    const std::vector<std::string_view> texts(storage.begin(), storage.end());
    TypoRules rules;
    rules.dialects.assign(texts.size(), Dialect::Qb);
    std::vector<std::string> want;
    for (std::size_t g = 0; g < seen.size(); ++g) {
        std::vector<std::string_view> own;
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (numbered[k] == g) own.push_back(texts[k]), at.push_back(k);
        TypoRules ownRules = rules;
        ownRules.dialects.assign(own.size(), Dialect::Qb);
        for (const Finding& f : FindTypos(own, ownRules, EngineContext{Windows1252CaseMap(), 1}))
            want.push_back(std::to_string(at[f.input]) + ":" + f.word);
    }
    std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    ASSERT_EQ(want.size(), 13u);  // the pairs kept together
    for (std::size_t threads : {1, 3, 16}) {
        std::vector<std::string> found;
        for (const Finding& f : FindTyposByGroup(texts, numbered, rules, EngineContext{Windows1252CaseMap(), threads}))
            found.push_back(std::to_string(f.input) + ":" + f.word);
        EXPECT_EQ(found, want) << threads << " threads";
    }
}

}  // namespace
