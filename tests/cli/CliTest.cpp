// glossmill-cli as a script meets it: the built program run as a child process on real
// files and standard input, its output, messages and exit status read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <chrono>
#include <vector>

#include "engine/Extract.h"
#include "engine/Sort.h"
#include "tests/cli/ChildProcess.h"
#include "tests/support/WholeResults.h"
#ifndef _WIN32
#include "tests/cli/PipeWriter.h"
#endif

namespace fs = std::filesystem;

namespace {

// The engine on one thread: what the tool gives on any number of them.
const EngineContext kContext{Windows1252CaseMap(), 1};

// Expected plain output is written with LF; the Windows build ends its lines with CR LF.
std::string Plain(std::string_view lfText) {
    std::string text;
    for (char c : lfText) {
        if (c == '\n')
            text += kNewline;
        else
            text += c;
    }
    return text;
}

bool IsRaw(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--raw") return true;
    return false;
}

std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// Messages go to stderr in text mode; compare them without their line end.
std::string Chomp(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string Repeat(std::string_view unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t k = 0; k < times; ++k) text += unit;
    return text;
}

std::string RawWarning(const std::string& quotedName) {
    return "glossmill-cli: warning: " + quotedName +
           " has LF line ends but no CR LF; with --raw it is read as one line";
}

struct Case {
    std::vector<std::string> args;
    std::string_view in;
    std::string_view want;  // plain cases with LF line ends, --raw cases byte for byte
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder_ = fs::temp_directory_path() /
                  ("glossmill-cli-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    std::string WriteFile(const std::string& name, std::string_view bytes) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    ChildResult Run(std::vector<std::string> args, std::string_view stdinBytes = {},
                    std::string workDir = {}, bool stdinPipe = false) const {
        ChildRun run;
        run.args = std::move(args);
        run.stdinPath = WriteFile("stdin.txt", stdinBytes);
        run.stdinPipe = stdinPipe;
        run.workDir = std::move(workDir);
        return RunChild(GLOSSMILL_CLI, run, folder_.string());
    }

#ifndef _WIN32
    // Runs the tool on `path` and cuts the file to 1000 bytes when the first output comes,
    // while the file is mapped: the tool must report it, not die of a signal. (Windows
    // refuses to cut a mapped file, and its child runner calls no onOutput.)
    ChildResult RunCutAtFirstOutput(std::vector<std::string> args, const std::string& path) const {
        bool cut = false;
        ChildRun run;
        run.args = std::move(args);
        run.onOutput = [&](std::size_t) {
            if (cut) return;
            cut = true;
            fs::resize_file(path, 1000);
        };
        const ChildResult r = RunChild(GLOSSMILL_CLI, run, folder_.string());
        EXPECT_TRUE(cut);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "glossmill-cli: cannot read '" + path + "': file changed while being read\n");
        return r;
    }
#endif

    void ExpectCases(const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            SCOPED_TRACE(Join(c.args) + " <<< \"" + std::string(c.in) + "\"");
            const ChildResult r = Run(c.args, c.in);
            EXPECT_EQ(r.status, 0);
            const bool lfOnly = c.in.find('\n') != std::string_view::npos && c.in.find("\r\n") == std::string_view::npos;
            EXPECT_EQ(Chomp(r.err), IsRaw(c.args) && lfOnly ? RawWarning("'-'") : "");
            EXPECT_EQ(r.out, IsRaw(c.args) ? std::string(c.want) : Plain(c.want));
        }
    }

    fs::path folder_;
};

}  // namespace

// The window's rules, as plain lines and as the window's own text (--raw, which reads
// by them without --dialect).
TEST_F(Cli, ExtractModes) {
    const std::vector<Case> cases = {
        {{"extract", "--dialect", "window"}, "x = 10 + y2\n", "x\ny2\n"},
        {{"extract", "--dialect", "window", "--numbers"}, "x = 10 + y2\n", "x\n10\ny2\n"},
        {{"extract", "--raw"}, "x = 10 + y2\n", "x\r\ny2"},
        {{"extract", "--numbers", "--raw"}, "x = 10 + y2", "x\r\n10\r\ny2"},
        // CR LF input, and no final line end: the same words either way.
        {{"extract", "--dialect", "window"}, "Sub A\r\nEnd Sub\r\n", "Sub\nA\nEnd\nSub\n"},
        {{"extract", "--raw"}, "Sub A\r\nEnd Sub\r\n", "Sub\r\nA\r\nEnd\r\nSub"},
        {{"extract", "--dialect", "window"}, "a b", "a\nb\n"},
        {{"extract", "--raw"}, "a b", "a\r\nb"},
        {{"extract", "--dialect", "window"}, "", ""},
        {{"extract", "--raw"}, "", ""},
        {{"extract", "--dialect", "window"}, "\n\r\n  \n", ""},
        {{"extract", "--raw"}, "\r\n\r\n", ""},
        // A lone CR separates words but ends no line.
        {{"extract", "--dialect", "window"}, "a\rb", "a\nb\n"},
        {{"extract", "--raw"}, "a\rb", "a\r\nb"},
        // A lone LF ends a line in plain mode only, and with it a comment or a literal.
        {{"extract", "--dialect", "window"}, "a ' x\nb", "a\nb\n"},
        {{"extract", "--raw"}, "a ' x\nb", "a"},
        {{"extract", "--dialect", "window"}, "a \" b\nc \" d", "a\nb\nc\nd\n"},
        {{"extract", "--raw"}, "a \" b\nc \" d", "a\r\nd"},
        {{"extract", "--dialect", "window"}, "x$ = \"hi\": REM note\r\nPrint x$ 'c\n", "x$\nPrint\nx$\n"},
        {{"extract", "--raw"}, "x$ = \"hi\": REM note\r\nPrint x$ 'c\n", "x$\r\nPrint\r\nx$"},
        // Windows-1252: the upper case of 255 is 159, a separator; Été is a word.
        {{"extract", "--dialect", "window"}, "a\xFF" "b \xC9t\xE9\n", "a\nb\n\xC9t\xE9\n"},
    };
    ExpectCases(cases);
}

