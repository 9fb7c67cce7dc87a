// The settings rules that need no window, on every platform.
#include "settings/rules/SettingsRules.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ReadNumber, Table) {
    struct Case {
        std::string_view text;
        std::int32_t want;
    };
    static const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"250px", 250},
        {"2.5E2", 250},
        {"&H64", 100},
        {" 100", 100},
        {"\t\r\n 42", 42},
        {"10.5", 10},
        {"11.5", 12},
        {"-2.5", -2},
        {"-3.5", -4},
        {"0.5", 0},
        {"1.5", 2},
        {"0.50000000000000000000000000000000001", 1},  // past every kept digit, still above the half
        {"2.4999999999999999999", 2},
        {"&O17", 15},
        {"&o17", 15},
        {"&Q7", 7},
        {"&B101", 5},
        {"&b1012", 5},
        {"&h1f", 31},
        {"&HfFz", 255},
        {"&17", 15},  // the byte after "&" is an octal digit
        {"&8", 0},
        {"&", 0},
        {"&H", 0},
        {"&H-1", 0},
        {"&HFFFFFFFF", kMax},
        {"&HFFFFFFFFFFFFFFFFFFFFFFFF", kMax},
        {"1D2", 100},
        {"1d2", 100},
        {"1e2", 100},
        {"25E-1", 2},
        {"35E-1", 4},
        {"1E+3", 1000},
        {"1E", 1},
        {"1E+", 1},
        {"1Ex", 1},
        {"12.", 12},
        {".5", 0},  // digits must begin the number
        {"-", 0},
        {"+", 0},
        {"+7", 7},
        {"- 7", 0},
        {"--7", 0},
        {"7 8", 7},
        {"1,5", 1},
        {"0x10", 0},
        {"007", 7},
        {"0.001E3", 1},
        {"0.0015E3", 2},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"2147483647.5", kMax},
        {"-2147483648.5", kMin},
        {"99999999999999999999999999999999", kMax},
        {"-99999999999999999999999999999999", kMin},
        {"1E9999999999999999999999", kMax},
        {"-1E9999999999999999999999", kMin},
        {"1E-9999999999999999999999", 0},
        {"0E9999999999999999999999", 0},
        {"21474836.47E2", kMax},
        {"\xff" "5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ReadNumber(c.text), c.want);
    }
}

TEST(ReadNumber, EmbeddedZeroStopsReading) {
    EXPECT_EQ(ReadNumber(std::string_view("12\0" "3", 4)), 12);
}

TEST(ReadNumber, LongTextsOfDigits) {
    const std::string zeros(1 << 20, '0');
    EXPECT_EQ(ReadNumber(zeros + "42"), 42);
    EXPECT_EQ(ReadNumber("0." + zeros + "9E1048577"), 9);
    EXPECT_EQ(ReadNumber("1" + zeros), kMax);
    EXPECT_EQ(ReadNumber("-1" + zeros), kMin);
    EXPECT_EQ(ReadNumber("&H" + zeros + "7f"), 127);
    EXPECT_EQ(ReadNumber(std::string(1 << 20, ' ') + "-9"), -9);
}

