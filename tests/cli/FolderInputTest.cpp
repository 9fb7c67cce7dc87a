// How the command-line tool turns folders and wildcards into files: the ignore patterns
// checked against git's own answers on generated trees, the wildcard expansion on a
// made-up folder tree, and the walk on real folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sources/FolderWalk.h"
#include "sources/IgnoreRules.h"
#include "sources/Wildcards.h"
#include "tests/cli/ChildProcess.h"
#include "tests/cli/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// One ignore file's text in a stack of its own, asked about one path.
bool IgnoredBy(std::string_view text, std::string_view path, bool folder, bool foldCase = false) {
    IgnoreStack stack;
    stack.foldCase = foldCase;
    PushIgnoreFolder(stack, "", {std::string(text)});
    return IsIgnored(stack, path, folder);
}

struct IgnoreCase {
    std::string_view text;
    std::string_view path;
    bool folder;
    bool ignored;
};

TEST(IgnoreRules, PatternsAsGitReadsThem) {
    const std::vector<IgnoreCase> cases = {
        // A pattern without '/' matches the last part at any depth.
        {"*.bak", "a.bak", false, true},
        {"*.bak", "src/deep/a.bak", false, true},
        {"*.bak", "a.bas", false, false},
        {"build", "src/build", true, true},
        {"build", "src/build", false, true},
        // A trailing '/' is for folders only.
        {"build/", "src/build", true, true},
        {"build/", "src/build", false, false},
        // A leading or inner '/' anchors the pattern at its file's folder.
        {"/build", "build", true, true},
        {"/build", "src/build", true, false},
        {"src/*.bas", "src/a.bas", false, true},
        {"src/*.bas", "x/src/a.bas", false, false},
        {"src/*.bas", "src/sub/a.bas", false, false},
        // * and ? never cross '/'; ** as a whole part does, also as nothing.
        {"a/*", "a/b/c", false, false},
        {"a?b", "a/b", false, false},
        {"a/**/b", "a/b", false, true},
        {"a/**/b", "a/x/y/b", false, true},
        {"**/b", "b", false, true},
        {"**/b", "x/y/b", false, true},
        {"a/**", "a/x/y", false, true},
        {"a/**", "a", true, false},
        // ** inside a part is a plain *.
        {"a**b", "a/b", false, false},
        {"x/a**b", "x/aqqb", false, true},
        // Classes, ranges, negated classes; a ']' first is a member.
        {"[ab].bas", "b.bas", false, true},
        {"[ab].bas", "c.bas", false, false},
        {"[!ab].bas", "c.bas", false, true},
        {"[^ab].bas", "a.bas", false, false},
        {"[a-c]x", "bx", false, true},
        {"[a-c]x", "dx", false, false},
        {"[]]x", "]x", false, true},
        {"[a-]x", "-x", false, true},
        {"[ab", "[ab", false, false},  // an unclosed class matches nothing
        {"[[:digit:]x].bas", "7.bas", false, true},
        {"[[:digit:]x].bas", "x.bas", false, true},
        {"[[:digit:]x].bas", "y.bas", false, false},
        {"[![:alpha:]]*", "_a", false, true},
        {"[[:space:][:punct:]]x", "!x", false, true},
        {"[[:nosuch:]]", "a", false, false},  // an unknown class matches nothing
        {"[[:alpha]", "a", false, true},  // no ":]" before the "]": all plain members
        {"[[:upper:]].bas", "a.bas", false, false},
        // Escapes, comments, blanks.
        {"\\*.bas", "*.bas", false, true},
        {"\\*.bas", "a.bas", false, false},
        {"# a.bas", "# a.bas", false, false},
        {"\\#a.bas", "#a.bas", false, true},
        {"\\!a.bas", "!a.bas", false, true},
        {"a.bas  ", "a.bas", false, true},
        {"a.bas\\ ", "a.bas ", false, true},
        {"a.bas\\ ", "a.bas", false, false},
        {"a.bas\r\n", "a.bas", false, true},  // Windows editors end lines with CR LF
        {"\xEF\xBB\xBF" "a.bas", "a.bas", false, true},
        {"\n\n", "a", false, false},
        {"/", "a", false, false},
        // The last matching line decides.
        {"*.bas\n!keep.bas", "keep.bas", false, false},
        {"*.bas\n!keep.bas", "other.bas", false, true},
        {"!keep.bas\n*.bas", "keep.bas", false, true},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.path));
        EXPECT_EQ(IgnoredBy(c.text, c.path, c.folder), c.ignored);
    }
    // Letter case counts, unless the stack folds it (as on Windows).
    EXPECT_FALSE(IgnoredBy("*.BAK", "a.bak", false));
    EXPECT_TRUE(IgnoredBy("*.BAK", "a.bak", false, true));
    EXPECT_TRUE(IgnoredBy("[A-C].bas", "b.bas", false, true));
    EXPECT_TRUE(IgnoredBy("[[:upper:]].bas", "a.bas", false, true));
}