TEST_F(Cli, SortModes) {
    const std::vector<Case> cases = {
        {{"sort"}, "Zeta\nalpha\n_x\nBeta\n9\n#If\n", "#If\n9\nalpha\nBeta\nZeta\n_x\n"},
        {{"sort", "--case"}, "Zeta\nalpha\n_x\nBeta\n9\n#If\n", "#If\n9\nBeta\nZeta\n_x\nalpha\n"},
        {{"sort", "--raw"}, "Zeta\r\nalpha\r\n_x\r\nBeta\r\n9\r\n#If",
         "#If\r\n9\r\nalpha\r\nBeta\r\nZeta\r\n_x"},
        // Equal keys keep the quicksort's order.
        {{"sort"}, "foo\nFoo\nFOO\n", "FOO\nFoo\nfoo\n"},
        {{"sort"}, "x\nX\nx\nX\nx\n", "X\nx\nx\nx\nX\n"},
        {{"sort"}, "b\nB\na\nA\n", "a\nA\nb\nB\n"},
        // A final line end starts no line in plain mode; in raw mode it is an empty entry.
        {{"sort"}, "b\r\na\r\n", "a\nb\n"},
        {{"sort", "--raw"}, "b\r\na\r\n", "\r\na\r\nb"},
        {{"sort"}, "b\na", "a\nb\n"},
        {{"sort", "--raw"}, "b\na\n", "b\na\n"},
        {{"sort"}, "", ""},
        {{"sort", "--raw"}, "", ""},
        {{"sort"}, "\n", "\n"},
        {{"sort", "--raw"}, "\r\n", "\r\n"},
        {{"sort"}, "b\n\na\n", "\na\nb\n"},
        {{"sort"}, "b\n  a\n", "  a\nb\n"},
        // A lone CR is part of its line.
        {{"sort"}, "b\rx\na\n", "a\nb\rx\n"},
        {{"sort", "--raw"}, "b\rx\r\na", "a\r\nb\rx"},
    };
    ExpectCases(cases);
}

TEST_F(Cli, UniqueModes) {
    const std::vector<Case> cases = {
        {{"unique"}, "foo\nFoo\nFOO\n", "FOO\n"},
        {{"unique", "--case"}, "foo\nFoo\nFOO\n", "FOO\nFoo\nfoo\n"},
        {{"unique"}, "Sub\nMySub\ns\nCall\nMyFunction\nEnd\nSub\n", "Call\nEnd\nMyFunction\nMySub\ns\nSub\n"},
        {{"unique", "--case"}, "Sub\nMySub\ns\nCall\nMyFunction\nEnd\nSub\n",
         "Call\nEnd\nMyFunction\nMySub\nSub\ns\n"},
        {{"unique"}, "b\r\n\r\nb\r\n", "\nb\n"},
        {{"unique", "--raw"}, "b\r\n\r\nb\r\n", "\r\nb"},
        {{"unique"}, "", ""},
        {{"unique", "--raw"}, "", ""},
        // The code page's lower case folds accented letters; the sort key does not.
        {{"unique"}, "\xE9t\xE9\n\xC9t\xE9\n", "\xC9t\xE9\n"},
        {{"unique", "--case"}, "\xE9t\xE9\n\xC9t\xE9\n", "\xC9t\xE9\n\xE9t\xE9\n"},
        {{"unique"}, "\xC9t\xE9\n\xE9t\xE9\n\xDC" "ber\n", "\xC9t\xE9\n\xDC" "ber\n\xE9t\xE9\n"},
        // uniq -c form: seven columns, a blank, the line.
        {{"unique", "--count"}, "x\nX\nx\nX\nx\n", "      5 X\n"},
        {{"unique", "--count", "--case"}, "x\nX\nx\nX\nx\n", "      2 X\n      3 x\n"},
        {{"unique", "--count"}, "b\n\nb\n\n\n", "      3 \n      2 b\n"},
        {{"unique", "--count", "--raw"}, "a\r\nb\r\na", "      2 a\r\n      1 b"},
        {{"unique", "--count", "--raw"}, "", "      1 "},
        {{"unique", "--count"}, "", ""},
    };
    ExpectCases(cases);
}

