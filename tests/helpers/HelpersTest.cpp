// The small pure helpers, on every platform.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "helpers/AsciiCase.h"
#include "helpers/Paths.h"
#include "helpers/Rounding.h"
#include "helpers/Utf8.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(RoundHalfEven, Table) {
    struct Case {
        double value;
        std::int32_t want;
    };
    static const Case cases[] = {
        {10.5, 10}, {11.5, 12}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {-0.5, 0}, {0.49999999999999994, 0},
        {13.333, 13}, {-13.333, -13}, {-14.6667, -15}, {2147483646.5, 2147483646}, {1e300, kMax},
        {-1e300, kMin}, {INFINITY, kMax}, {-INFINITY, kMin}, {NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.want);
    }
}

TEST(FolderOf, Table) {
    EXPECT_EQ(FolderOf(L"C:\\tools\\words.exe"), L"C:\\tools\\");
    EXPECT_EQ(FolderOf(L"C:\\words.exe"), L"C:\\");
    EXPECT_EQ(FolderOf(L"words.exe"), L"");
    EXPECT_EQ(FolderOf(L"C:\\a\\b\\"), L"C:\\a\\b\\");
}

TEST(MayNameFile, Table) {
    struct Case {
        std::wstring_view path;
        bool want;
    };
    static const Case cases[] = {
        {L"", false},           {L"C:\\code\\a.bas", true},  {L"C:\\code\\*.bas", false},
        {L"C:\\code\\a?.bas", false}, {L"*", false},           {L"C:", false},
        {L"C:\\code\\a.bas:", false}, {L"C:\\", true},          {L"a:b", true},
        {L"C:\\code\\stream:x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(MayNameFile(c.path), c.want);
    }
}

TEST(CopyCut, CutsAndTerminates) {
    wchar_t buffer[kPathUnits];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    CopyCut(buffer, kPathUnits, std::wstring(300, L'x'));
    EXPECT_EQ(std::wstring(buffer), std::wstring(259, L'x'));
    CopyCut(buffer, kPathUnits, L"short");
    EXPECT_EQ(std::wstring(buffer), L"short");
    CopyCut(buffer, kPathUnits, L"");
    EXPECT_EQ(buffer[0], L'\0');
}

TEST(Saturate, Ends) {
    EXPECT_EQ(Saturate(0), 0);
    EXPECT_EQ(Saturate(-7), -7);
    EXPECT_EQ(Saturate(std::int64_t{kMax} + 1), kMax);
    EXPECT_EQ(Saturate(std::int64_t{kMin} - 1), kMin);
    EXPECT_EQ(Saturate(std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(Saturate(std::numeric_limits<std::int64_t>::min()), kMin);
}

// Every scalar value through the encoder and back: one character of the right length
// and UTF-16 units, and every proper start of it is an ill-formed piece of that many
// bytes.
TEST(AsciiWords, CaseOfAToZAloneIgnored) {
    struct Case {
        std::string_view word, list;
        bool word0, inList;  // IsAsciiWord(word, first of list), IsOneOfAsciiWords(word, list)
    };
    const Case cases[] = {
        {"Sub", "SUB FUNCTION", true, true},
        {"function", "SUB FUNCTION", false, true},
        {"SUBS", "SUB FUNCTION", false, false},
        {"SU", "SUB", false, false},
        {"", "SUB", false, false},
        {"\xC9T\xC9", "\xE9T\xE9", false, false},  // letters past ASCII keep their case
        {"END", "", false, false},
        {"x", "X  Y", true, true},  // a doubled blank is an empty word, matching nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " in " + std::string(c.list));
        EXPECT_EQ(IsAsciiWord(c.word, c.list.substr(0, std::min(c.list.find(' '), c.list.size()))), c.word0);
        EXPECT_EQ(IsOneOfAsciiWords(c.word, c.list), c.inList);
    }
}

TEST(Utf8, EveryScalarValueRoundTrips) {
    for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == 0xD800) c = 0xE000;
        std::string bytes;
        AppendUtf8(bytes, c);
        const std::size_t want = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        ASSERT_EQ(bytes.size(), want) << std::hex << c;
        const Utf8Char read = Utf8CharAt(bytes, 0);
        ASSERT_TRUE(read.valid && read.length == want && read.codePoint == c) << std::hex << c;
        ASSERT_EQ(MultiByteUtf8Length(bytes, 0), want < 2 ? 0 : want) << std::hex << c;
        ASSERT_EQ(Utf16Units("a" + bytes + "b"), c < 0x10000 ? 3u : 4u) << std::hex << c;
        for (std::size_t cut = 1; cut < want; ++cut) {
            const Utf8Char piece = Utf8CharAt(bytes.substr(0, cut) + "x", 0);
            ASSERT_TRUE(!piece.valid && piece.length == cut) << std::hex << c << ' ' << cut;
        }
    }
}

// The forms the strict rules refuse, each as one ill-formed piece of the bytes that
// could still have begun a character.
TEST(Utf8, IllFormedPieces) {
    struct Case {
        std::string bytes;
        std::size_t piece;
    };
    const Case cases[] = {
        {"\x80", 1},             {"\xBF", 1},         {"\xC0\xAF", 1},     {"\xC1\xBF", 1},  // overlong two
        {"\xE0\x9F\xBF", 1},     {"\xF0\x8F\xBF\xBF", 1},                                   // overlong three, four
        {"\xED\xA0\x80", 1},     {"\xED\xBF\xBF", 1},                                       // surrogates
        {"\xF4\x90\x80\x80", 1}, {"\xF5\x80\x80\x80", 1}, {"\xFF", 1},                      // past U+10FFFF
        {"\xE2\x82", 2},         {"\xF0\x9F\x98", 3},     {"\xC3(", 1},    {"\xE2\x82(", 2},  // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(static_cast<unsigned char>(c.bytes[0])));
        const Utf8Char read = Utf8CharAt(c.bytes, 0);
        EXPECT_FALSE(read.valid);
        EXPECT_EQ(read.length, c.piece);
        EXPECT_EQ(MultiByteUtf8Length(c.bytes, 0), 0u);
        EXPECT_FALSE(IsUtf8(c.bytes));
        EXPECT_FALSE(IsMultiByteUtf8(c.bytes));
    }
}

// Whole texts: ASCII is UTF-8 but holds no multi-byte character; a fault past the
// stretches of ASCII read eight bytes at a time is still found, at every alignment.
TEST(Utf8, WholeTexts) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_FALSE(IsMultiByteUtf8(""));
    EXPECT_TRUE(IsUtf8("PRINT x"));
    EXPECT_FALSE(IsMultiByteUtf8("PRINT x"));
    for (std::size_t before = 0; before < 20; ++before) {
        const std::string ascii(before, 'a');
        SCOPED_TRACE(before);
        EXPECT_TRUE(IsMultiByteUtf8(ascii + "Gr\xC3\xB6\xC3\x9F" "e" + ascii));
        EXPECT_TRUE(IsUtf8(ascii + "\xF0\x9F\x98\x80"));
        EXPECT_FALSE(IsUtf8(ascii + "\xC3\xA9" + ascii + "\xE9"));
        EXPECT_FALSE(IsMultiByteUtf8(ascii + "\xC3\xA9" + ascii + "\xE9"));
        EXPECT_FALSE(IsUtf8(ascii + "\xC3"));
    }
}

}  // namespace