TEST(IgnoreRules, DeeperFilesHaveTheLastWordAndArePoppedOnTheWayUp) {
    IgnoreStack stack;
    PushIgnoreFolder(stack, "", {"*.bas\n"});
    PushIgnoreFolder(stack, "keep", {"!*.bas\n/only.bas\n"});
    EXPECT_FALSE(IsIgnored(stack, "keep/a.bas", false));
    EXPECT_TRUE(IsIgnored(stack, "keep/only.bas", false));
    // Anchored to its own folder, not the top.
    EXPECT_FALSE(IsIgnored(stack, "keep/x/only.bas", false));
    PopIgnoreFolder(stack);
    EXPECT_TRUE(IsIgnored(stack, "other/a.bas", false));
    // In one folder, .ignore comes after .gitignore.
    IgnoreStack both;
    PushIgnoreFolder(both, "", {"a.bas\n", "!a.bas\n"});
    EXPECT_FALSE(IsIgnored(both, "a.bas", false));
}

TEST(IgnoreRules, ManyStarsStayFast) {
    // Backtracking over every split would take minutes here.
    const std::string glob = "*a*a*a*a*a*a*a*a*a*a*a*a*b";
    const std::string text(4000, 'a');
    EXPECT_FALSE(GlobMatchesPath(glob, text, false));
    EXPECT_FALSE(GlobMatchesPath("**/**/**/**/**/**/**/**/x", std::string(200, 'a') + "/y", false));
}

TEST(IgnoreRules, ARunOfDoubleStarPartsDoesNotExhaustTheStack) {
    // Each **/ may match no folder, so each used to be one more nested call on the same
    // place of the path: a 600 KB line of them ended the walk by a stack overflow.
    std::string glob;
    for (int k = 0; k < 200000; ++k) glob += "**/";
    EXPECT_TRUE(GlobMatchesPath(glob + "zz", "a/b/zz", false));
    EXPECT_TRUE(GlobMatchesPath(glob + "zz", "zz", false));
    EXPECT_FALSE(GlobMatchesPath(glob + "zz", "a/zzz", false));
    IgnoreStack stack;
    PushIgnoreFolder(stack, "", {glob + "x.bas\n"});
    EXPECT_TRUE(IsIgnored(stack, "deep/er/x.bas", false));
    EXPECT_FALSE(IsIgnored(stack, "deep/er/y.bas", false));
}

TEST(Wildcards, MatchOnePart) {
    struct Case {
        std::string_view pattern, name;
        bool foldCase, matches;
    };
    const std::vector<Case> cases = {
        {"*.bas", "a.bas", false, true},      {"*.bas", "a.bas.txt", false, false},
        {"*.bas", ".a.bas", false, false},    {".*.bas", ".a.bas", false, true},
        {"*", ".profile", false, false},      {".*", ".profile", false, true},
        {"?.bas", "ab.bas", false, false},    {"??.bas", "ab.bas", false, true},
        {"a*b*c", "aXbYbZc", false, true},    {"a*b*c", "aXbYbZ", false, false},
        {"*", "", false, true},               {"", "", false, true},
        {"*.BAS", "a.bas", false, false},     {"*.BAS", "a.bas", true, true},
        {"[ab]", "[ab]", false, true},        // brackets are plain bytes here
        {"**", "x", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + std::string(c.name));
        EXPECT_EQ(WildcardMatches(c.pattern, c.name, c.foldCase), c.matches);
    }
    EXPECT_FALSE(WildcardMatches(std::string(60, '*') + "b", std::string(5000, 'a'), false));
}