TEST_F(Cli, CountsWiderThanSevenColumnsWiden) {
    std::string in;
    for (int k = 0; k < 1234567; ++k) in += "b\n";
    for (int k = 0; k < 10000000; ++k) in += "a\n";
    const ChildResult r = Run({"unique", "--count", WriteFile("many.txt", in)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Plain("10000000 a\n1234567 b\n"));
}

TEST_F(Cli, EachFilesLastLineEndsWithIt) {
    const std::string first = WriteFile("first.bas", "x = 1\n");
    const std::string second = WriteFile("second.bas", "y\n");
    const std::string comment = WriteFile("comment.bas", "x = a ' note");
    const std::string print = WriteFile("print.bas", "Print b\r\n");
    const std::string sub = WriteFile("sub.bas", "Sub Ma");
    const std::string in = WriteFile("in.bas", "in");
    const std::string literal = WriteFile("literal.bas", "s = \"open");
    const std::string closing = WriteFile("closing.bas", "t\" + u\r\n");
    const std::string empty = WriteFile("empty.bas", "");
    const std::string open = WriteFile("open.bas", "ab");
    const std::string close = WriteFile("close.bas", "c\na\n");
    const std::string crlf = WriteFile("crlf.bas", "b\r\na\r\n");
    const std::string mixed = WriteFile("mixed.txt", "a\nB\n");

    struct FileCase {
        std::vector<std::string> args;
        std::string_view in;
        std::string_view want;
    };
    const std::vector<FileCase> cases = {
        {{"extract", first, second}, "", "x\ny\n"},
        {{"extract", second, first}, "", "y\nx\n"},
        // A comment, a literal or a word ends with its file.
        {{"extract", "--dialect", "window", comment, print}, "", "x\na\nPrint\nb\n"},
        {{"extract", "--dialect", "window", sub, in}, "", "Sub\nMa\nin\n"},
        {{"extract", "--dialect", "window", literal, closing}, "", "s\nopen\nt\nu\n"},
        // By a dialect's lexer a quote without its partner runs to its line's end.
        {{"extract", literal, closing}, "", "s\nt\n"},
        {{"extract", "--raw", sub, in}, "", "Sub\r\nMa\r\nin"},
        {{"extract", "--raw", comment, print}, "", "x\r\na\r\nPrint\r\nb"},
        {{"extract", "--dialect", "window", open, empty, close}, "", "ab\nc\na\n"},
        {{"sort", open, close}, "", "a\nab\nc\n"},
        {{"unique", open, close, open}, "", "a\nab\nc\n"},
        {{"unique", "--count", open, close, open}, "", "      1 a\n      2 ab\n      1 c\n"},
        {{"sort", sub, empty, in}, "", "in\nSub Ma\n"},
        // --raw: each file's lines as the window has them, as if joined by CR LF; a
        // file that ends in CR LF ends with an empty line there.
        {{"sort", "--raw", sub, in}, "", "in\r\nSub Ma"},
        {{"sort", "--raw", crlf, in}, "", "\r\na\r\nb\r\nin"},
        {{"sort", "--raw", sub, empty, in}, "", "\r\nin\r\nSub Ma"},
        // Standard input: no file, "-", and "-" among files.
        {{"extract"}, "From stdin", "From\nstdin\n"},
        {{"extract", "-"}, "From stdin", "From\nstdin\n"},
        {{"extract", first, "-", second}, "z\n", "x\nz\ny\n"},
        {{"extract", sub, "-", in}, "z", "Sub\nMa\nz\nin\n"},
        {{"extract", "--dialect", "window", sub, "-", in}, "z", "Sub\nMa\nz\nin\n"},
        {{"sort", sub, "-", in}, "z", "in\nSub Ma\nz\n"},
        // Options after the files count as well.
        {{"sort", mixed}, "", "a\nB\n"},
        {{"sort", mixed, "--case"}, "", "B\na\n"},
        {{"sort", mixed, "--threads=2", "--case"}, "", "B\na\n"},
        {{"extract", "--threads", "1", first}, "", "x\n"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const ChildResult r = Run(c.args, c.in);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, IsRaw(c.args) ? std::string(c.want) : Plain(c.want));
    }
}

TEST_F(Cli, RawWarnsOnceAboutAnInputWithLfButNoCrLf) {
    const std::string lf = WriteFile("lf.bas", "a\nb\nc\n");
    const std::string crlf = WriteFile("crlf.bas", "a\r\nb\n");
    const std::string none = WriteFile("none.bas", "a b");
    // Far past one block of reading, LF only: still one warning.
    const std::string big = WriteFile("big.bas", Repeat("Print x\n", 3 << 20));
    struct WarnCase {
        std::vector<std::string> args;
        std::vector<std::string> warned;  // the names warned about, in order
    };
    const std::vector<WarnCase> cases = {
        {{"extract", "--raw", lf}, {lf}},
        {{"sort", "--raw", lf}, {lf}},
        {{"unique", "--raw", "--count", lf}, {lf}},
        {{"extract", lf}, {}},
        {{"extract", "--raw", crlf}, {}},
        {{"extract", "--raw", none}, {}},
        {{"extract", "--raw", crlf, lf, none}, {lf}},
        {{"sort", "--raw", lf, crlf, lf}, {lf, lf}},
        {{"extract", "--raw", "-"}, {"-"}},
        {{"extract", "--raw", big}, {big}},
    };
    for (const WarnCase& c : cases) {
        SCOPED_TRACE(Join(c.args));
        // Standard input through a pipe, read in blocks like any stream.
        const ChildResult r = Run(c.args, Repeat("y\n", 3 << 20), {}, true);
        EXPECT_EQ(r.status, 0);
        std::string want;
        for (const std::string& name : c.warned) want += RawWarning("'" + name + "'") + "\n";
        std::string err = r.err;
        err.erase(std::remove(err.begin(), err.end(), '\r'), err.end());
        EXPECT_EQ(err, want);
    }
}

TEST_F(Cli, NamesInMessagesAreQuotedWithControlBytesEscaped) {
    struct QuoteCase {
        std::string name;
        std::string quoted;
    };
    const std::vector<QuoteCase> cases = {
        {"plain.bas", "'plain.bas'"},
        {"with space.bas", "'with space.bas'"},
        {"a\nb", "'a'$'\\n''b'"},
        {"\x1b[31mred", "$'\\033''[31mred'"},
        {"tab\tcr\r", "'tab'$'\\t''cr'$'\\r'"},
        {"it's", "'it'\\''s'"},
        {"del\x7f", "'del'$'\\177'"},
        {"\xC9t\xE9", "'\xC9t\xE9'"},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.quoted);
#ifdef _WIN32
        // Windows names hold no control bytes and no quotes of this kind.
        if (c.name.find_first_of("\n\t\r\x1b\x7f") != std::string::npos) continue;
#endif
        // Run in the test's folder, so that the name is the whole path.
        const ChildResult r = Run({"extract", c.name}, {}, folder_.string());
        EXPECT_EQ(r.status, 1);
        const std::string prefix = "glossmill-cli: cannot read " + c.quoted + ": ";
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
        for (char b : r.err.substr(0, r.err.size() - 1)) EXPECT_TRUE(b == '\r' || static_cast<unsigned char>(b) >= 32) << r.err;

        const ChildResult usage = Run({"sort", "--threads", c.name});
        EXPECT_EQ(usage.status, 2);
        EXPECT_EQ(usage.err.rfind("glossmill-cli: invalid thread count " + c.quoted + ": ", 0), 0u) << usage.err;
    }
}

