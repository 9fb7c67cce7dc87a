// Every code file of the corpus through the window's way from file to word list (its
// reading of the bytes, the code page step of the box, the engine as the window calls
// it), against the words the built glossmill-cli lists for the same file: LF and CR LF
// files, files without a last line end, ASCII, 8-bit, UTF-8 with and without a mark.
// The boxes themselves are left out: Wine's edit control crashes on some of these files
// (a lone U+02DC, the Windows-1252 byte 0x98, at the start of a line), and on the whole
// corpus it alone would take most of a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "tests/cli/ChildProcess.h"
#include "tests/support/TextDiff.h"
#include "engine/Extract.h"
#include "window/WindowEngine.h"
#include "window/rules/CodeText.h"
#include "wintext/WideText.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Words one a line, each ending in LF, as UTF-8: a difference then shows as the word's
// line number and its characters, whatever the code page.
std::string WordLines(const std::vector<std::wstring>& words) {
    std::wstring joined;
    for (const std::wstring& word : words) (joined += word) += L'\n';
    if (joined.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, joined.data(), static_cast<int>(joined.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, joined.data(), static_cast<int>(joined.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

// The word box's text: words joined by CR LF, none after the last.
std::vector<std::wstring> BoxWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    if (text.empty()) return words;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        words.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return words;
        start = end + 2;
    }
}

// Each file's words from the lines NAME:LINE:COLUMN:WORD of extract --where, in order.
// A word holds no colon, so the name is what stands before the last three.
bool SplitByFile(const std::string& out, std::map<std::string, std::vector<std::string>>& words) {
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) return false;  // every line ends with a newline
        std::string_view line(out.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t cut = line.size();
        for (int colons = 0; colons < 3; ++colons) {
            cut = cut == 0 ? std::string_view::npos : line.rfind(':', cut - 1);
            if (cut == std::string_view::npos) return false;
        }
        const std::size_t wordAt = line.rfind(':') + 1;
        words[std::string(line.substr(0, cut))].emplace_back(line.substr(wordAt));
    }
    return true;
}

}  // namespace

TEST(CorpusInTheWindow, EveryFileGivesTheWordsOfTheCommandLineTool) {
    if (!fs::is_directory(GLOSSMILL_CORPUS)) {
        const char* ci = std::getenv("CI");
        if (ci && std::string_view(ci) == "true") FAIL() << "no corpus at " << GLOSSMILL_CORPUS;
        GTEST_SKIP() << "no corpus at " << GLOSSMILL_CORPUS;
    }
    // The corpus's own list of its code files: SOURCE<TAB>PATH<TAB>... after a heading.
    const fs::path root = fs::absolute(GLOSSMILL_CORPUS).lexically_normal();
    std::vector<std::string> names;  // relative to the corpus, as the tool is given them
    std::ifstream manifest(root / "MANIFEST.tsv");
    for (std::string row; std::getline(manifest, row);) {
        const std::size_t tab1 = row.find('\t'), tab2 = row.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || row.rfind("source\t", 0) == 0) continue;
        names.push_back((fs::path(row.substr(0, tab1)) / row.substr(tab1 + 1, tab2 - tab1 - 1)).make_preferred().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_GT(names.size(), 1000u) << "MANIFEST.tsv of the corpus";

    // The tool, a few runs of many files each: a process start under Wine costs more than
    // the words of a file. The command line stays well inside the system's 32,767 units.
    std::map<std::string, std::vector<std::string>> cliWords;
    char scratch[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, scratch);
    for (std::size_t from = 0; from < names.size();) {
        ChildRun run;
        run.args = {"extract", "--where", "--dialect", "window"};
        run.workDir = root.string();
        std::size_t length = 0;
        for (; from < names.size() && length < 20000; ++from) {
            run.args.push_back(names[from]);
            length += names[from].size() + 3;
        }
        const ChildResult result = RunChild(GLOSSMILL_CLI, run, scratch);
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_TRUE(SplitByFile(result.out, cliWords)) << "not NAME:LINE:COLUMN:WORD lines";
    }
    for (const auto& [name, words] : cliWords)
        ASSERT_TRUE(std::binary_search(names.begin(), names.end(), name)) << "a file not asked for: " << name;

    std::size_t differing = 0, words = 0;
    for (const std::string& name : names) {
        const fs::path path = root / name;
        const std::string bytes = ReadFile(path);
        // As the window loads the file into the code box, Extract reads the box back
        // through the code page and shows the engine's words as wide text.
        const std::string code = WideToAnsi(CodeFileText(bytes, AnsiToWide));
        std::wstring shown;
        ExtractWordsTo(code, 0, WindowEngine(), LineBreak::CrLf, "\r\n",
                       [&](std::string_view piece) { AppendAnsiAsWide(shown, piece); });
        if (!shown.empty()) shown.resize(shown.size() - 2);
        const std::vector<std::wstring> window = BoxWords(shown);

        // The tool writes its words as the file's own bytes, the window shows characters.
        // Read as the window reads the file, a word of a UTF-8 file is the same characters
        // in both, and one of a code-page file the same bytes.
        const bool utf8 = FindEncoding(bytes).encoding == CodeEncoding::Utf8;
        std::vector<std::wstring> cli;
        for (const std::string& word : cliWords[name]) {
            cli.emplace_back();
            if (utf8) AppendUtf8AsWide(cli.back(), word);
            else AppendAnsiAsWide(cli.back(), word);
        }
        words += cli.size();
        if (window == cli) continue;
        if (++differing <= 5) {
            SCOPED_TRACE(name + (utf8 ? " (UTF-8)" : "") + ": window, then the tool");
            EXPECT_SAME_TEXT(WordLines(window), WordLines(cli));
        }
    }
    EXPECT_EQ(differing, 0u) << "files whose words differ, of " << names.size() << " (ANSI code page " << GetACP()
                             << ")";
    std::cout << "compared " << words << " words of " << names.size() << " files\n";
}
