#include "engine/Sort.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/TestHooks.h"
#include "tests/engine/ReferenceEngine.h"
#include "bench/KillerLists.h"
#include "tests/support/TextDiff.h"
#include "tests/support/WholeResults.h"

namespace {

const EngineContext kContext{Windows1252CaseMap(), 1};


std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

struct Case {
    std::string name;
    std::vector<std::string> in;
    int caseSensitive;
    std::vector<std::string> sorted;
    std::vector<std::string> unique;
};

class SortCases : public testing::TestWithParam<Case> {};

TEST_P(SortCases, SortAndUnique) {
    const Case& c = GetParam();
    EXPECT_EQ(SortWords(Lines(c.in), c.caseSensitive, kContext), Lines(c.sorted));
    EXPECT_EQ(UniqueWords(Lines(c.in), c.caseSensitive, kContext), Lines(c.unique));
}

const std::vector<std::string> kSampleWords = {"Sub", "MySub", "s", "Call", "MyFunction", "End", "Sub"};

INSTANTIATE_TEST_SUITE_P(
    Rules, SortCases,
    testing::Values(
        Case{"OneLineUnchanged", {"<output>"}, 0, {"<output>"}, {"<output>"}},
        Case{"SampleCaseIgnored", kSampleWords, 0,
             {"Call", "End", "MyFunction", "MySub", "s", "Sub", "Sub"},
             {"Call", "End", "MyFunction", "MySub", "s", "Sub"}},
        Case{"SampleCaseRespected", kSampleWords, 1,
             {"Call", "End", "MyFunction", "MySub", "Sub", "Sub", "s"},
             {"Call", "End", "MyFunction", "MySub", "Sub", "s"}},
        // The quicksort's order of equal keys decides which spelling survives.
        Case{"TiesFooFirstIsFOO", {"foo", "Foo", "FOO"}, 0, {"FOO", "Foo", "foo"}, {"FOO"}},
        Case{"TiesAlternating", {"x", "X", "x", "X", "x"}, 0, {"X", "x", "x", "x", "X"}, {"X"}},
        Case{"TiesPairs", {"b", "B", "a", "A"}, 0, {"a", "A", "b", "B"}, {"a", "b"}},
        Case{"UnderscoreAfterCapitals", {"Zeta", "alpha", "_x", "Beta", "9", "#If"}, 0,
             {"#If", "9", "alpha", "Beta", "Zeta", "_x"}, {"#If", "9", "alpha", "Beta", "Zeta", "_x"}},
        Case{"UnderscoreBeforeSmallLetters", {"Zeta", "alpha", "_x", "Beta", "9", "#If"}, 1,
             {"#If", "9", "Beta", "Zeta", "_x", "alpha"}, {"#If", "9", "Beta", "Zeta", "_x", "alpha"}},
        Case{"FinalLineEndGivesEmptyFirstEntry", {"b", "a", ""}, 0, {"", "a", "b"}, {"", "a", "b"}},
        Case{"BlankLinesMoveUpAndUniqueKeepsOne", {"b", "", "a", "", ""}, 1,
             {"", "", "", "a", "b"}, {"", "a", "b"}},
        Case{"ShorterKeyFirst", {"abc", "ab", "abcd", "a"}, 1, {"a", "ab", "abc", "abcd"}, {"a", "ab", "abc", "abcd"}},
        Case{"LeadingSpacesFirst", {"b", "  a", "a"}, 0, {"  a", "a", "b"}, {"  a", "a", "b"}},
        // The key folds only a-z; the lower-case mapping of Unique folds É too.
        Case{"AccentedNeighboursFold", {"\xE9t\xE9", "\xC9t\xE9"}, 0,
             {"\xC9t\xE9", "\xE9t\xE9"}, {"\xC9t\xE9"}},
        Case{"AccentedApartStayApart", {"\xE9t\xE9", "\xDC" "ber", "\xC9t\xE9"}, 0,
             {"\xC9t\xE9", "\xDC" "ber", "\xE9t\xE9"}, {"\xC9t\xE9", "\xDC" "ber", "\xE9t\xE9"}},
        Case{"AccentedCaseRespected", {"\xE9t\xE9", "\xC9t\xE9"}, 1,
             {"\xC9t\xE9", "\xE9t\xE9"}, {"\xC9t\xE9", "\xE9t\xE9"}},
        // Keys longer than eight bytes that agree in their first eight.
        Case{"LongKeysDecidedPastEightBytes", {"ProcessOutputB", "processoutputa", "PROCESSOUTPUT"}, 0,
             {"PROCESSOUTPUT", "processoutputa", "ProcessOutputB"},
             {"PROCESSOUTPUT", "processoutputa", "ProcessOutputB"}},
        Case{"HighBytesAfterAscii", {"\xFF", "z", "\x80", "~"}, 1, {"z", "~", "\x80", "\xFF"}, {"z", "~", "\x80", "\xFF"}},
        Case{"NulBytesAreBytes", {std::string("a\0b", 3), "a", std::string("a\0", 2)}, 1,
             {"a", std::string("a\0", 2), std::string("a\0b", 3)},
             {"a", std::string("a\0", 2), std::string("a\0b", 3)}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SortEmpty, EmptyTextStaysEmpty) {
    EXPECT_EQ(SortWords("", 0, kContext), "");
    EXPECT_EQ(UniqueWords("", 1, kContext), "");
}

TEST(SortEmpty, LoneCrAndLfAreBytesOfAnEntry) {
    EXPECT_EQ(SortWords("b\na\rc\r\na", 1, kContext), "a\r\nb\na\rc");
}

TEST(KeyAndEquality, DifferOnAccentedLetters) {
    const CaseMap& cp = Windows1252CaseMap();
    EXPECT_FALSE(SortKeyLess("abc", "ABC", 0));
    EXPECT_FALSE(SortKeyLess("ABC", "abc", 0));
    EXPECT_TRUE(SortKeyLess("\xC9", "\xE9", 0));  // not folded by the key
    EXPECT_TRUE(EntriesEqual("\xC9t\xE9", "\xE9T\xC9", 0, cp));  // folded by equality
    EXPECT_FALSE(EntriesEqual("\xC9t\xE9", "\xE9t\xE9", 1, cp));
    EXPECT_FALSE(EntriesEqual("ab", "abc", 0, cp));
}

TEST(UniqueCounts, EachKeptLineWithItsRun) {
    std::vector<std::pair<std::string, std::uint64_t>> got;
    UniqueLines("b\nA\na\nb\nc\n", LineBreak::Lf, 0, kContext,
                [&](std::string_view line, std::uint64_t n) { got.emplace_back(line, n); });
    // The quicksort leaves a before A here, so a is the spelling kept.
    const std::vector<std::pair<std::string, std::uint64_t>> want = {{"a", 2}, {"b", 2}, {"c", 1}};
    EXPECT_EQ(got, want);
}

// The quicksort recurses into the smaller side of each partition and loops on the larger,
// so its stack stays within log2(n) frames on any list. A killer list that peels a pair
// off every range, the bounded way switched off, would take a frame for every two
// entries if the larger side went first: far past the small stack this sort is given.
// Its entries are distinct, so byte order gives the result.
TEST(SortStack, RecursesIntoTheSmallerSideOnly) {
    constexpr std::size_t kCount = 20'000;
    const std::string list = KillerText(KillerKind::KillerPairs, kCount, "\r\n");
    std::vector<std::string_view> lines = SplitLines(list);
    std::sort(lines.begin(), lines.end());
    const std::string want = JoinLines(lines);
    const EngineContext plain{Windows1252CaseMap(), 1, EngineSizes{1 << 20, 1 << 16, 1 << 15, SIZE_MAX, SIZE_MAX}};
    struct Run {
        const std::string* list;
        const EngineContext* context;
        std::string got;
    } run{&list, &plain, {}};
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 64 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, [](void* r) -> void* {
                  auto* run = static_cast<Run*>(r);
                  run->got = SortWords(*run->list, 1, *run->context);
                  return nullptr;
              }, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_SAME_TEXT(run.got, want);
}

// Unique's equality is the code page's lower-case mapping; the sort key is the same in
// every code page. Maps written from cp1250 and cp1251, and one that folds no letters.
TEST(UniqueCodePages, EqualityFollowsTheCaseMap) {
    CaseMap noFolding;
    for (int b = 0; b < 256; ++b) noFolding.upper[b] = noFolding.lower[b] = static_cast<unsigned char>(b);
    struct CodePageCase {
        const char* name;
        const CaseMap& map;
        std::vector<std::string> in, sorted, unique;
    };
    const std::string yolka = "\xA8\xEB\xEA\xE0", yolkaSmall = "\xB8\xEB\xEA\xE0";  // Ёлка, ёлка
    const CodePageCase cases[] = {
        {"IoFoldsIn1251", ReferenceCaseMap(1251), {yolkaSmall, yolka}, {yolka, yolkaSmall}, {yolka}},
        {"IoIsNoLetterIn1252", Windows1252CaseMap(), {yolkaSmall, yolka}, {yolka, yolkaSmall}, {yolka, yolkaSmall}},
        {"AOgonekFoldsIn1250", ReferenceCaseMap(1250), {"\xB9z", "\xA5Z"}, {"\xA5Z", "\xB9z"}, {"\xA5Z"}},
        {"YaAndDzheDifferIn1251", ReferenceCaseMap(1251), {"\xFF", "\x9F"}, {"\x9F", "\xFF"}, {"\x9F", "\xFF"}},
        {"YDiaeresisFoldsIn1252", Windows1252CaseMap(), {"\xFF", "\x9F"}, {"\x9F", "\xFF"}, {"\x9F"}},
        // Equal sort keys of short entries are then no reason to call them equal.
        {"NoFoldingKeepsCasesApart", noFolding, {"a", "A", "b"}, {"A", "a", "b"}, {"A", "a", "b"}},
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineContext context{c.map, 1};
        ResetCounts();
        EXPECT_EQ(SortWords(Lines(c.in), 0, context), Lines(c.sorted));
        EXPECT_EQ(UniqueWords(Lines(c.in), 0, context), Lines(c.unique));
        EXPECT_EQ(ReferenceUniqueWords(Lines(c.in), 0, c.map), Lines(c.unique));
        EXPECT_EQ(Counts().literalUniques.load() > 0, !FoldsAsciiLetters(c.map));
    }
    EXPECT_FALSE(FoldsAsciiLetters(noFolding));
    for (int codePage : {1250, 1251, 1252}) EXPECT_TRUE(FoldsAsciiLetters(ReferenceCaseMap(codePage))) << codePage;
    EXPECT_TRUE(FoldsAsciiLetters(Windows1252CaseMap()));
}

}  // namespace