TEST_F(Cli, DoubleDashEndsOptions) {
    WriteFile("--raw", "b\na\n");
    const ChildResult named = Run({"sort", "--", "--raw"}, "", folder_.string());
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, Plain("a\nb\n"));

    const ChildResult dash = Run({"sort", "--", "-"}, "d\nc\n");
    EXPECT_EQ(dash.status, 0);
    EXPECT_EQ(dash.out, Plain("c\nd\n"));
}

TEST_F(Cli, HelpAndVersion) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"sort", "--help"}, {"unique", "a.txt", "--help"},
          {"typos", "-h", "--bogus"}}) {
        SCOPED_TRACE(Join(args));
        const ChildResult r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: glossmill-cli COMMAND", 0), 0u) << r.out;
        for (const char* word : {"extract", "sort", "unique", "--numbers", "--case", "--count", "--raw", "--threads"})
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
    const ChildResult r = Run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Plain("glossmill-cli 1.0\n"));
}

TEST_F(Cli, UnreadableInputsFailWithNothingWritten) {
    const std::string good = WriteFile("good.bas", "x = 1\n");
    const std::string missing = PathOf("missing.bas");
    const std::string folder = PathOf("sub");
    fs::create_directory(folder);

    struct ErrorCase {
        std::vector<std::string> args;
        std::vector<std::string> wantLines;  // each message without its reason
    };
    const std::string missingLine = "glossmill-cli: cannot read '" + missing + "': ";
    const std::vector<ErrorCase> cases = {
        {{"extract", missing}, {missingLine}},
        // A folder with no source files in it adds nothing, not even a message.
        {{"sort", folder, missing}, {missingLine}},
        {{"unique", good, missing, good}, {missingLine}},
        {{"extract", folder, good, missing, missing}, {missingLine, missingLine}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const ChildResult r = Run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> lines;
        std::string err = r.err;
        for (std::size_t end; (end = err.find('\n')) != std::string::npos; err.erase(0, end + 1))
            lines.push_back(Chomp(err.substr(0, end)));
        ASSERT_EQ(lines.size(), c.wantLines.size()) << r.err;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // The reason is the C library's text; it must be there, whatever its words.
            EXPECT_EQ(lines[k].rfind(c.wantLines[k], 0), 0u) << lines[k];
            EXPECT_GT(lines[k].size(), c.wantLines[k].size()) << lines[k];
        }
    }
}

TEST_F(Cli, BadCommandLinesShowUsage) {
    struct UsageCase {
        std::vector<std::string> args;
        std::string_view message;
    };
    const std::vector<UsageCase> cases = {
        {{}, "glossmill-cli: no command given"},
        {{"frobnicate"}, "glossmill-cli: unknown command 'frobnicate'"},
        {{"--bogus"}, "glossmill-cli: unknown option '--bogus'"},
        {{"sort", "--bogus"}, "glossmill-cli: unknown option '--bogus'"},
        {{"unique", "x.txt", "-c"}, "glossmill-cli: unknown option '-c'"},
        {{"sort", "--numbers"}, "glossmill-cli: option '--numbers' does not apply to sort"},
        {{"extract", "--case"}, "glossmill-cli: option '--case' does not apply to extract"},
        {{"sort", "--count"}, "glossmill-cli: option '--count' does not apply to sort"},
        {{"sort", "--threads"}, "glossmill-cli: option '--threads' needs a number"},
        {{"extract", "--threads", "0"}, "glossmill-cli: invalid thread count '0'"},
        {{"unique", "--threads=-2"}, "glossmill-cli: invalid thread count '-2'"},
        {{"sort", "--threads", "2x"}, "glossmill-cli: invalid thread count '2x'"},
        {{"sort", "--threads", "+3"}, "glossmill-cli: invalid thread count '+3'"},
        {{"sort", "--threads="}, "glossmill-cli: invalid thread count ''"},
        {{"sort", "--threads", "000"}, "glossmill-cli: invalid thread count '000'"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const ChildResult r = Run(c.args, "x\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(std::string(c.message), 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Usage: glossmill-cli"), std::string::npos) << r.err;
    }
}

// Thread counts past the cap work as the cap, however many digits they have: 2^30 once
// wrapped the chunk arithmetic to a division by zero. The code is large enough for
// chunks on threads, and every command gives what one thread gives.
TEST_F(Cli, ThreadCountsPastTheCapWorkAsTheCap) {
    std::string code;
    for (int i = 0; code.size() < (3u << 20); ++i)
        code += "Sub S" + std::to_string(i % 977) + " ' note\n  Valeu = \"lit\" + Value" + std::to_string(i % 31) + "\n";
    code += "Valeu = Value1\n";
    const std::string path = WriteFile("big.bas", code);
    const std::string words = WriteFile("words.txt", Run({"extract", path}).out);
    const std::vector<std::vector<std::string>> commands = {
        {"extract", path}, {"sort", words}, {"unique", "--count", words}, {"typos", path}};
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> one = command;
        one.insert(one.begin() + 1, {"--threads", "1"});
        const ChildResult want = Run(one);
        ASSERT_LE(want.status, 1) << want.err;
        for (const char* threads : {"1073741824", "4294967296", "99999999999999999999999999"}) {
            std::vector<std::string> args = command;
            args.insert(args.begin() + 1, {"--threads", threads});
            SCOPED_TRACE(Join(args));
            const ChildResult r = Run(args);
            EXPECT_EQ(r.status, want.status) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(r.out == want.out) << "output differs from one thread's";
        }
    }
}

