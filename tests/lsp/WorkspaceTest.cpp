// The workspace folders' BASIC files as the server finds them (as the folder mode does,
// ignore files obeyed) and reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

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
    const auto files = ReadCodeFiles(found, 2);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].second, "x = 1\n");
    EXPECT_EQ(files[1].second, "s = \"caf\xC3\xA9\"\n");
    EXPECT_EQ(files[2].second, "Gr\xC3\xB6\xC3\x9F" "e\n");
    EXPECT_FALSE(ReadCodeFile(base + "/none.bas"));

    // The limits stop the search and say so.
    EXPECT_EQ(FindBasicFiles({base}, complete, {2, 1000}).size(), 2u);
    EXPECT_FALSE(complete);
    FindBasicFiles({base}, complete, {1000, 3});
    EXPECT_FALSE(complete);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
