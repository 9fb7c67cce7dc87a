// Engine text into a real edit box and back, as the word-list commands move it.
#include "window/BoxText.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <windows.h>

#include "engine/Extract.h"
#include "wintext/AnsiCaseMap.h"
#include "wintext/WideText.h"

namespace {

using namespace std::literals;

// A plain multi-line edit control with no text limit set, as the two boxes are; never
// shown. The limit binds only typing, not text set by the program.
struct EditBox {
    HWND hwnd = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                                200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~EditBox() { DestroyWindow(hwnd); }
};

TEST(WideToAnsi, ConvertsWithTheGivenLength) {
    ASSERT_EQ(GetACP(), 1252u);
    struct Case {
        std::wstring_view wide;
        std::string_view want;
    };
    const Case cases[] = {
        {L""sv, ""sv},
        {L"a\0b"sv, "a\0b"sv},
        {L"\u20AC\u0178\u00E9\u00FF\r\n"sv, "\x80\x9F\xE9\xFF\r\n"sv},
        // Not in the code page: the system's best fit, or its default character.
        {L"\u0141\u00F3d\u017A"sv, "L\xF3" "dz"sv},
        {L"\u4E2D"sv, "?"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.want)));
        EXPECT_EQ(WideToAnsi(c.wide), c.want);
    }
}

TEST(BoxText, EveryByteOfTheCodePageComesBack) {
    EditBox box;
    ASSERT_NE(box.hwnd, nullptr);
    // An edit box holds no NUL. Short lines: Wine's edit control (seen in Wine 8) crashes
    // laying out one long line that mixes all of them.
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
        if (b % 16 == 15) all += "\r\n";
    }
    all += "\r\nlast line";
    SetBoxText(box.hwnd, all);
    EXPECT_EQ(GetWindowTextLengthW(box.hwnd), static_cast<int>(AnsiToWide(all).size()));
    EXPECT_EQ(GetBoxText(box.hwnd), all);
    SetBoxText(box.hwnd, "");
    EXPECT_EQ(GetBoxText(box.hwnd), "");
}

TEST(BoxText, WordsGoStraightIntoTheBox) {
    EditBox box;
    SetBoxText(box.hwnd, "<output>");
    // Several megabytes, so the engine cuts the code into chunks scanned on threads.
    std::string code;
    for (int i = 0; code.size() < (3u << 20); ++i) {
        code += "Sub S" + std::to_string(i) + " 'note\r\n   x$ = \"lit\" + \xC9t\xE9 REM x\r\n";
    }
    // Threads forced, whatever the machine; the words are checked against one thread.
    const EngineContext context{AnsiCaseMap(), 4};
    SetBoxWords(box.hwnd, code, 0, context);
    EXPECT_EQ(GetBoxText(box.hwnd), ExtractWords(code, 0, EngineContext{AnsiCaseMap(), 1}));
    SetBoxWords(box.hwnd, "' only a comment", 0, context);
    EXPECT_EQ(GetWindowTextLengthW(box.hwnd), 0);
}

}  // namespace
