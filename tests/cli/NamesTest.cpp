// File names as the tool's outputs show them: quoted for a terminal, and as UTF-8 for
// JSON that tells every name from every other.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "sources/Quote.h"
#include "sources/Utf8.h"

TEST(Names, Quoted) {
    struct Case {
        std::string_view name, quoted;
    };
    const Case cases[] = {
        {"", "''"},
        {"a.bas", "'a.bas'"},
        {"it's.bas", "'it'\\''s.bas'"},
        {"new\nline", "'new'$'\\n''line'"},
        {"\t\r", "$'\\t\\r'"},
        {"\033[1m", "$'\\033''[1m'"},
        {"a\177", "'a'$'\\177'"},
        // C1 controls: lone bytes 0x80-0x9F, and U+0080-U+009F in UTF-8.
        {"\x9B""31m", "$'\\233''31m'"},
        {"\x80\x9F", "$'\\200\\237'"},
        {"x\xC2\x9B""1m", "'x'$'\\302\\233''1m'"},
        {"\xC2\x80", "$'\\302\\200'"},
        // UTF-8 characters whose continuation bytes lie in 0x80-0x9F stay whole.
        {"\xC4\x80\xE2\x82\xAC.bas", "'\xC4\x80\xE2\x82\xAC.bas'"},
        {"\xF0\x9F\x98\x80", "'\xF0\x9F\x98\x80'"},
        // Code-page bytes outside 0x80-0x9F, and U+00A0 on, as they are.
        {"caf\xE9", "'caf\xE9'"},
        {"\xC2\xA0", "'\xC2\xA0'"},
        // A continuation byte of no character is a lone byte.
        {"\xE2\x82", "'\xE2'$'\\202'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        EXPECT_EQ(QuoteName(c.name), c.quoted);
        // Output lines show a name quoted only when it holds a control byte.
        const bool control = c.quoted.find("$'") != std::string_view::npos;
        EXPECT_EQ(ShownName(c.name), control ? std::string(c.quoted) : std::string(c.name));
    }
}

#ifndef _WIN32
// Undoes FileNameToUtf8's escape.
std::string Unescaped(std::string_view utf8) {
    const std::string_view replacement = "\xEF\xBF\xBD";
    std::string bytes;
    for (std::size_t k = 0; k < utf8.size();) {
        if (utf8.substr(k, 3) != replacement) {
            bytes += utf8[k++];
        } else if (utf8.substr(k + 3, 3) == replacement) {
            bytes += replacement;
            k += 6;
        } else {
            bytes += static_cast<char>(std::stoi(std::string(utf8.substr(k + 3, 2)), nullptr, 16));
            k += 5;
        }
    }
    return bytes;
}

// Names are bytes: UTF-8 ones go out as they are, others escaped so that no two meet
// and each reads back.
TEST(Names, InJson) {
    struct Case {
        std::string_view name, utf8;
    };
    const Case cases[] = {
        {"a.bas", "a.bas"},
        {"back\\slash.bas", "back\\slash.bas"},
        {"caf\xC3\xA9.bas", "caf\xC3\xA9.bas"},
        {"caf\xE9.bas", "caf\xEF\xBF\xBD" "E9.bas"},
        {"\xEF\xBF\xBD.bas", "\xEF\xBF\xBD\xEF\xBF\xBD.bas"},
        {"\xEF\xBF\xBD" "E9.bas", "\xEF\xBF\xBD\xEF\xBF\xBD" "E9.bas"},
        {"\xC0\xAF", "\xEF\xBF\xBD" "C0\xEF\xBF\xBD" "AF"},              // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD" "ED\xEF\xBF\xBD" "A0\xEF\xBF\xBD" "80"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD" "F4\xEF\xBF\xBD" "90\xEF\xBF\xBD" "80\xEF\xBF\xBD" "80"},
        {"\xC3", "\xEF\xBF\xBD" "C3"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        const std::string utf8 = FileNameToUtf8(c.name);
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_EQ(Unescaped(utf8), c.name);
        EXPECT_TRUE(seen.insert(utf8).second);
        // Well-formed UTF-8: the JSON library takes it without replacing a byte.
        EXPECT_EQ(nlohmann::json::parse(nlohmann::json(utf8).dump()).get<std::string>(), utf8);
    }
}
#endif
