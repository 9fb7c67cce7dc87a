// The engine on every file of real BASIC code: nothing crashes, and what comes out keeps
// the properties any correct result has, whatever the exact words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CaseMap.h"
#include "engine/Extract.h"
#include "engine/Sort.h"
#include "engine/Parallel.h"

namespace fs = std::filesystem;

namespace {

const EngineContext kContext{Windows1252CaseMap(), AvailableCores()};


// The word bytes written out from their ranges, apart from the engine's own table.
bool IsWordByte(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
           (b >= 35 && b <= 38) || b == 63 || b == 95 || (b >= 192 && b <= 214) ||
           (b >= 216 && b <= 246) || b >= 248;
}

// Engine text lines: split at each CR LF; "" is one empty line.
std::vector<std::string_view> Entries(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

std::vector<std::string_view> Words(std::string_view list) {
    if (list.empty()) return {};
    return Entries(list);
}

// The sort key order written out: a-z read as A-Z unless case counts, unsigned bytes.
bool KeyLess(std::string_view a, std::string_view b, int caseSensitive) {
    auto key = [caseSensitive](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return !caseSensitive && u >= 'a' && u <= 'z' ? u - 32 : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return key(x) < key(y); });
}

bool SameEntry(std::string_view a, std::string_view b, int caseSensitive) {
    if (caseSensitive) return a == b;
    const CaseMap& map = Windows1252CaseMap();
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return map.lower[static_cast<unsigned char>(x)] == map.lower[static_cast<unsigned char>(y)];
           });
}

std::string WithCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) converted += '\r';
        converted += text[k];
    }
    return converted;
}

void CheckExtract(std::string_view code) {
    const CaseMap& map = Windows1252CaseMap();
    const std::string off = ExtractWords(code, 0, kContext);
    const std::string on = ExtractWords(code, 1, kContext);
    const std::vector<std::string_view> offWords = Words(off);
    const std::vector<std::string_view> onWords = Words(on);

    for (const auto* words : {&offWords, &onWords}) {
        // Every word is cut from the code, the words in the order they stand there.
        std::size_t from = 0;
        for (std::string_view w : *words) {
            ASSERT_FALSE(w.empty());
            ASSERT_NE(w, "REM");
            for (char c : w)
                ASSERT_TRUE(IsWordByte(map.upper[static_cast<unsigned char>(c)]))
                    << "word \"" << w << "\" holds byte " << int(static_cast<unsigned char>(c));
            const std::size_t at = code.find(w, from);
            ASSERT_NE(at, std::string_view::npos) << "word \"" << w << "\" not in the code in order";
            from = at + w.size();
        }
    }
    for (std::string_view w : offWords) ASSERT_FALSE(w[0] >= '0' && w[0] <= '9') << w;

    // Allowing numbers only adds words: the other list is a subsequence of it.
    std::size_t k = 0;
    for (std::string_view w : onWords)
        if (k < offWords.size() && offWords[k] == w) ++k;
    ASSERT_EQ(k, offWords.size()) << "the words without numbers are not among those with them";
}

void CheckSortAndUnique(std::string_view text) {
    for (int caseSensitive = 0; caseSensitive <= 1; ++caseSensitive) {
        SCOPED_TRACE(caseSensitive ? "case respected" : "case ignored");
        const std::string sorted = SortWords(text, caseSensitive, kContext);
        const std::vector<std::string_view> in = Entries(text);
        const std::vector<std::string_view> out = Entries(sorted);

        std::vector<std::string_view> a = in, b = out;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_TRUE(a == b) << "the sorted lines are not the input's lines";
        for (std::size_t k = 1; k < out.size(); ++k)
            ASSERT_FALSE(KeyLess(out[k], out[k - 1], caseSensitive))
                << "\"" << out[k - 1] << "\" before \"" << out[k] << "\"";

        std::string want;
        for (std::size_t k = 0; k < out.size(); ++k) {
            if (k > 0 && SameEntry(out[k], out[k - 1], caseSensitive)) continue;
            if (k > 0) want += "\r\n";
            want += out[k];
        }
        const std::string unique = UniqueWords(text, caseSensitive, kContext);
        ASSERT_EQ(unique.size(), want.size());
        ASSERT_TRUE(unique == want) << "Unique is not Sort with neighbouring equal lines removed";
    }
}

