// glossmill-cli symbols as scripts and editors meet it: the built program run on files
// in a folder of its own, its JSON read back with the JSON library, its tags file's
// lines, its refusals and exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/ChildProcess.h"
#include "tests/cli/TempFolder.h"

using nlohmann::json;

namespace {

class Symbols : public ::testing::Test {
protected:
    ChildResult Run(std::vector<std::string> args) const {
        ChildRun run;
        run.args = std::move(args);
        run.workDir = folder_.Path().string();
        return RunChild(GLOSSMILL_CLI, run, scratch_.Path().string());
    }
    std::vector<json> JsonLines(const std::string& out) const {
        std::vector<json> objects;
        std::size_t start = 0;
        for (std::size_t end; (end = out.find(kNewline, start)) != std::string::npos; start = end + kNewline.size())
            objects.push_back(json::parse(out.substr(start, end - start)));
        EXPECT_EQ(start, out.size()) << "output does not end its last line";
        return objects;
    }
    TempFolder folder_{"glossmill-symbols-test-"};
    TempFolder scratch_{"glossmill-symbols-scratch-"};
};

TEST_F(Symbols, JsonLinesReadBack) {
    folder_.Write("game.bas",
                  "DECLARE SUB Move (dx AS INTEGER)\r\nDIM SHARED score AS LONG\r\nSUB Move (dx AS INTEGER)\r\n"
                  "  DIM score AS INTEGER\r\nEND SUB\r\n");
    const ChildResult r = Run({"symbols", "--format", "json", "--dialect", "qb", "game.bas"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<json> got = JsonLines(r.out);
    ASSERT_EQ(got.size(), 5u) << r.out;
    EXPECT_EQ(got[0]["kind"], "procedure");
    EXPECT_EQ(got[0]["forward"], true);
    EXPECT_EQ(got[0]["line"], 1);
    EXPECT_EQ(got[2]["name"], "Move");
    EXPECT_EQ(got[2]["forward"], false);
    EXPECT_EQ(got[2]["line"], 3);
    EXPECT_EQ(got[2]["column"], 5);
    EXPECT_EQ(got[2]["endLine"], 5);
    EXPECT_EQ(got[3]["kind"], "parameter");
    EXPECT_EQ(got[3]["scope"], "Move");
    EXPECT_EQ(got[3]["scopeKind"], "procedure");
    // The local and the module's variable: one key, two scopes.
    EXPECT_EQ(got[4]["key"], got[1]["key"]);
    EXPECT_EQ(got[4]["scope"], "Move");
    EXPECT_FALSE(got[1].contains("scope"));
    for (const json& j : got) {
        EXPECT_EQ(j["file"], "game.bas");
        EXPECT_EQ(j["dialect"], "qb");
    }
}

// A code-page file's names come out in UTF-8, and the tags file keeps the file's bytes,
// which its search pattern must match.
TEST_F(Symbols, CodePageNames) {
    folder_.Write("de.bas", "Sub Gr\xF6\xDF" "e()\nEnd Sub\n");
    const ChildResult j = Run({"symbols", "--format", "json", "--dialect", "vb", "de.bas"});
    ASSERT_EQ(j.status, 0) << j.err;
    const std::vector<json> got = JsonLines(j.out);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["name"], "Gr\xC3\xB6\xC3\x9F" "e");
    const ChildResult t = Run({"symbols", "--dialect", "vb", "de.bas"});
    EXPECT_NE(t.out.find("Gr\xF6\xDF" "e\tde.bas\t/^Sub Gr\xF6\xDF" "e()$/;\"\tprocedure\tline:1\n"), std::string::npos)
        << t.out;
}

TEST_F(Symbols, TagsOfSeveralFilesSortedTogether) {
    folder_.Write("src/b.bas", "Sub Alpha()\nEnd Sub\nSub beta()\nEnd Sub\n");
    folder_.Write("src/a.bas", "Sub Zed()\nEnd Sub\nSub Alpha()\nEnd Sub\n");
    const ChildResult r = Run({"symbols", "--dialect", "vb", "src"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> tags;
    std::size_t start = 0;
    for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        if (r.out.compare(start, 6, "!_TAG_") != 0) tags.push_back(r.out.substr(start, r.out.find('\t', start) - start) +
                                                                   " " + r.out.substr(r.out.find('\t', start) + 1, 9));
    const std::string a = std::string("src") + kSeparator + "a.bas", b = std::string("src") + kSeparator + "b.bas";
    const std::vector<std::string> want = {"Alpha " + a, "Alpha " + b, "Zed " + a, "beta " + b};
    EXPECT_EQ(tags, want) << r.out;
    EXPECT_EQ(r.out.rfind("!_TAG_FILE_FORMAT\t2\t", 0), 0u) << r.out;
}

TEST_F(Symbols, RefusalsAndStatuses) {
    folder_.Write("ok.bas", "Sub A()\nEnd Sub\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of the first line on stderr
    };
    const Case cases[] = {
        {{"symbols", "--format", "sarif", "ok.bas"}, 2, "glossmill-cli: unknown format 'sarif': give ctags or json"},
        {{"symbols", "--dialect", "window", "ok.bas"}, 2, "glossmill-cli: the window's rules declare nothing"},
        {{"symbols", "--dialect", "cobol", "ok.bas"}, 2, "glossmill-cli: unknown dialect 'cobol'"},
        {{"symbols", "--encoding", "cp437", "--format=json", "ok.bas"}, 0, ""},
        {{"symbols", "--case", "ok.bas"}, 2, "glossmill-cli: option '--case' does not apply to symbols"},
        {{"symbols", "--scope", "all", "ok.bas"}, 2, "glossmill-cli: option '--scope' does not apply to symbols"},
        {{"symbols", "--format"}, 2, "glossmill-cli: option '--format' needs a value"},
        {{"symbols", "--dialect", "vb", "missing.bas", "ok.bas"}, 1, "glossmill-cli: "},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ChildResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    // A file that cannot be read is reported; the others are still read.
    const ChildResult r = Run({"symbols", "--dialect", "vb", "ok.bas", "missing.bas"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("A\tok.bas\t"), std::string::npos) << r.out;
}

}  // namespace
