// The engine's fast paths (prefix keys, threads, chunked scans) against the literal
// reference, on generated texts built to hit the rules' corners.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Extract.h"
#include "engine/Parallel.h"
#include "engine/Sort.h"
#include "tests/engine/ReferenceEngine.h"

namespace {

const CaseMap& kCp = Windows1252CaseMap();
const EngineContext kContext{kCp, AvailableCores()};

std::string RandomCode(std::mt19937& rng, std::size_t length) {
    static const std::vector<std::string> atoms = {
        "a", "Z", "x1", "_", "9", "#", "$", "?", "&H", "\xE9", "\xC9", "\xFF", "\xDC", " ", " ",
        "\t", "\"", "\"", "'", "\r\n", "\r\n", "\r", "\n", "REM", "rem", "REM ", "\xD7", "\x80",
        "\x9A", "=", ":", "(", std::string(1, '\0')};
    std::string code;
    while (code.size() < length) code += atoms[rng() % atoms.size()];
    return code;
}

std::string RandomWordList(std::mt19937& rng, std::size_t count) {
    static const std::vector<std::string> words = {
        "foo", "Foo", "FOO", "fOo", "", " a", "a", "A", "b", "\xE9t\xE9", "\xC9t\xE9", "\xDC" "ber",
        "ProcessOutputA", "processoutputa", "PROCESSOUTPUT", "ProcessOutpuT", "x_1", "X_1", "_x",
        "abcdefgh", "ABCDEFGH", "abcdefghi", "Abcdefgh", "zz", "\xFF", std::string("a\0b", 3)};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += "\r\n";
        text += words[rng() % words.size()];
    }
    return text;
}

std::string WordsTo(std::string_view code, int numbers, LineBreak lineBreak, std::string_view end) {
    std::string text;
    ExtractWordsTo(code, numbers, kContext, lineBreak, end, [&](std::string_view piece) { text += piece; });
    return text;
}

TEST(FastPath, ExtractMatchesReferenceOnGeneratedCode) {
    std::mt19937 rng(1);
    for (int round = 0; round < 3000; ++round) {
        const std::string code = RandomCode(rng, rng() % 120);
        SCOPED_TRACE(testing::PrintToString(code));
        for (int numbers = 0; numbers < 2; ++numbers) {
            ASSERT_EQ(ExtractWords(code, numbers, kContext), ReferenceExtractWords(code, numbers, kCp));
        }
    }
}

TEST(FastPath, ExtractMatchesReferenceAcrossChunks) {
    std::mt19937 rng(2);
    const std::string code = RandomCode(rng, 6 << 20);  // several chunks, several threads
    EXPECT_EQ(ExtractWords(code, 1, kContext), ReferenceExtractWords(code, 1, kCp));
}

TEST(FastPath, SortAndUniqueMatchReferenceOnGeneratedLists) {
    std::mt19937 rng(3);
    for (int round = 0; round < 2000; ++round) {
        const std::string words = RandomWordList(rng, rng() % 60);
        SCOPED_TRACE(testing::PrintToString(words));
        for (int cs = 0; cs < 2; ++cs) {
            ASSERT_EQ(SortWords(words, cs, kContext), ReferenceSortWords(words, cs));
            ASSERT_EQ(UniqueWords(words, cs, kContext), ReferenceUniqueWords(words, cs, kCp));
        }
    }
}

void ExpectSortAndUniqueMatchReference(const std::string& words) {
    for (int cs = 0; cs < 2; ++cs) {
        SCOPED_TRACE(cs);
        EXPECT_EQ(SortWords(words, cs, kContext), ReferenceSortWords(words, cs));
        EXPECT_EQ(UniqueWords(words, cs, kContext), ReferenceUniqueWords(words, cs, kCp));
    }
}

// Long lists of few distinct lines, as word lists are: ranked, and sorted on threads.
TEST(FastPath, SortMatchesReferenceOnThreadedSizes) {
    std::mt19937 rng(4);
    ExpectSortAndUniqueMatchReference(RandomWordList(rng, 150'000));
}

// Lists of mostly distinct lines take the way through key prefixes instead.
TEST(FastPath, SortMatchesReferenceOnDistinctLines) {
    std::mt19937 rng(6);
    std::string words = RandomWordList(rng, 120'000);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k] == '\r' || rng() % 3) continue;
        words[k] = "aAbB_\xE9\xC9"[rng() % 7];
    }
    ExpectSortAndUniqueMatchReference(words);
}

// Unix text gives the same words and order as the same lines as engine text.
TEST(FastPath, UnixLinesAgreeWithEngineText) {
    std::mt19937 rng(5);
    std::string unix = RandomCode(rng, 3 << 20);
    std::string engine = JoinLines(SplitLines(unix, LineBreak::Lf));
    std::string wantWords = ReferenceExtractWords(engine, 0, kCp);
    std::string gotWords = WordsTo(unix, 0, LineBreak::Lf, "\r\n");
    ASSERT_GE(gotWords.size(), 2u);
    EXPECT_EQ(gotWords.substr(0, gotWords.size() - 2), wantWords);

    const std::string list = RandomWordList(rng, 100'000);
    std::string unixList;
    for (std::string_view line : SplitLines(list)) (unixList += line) += '\n';
    EXPECT_EQ(SortText(unixList, LineBreak::Lf, 0, kContext, "\r\n", false), ReferenceSortWords(list, 0));
    EXPECT_EQ(UniqueText(unixList, LineBreak::Lf, 1, kContext, "\r\n", true),
              ReferenceUniqueWords(list, 1, kCp) + "\r\n");
}

}  // namespace