#ifndef _WIN32
TEST_F(Cli, WriteErrorsFail) {
    const std::string in = WriteFile("in.bas", "Print x\n");
    struct WriteCase {
        const char* what;
        std::string stdoutPath;
        bool closeStdout;
    };
    for (const WriteCase& c : {WriteCase{"closed", "", true}, WriteCase{"full", "/dev/full", false}}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"extract", in}, {"sort", in}, {"unique", in}, {"--version"}}) {
            SCOPED_TRACE(std::string(c.what) + ": " + Join(args));
            ChildRun run;
            run.args = args;
            run.stdoutPath = c.stdoutPath;
            run.closeStdout = c.closeStdout;
            const ChildResult r = RunChild(GLOSSMILL_CLI, run, folder_.string());
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err.rfind("glossmill-cli: cannot write output: ", 0), 0u) << r.err;
        }
    }
}
#endif

namespace {

// Bytes that make the engine's rules meet: quotes, comments, REM, line ends of every
// kind, digits, code-page letters and the separators among them.
std::string AdversarialText(std::size_t size, std::uint32_t seed) {
    using namespace std::string_view_literals;
    static const std::string_view kPieces[] = {
        "a"sv, "Z"sv, "x1"sv, "9"sv, "REM"sv, "Rem"sv, " "sv, "  "sv, "\""sv, "'"sv, "\r\n"sv,
        "\n"sv, "\r"sv, "\t"sv, "\xFF"sv, "\xE9"sv, "\xC9"sv, "\x9A"sv, "\xD7"sv, "#If"sv,
        "&H1F"sv, "x$"sv, "?"sv, ":"sv, "="sv, "_"sv, "\0"sv, "Print"sv, "print"sv, "PRINT"sv,
        "\"\""sv, "\r\r\n"sv,
    };
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::string text;
    while (text.size() < size) text += kPieces[pick(rng)];
    return text;
}

// What plain mode means, in engine text: lines at LF (a CR before it dropped), no line
// after a final LF.
std::string PlainLinesAsEngineText(std::string_view text, bool& hasLines) {
    hasLines = !text.empty();
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    std::string joined;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (start > 0) joined += "\r\n";
        joined += line;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return joined;
}

std::string EngineLinesAsPlain(const std::string& engineText, bool hasLines) {
    if (!hasLines) return {};
    std::string plain;
    for (std::size_t start = 0;;) {
        const std::size_t end = engineText.find("\r\n", start);
        plain += engineText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        plain += kNewline;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return plain;
}

std::string CorpusSample(std::size_t limit) {
    std::string text;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(GLOSSMILL_CORPUS, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".bas") continue;
        std::ifstream in(it->path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.size() >= limit) break;
    }
    return text;
}

}  // namespace

// Raw output is the engine's result byte for byte, and plain output is the engine's
// result on the same lines; inputs large enough to pass through several output buffers.
TEST_F(Cli, OutputMatchesTheEngineOnLargeInputs) {
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"adversarial", AdversarialText(3 << 20, 1)},
        {"adversarial ending in CR LF", AdversarialText(1 << 20, 2) + "\r\n"},
        {"real code", CorpusSample(4 << 20)},
        // Few words, then many: a small piece of output followed by a large one.
        {"comments, then dense words", Repeat("x ' comment comment comment\n", 60000) +
                                           Repeat("a b c d e f g h\n", 300000)},
    };
    // Without the corpus the real code is empty: a broken setup in CI, not a pass.
    const char* ci = std::getenv("CI");
    if (inputs[2].second.empty() && ci && std::string_view(ci) == "true") {
        ADD_FAILURE() << "no corpus at " << GLOSSMILL_CORPUS;
    }
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        const std::string path = WriteFile("big.txt", text);
        bool hasLines = false;
        const std::string plainLines = PlainLinesAsEngineText(text, hasLines);
        for (int flag = 0; flag <= 1; ++flag) {
            SCOPED_TRACE(flag);
            const std::string numbers = flag ? "--numbers" : "";
            const std::string caseFlag = flag ? "--case" : "";
            struct Expected {
                std::vector<std::string> args;
                std::string want;
            };
            const std::string words = ExtractWords(plainLines, flag, kContext);
            std::vector<Expected> runs = {
                {{"extract", "--raw", path}, ExtractWords(text, flag, kContext)},
                {{"sort", "--raw", path}, SortWords(text, flag, kContext)},
                {{"unique", "--raw", path}, UniqueWords(text, flag, kContext)},
                {{"extract", "--dialect", "window", path}, words.empty() ? std::string() : EngineLinesAsPlain(words, true)},
                {{"sort", path}, EngineLinesAsPlain(SortWords(plainLines, flag, kContext), hasLines)},
                {{"unique", path}, EngineLinesAsPlain(UniqueWords(plainLines, flag, kContext), hasLines)},
            };
            for (Expected& run : runs) {
                if (flag) run.args.push_back(run.args[0] == "extract" ? numbers : caseFlag);
                // The engine's result above is taken on one thread: the tool's must not
                // depend on its threads, forced or the machine's.
                if (flag) run.args.insert(run.args.end(), {"--threads", "8"});
                SCOPED_TRACE(Join(run.args));
                const ChildResult r = Run(run.args);
                EXPECT_EQ(r.status, 0);
                EXPECT_EQ(r.out.size(), run.want.size());
                EXPECT_TRUE(r.out == run.want) << "outputs differ";
            }
            // A pipe hands its bytes over in many small reads.
            SCOPED_TRACE("extract --raw, standard input through a pipe");
            const ChildResult piped = Run({"extract", "--raw", flag ? "--numbers" : "-"}, text, {}, true);
            EXPECT_EQ(piped.status, 0);
            EXPECT_TRUE(piped.out == runs[0].want) << "outputs differ";
        }
    }
}

