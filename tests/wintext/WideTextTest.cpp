// Bytes of the ANSI code page (1252 under Wine's C locale) into the window system.
#include "wintext/WideText.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(AnsiToWide, ConvertsEveryByteWithTheGivenLength) {
    ASSERT_EQ(GetACP(), 1252u);
    struct Case {
        std::string_view bytes;
        std::wstring_view want;
    };
    using namespace std::literals;
    const Case cases[] = {
        {""sv, L""sv},
        {"<output>"sv, L"<output>"sv},
        {"a\0b"sv, L"a\0b"sv},                              // a NUL byte does not end the text
        {"\x80\x9F\xE9\xFF"sv, L"\u20AC\u0178\u00E9\u00FF"sv},  // 1252's own letters
        {"line\r\nnext"sv, L"line\r\nnext"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(AnsiToWide(c.bytes), c.want);
    }
    // A view into a longer string converts only its own bytes.
    const std::string longer = "Sub MySub";
    EXPECT_EQ(AnsiToWide(std::string_view(longer).substr(0, 3)), L"Sub");
}

}  // namespace
