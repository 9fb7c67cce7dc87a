// The workspace folders' BASIC files as the server finds them (as the folder mode does,
// ignore files obeyed) and reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "lsp/Workspace.h"

namespace fs = std::filesystem;

TEST(Workspace, FindsBasicFilesAndReadsThemAsUtf8) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("glossmill-ws-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root / "b" / ".hidden");
    fs::create_directories(root / ".git");
    std::ofstream(root / "A.BAS", std::ios::binary) << "\xEF\xBB\xBFx = 1\n";  // a UTF-8 mark
    std::ofstream(root / "b" / "m.Frm", std::ios::binary) << "s = \"caf\xE9\"\n";  // Windows-1252
    std::ofstream(root / "b" / "u.bi", std::ios::binary) << "Gr\xC3\xB6\xC3\x9F" "e\n";  // UTF-8
    std::ofstream(root / "b" / "notes.txt") << "x\n";
    std::ofstream(root / "b" / ".hidden" / "h.bas") << "x\n";
    std::ofstream(root / ".git" / "g.bas") << "x\n";
    std::ofstream(root / ".dot.bas") << "x\n";
    std::ofstream(root / "b" / "built.bas") << "x\n";
    std::ofstream(root / ".gitignore") << "built.bas\n";
    const std::string base = PathText(root);

    bool complete = false;
    const std::vector<std::string> found = FindBasicFiles({base}, complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(found, (std::vector<std::string>{base + "/A.BAS", base + "/b/m.Frm", base + "/b/u.bi"}));
    const auto files = ReadCodeFiles(found, 2, 1000, complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].second, "x = 1\n");
    EXPECT_EQ(files[1].second, "s = \"caf\xC3\xA9\"\n");
    EXPECT_EQ(files[2].second, "Gr\xC3\xB6\xC3\x9F" "e\n");
    EXPECT_FALSE(ReadCodeFile(base + "/none.bas"));

    // The bytes read are bounded too, the files taken in order until the next would pass.
    // (A.BAS is 9 bytes, m.Frm 11, u.bi 8.)
    for (const auto& [bytes, count] : std::vector<std::pair<std::size_t, std::size_t>>{{28, 3}, {27, 2}, {20, 2}, {19, 1}, {8, 0}}) {
        bool all = true;
        EXPECT_EQ(ReadCodeFiles(found, 2, bytes, all).size(), count) << bytes;
        EXPECT_EQ(all, count == 3) << bytes;
    }
    // The limits stop the search and say so.
    EXPECT_EQ(FindBasicFiles({base}, complete, {2, 1000}).size(), 2u);
    EXPECT_FALSE(complete);
    FindBasicFiles({base}, complete, {1000, 3});
    EXPECT_FALSE(complete);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// Only plain files are read, and only up to the size asked.
TEST(Workspace, ReadsOnlyPlainFilesOfTheSizeAsked) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("glossmill-ws-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root / "folder.bas");
    std::ofstream(root / "ten.bas", std::ios::binary) << "x = 12345\n";
    struct Case {
        const char* name;
        std::size_t most;
        FileRead want;
    };
    std::vector<Case> cases = {
        {"ten.bas", 10, FileRead::Read},
        {"ten.bas", 9, FileRead::TooLarge},
        {"folder.bas", 100, FileRead::NotAFile},
        {"none.bas", 100, FileRead::Missing},
    };
#ifndef _WIN32
    ASSERT_EQ(mkfifo((root / "pipe.bas").c_str(), 0644), 0);  // opened as a file, it blocks
    cases.push_back({"pipe.bas", 100, FileRead::NotAFile});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileRead outcome = FileRead::Failed;
        const std::optional<std::string> text = ReadCodeFile(PathText(root / c.name), &outcome, c.most);
        EXPECT_EQ(outcome, c.want) << WhyNotRead(outcome);
        EXPECT_EQ(text.has_value(), c.want == FileRead::Read);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