// Lines that hold little but quotes, or literals one after another, cost what other code
// of their size does; quadratic work on these would take minutes (ctest's timeout ends it).
TEST_F(Cli, LongLinesOfQuotesAndLiteralsTakeLinearTime) {
    const std::string quotes(8 << 20, '"');
    const std::string literals = Repeat("x = \"ab\" + y + \"cd\": ", 1 << 20);
    const std::string lfCode = Repeat("Print \"a\" + b ' c\n", 1 << 18);
    struct LongCase {
        std::string name;
        const std::string* text;
        std::vector<std::string> args;
        std::string want;
    };
    const std::vector<LongCase> cases = {
        {"quotes", &quotes, {"extract", "--raw"}, ""},
        {"quotes and one more", &quotes, {"extract", "--dialect", "window"}, ""},
        {"literals", &literals, {"extract", "--dialect", "window", "--threads", "1"}, Repeat("x\ny\n", 1 << 20)},
        // --raw reads an LF file as one line: the comment runs to its end.
        {"LF code under --raw", &lfCode, {"extract", "--raw"}, "Print\r\nb"},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = *c.text;
        if (c.name == "quotes and one more") text += "\"z";  // an odd count: the last opens nothing
        std::vector<std::string> args = c.args;
        args.push_back(WriteFile("long.bas", text));
        const ChildResult r = Run(args);
        EXPECT_EQ(r.status, 0);
        const std::string want = c.name == "quotes and one more" ? std::string("z\n") : c.want;
        EXPECT_TRUE(r.out == (IsRaw(args) ? want : Plain(want))) << r.out.size() << " bytes";
    }
}

#ifdef __linux__
// With no thread to be had (a process limit reached), every command does its work on
// the one thread it has: the same bytes, status 0, not a word on stderr, for inputs
// large enough to be split among threads.
TEST_F(Cli, CommandsWithNoThreadToBeHadRunOnOne) {
    if (!NoThreadsRefusesThreads()) GTEST_SKIP() << "no seccomp filter here to refuse threads";
    const std::string text = AdversarialText(6 << 20, 5);
    const std::string path = WriteFile("big.bas", text);
    bool hasLines = false;
    const std::string plainLines = PlainLinesAsEngineText(text, hasLines);
    const std::string words = ExtractWords(plainLines, 0, kContext);
    const std::string list = EngineLinesAsPlain(words, true);
    const std::string listPath = WriteFile("words.txt", list);
    ASSERT_GT(list.size(), std::size_t{2} << 20);  // the word list an input of its own
    std::string counted;
    UniqueLines(list, LineBreak::Lf, 0, kContext, [&](std::string_view line, std::uint64_t n) {
        const std::string number = std::to_string(n);
        counted += std::string(number.size() < 7 ? 7 - number.size() : 0, ' ') + number + ' ';
        (counted += line) += '\n';
    });
    struct NoThreadCase {
        std::vector<std::string> args;
        std::string want;
        bool pipe;
    };
    const std::vector<NoThreadCase> cases = {
        {{"extract", "--raw", path}, ExtractWords(text, 0, kContext), false},
        {{"extract", "--numbers", "--raw", "--threads", "8", path}, ExtractWords(text, 1, kContext), false},
        {{"extract", "--dialect", "window", path}, list, false},
        {{"extract", "--dialect", "window"}, list, true},
        {{"sort", "--raw", path}, SortWords(text, 0, kContext), false},
        {{"unique", "--case", "--raw", path}, UniqueWords(text, 1, kContext), false},
        {{"sort", listPath}, EngineLinesAsPlain(SortWords(words, 0, kContext), true), false},
        {{"unique", "--count", listPath}, counted, false},
    };
    for (const NoThreadCase& c : cases) {
        SCOPED_TRACE(Join(c.args) + (c.pipe ? " < pipe" : ""));
        ChildRun run;
        run.args = c.args;
        run.noThreads = true;
        if (c.pipe) {
            run.stdinPath = path;
            run.stdinPipe = true;
        }
        const ChildResult r = RunChild(GLOSSMILL_CLI, run, folder_.string());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(r.out.empty());
        EXPECT_TRUE(r.out == c.want) << r.out.size() << " bytes against " << c.want.size();
    }
}
#endif

// One named file is mapped, other inputs are read whole: the words and their places are
// the same either way.
TEST_F(Cli, DialectReadsOneMappedFileAsAnyOtherInput) {
    const std::string text =
        Repeat("10 PRINT \"a b\";x%, 3.5, 42: REM c\r\n' note\r\nDim r\xE9sum\xE9 As Long = &HFF&\r\n", 5000) +
        "y = 7 _\r\n  + z";
    const std::string path = WriteFile("one.bas", text);
    for (const char* dialect : {"vb", "fb", "gwbasic", "bbcbasic"}) {
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, {"--numbers"}, {"--where"}, {"--where", "--numbers"}}) {
            std::vector<std::string> args{"extract", "--dialect", dialect};
            args.insert(args.end(), extra.begin(), extra.end());
            SCOPED_TRACE(Join(args));
            std::vector<std::string> mapped = args, streamed = args;
            mapped.push_back(path);
            streamed.push_back("-");
            const ChildResult a = Run(mapped), b = Run(streamed, text);
            EXPECT_EQ(a.status, 0) << a.err;
            EXPECT_EQ(b.status, 0) << b.err;
            ASSERT_FALSE(a.out.empty());
            const std::string streamedOut = extra.size() > 0 && extra[0] == "--where"
                                                ? ReplaceAll(b.out, "<stdin>:", path + ":")
                                                : b.out;
            EXPECT_EQ(a.out, streamedOut);
        }
    }
}