void CheckText(std::string_view text) {
    {
        SCOPED_TRACE("extract");
        CheckExtract(text);
    }
    for (int numbers = 0; numbers <= 1; ++numbers) {
        SCOPED_TRACE(numbers ? "sort the words, numbers allowed" : "sort the words");
        CheckSortAndUnique(ExtractWords(text, numbers, kContext));
    }
    SCOPED_TRACE("sort the code's own lines");
    CheckSortAndUnique(text);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(GLOSSMILL_CORPUS))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Lines handed over one by one, joined back as engine text.
struct Joiner {
    std::string text;
    bool first = true;
    void Add(std::string_view line) {
        if (!first) text += "\r\n";
        first = false;
        text += line;
    }
};

}  // namespace

TEST(Corpus, EveryFileKeepsTheInvariants) {
    if (!fs::is_directory(GLOSSMILL_CORPUS)) GTEST_SKIP() << "no corpus at " << GLOSSMILL_CORPUS;
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadFile(file);
        {
            SCOPED_TRACE("as CR LF text");
            CheckText(WithCrLf(bytes));
        }
        {
            SCOPED_TRACE("raw bytes");
            CheckText(bytes);
        }
        if (HasFatalFailure()) return;
    }
    std::cout << "checked " << files.size() << " files\n";
}

// All the code as one text: large enough for the threaded paths that glossmill-cli uses,
// which must give exactly what the plain functions give.
TEST(Corpus, WholeCorpusThroughTheStreamingInterfaces) {
    if (!fs::is_directory(GLOSSMILL_CORPUS)) GTEST_SKIP() << "no corpus at " << GLOSSMILL_CORPUS;
    std::string all;
    for (const fs::path& file : CorpusFiles()) all += WithCrLf(ReadFile(file)) + "\r\n";

    for (int flag = 0; flag <= 1; ++flag) {
        SCOPED_TRACE(flag);
        const std::string words = ExtractWords(all, flag, kContext);
        std::string pieces;
        ExtractWordsTo(all, flag, kContext, LineBreak::CrLf, "\r\n",
                       [&](std::string_view piece) { pieces += piece; });
        ASSERT_TRUE(pieces == (words.empty() ? words : words + "\r\n"))
            << "ExtractWordsTo differs from ExtractWords";

        const std::string sorted = SortWords(words, flag, kContext);
        // The same words as Unix lines, each ending in LF, sort to the same order.
        std::string unixWords = words + "\r\n", unixSorted = sorted + "\r\n";
        for (std::string* t : {&unixWords, &unixSorted}) {
            std::string lf;
            for (std::string_view line : SplitLines(*t)) (lf += line) += '\n';
            lf.resize(lf.size() - 1);
            *t = lf;
        }
        ASSERT_TRUE(SortText(unixWords, LineBreak::Lf, flag, kContext, "\n", true) == unixSorted)
            << "SortText on Unix lines differs from SortWords";

        // Each kept line counts the run of neighbouring equal entries it stands for.
        std::vector<std::uint64_t> wantCounts;
        const std::vector<std::string_view> entries = Entries(sorted);
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k > 0 && SameEntry(entries[k], entries[k - 1], flag))
                ++wantCounts.back();
            else
                wantCounts.push_back(1);
        }
        Joiner kept;
        std::vector<std::uint64_t> counts;
        UniqueLines(words, LineBreak::CrLf, flag, kContext, [&](std::string_view line, std::uint64_t count) {
            kept.Add(line);
            counts.push_back(count);
        });
        ASSERT_TRUE(kept.text == UniqueWords(words, flag, kContext)) << "UniqueLines differs from UniqueWords";
        EXPECT_TRUE(counts == wantCounts) << "the counts are not the runs of equal entries";
    }
}
