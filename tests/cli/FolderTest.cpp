// glossmill-cli on folders, wildcards and files that begin with a UTF-8 mark, run as a
// child process on real trees (under Wine in the cross build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/ChildProcess.h"
#include "tests/cli/TempFolder.h"
#ifndef _WIN32
#include "tests/cli/PipeWriter.h"
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Lines of output or messages, without their line ends.
std::vector<std::string> LinesOf(std::string text) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
        std::string line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (!text.empty()) lines.push_back(text);
    return lines;
}

// A path as the tool writes it: parts joined by the system's separator.
std::string Native(std::string path) {
    for (char& c : path)
        if (c == '/') c = kSeparator;
    return path;
}

class Folders : public ::testing::Test {
protected:
    ~Folders() override {
#ifndef _WIN32
        // Locked folders open again, so that they can go.
        std::error_code ignored;
        for (const char* locked : {"proj/locked", "proj/sub/unreadable.bas"})
            fs::permissions(folder_ / locked, fs::perms::owner_all, ignored);
#endif
    }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    // Run in the test's folder, so that names stay short and relative.
    ChildResult Run(std::vector<std::string> args, const std::string& program = GLOSSMILL_CLI) const {
        ChildRun run;
        run.args = std::move(args);
        run.workDir = folder_.string();
        return RunChild(program, run, folder_.string());
    }

    // A project: code, a hidden folder, ignored output, a file a nested .ignore drops.
    void WriteProject() const {
        Write("proj/main.bas", "Total = Total + Total\r\n");
        Write("proj/sub/slip.BI", "\xEF\xBB\xBFPrint Totl\n");
        Write("proj/sub/skip.bas", "Skipped\n");
        Write("proj/sub/.ignore", "skip.bas\n");
        Write("proj/.gitignore", "build/\n*.log\n");
        Write("proj/build/out.bas", "Built\n");
        Write("proj/.cache/c.bas", "Cached\n");
        Write("proj/notes.txt", "Notes\n");
        Write("proj/run.log", "Logged\n");
    }

    TempFolder temp_{"glossmill-cli-folders-"};
    const fs::path& folder_ = temp_.Path();
};

TEST_F(Folders, EveryCommandReadsTheSourceFilesOfAFolder) {
    WriteProject();
    const std::string main = Native("proj/main.bas"), slip = Native("proj/sub/slip.BI");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> out;
        int status;
    };
    const std::vector<Case> cases = {
        {{"extract", "proj"}, {"Total", "Total", "Total", "Print", "Totl"}, 0},
        // The mark is no word, and columns still count the bytes of the file.
        {{"extract", "--where", "proj"},
         {main + ":1:1:Total", main + ":1:9:Total", main + ":1:17:Total", slip + ":1:4:Print", slip + ":1:10:Totl"},
         0},
        {{"sort", "proj"}, {"Print Totl", "Total = Total + Total"}, 0},
        {{"unique", "--count", "proj"}, {"      1 Print Totl", "      1 Total = Total + Total"}, 0},
        {{"typos", "proj"}, {slip + ":1:10: Totl: used once; did you mean 'Total' (3 uses)?"}, 1},
        // A trailing separator changes nothing but the names.
        {{"extract", "proj/"}, {"Total", "Total", "Total", "Print", "Totl"}, 0},
        {{"extract", "--no-ignore", "proj"}, {"Built", "Total", "Total", "Total", "Skipped", "Print", "Totl"}, 0},
        {{"extract", "--ext", "txt,.LOG", "proj"}, {"Notes"}, 0},
        {{"extract", "--no-ignore", "--ext=log", "proj"}, {"Logged"}, 0},
        // Named files are read whatever their names; the hidden folder named is walked.
        {{"extract", "proj/notes.txt", "proj/.cache"}, {"Notes", "Cached"}, 0},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ChildResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(LinesOf(r.out), c.out);
    }
    // What typos found is written the same whatever the format.
    const ChildResult json = Run({"typos", "--format", "json", "proj"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"column\":10"), std::string::npos) << json.out;
}