TEST(Wildcards, ExpandAgainstAFolderTree) {
    // folder -> its entries, a name ending in '/' a folder.
    const std::map<std::string, std::vector<std::string>> tree = {
        {"", {"b.bas", "a.bas", "A.BAS", ".hid.bas", "notes.txt", "src/", "lib/", "x.bas/"}},
        {"src\\", {"m.bas", "n.bi"}},
        {"src/", {"m.bas", "n.bi"}},
        {"lib\\", {"q.bas"}},
        {"lib/", {"q.bas"}},
        {"C:\\", {"code/"}},
        {"C:\\code\\", {"z.bas"}},
        {"..\\", {"up.bas"}},
    };
    const auto list = [&](const std::string& folder, std::vector<FolderEntry>& entries) {
        const auto found = tree.find(folder);
        if (found == tree.end()) return false;
        entries.clear();
        for (const std::string& name : found->second) {
            FolderEntry e;
            e.folder = name.back() == '/';
            e.name = e.folder ? name.substr(0, name.size() - 1) : name;
            entries.push_back(e);
        }
        return true;
    };
    struct Case {
        std::string_view pattern;
        bool foldCase;
        std::vector<std::string> paths;
    };
    const std::vector<Case> cases = {
        // Sorted by bytes, folders among files, hidden names left out.
        {"*.bas", false, {"a.bas", "b.bas", "x.bas"}},
        {"*.bas", true, {"A.BAS", "a.bas", "b.bas", "x.bas"}},
        {".*", false, {".hid.bas"}},
        {"?.bas", false, {"a.bas", "b.bas", "x.bas"}},
        // A part before a separator matches folders only, its separator kept as typed.
        {"*\\*.bas", false, {"lib\\q.bas", "src\\m.bas"}},
        {"*/*", false, {"lib/q.bas", "src/m.bas", "src/n.bi"}},
        {"*/", false, {"lib/", "src/", "x.bas/"}},
        {"src\\*.b?", false, {"src\\n.bi"}},
        {"s*\\m.bas", false, {"src\\m.bas"}},
        {"s*\\missing.bas", false, {}},
        {"C:\\code\\*.bas", false, {"C:\\code\\z.bas"}},
        {"..\\*.bas", false, {"..\\up.bas"}},
        {"*.pas", false, {}},
        {"nowhere\\*.bas", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + (c.foldCase ? " (case folded)" : ""));
        EXPECT_EQ(ExpandWildcards(c.pattern, c.foldCase, list), c.paths);
    }
}

TEST(FolderWalk, Extensions) {
    const std::vector<std::string>& basic = BasicExtensions();
    for (const char* name : {"a.bas", "A.BAS", "x.Bi", "m.bm", "i.inc", "f.frm", "c.cls", "u.ctl", "d.dsr",
                             "t.twin", "p.pb", "p.pbi", "p.pbf", "s.sb", "b.BBC", "two.dots.bas"})
        EXPECT_TRUE(HasExtension(name, basic)) << name;
    for (const char* name : {"a.bas.txt", "bas", ".bas", "abas", "a.b", "a.basx", "a.", ""})
        EXPECT_FALSE(HasExtension(name, basic)) << name;
    EXPECT_TRUE(HasExtension("a.tar.gz", {"tar.gz"}));
    EXPECT_FALSE(HasExtension("a.gz", {"tar.gz"}));
}

