// Every dialect on the real code of its folder: no word from a comment or a string (as a
// plain reference of the dialect's comment and string marks finds them), no number, every
// word shaped as a name; and the scan cut into small chunks on several threads gives the
// same words as the plain one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "engine/CaseMap.h"
#include "tests/dialect/DialectFolders.h"

namespace fs = std::filesystem;

namespace {

// Comment and string marks of a dialect, written apart from its table.
struct Marks {
    const char* folder;
    Dialect dialect;
    const char* lineComments;  // marks that comment out the rest of a line
    bool rem;                  // REM, any case, unless remCapitals
    bool remCapitals;
    const char* lineStart;     // marks that comment out a line when first on it
    bool blocks;               // /' ... '/, nesting
    char escapePrefix;         // glued before a quote: backslash escapes
    bool charQuotes;           // '...' literals
    bool escapes = false;      // every string has backslash escapes
};

const Marks kMarks[] = {
    {"vb", Dialect::Vb, "'", true, false, "", false, 0, false},
    {"qb", Dialect::Qb, "'", true, false, "", false, 0, false},
    {"fb", Dialect::Fb, "'", true, false, "", true, '!', false},
    {"powerbasic", Dialect::PowerBasic, "'", true, false, "!", false, 0, false},
    {"purebasic", Dialect::PureBasic, ";", false, false, "!", false, '~', true},
    {"gwbasic", Dialect::GwBasic, "'", true, false, "", false, 0, false},
    {"smallbasic", Dialect::SmallBasic, "'", true, false, "#", false, 0, false, true},
    {"bbcbasic", Dialect::BbcBasic, "", true, true, "*", false, 0, false},
};

bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Which bytes are code: not in a comment, a string or a block comment.
std::vector<bool> CodeBytes(const Marks& m, std::string_view text) {
    std::vector<bool> code(text.size(), false);
    int depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::size_t p = at;
        while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
        const bool skipLine = depth == 0 && p < end && std::string_view(m.lineStart).find(text[p]) != std::string_view::npos;
        for (p = skipLine ? end : at; p < end; ++p) {
            const char c = text[p];
            if (depth > 0) {
                if (text.compare(p, 2, "/'") == 0) ++depth, ++p;
                else if (text.compare(p, 2, "'/") == 0) --depth, ++p;
                continue;
            }
            if (m.blocks && text.compare(p, 2, "/'") == 0) {
                depth = 1;
                ++p;
                continue;
            }
            if (std::string_view(m.lineComments).find(c) != std::string_view::npos) break;
            if (m.rem && (p == at || !IsLetter(text[p - 1])) && p + 3 <= end &&
                (m.remCapitals ? text.compare(p, 3, "REM") == 0
                               : (text[p] | 0x20) == 'r' && (text[p + 1] | 0x20) == 'e' && (text[p + 2] | 0x20) == 'm') &&
                (p + 3 == end || !IsLetter(text[p + 3])))
                break;
            if (c == '"' || (m.charQuotes && c == '\'')) {
                const bool escapes = m.escapes || (m.escapePrefix && p > at && text[p - 1] == m.escapePrefix);
                for (++p; p < end && text[p] != c; ++p)
                    if (escapes && text[p] == '\\') ++p;
                continue;
            }
            code[p] = true;
        }
        at = end + 1;
    }
    return code;
}

std::vector<WordPlace> Places(Dialect dialect, std::string_view text, unsigned threads, std::size_t chunk) {
    EngineContext context{Windows1252CaseMap(), threads};
    context.sizes.chunkBytes = chunk;
    std::vector<WordPlace> places;
    ScanWords(dialect, text, DialectScan{false, true}, context,
              [&](const WordPlace* p, std::size_t n) { places.insert(places.end(), p, p + n); });
    return places;
}

bool IsNumberShaped(std::string_view w) {
    return (w[0] >= '0' && w[0] <= '9') || w[0] == '.' ||
           (w.size() > 1 && w[0] == '&' && ((w[1] >= '0' && w[1] <= '9') || (w[1] | 0x20) == 'h' || (w[1] | 0x20) == 'o'));
}

class DialectFiles : public testing::TestWithParam<Marks> {};

TEST_P(DialectFiles, WordsAreNamesOfTheCode) {
    REQUIRE_DIALECTS();
    const Marks& m = GetParam();
    const std::vector<fs::path> files = FilesOf(m.folder);
    ASSERT_FALSE(files.empty());
    std::size_t words = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadFile(file);
        const std::vector<bool> code = CodeBytes(m, text);
        const std::vector<WordPlace> places = Places(m.dialect, text, 1, std::size_t{1} << 20);
        words += places.size();
        std::size_t failures = 0;
        for (const WordPlace& w : places) {
            const std::string_view word = std::string_view(text).substr(w.offset, w.size);
            bool inCode = true;
            for (std::size_t k = w.offset; k < w.offset + w.size; ++k) inCode = inCode && code[k];
            const bool shaped = !IsNumberShaped(word) && word.find_first_of("\"' \t\r\n;:,()") == std::string_view::npos;
            if ((!inCode || !shaped) && ++failures <= 5)
                ADD_FAILURE() << "'" << word << "' at " << w.offset << (inCode ? " is no name" : " is in a comment or string");
        }
        // Cut into chunks of 256 bytes on four threads: block comments and headers
        // that run over a cut are carried across it.
        const std::vector<WordPlace> chunked = Places(m.dialect, text, 4, 256);
        ASSERT_EQ(chunked.size(), places.size());
        for (std::size_t k = 0; k < places.size(); ++k) {
            ASSERT_EQ(chunked[k].offset, places[k].offset) << k;
            ASSERT_EQ(chunked[k].size, places[k].size) << k;
        }
    }
    // The folders hold thousands of lines each: a scan that lists next to nothing is broken.
    EXPECT_GT(words, files.size() * 20);
}

INSTANTIATE_TEST_SUITE_P(Folders, DialectFiles, testing::ValuesIn(kMarks),
                         [](const testing::TestParamInfo<Marks>& info) { return std::string(info.param.folder); });

// The window's rules stay the engine's, place for place.
TEST(WindowDialect, IsTheEngine) {
    const std::string text = "Sub MySub\n   s += \"text\" 'comment\n  x = &HFF& + 10\nEnd Sub\n";
    const std::vector<WordPlace> places = Places(Dialect::Window, text, 1, std::size_t{1} << 20);
    std::string words;
    for (const WordPlace& w : places) words += text.substr(w.offset, w.size) + " ";
    EXPECT_EQ(words, "Sub MySub s x &HFF& End Sub ");
}

}  // namespace