TEST_F(Folders, ByteOrderMarkDroppedUnlessRaw) {
    Write("mark.bas", "\xEF\xBB\xBFSub Main\r\nEnd Sub\r\n");
    Write("words.txt", "\xEF\xBB\xBF" "beta\nalpha\n");
    Write("accept.txt", "\xEF\xBB\xBFTotl\n");
    Write("slip.bas", "\xEF\xBB\xBFTotal = Total + Total: Print Totl\n");
    const std::string nl(kNewline);
    EXPECT_EQ(Run({"extract", "mark.bas"}).out, "Sub" + nl + "Main" + nl + "End" + nl + "Sub" + nl);
    // --raw is the engine's contract on the bytes as given: the mark's first byte is a word.
    EXPECT_EQ(Run({"extract", "--raw", "mark.bas"}).out, "\xEF\r\nSub\r\nMain\r\nEnd\r\nSub");
    // Joined with another file, each file's own mark goes.
    EXPECT_EQ(Run({"sort", "words.txt", "mark.bas"}).out,
              "alpha" + nl + "beta" + nl + "End Sub" + nl + "Sub Main" + nl);
    EXPECT_EQ(Run({"sort", "words.txt"}).out, "alpha" + nl + "beta" + nl);
    const ChildResult typos = Run({"typos", "slip.bas"});
    EXPECT_EQ(typos.status, 1);
    EXPECT_EQ(LinesOf(typos.out),
              std::vector<std::string>{"slip.bas:1:33: Totl: used once; did you mean 'Total' (3 uses)?"});
    // A word list saved with a mark accepts its first word too.
    const ChildResult accepted = Run({"typos", "--ignore", "accept.txt", "slip.bas"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.out, "");
}

#ifndef _WIN32

// What cannot be read inside a folder is reported and passed over; the rest is read and
// written, with the status of an unreadable input (1, typos 2).
TEST_F(Folders, LinkLoopIsReportedAndTheRestRead) {
    WriteProject();
    fs::create_directory_symlink("..", folder_ / "proj/sub/up");
    fs::create_directory_symlink("loop", folder_ / "proj/loop");  // a link to itself
    const ChildResult r = Run({"extract", "proj"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LinesOf(r.out), (std::vector<std::string>{"Total", "Total", "Total", "Print", "Totl"}));
    const std::vector<std::string> err = LinesOf(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_EQ(err[0].rfind("glossmill-cli: cannot read 'proj/loop': ", 0), 0u) << err[0];
    EXPECT_EQ(err[1], "glossmill-cli: cannot read 'proj/sub/up': a link back to a folder above it");

    const ChildResult typos = Run({"typos", "proj"});
    EXPECT_EQ(typos.status, 2);
    EXPECT_EQ(LinesOf(typos.out).size(), 1u) << typos.out;
}

// A link to "/" once walked the whole system, /proc and /sys with it. Links to folders
// that hold the walk are refused; a link out of it to a folder elsewhere is followed,
// and so are the links inside that folder, by the same rule.
TEST_F(Folders, LinksToFoldersThatHoldTheWalkAreNotFollowed) {
    Write("proj/main.bas", "Main\n");
    Write("beside/b.bas", "Beside\n");
    Write("elsewhere/e.bas", "Elsewhere\n");
    Write("proj/sub/s.bas", "Sub\n");
    fs::create_directory_symlink("/", folder_ / "proj/root");
    fs::create_directory_symlink(folder_, folder_ / "proj/top");        // the folder above proj
    fs::create_directory_symlink("../../beside", folder_ / "proj/sub/out");  // out, and followed
    fs::create_directory_symlink(folder_, folder_ / "beside/back");     // holds proj again
    fs::create_directory_symlink("../elsewhere", folder_ / "beside/on");  // out again, followed
    const ChildResult r = Run({"extract", "proj"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LinesOf(r.out), (std::vector<std::string>{"Main", "Beside", "Elsewhere", "Sub"}));
    EXPECT_EQ(LinesOf(r.err), (std::vector<std::string>{
                                  "glossmill-cli: cannot read 'proj/root': a link back to a folder above it",
                                  "glossmill-cli: cannot read 'proj/sub/out/back': a link back to a folder above it",
                                  "glossmill-cli: cannot read 'proj/top': a link back to a folder above it",
                              }));
}

// A pipe named like a source file would hold the walk up forever if it were opened.
TEST_F(Folders, PipeInAFolderIsPassedOver) {
    Write("proj/a.bas", "Alpha\n");
    ASSERT_EQ(mkfifo((folder_ / "proj/pipe.bas").c_str(), 0644), 0);
    const ChildResult r = Run({"extract", "proj"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(LinesOf(r.out), std::vector<std::string>{"Alpha"});
}

// A chain of folders "d" `depth` deep under `top`, with `file` at its foot holding `text`;
// made and removed a step at a time, since its whole path is longer than a path may be.
bool MakeChain(const fs::path& top, int depth, const char* file, std::string_view text) {
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    for (int k = 0; k < depth && fd >= 0; ++k) {
        const int next = mkdirat(fd, "d", 0755) == 0 ? openat(fd, "d", O_RDONLY | O_DIRECTORY) : -1;
        close(fd);
        fd = next;
    }
    if (fd < 0) return false;
    const int out = openat(fd, file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    close(fd);
    const bool written = out >= 0 && write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (out >= 0) close(out);
    return written;
}

void RemoveChain(const fs::path& top, int depth, const char* file) {
    std::vector<int> fds{open(top.c_str(), O_RDONLY | O_DIRECTORY)};
    while (fds.back() >= 0 && static_cast<int>(fds.size()) <= depth)
        fds.push_back(openat(fds.back(), "d", O_RDONLY | O_DIRECTORY));
    if (fds.back() >= 0) unlinkat(fds.back(), file, 0);
    for (; !fds.empty(); fds.pop_back()) {
        if (fds.back() < 0) continue;
        if (fds.size() > 1 && fds[fds.size() - 2] >= 0) {
            close(fds.back());
            unlinkat(fds[fds.size() - 2], "d", AT_REMOVEDIR);
        } else {
            close(fds.back());
        }
    }
}

// A folder chain whose paths pass the system's limit was once dropped without a word.
TEST_F(Folders, PathPastTheSystemsLimitIsReportedByName) {
    constexpr int kDepth = 2100;
    Write("proj/a.bas", "Total = Total + Total\n");
    const bool made = MakeChain(folder_ / "proj", kDepth, "deep.bas", "Totl\n");
    struct Removal {
        const fs::path top;
        ~Removal() { RemoveChain(top, kDepth, "deep.bas"); }
    } removal{folder_ / "proj"};
    ASSERT_TRUE(made);
    for (const char* command : {"extract", "typos"}) {
        SCOPED_TRACE(command);
        const ChildResult r = Run({command, "proj"});
        const bool typos = std::string(command) == "typos";
        EXPECT_EQ(r.status, typos ? 2 : 1);
        if (!typos) {
            EXPECT_EQ(LinesOf(r.out), (std::vector<std::string>{"Total", "Total", "Total"}));
        }
        const std::vector<std::string> err = LinesOf(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err.substr(0, 200);
        EXPECT_EQ(err[0].rfind("glossmill-cli: cannot read 'proj/d/d/d/", 0), 0u) << err[0].substr(0, 200);
        EXPECT_GT(err[0].size(), 4096u);
        EXPECT_NE(err[0].find("/d': "), std::string::npos);
    }
}

// Ignore files that are pipes once held the walk up until someone wrote to them; they
// are passed over as a pipe named like a source file is.
TEST_F(Folders, PipesAsIgnoreFilesAreNeverOpened) {
    // One program: a.bas includes the other file of code at the top.
    Write("proj/a.bas", "'$INCLUDE: 'sub/b.bas'\nTotal = Total + Total\n");
    Write("proj/sub/b.bas", "Print Totl\n");
    const PipeWriter pipes({(folder_ / "proj/.gitignore").string(), (folder_ / "proj/sub/.ignore").string()},
                           {"*.bas\n"});
    ASSERT_TRUE(pipes.Made());
    const ChildResult extract = Run({"extract", "proj"});
    EXPECT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(extract.err, "");
    EXPECT_EQ(LinesOf(extract.out), (std::vector<std::string>{"Total", "Total", "Total", "Print", "Totl"}));
    const ChildResult typos = Run({"typos", "proj"});
    EXPECT_EQ(typos.status, 1) << typos.err;
    EXPECT_EQ(LinesOf(typos.out).size(), 1u) << typos.out;
}

// A file found in a folder and gone by the time it is read once emptied the whole output
// of extract and sort. The tool is held reading a named pipe while the file goes.
TEST_F(Folders, FileGoneByReadingTimeIsReportedAndPassedOver) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> out;
        int status;
    };
    const std::vector<Case> cases = {
        {{"extract"}, {"Pipe", "Alpha", "Gamma"}, 1},
        {{"extract", "--where"}, {"pipe:1:1:Pipe", Native("proj/a.bas:1:1:Alpha"), Native("proj/c.bas:1:1:Gamma")}, 1},
        {{"extract", "--dialect", "vb"}, {"Pipe", "Alpha", "Gamma"}, 1},
        {{"sort"}, {"Alpha", "Gamma", "Pipe"}, 1},
        {{"unique", "--count"}, {"      1 Alpha", "      1 Gamma", "      1 Pipe"}, 1},
        {{"typos"}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Write("proj/a.bas", "Alpha\n");
        Write("proj/b.bas", "Beta\n");
        Write("proj/c.bas", "Gamma\n");
        fs::remove(folder_ / "pipe");
        const PipeWriter pipe({(folder_ / "pipe").string()}, {"Pipe\n"}, [&] { fs::remove(folder_ / "proj/b.bas"); });
        ASSERT_TRUE(pipe.Made());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"pipe", "proj"});
        const ChildResult r = Run(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(LinesOf(r.out), c.out);
        const std::vector<std::string> err = LinesOf(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind("glossmill-cli: cannot read 'proj/b.bas': ", 0), 0u) << err[0];
    }
}

TEST_F(Folders, UnreadableSubfolderIsReportedAndTheRestRead) {
    WriteProject();
    Write("proj/locked/hidden.bas", "Secret\n");
    Write("proj/sub/unreadable.bas", "Unread\n");
    fs::permissions(folder_ / "proj/locked", fs::perms::none);
    fs::permissions(folder_ / "proj/sub/unreadable.bas", fs::perms::none);
    // Root reads whatever the permissions say: the tool then runs as nobody.
    std::string program = GLOSSMILL_CLI;
    std::vector<std::string> prefix;
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv to drop privileges";
        program = "/usr/bin/setpriv";
        prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", GLOSSMILL_CLI};
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        std::size_t lines;
    };
    for (const Case& c : std::vector<Case>{{{"extract", "proj"}, 1, 5},
                                           {{"extract", "--where", "proj"}, 1, 5},
                                           {{"unique", "proj"}, 1, 2},
                                           {{"typos", "proj"}, 2, 1}}) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[1] : ""));
        std::vector<std::string> args = prefix;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = Run(args, program);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(LinesOf(r.out).size(), c.lines) << r.out;
        const std::vector<std::string> err = LinesOf(r.err);
        ASSERT_EQ(err.size(), 2u) << r.err;
        EXPECT_EQ(err[0].rfind("glossmill-cli: cannot read 'proj/locked': ", 0), 0u) << err[0];
        EXPECT_EQ(err[1].rfind("glossmill-cli: cannot read 'proj/sub/unreadable.bas': ", 0), 0u) << err[1];
    }
}

// A POSIX shell has expanded wildcards already: what reaches the tool is a name.
TEST_F(Folders, WildcardIsANameOnPosix) {
    Write("a.bas", "Alpha\n");
    const ChildResult none = Run({"extract", "*.bas"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err.rfind("glossmill-cli: cannot read '*.bas': ", 0), 0u) << none.err;
    Write("*.bas", "Star\n");
    EXPECT_EQ(Run({"extract", "*.bas"}).out, "Star\n");
}

#else

// Windows' shells pass wildcards on: the tool expands them as a Unix shell would.
TEST_F(Folders, WildcardsExpandedAsAUnixShellWould) {
    Write("b.bas", "Beta\n");
    Write("a.bas", "Alpha\n");
    Write("C.BAS", "Gamma\n");
    Write(".h.bas", "Hidden\n");
    Write("notes.txt", "Notes\n");
    Write("sub/d.bas", "Delta\n");
    Write("sub/e.bi", "Epsilon\n");
    Write("src/f.bas", "Phi\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> out;
    };
    const std::vector<Case> cases = {
        // Sorted; the case of letters does not count, as nowhere on Windows.
        {{"extract", "--where", "*.bas"}, {"C.BAS:1:1:Gamma", "a.bas:1:1:Alpha", "b.bas:1:1:Beta"}},
        {{"extract", "?.BAS"}, {"Gamma", "Alpha", "Beta"}},
        {{"extract", ".*.bas"}, {"Hidden"}},
        {{"extract", "--where", "s*\\*.b*"}, {"src\\f.bas:1:1:Phi", "sub\\d.bas:1:1:Delta", "sub\\e.bi:1:1:Epsilon"}},
        {{"extract", "--where", "sub/?.bas"}, {"sub/d.bas:1:1:Delta"}},
        // A folder matched is searched as a folder named.
        {{"extract", "s?b"}, {"Delta", "Epsilon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ChildResult r = Run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(LinesOf(r.out), c.out);
    }
    // A pattern that matches nothing is a name that cannot be read: 1, typos 2 (and
    // typos still reads the rest).
    const ChildResult none = Run({"extract", "a.bas", "*.pas"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(LinesOf(none.err), std::vector<std::string>{"glossmill-cli: no file matches '*.pas'"});
    const ChildResult typos = Run({"typos", "*.pas", "*.bas"});
    EXPECT_EQ(typos.status, 2);
    EXPECT_EQ(LinesOf(typos.err), std::vector<std::string>{"glossmill-cli: no file matches '*.pas'"});
    for (const char* command : {"sort", "unique"}) {
        const ChildResult r = Run({command, "nowhere\\*.bas"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(LinesOf(r.err), std::vector<std::string>{"glossmill-cli: no file matches 'nowhere\\*.bas'"});
    }
}

TEST_F(Folders, HiddenAttributeHidesAsADotDoes) {
    Write("proj/a.bas", "Alpha\n");
    Write("proj/h.bas", "Hidden\n");
    Write("proj/hid/x.bas", "Inside\n");
    for (const char* name : {"proj/h.bas", "proj/hid"}) {
        const std::string path = (folder_ / name).string();
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (!SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) ||
            !(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN))
            GTEST_SKIP() << "this file system keeps no hidden attribute (under Wine: no extended attributes)";
    }
    const ChildResult r = Run({"extract", "proj"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LinesOf(r.out), std::vector<std::string>{"Alpha"});
}

#endif

TEST_F(Folders, FolderWithoutSourceFilesIsNoInput) {
    Write("empty/readme.txt", "Words\n");
    const ChildResult extract = Run({"extract", "empty"});
    EXPECT_EQ(extract.status, 0);
    EXPECT_EQ(extract.out, "");
    EXPECT_EQ(extract.err, "");
    // Not standard input either: the SARIF report of nothing is still a report.
    const ChildResult sarif = Run({"typos", "--format", "sarif", "empty"});
    EXPECT_EQ(sarif.status, 0);
    EXPECT_NE(sarif.out.find("\"results\":[]"), std::string::npos) << sarif.out;
}

TEST_F(Folders, BadExtensionLists) {
    for (const char* list : {"", ",", "bas,", "a/b", "*"}) {
        SCOPED_TRACE(list);
        const ChildResult r = Run({"extract", "--ext", list, "."});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("glossmill-cli: invalid extension list '" + std::string(list) + "'", 0), 0u) << r.err;
    }
    const ChildResult missing = Run({"sort", "--ext"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("glossmill-cli: option '--ext' needs a list of extensions", 0), 0u) << missing.err;
}

}  // namespace