class Folders : public ::testing::Test {
protected:
    void Write(const fs::path& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    // The walk's files relative to the root, with '/' between parts.
    std::vector<std::string> Found(const FolderRules& rules, bool& allRead) const {
        std::vector<std::string> files;
        const std::string top = root_.string();
        allRead = FindSourceFiles(top, rules, files);
        for (std::string& f : files) {
            f.erase(0, top.size() + 1);
            std::replace(f.begin(), f.end(), '\\', '/');
        }
        return files;
    }
    TempFolder temp_{"glossmill-folder-test-"};
    const fs::path& root_ = temp_.Path();
};

// Each folder's entries by the bytes of their names: "a" and its files before "a-b.bas".
TEST_F(Folders, OrderHiddenEntriesAndIgnoreFiles) {
    for (const char* name : {"b.bas", "a.bas", "a-b.bas", "a/z.bas", "a/y.BI", "notes.txt", ".hidden.bas",
                             ".git/x.bas", "build/out.bas", "src/keep.bas", "src/drop.bas", "src/sub/drop.bas",
                             "src/sub/deep/new.bas", "logs/x.bas"})
        Write(name, "x\n");
    Write(".gitignore", "build/\n*.log\nlogs\n");
    Write("src/.gitignore", "drop.bas\n");
    // .ignore overrules .gitignore beside it; a deeper file takes one back.
    Write("src/.ignore", "!sub/drop.bas\n");
    Write("src/sub/deep/.gitignore", "# nothing but a comment\n");
    FolderRules rules;
    rules.extensions = BasicExtensions();
    bool allRead = false;
    EXPECT_EQ(Found(rules, allRead),
              (std::vector<std::string>{"a/y.BI", "a/z.bas", "a-b.bas", "a.bas", "b.bas", "src/keep.bas",
                                        "src/sub/deep/new.bas", "src/sub/drop.bas"}));
    EXPECT_TRUE(allRead);

    rules.ignoreFiles = false;
    EXPECT_EQ(Found(rules, allRead),
              (std::vector<std::string>{"a/y.BI", "a/z.bas", "a-b.bas", "a.bas", "b.bas", "build/out.bas",
                                        "logs/x.bas", "src/drop.bas", "src/keep.bas", "src/sub/deep/new.bas",
                                        "src/sub/drop.bas"}));
    rules.extensions = {"txt"};
    EXPECT_EQ(Found(rules, allRead), (std::vector<std::string>{"notes.txt"}));
}

#ifndef _WIN32

// A tree of a few folders and files with .gitignore files of generated patterns, the
// same in every run.
struct GeneratedTree {
    std::vector<std::string> folders;  // "" first, then in the order made
    std::vector<std::string> files;
    std::map<std::string, std::string> ignoreTexts;  // by folder
};

GeneratedTree Generate(std::mt19937& random) {
    const std::vector<std::string> folderNames = {"a", "b", "src", "lib", "build", "ab", "B"};
    const std::vector<std::string> fileNames = {"m.bas", "n.BAS", "o.bi", "p.txt", "a", "a.bas", "b.inc",
                                                "x*y.bas", "#c.bas", "!d.bas", ".h.bas", "q r.bas", "lib"};
    const std::vector<std::string> parts = {"a", "b", "src", "*", "?", "**", "*.bas", "*.BAS", "m*", "[ab]",
                                            "[!a]*", "[a-c]*", "?.bas", "\\*", "*.b?", "lib", "build", "a*",
                                            "x\\*y.bas", "\\#c.bas", "\\!d.bas", "*.[bi][an]?", "q r.bas", "B",
                                            "[[:upper:]]*", "[[:alpha:]].*", "*[[:punct:]]*", "[![:lower:]]*",
                                            "[[:bogus:]]", "[[:alpha:]"};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

    GeneratedTree tree;
    tree.folders.push_back("");
    for (std::size_t k = 0; k < tree.folders.size(); ++k) {
        const std::string folder = tree.folders[k];
        const std::string prefix = folder.empty() ? "" : folder + "/";
        const int depth = static_cast<int>(std::count(folder.begin(), folder.end(), '/')) + (folder.empty() ? 0 : 1);
        std::set<std::string> used;
        const int folders = depth >= 3 ? 0 : std::uniform_int_distribution<int>(0, 3)(random);
        for (int f = 0; f < folders; ++f) {
            const std::string name = pick(folderNames);
            if (used.insert(name).second) tree.folders.push_back(prefix + name);
        }
        const int files = std::uniform_int_distribution<int>(1, 4)(random);
        for (int f = 0; f < files; ++f) {
            const std::string name = pick(fileNames);
            if (used.insert(name).second) tree.files.push_back(prefix + name);
        }
        if (!chance(55)) continue;
        std::string text;
        const int lines = std::uniform_int_distribution<int>(1, 5)(random);
        for (int l = 0; l < lines; ++l) {
            if (chance(5)) {
                text += chance(50) ? "# a comment\n" : "\n";
                continue;
            }
            std::string line = chance(25) ? "!" : "";
            if (chance(25)) line += "/";
            const int count = std::uniform_int_distribution<int>(1, 3)(random);
            for (int p = 0; p < count; ++p) {
                if (p) line += '/';
                line += pick(parts);
            }
            if (chance(20)) line += "/";
            if (chance(5)) line += "  ";
            text += line + "\n";
        }
        tree.ignoreTexts[folder] = text;
    }
    return tree;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Sorted as the walk lists them: part by part, each part's bytes.
bool WalkOrder(const std::string& a, const std::string& b) {
    std::string x = a, y = b;
    std::replace(x.begin(), x.end(), '/', '\x01');
    std::replace(y.begin(), y.end(), '/', '\x01');
    return x < y;
}

TEST_F(Folders, IgnorePatternsAgreeWithGitOnGeneratedTrees) {
    if (!fs::exists("/usr/bin/git")) GTEST_SKIP() << "git is not installed (scripts/setup.sh installs it)";
    std::mt19937 random(20251224);
    std::size_t asked = 0, ignoredSeen = 0;
    // git's output goes through a file there: a folder of this test's own, never one that
    // another test program running at the same time writes too.
    const TempFolder scratch("glossmill-git-answers-");
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool foldCase = round % 3 == 2;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        fs::create_directories(root_);
        const GeneratedTree tree = Generate(random);
        for (const std::string& folder : tree.folders) fs::create_directories(root_ / folder);
        for (const std::string& file : tree.files) Write(file, "x\n");
        for (const auto& [folder, text] : tree.ignoreTexts) Write(fs::path(folder) / ".gitignore", text);

        // git's answer for every path, none of its settings from outside the test.
        std::vector<std::string> paths(tree.folders.begin() + 1, tree.folders.end());
        paths.insert(paths.end(), tree.files.begin(), tree.files.end());
        std::string list;
        for (const std::string& p : paths) list += p + "\n";
        Write("../" + root_.filename().string() + ".paths", list);
        const std::string home = root_.string() + ".home";
        ChildRun init;
        init.args = {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + home, "XDG_CONFIG_HOME=" + home, "git", "init", "-q"};
        init.workDir = root_.string();
        ASSERT_EQ(RunChild("/usr/bin/env", init, scratch.Path().string()).status, 0);
        ChildRun check = init;
        check.args = {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + home, "XDG_CONFIG_HOME=" + home, "git",
                      "-c", std::string("core.ignorecase=") + (foldCase ? "true" : "false"),
                      "check-ignore", "--no-index", "--stdin"};
        check.stdinPath = root_.string() + ".paths";
        const ChildResult git = RunChild("/usr/bin/env", check, scratch.Path().string());
        fs::remove(check.stdinPath, ignored);
        ASSERT_TRUE(git.status == 0 || git.status == 1) << git.err;
        const std::vector<std::string> gitLines = LinesOf(git.out);
        const std::set<std::string> gitIgnored(gitLines.begin(), gitLines.end());

        // Ours, path by path, for every path whose folders git does not leave out.
        std::set<std::string> leftOut;  // by git, itself or a folder it is in
        std::vector<std::string> sorted = paths;
        std::sort(sorted.begin(), sorted.end(), WalkOrder);
        for (const std::string& path : sorted) {
            const std::string parent = ParentOf(path);
            if (!parent.empty() && leftOut.count(parent)) {
                leftOut.insert(path);
                continue;
            }
            IgnoreStack stack;
            stack.foldCase = foldCase;
            std::vector<std::string> chain{""};
            for (std::string up = parent; !up.empty(); up = ParentOf(up)) chain.insert(chain.begin() + 1, up);
            for (const std::string& folder : chain) {
                const auto text = tree.ignoreTexts.find(folder);
                PushIgnoreFolder(stack, folder,
                                 text == tree.ignoreTexts.end() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{text->second});
            }
            const bool folder = fs::is_directory(root_ / path);
            const bool ours = IsIgnored(stack, path, folder);
            const bool theirs = gitIgnored.count(path) > 0;
            ++asked;
            if (theirs) ++ignoredSeen;
            if (ours != theirs) {
                std::string files;
                for (const std::string& f : chain) {
                    const auto text = tree.ignoreTexts.find(f);
                    if (text != tree.ignoreTexts.end()) files += "[" + f + "/.gitignore]\n" + text->second;
                }
                ADD_FAILURE() << path << (folder ? "/" : "") << ": git says " << (theirs ? "ignored" : "taken")
                              << ", we say " << (ours ? "ignored" : "taken") << "\n" << files;
            }
            if (theirs) leftOut.insert(path);
        }
        // And the walk takes exactly the source files git does not leave out.
        std::vector<std::string> want;
        for (const std::string& path : sorted) {
            const std::string name = path.substr(path.rfind('/') + 1);
            if (!fs::is_directory(root_ / path) && !leftOut.count(path) && name[0] != '.' &&
                HasExtension(name, BasicExtensions()) && path.find("/.") == std::string::npos)
                want.push_back(path);
        }
        if (!foldCase) {
            FolderRules rules;
            rules.extensions = BasicExtensions();
            bool allRead = false;
            EXPECT_EQ(Found(rules, allRead), want);
            EXPECT_TRUE(allRead);
        }
        fs::remove_all(home, ignored);
    }
    // The trees must have made git say both things often enough to mean something.
    EXPECT_GT(asked, 2000u);
    EXPECT_GT(ignoredSeen, asked / 10);
    EXPECT_LT(ignoredSeen, asked * 9 / 10);
}

#endif

}  // namespace