TEST(NumberText, BlankBeforeZeroAndPositive) {
    struct Case {
        std::int32_t number;
        std::wstring_view want;
    };
    static const Case cases[] = {
        {100, L" 100"}, {-8, L"-8"}, {0, L" 0"}, {2, L" 2"}, {kMax, L" 2147483647"}, {kMin, L"-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(NumberText(c.number), c.want);
        // Every written number reads back unchanged.
        std::string narrow(c.want.begin(), c.want.end());
        EXPECT_EQ(ReadNumber(narrow), c.number);
    }
}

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

TEST(SettingsPathFor, Table) {
    struct Case {
        std::wstring_view program;
        std::wstring_view want;
    };
    static const Case cases[] = {
        {L"C:\\tools\\words.exe", L"C:\\tools\\words.ini"},
        {L"C:\\tools\\my.tool.exe", L"C:\\tools\\my.tool.ini"},
        {L"C:\\tools\\words", L"C:\\tools\\words.ini"},
        {L"C:\\my.tools\\words", L"C:\\my.tools\\words.ini"},  // a dot in the folder is not the extension
        {L"C:\\tools\\words.", L"C:\\tools\\words.ini"},
        {L"C:\\tools\\.exe", L"C:\\tools\\.ini"},
        {L"words.exe", L"words.ini"},
        {L"\\\\server\\share\\lister.exe", L"\\\\server\\share\\lister.ini"},
        {L"", L".ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program.begin(), c.program.end()));
        EXPECT_EQ(SettingsPathFor(c.program), c.want);
    }
}

TEST(SettingsPathFor, CutTo259Units) {
    const std::wstring folder = L"C:\\" + std::wstring(300, L'f') + L"\\";
    const std::wstring path = SettingsPathFor(folder + L"words.exe");
    EXPECT_EQ(path, folder.substr(0, 259));
    const std::wstring exact = L"C:\\" + std::wstring(259 - 3 - 4, L'w') + L".exe";
    EXPECT_EQ(SettingsPathFor(exact), exact.substr(0, 255) + L".ini");
    EXPECT_EQ(SettingsPathFor(exact + L"x").size(), 259u);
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

TEST(DescribeFont, Rules) {
    const FontDescription plain = DescribeFont(L"Tahoma", 10, 0);
    EXPECT_EQ(std::wstring(plain.face), L"Tahoma");
    EXPECT_EQ(plain.points, 10);
    EXPECT_EQ(plain.weight, 400);
    EXPECT_FALSE(plain.italic || plain.underline || plain.strikeout);

    const FontDescription all = DescribeFont(L"Courier New", 12, 1 | 2 | 4 | 8);
    EXPECT_EQ(all.weight, 700);
    EXPECT_TRUE(all.italic && all.underline && all.strikeout);

    struct Case {
        const char* what;
        FontDescription a, b;
        bool same;
    };
    const std::wstring longFace(40, L'F');
    const Case cases[] = {
        {"size 0 is 8 points", DescribeFont(L"Tahoma", 0, 0), DescribeFont(L"Tahoma", 8, 0), true},
        {"bit 16 negates", DescribeFont(L"Tahoma", 10, 16), DescribeFont(L"Tahoma", -10, 0), true},
        {"bit 16 on 0 gives -8", DescribeFont(L"Tahoma", 0, 16), DescribeFont(L"Tahoma", -8, 0), true},
        {"bits above 16 ignored", DescribeFont(L"Tahoma", 10, 32 | 64 | kMin), DescribeFont(L"Tahoma", 10, 0), true},
        {"face cut to 31", DescribeFont(longFace.c_str(), 10, 0),
         DescribeFont(longFace.substr(0, 31).c_str(), 10, 0), true},
        {"face 30 differs from 31", DescribeFont(longFace.substr(0, 30).c_str(), 10, 0),
         DescribeFont(longFace.substr(0, 31).c_str(), 10, 0), false},
        {"bold differs", DescribeFont(L"Tahoma", 10, 1), DescribeFont(L"Tahoma", 10, 0), false},
        {"italic differs", DescribeFont(L"Tahoma", 10, 2), DescribeFont(L"Tahoma", 10, 0), false},
        {"underline differs", DescribeFont(L"Tahoma", 10, 4), DescribeFont(L"Tahoma", 10, 0), false},
        {"strikeout differs", DescribeFont(L"Tahoma", 10, 8), DescribeFont(L"Tahoma", 10, 0), false},
        {"size differs", DescribeFont(L"Tahoma", 10.5, 0), DescribeFont(L"Tahoma", 10, 0), false},
        {"face case matters", DescribeFont(L"tahoma", 10, 0), DescribeFont(L"Tahoma", 10, 0), false},
        {"empty face", DescribeFont(L"", 10, 0), DescribeFont(nullptr, 10, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.same);
    }
    EXPECT_EQ(std::wstring(DescribeFont(longFace.c_str(), 10, 0).face).size(), 31u);
}

TEST(FontHeight, Table) {
    struct Case {
        double points;
        int dpi;
        std::int32_t want;
    };
    static const Case cases[] = {
        {10, 96, -13}, {11, 96, -15}, {12, 96, -16}, {10, 120, -17}, {8, 96, -11}, {-10, 96, 13},
        {9, 96, -12},  // exactly 12
        {7.5, 96, -10}, {6.75, 96, -9}, {3.375, 96, -4},  // -4.5 goes to the even -4
        {1e12, 96, kMin}, {-1e12, 96, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.dpi);
        EXPECT_EQ(FontHeight(c.points, c.dpi), c.want);
    }
}

TEST(DialogFontHeight, Truncates) {
    struct Case {
        std::int32_t points;
        int dpi;
        std::int32_t want;
    };
    static const Case cases[] = {
        {11, 96, -14}, {10, 96, -13}, {12, 96, -16}, {10, 120, -16}, {-11, 96, 14}, {0, 96, 0},
        {kMax, 96, kMin}, {kMin, 96, kMax}, {kMax, 1, -29826161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.dpi);
        EXPECT_EQ(DialogFontHeight(c.points, c.dpi), c.want);
    }
}

TEST(PointsFromTenths, Table) {
    struct Case {
        std::int32_t tenths;
        std::int32_t want;
    };
    static const Case cases[] = {
        {105, 10}, {115, 12}, {100, 10}, {104, 10}, {106, 11}, {95, 10}, {85, 8}, {5, 0}, {15, 2},
        {0, 0}, {-25, -2}, {-35, -4}, {-26, -3}, {kMax, 214748365}, {kMin, -214748365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        EXPECT_EQ(PointsFromTenths(c.tenths), c.want);
    }
}

TEST(AttributesFromDialog, Table) {
    struct Case {
        std::int32_t weight;
        bool italic, underline, strikeout;
        std::int32_t want;
    };
    static const Case cases[] = {
        {400, false, false, false, 0}, {700, false, false, false, 1}, {699, false, false, false, 0},
        {900, true, false, false, 3},  {400, false, true, false, 4},  {400, false, false, true, 8},
        {700, true, true, true, 15},   {0, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(AttributesFromDialog(c.weight, c.italic, c.underline, c.strikeout), c.want);
    }
}

TEST(IsDialogClass, Table) {
    EXPECT_TRUE(IsDialogClass(L"#32770"));
    EXPECT_FALSE(IsDialogClass(L"#32771"));
    EXPECT_FALSE(IsDialogClass(L"Edit"));
    EXPECT_FALSE(IsDialogClass(L"#327700"));
    EXPECT_FALSE(IsDialogClass(L""));
}

}  // namespace
