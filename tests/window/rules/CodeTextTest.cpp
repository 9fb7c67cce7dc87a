// A code file's bytes as the code box's text, on every platform. The code page step is
// stood in for by Latin-1 (each byte the code unit of its value), so that a misread
// encoding shows as other characters.
#include "window/rules/CodeText.h"
#include "helpers/Utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::wstring Latin1(std::string_view bytes) {
    std::wstring wide;
    for (const char c : bytes) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::string Hex(std::wstring_view text) {
    std::string out;
    char unit[8];
    for (const wchar_t c : text) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        out += unit;
    }
    return out;
}

TEST(CodeFileText, Table) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring want;
    };
    const Case cases[] = {
        // Line ends
        {"CR LF kept", "a\r\nb\r\n", L"a\r\nb\r\n"},
        {"LF", "a\nb\n", L"a\r\nb\r\n"},
        {"lone CR", "a\rb\r", L"a\r\nb\r\n"},
        {"mixed", "a\r\nb\nc\rd\n\re\r\r\n", L"a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n"},
        {"LF CR is two ends", "a\n\rb", L"a\r\n\r\nb"},
        {"lone CR at the end", "a\r", L"a\r\n"},
        {"only line ends", "\n\n\r", L"\r\n\r\n\r\n"},
        {"empty", "", L""},
        {"no line end", "PRINT 1", L"PRINT 1"},
        // Encodings
        {"ASCII is the code page", "x = 1", L"x = 1"},
        {"code page bytes", "caf\xe9 \x80", L"caf\u00e9 \u0080"},
        {"UTF-8 without mark", "caf\xc3\xa9\n", L"caf\u00e9\r\n"},
        {"UTF-8 with mark", "\xef\xbb\xbfna\xc3\xafve", L"na\u00efve"},
        {"UTF-8 mark alone", "\xef\xbb\xbf", L""},
        {"UTF-8 mark, ASCII after", "\xef\xbb\xbfSub Main\n", L"Sub Main\r\n"},
        {"UTF-8 four bytes", "\xf0\x9f\x98\x80!", L"\xD83D\xDE00!"},
        {"UTF-8 three bytes", "\xe2\x82\xac", L"\u20ac"},
        {"invalid UTF-8 is the code page", "\xc3\xa9 caf\xe9", L"\u00c3\u00a9 caf\u00e9"},
        {"overlong form is not UTF-8", "\xc0\xaf", L"\u00c0\u00af"},
        {"surrogate is not UTF-8", "\xed\xa0\x80", L"\u00ed\u00a0\u0080"},
        {"past U+10FFFF is not UTF-8", "\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},
        {"cut sequence is not UTF-8", "ok\xe2\x82", L"ok\u00e2\u0082"},
        {"after a mark, ill-formed pieces become U+FFFD", "\xef\xbb\xbf" "a\xe2\x82z\xff", L"a\uFFFDz\uFFFD"},
        {"UTF-16 LE", std::string("\xff\xfe" "a\0\r\0\n\0\xe9\0\xac\x20", 12), L"a\r\n\u00e9\u20ac"},
        {"UTF-16 BE", std::string("\xfe\xff\0a\0\n\0b\0\r", 10), L"a\r\nb\r\n"},
        {"UTF-16 LE surrogate pair", std::string("\xff\xfe\x3d\xd8\x00\xde", 6), L"\xD83D\xDE00"},
        {"UTF-16 odd last byte", std::string("\xff\xfe" "a\0b", 5), L"a\uFFFD"},
        {"UTF-16 mark alone", "\xff\xfe", L""},
        // Zero: the text ends at the first NUL character
        {"zero byte ends code page text", std::string("ab\0cd", 5), L"ab"},
        {"zero byte ends UTF-8 text", std::string("\xc3\xa9\0\xff", 4), L"\u00e9"},
        {"invalid UTF-8 after a zero byte is not seen", std::string("\xc3\xa9\n\0\xe9", 5), L"\u00e9\r\n"},
        {"zero unit ends UTF-16 text", std::string("\xff\xfe" "a\0\0\0b\0", 8), L"a"},
        {"zero byte first", std::string("\0abc", 4), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring got = CodeFileText(c.bytes, Latin1);
        EXPECT_EQ(Hex(got), Hex(c.want));
    }
}

TEST(FindEncoding, MarksAndTheirLength) {
    struct Case {
        std::string bytes;
        CodeEncoding encoding;
        std::size_t mark;
    };
    const Case cases[] = {
        {"\xef\xbb\xbf", CodeEncoding::Utf8, 3},
        {"\xef\xbb\xbf\xe9", CodeEncoding::Utf8, 3},  // the mark rules, not the bytes after it
        {"\xff\xfe", CodeEncoding::Utf16Le, 2},
        {"\xfe\xff", CodeEncoding::Utf16Be, 2},
        {"\xef\xbb", CodeEncoding::Ansi, 0},  // half a mark
        {"\xfe", CodeEncoding::Ansi, 0},
        {"\xc3\xa9", CodeEncoding::Utf8, 0},
        {"plain", CodeEncoding::Ansi, 0},
        {"", CodeEncoding::Ansi, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(std::wstring(c.bytes.begin(), c.bytes.end())));
        const FoundEncoding found = FindEncoding(c.bytes);
        EXPECT_EQ(found.encoding, c.encoding);
        EXPECT_EQ(found.markBytes, c.mark);
    }
}

// Every lead byte with every second byte: valid exactly where UTF-8 says (the ranges of
// Unicode's table of well-formed sequences), checked against a decoder built apart.
TEST(IsMultiByteUtf8, EveryTwoByteStartAgainstTheTable) {
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int second = 0; second < 0x100; ++second) {
            std::string bytes{static_cast<char>(lead), static_cast<char>(second), '\x80', '\x80'};
            const int needs = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            bytes.resize(needs);
            int low = 0x80, high = 0xBF;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
            const bool want = lead >= 0xC2 && lead <= 0xF4 && second >= low && second <= high;
            SCOPED_TRACE(testing::Message() << std::hex << lead << ' ' << second);
            EXPECT_EQ(IsMultiByteUtf8(bytes), want);
        }
    }
}

TEST(WithCrLfLineEnds, LongTextOfLoneEnds) {
    std::wstring text;
    std::wstring want;
    for (int i = 0; i < 100000; ++i) {
        text += (i % 3 == 0) ? L"x\n" : (i % 3 == 1) ? L"y\r" : L"z\r\n";
        want += (i % 3 == 0) ? L"x\r\n" : (i % 3 == 1) ? L"y\r\n" : L"z\r\n";
    }
    const std::wstring got = WithCrLfLineEnds(text);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
}

}  // namespace