// Words of code-page bytes are written as UTF-8 wherever their bytes past ASCII stand,
// short and long, with more text after them or at the very end.
TEST_F(Cli, DialectWordsOfCodePageBytesAreWrittenAsUtf8) {
    const std::string text = "Abcdefgh\xE9 = Abcdefghijklmno\xE9 + \xE9t\xE9 + Plain ' \xE9\xE9\xE9\xE9 and more\n"
                             "Abcdefghijklmnopqrstuvwxyz\xE9 = caf\xE9";
    const std::string path = WriteFile("ansi.bas", text);
    const std::string want = Plain("Abcdefgh\xC3\xA9\nAbcdefghijklmno\xC3\xA9\n\xC3\xA9t\xC3\xA9\nPlain\n"
                                   "Abcdefghijklmnopqrstuvwxyz\xC3\xA9\ncaf\xC3\xA9\n");
    for (const char* input : {"file", "-"}) {
        SCOPED_TRACE(input);
        const ChildResult r = std::string(input) == "-" ? Run({"extract", "--dialect", "vb", "-"}, text, {}, true)
                                                        : Run({"extract", "--dialect", "vb", path});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, want);
    }
}

// Standard input is read in blocks, a named file mapped whole: a dialect's lexer carries
// what one block leaves open into the next, so both give the same words, on the real code
// of each dialect and on comments and headers left open across blocks.
TEST_F(Cli, DialectReadOfStandardInputInBlocksMatchesTheWholeFile) {
    const fs::path root = GLOSSMILL_DIALECTS;
    std::ifstream manifest(root / "MANIFEST.tsv");
    if (!manifest) GTEST_SKIP() << "no code at " << root;
    struct Text {
        std::string dialect;
        std::string text;
        bool where;  // also compared with places: only where the words are few
    };
    std::vector<Text> texts;
    std::string line;
    std::getline(manifest, line);  // the heading
    while (std::getline(manifest, line)) {
        const std::string dialect = line.substr(0, line.find('\t'));
        const std::string path = line.substr(dialect.size() + 1, line.find('\t', dialect.size() + 1) - dialect.size() - 1);
        if (texts.empty() || texts.back().dialect != dialect) texts.push_back({dialect, {}, false});
        std::ifstream file(root / path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
        texts.back().text += bytes;
    }
    // Past two blocks of standard input (8 MiB each), so that each is cut twice.
    for (Text& t : texts) t.text = Repeat(t.text, (std::size_t{17} << 20) / t.text.size() + 1);
    texts.push_back({"fb",
                     "a = 1 /' open\n/' nested\n" + Repeat("Hidden words\n", 700000) + "'/ still open\n" +
                         Repeat("Hidden words\n", 700000) + "'/ b = 2\nShown\n",
                     true});
    texts.push_back({"vb", "' a note _\r\n" + Repeat("Hidden words _\r\n", 1 << 20) + "Hidden\r\nShown\r\n", true});
    texts.push_back({"vb",
                     "VERSION 5.00\r\nBegin VB.Form Form1\r\n" + Repeat("   Caption = \"x\"\r\n", 1 << 20) +
                         "End\r\nSub Main\r\n",
                     true});
    for (const Text& t : texts) {
        const std::string path = WriteFile("whole.bas", t.text);
        std::vector<std::vector<std::string>> runs = {{"extract", "--dialect", t.dialect}};
        if (t.where) runs.push_back({"extract", "--where", "--dialect", t.dialect});
        for (const std::vector<std::string>& args : runs) {
            SCOPED_TRACE(Join(args) + ", " + std::to_string(t.text.size()) + " bytes");
            std::vector<std::string> mapped = args, streamed = args;
            mapped.push_back(path);
            streamed.push_back("-");
            const ChildResult whole = Run(mapped), blocks = Run(streamed, t.text, {}, true);
            EXPECT_EQ(whole.status, 0) << whole.err;
            EXPECT_EQ(blocks.status, 0) << blocks.err;
            ASSERT_FALSE(whole.out.empty());
            if (t.where) {
                // A few words, or the words of what is left open.
                EXPECT_LT(std::count(whole.out.begin(), whole.out.end(), '\n'), 5) << whole.out;
                if (std::count(blocks.out.begin(), blocks.out.end(), '\n') >= 5) {
                    ADD_FAILURE() << "words of what was left open: " << blocks.out.substr(0, 200);
                    continue;
                }
            }
            EXPECT_TRUE(whole.out == (t.where ? ReplaceAll(blocks.out, "<stdin>:", path + ":") : blocks.out))
                << whole.out.size() << " bytes against " << blocks.out.size();
        }
    }
}

#ifndef _WIN32
// A file cut short while it is mapped: the tool is held up writing its first output, the
// file loses its tail, and the tool reports it instead of dying of a signal. What it
// wrote before is where the right answer begins.
TEST_F(Cli, FileThatShrinksWhileReadIsReported) {
    const std::string text = Repeat("Sub Main\r\n  x = \"a\" + y ' c\r\nEnd Sub\r\n", 1 << 20);
    const std::string path = WriteFile("shrinks.bas", text);
    const std::string want = EngineLinesAsPlain(ExtractWords(text, 0, kContext), true);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"extract", "--dialect", "window", path, "--threads", "2"},
          {"extract", "--dialect", "window", path}}) {
        SCOPED_TRACE(Join(args));
        WriteFile("shrinks.bas", text);
        const ChildResult r = RunCutAtFirstOutput(args, path);
        EXPECT_LT(r.out.size(), want.size());
        EXPECT_TRUE(want.compare(0, r.out.size(), r.out) == 0) << "not a prefix of the words";
    }
}

