#include "engine/Extract.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/TestHooks.h"
#include "tests/engine/ReferenceEngine.h"

namespace {

const EngineContext kContext{Windows1252CaseMap(), 1};

// The program's start-up sample: four lines, 63 bytes.
const std::string kSample =
    "Sub MySub\r\n   s += \"text\"\r\n   Call MyFunction 'comment\r\nEnd Sub";

struct Case {
    std::string name;
    std::string code;
    int allowNumbers;
    std::string want;
};

class ExtractCases : public testing::TestWithParam<Case> {};

TEST_P(ExtractCases, ListsTheWords) {
    const Case& c = GetParam();
    EXPECT_EQ(ExtractWords(c.code, c.allowNumbers, kContext), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ExtractCases,
    testing::Values(
        Case{"Sample", kSample, 0, "Sub\r\nMySub\r\ns\r\nCall\r\nMyFunction\r\nEnd\r\nSub"},
        Case{"Empty", "", 0, ""},
        Case{"BlankLines", "\r\n  \r\n\t\r\n", 1, ""},
        Case{"NumbersOff", "x = 10 + y2", 0, "x\r\ny2"},
        Case{"NumbersOn", "x = 10 + y2", 1, "x\r\n10\r\ny2"},
        Case{"DigitFirstWordsDropped", "2nd 1E5 a", 0, "a"},
        Case{"DigitFirstWordsKept", "2nd 1E5 a", 1, "2nd\r\n1E5\r\na"},
        Case{"HexLiteralStartsWithAmpersand", "&H1F", 0, "&H1F"},
        Case{"SuffixesAndDirectives", "a$ n% total& #If x? ?", 0, "a$\r\nn%\r\ntotal&\r\n#If\r\nx?\r\n?"},
        Case{"LiteralPassedOver", "Print \"a b c\" d", 0, "Print\r\nd"},
        Case{"DoubledQuotesStayInsideLiterals", "x \"a\"\"b c\" y", 0, "x\r\ny"},
        Case{"KeywordRightAfterLiteral", "If a$=\"x\"Then", 0, "If\r\na$\r\nThen"},
        Case{"WordIntoLiteralDropped", "Print x\"lit\" y", 0, "Print\r\ny"},
        Case{"WordIntoCommentDropped", "Print x'comment", 0, "Print"},
        Case{"UnpartneredQuoteOpensNothing", "Print \"abc", 0, "Print\r\nabc"},
        // A word running into a quote that has no partner is listed with its bytes
        // before the quote; what follows the quote up to the next separator is its tail.
        Case{"WordIntoUnpartneredQuote", "Print ab\"cd ef", 0, "Print\r\nab\r\nef"},
        Case{"WordIntoUnpartneredQuoteThenComment", "ab\"cd'x", 0, ""},
        Case{"RemEndsLine", "x = 1: REM note y", 0, "x"},
        Case{"RemEndsLineNumbersOn", "x = 1: REM note y", 1, "x\r\n1"},
        Case{"RemAtLineEnd", "x REM", 0, "x"},
        Case{"RemOnlyEndsItsLine", "REM a\r\nb", 0, "b"},
        Case{"RemLongerWordsAreWords", "REMARK REM$ z", 0, "REMARK\r\nREM$\r\nz"},
        Case{"RemInOtherCaseIsAWord", "Rem a\r\nrem b", 0, "Rem\r\na\r\nrem\r\nb"},
        Case{"LoneCrAndLfSeparate", "a\rb\nc\td", 0, "a\r\nb\r\nc\r\nd"},
        Case{"LoneLfDoesNotEndALine", "a 'x\ny\r\nz", 0, "a\r\nz"},
        Case{"LiteralDoesNotSpanLines", "a \"b\r\nc\" d", 0, "a\r\nb\r\nc\r\nd"},
        Case{"TimesAndDivideSeparate", "a\xD7" "b\xF7" "c", 0, "a\r\nb\r\nc"},
        Case{"HighControlBytesSeparate", "a\x8A" "b\x9F" "c\xB5" "d", 0, "a\r\nb\r\nc\r\nd"},
        // ÿ lies in the letter range, but it upper-cases to Ÿ, which does not.
        Case{"YDiaeresisSeparates", "a\xFF" "b", 0, "a\r\nb"},
        Case{"Latin1LettersKeepTheirCase", "\xC9t\xE9 \xDF", 0, "\xC9t\xE9\r\n\xDF"},
        Case{"RepeatsAndCaseKept", "End end END End", 0, "End\r\nend\r\nEND\r\nEnd"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Every byte value, between two letters: either it joins them into one word or it
// separates them, by the word-character ranges after upper-casing.
TEST(ExtractBytes, EveryByteClassified) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const bool word = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                          (b >= '0' && b <= '9') || (b >= 35 && b <= 38) || b == '?' ||
                          b == '_' || (b >= 192 && b <= 214) || (b >= 216 && b <= 246) ||
                          (b >= 248 && b <= 254);
        const std::string code = std::string("p") + static_cast<char>(b) + "q";
        std::string want;
        if (word) {
            want = code;
        } else if (b == '"') {
            want = "p";  // unpartnered quote: the word keeps its bytes before it
        } else if (b == '\'') {
            want = "";
        } else {
            want = "p\r\nq";
        }
        EXPECT_EQ(ExtractWords(code, 1, kContext), want);
    }
}

// The line breaks Unix text uses: each LF ends a line, so comments end there too.
TEST(ExtractWordsTo, UnixLinesEndAtLf) {
    std::string joined;
    ExtractWordsTo("a 'x\nb \"s\nc\r\nd", 0, kContext, LineBreak::Lf, "\n",
                   [&](std::string_view piece) { joined += piece; });
    EXPECT_EQ(joined, "a\nb\ns\nc\nd\n");
}

// A byte is a word byte when its upper-case form is in the word table: the table stays
// Windows-1252's, the upper-case forms are the code page's. Maps written from cp1250 and
// cp1251, which the vector classification (Windows-1252's) does not fit.
TEST(ExtractCodePages, WordsFollowTheCaseMap) {
    struct CodePageCase {
        const char* name;
        int codePage;
        std::string code;
        std::string want;
    };
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";  // Привет in cp1251
    const CodePageCase cases[] = {
        {"YaIsALetterIn1251", 1251, privet + " \xFF", privet + "\r\n\xFF"},
        {"YDiaeresisSeparatesIn1252", 1252, privet + " \xFF", privet},
        {"DotAboveHasNoCapitalIn1250", 1250, "a\xFF" "b", "a\xFF" "b"},
        // Ч upper-cases to 215, a separator in the table: ч (247) separates too.
        {"CheSeparatesIn1251", 1251, "\xF7\xE0\xE9 x", "\xE0\xE9\r\nx"},
        // ł and ż upper-case to Ł (163) and Ż (175), no word bytes; ó to Ó (211), one.
        {"LStrokeSeparatesIn1250", 1250, "\xB3\xF3" "d\xBF", "\xF3" "d"},
        // REM followed by a letter of the code page is a longer word, not a comment.
        {"RemYaIsAWordIn1251", 1251, "REM\xFF x", "REM\xFF\r\nx"},
        {"RemDotAboveIsAWordIn1250", 1250, "REM\xFF x", "REM\xFF\r\nx"},
        {"RemThenYDiaeresisEndsTheLineIn1252", 1252, "REM\xFF x", ""},
        // Lines past a vector block: the classification of every byte follows the map.
        {"LongWordOfYaIn1251", 1251, std::string(150, '\xFF') + " x", std::string(150, '\xFF') + "\r\nx"},
        {"LongRunOfYDiaeresisIn1252", 1252, std::string(150, '\xFF') + " x", "x"},
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CaseMap& map = c.codePage == 1252 ? Windows1252CaseMap() : ReferenceCaseMap(c.codePage);
        ResetCounts();
        EXPECT_EQ(ExtractWords(c.code, 0, EngineContext{map, 1}), c.want);
        EXPECT_EQ(ReferenceExtractWords(c.code, 0, ReferenceCaseMap(c.codePage)), c.want);
        if (c.codePage != 1252) {
            EXPECT_EQ(Counts().tableScans.load(), 1u) << "not the table's classification";
        }
    }
}

}  // namespace