// A dialect's lexer reads one named file mapped: should it shrink, that is reported, not a signal.
TEST_F(Cli, DialectReadOfAFileThatShrinksIsReported) {
    const std::string path =
        WriteFile("one.bas", Repeat("Sub Main\r\n  x = \"a\" + y ' c\r\nEnd Sub\r\n", 1 << 20));
    RunCutAtFirstOutput({"extract", "--dialect", "vb", "--threads", "2", path}, path);
}

// Sorting reads the whole file first, so the cut comes at some point of its work, or
// before or after it: never a signal, and either the words of some whole file or the report.
TEST_F(Cli, SortOfAFileThatShrinksNeverDiesOfASignal) {
    const std::string text = Repeat("word\nWord\nother\n", 2 << 20);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string path = WriteFile("shrinks.txt", text);
        std::thread cutter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
            fs::resize_file(path, 5);
        });
        const ChildResult r = Run({"sort", path});
        cutter.join();
        if (r.status == 1) {
            EXPECT_EQ(r.err, "glossmill-cli: cannot read '" + path + "': file changed while being read\n");
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(r.out == "word\n" || r.out.size() == text.size()) << r.out.size();
        }
    }
}

// A named pipe was opened to be checked, closed, opened to be mapped and opened again to
// be read: its writer's bytes were lost and the tool waited for more. It is opened once.
TEST_F(Cli, NamedPipeIsOpenedOnce) {
    const std::string text = "Total = Total + Total: Print Totl\n";
    struct PipeCase {
        std::vector<std::string> args;
        std::string want;  // {} for the pipe's path
        int status;
    };
    const std::vector<PipeCase> cases = {
        {{"extract"}, "Total\nTotal\nTotal\nPrint\nTotl\n", 0},
        {{"extract", "--dialect", "vb"}, "Total\nTotal\nTotal\nPrint\nTotl\n", 0},
        {{"extract", "--where"}, "{}:1:1:Total\n{}:1:9:Total\n{}:1:17:Total\n{}:1:24:Print\n{}:1:30:Totl\n", 0},
        {{"sort"}, text, 0},
        {{"unique", "--count"}, "      1 " + text, 0},
        {{"typos"}, "{}:1:30: Totl: used once; did you mean 'Total' (3 uses)?\n", 1},
    };
    int round = 0;
    for (const PipeCase& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const std::string path = PathOf("pipe" + std::to_string(++round));
        const PipeWriter pipe({path}, {text});
        ASSERT_TRUE(pipe.Made());
        std::vector<std::string> args = c.args;
        args.push_back(path);
        const ChildResult r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, ReplaceAll(c.want, "{}", path));
    }
}

// typos reads a named file mapped too; should it shrink meanwhile, that is trouble (2),
// never the status of findings (1). The cut comes at some point of the reading.
TEST_F(Cli, TyposOfAFileThatShrinksExitsWithTrouble) {
    const std::string text = Repeat("Sub Main\r\n  x = \"a\" + y + Total + Totl ' c\r\nEnd Sub\r\n", 1 << 20) +
                             "Total = Total + Total: Print Totl\r\n";
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string path = WriteFile("shrinks.bas", text);
        std::thread cutter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(4 * round));
            fs::resize_file(path, 5);
        });
        const ChildResult r = Run({"typos", "--threads", "2", path});
        cutter.join();
        if (r.err.empty()) {
            EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
            continue;
        }
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "glossmill-cli: cannot read '" + path + "': file changed while being read\n");
    }
}

// Standard input is used as it comes and the output waits for its reader: behind a slow
// reader the tool holds a few blocks, not the whole input or the whole word list.
TEST_F(Cli, PipeWithASlowReaderKeepsMemoryBounded) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under AddressSanitizer the peak holds its shadow memory and quarantine, not the tool's own";
#endif
    // 96 MiB, written in pieces: the test's own memory, which the child starts with
    // before it runs the tool, stays small.
    const std::string line = "a b c d e f g h i j k l m n o p\n";
    const std::size_t size = line.size() << 22;
    {
        const std::string piece = Repeat(line, 1 << 16);
        std::ofstream file(PathOf("stdin.txt"), std::ios::binary);
        for (std::size_t done = 0; done < size; done += piece.size()) file << piece;
    }
    // A dialect's lexer reads standard input in blocks as the window's rules do.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"extract", "--dialect", "window", "--threads", "2"},
          {"extract", "--dialect", "vb", "--threads", "2"}}) {
        SCOPED_TRACE(Join(args));
        ChildRun run;
        run.args = args;
        run.stdinPath = PathOf("stdin.txt");
        run.stdinPipe = true;
        run.onOutput = [](std::size_t soFar) {
            if (soFar < (4 << 20)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        const ChildResult r = RunChild(GLOSSMILL_CLI, run, folder_.string());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.size(), size);
        EXPECT_TRUE(r.out.compare(0, 32, "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\n") == 0);
        // Read whole, the input alone would be 96 MiB (and with a lexer's places, 300).
        // A dialect's lexer also holds the places of the lines in work, 16 bytes a word,
        // and here every other byte starts one.
        EXPECT_GT(r.peakKiB, 0);
        EXPECT_LT(r.peakKiB, (args[2] == "vb" ? 128 : 48) * 1024);
    }
}
#endif
