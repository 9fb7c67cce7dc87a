// The lexers against the plain tokenizer of each dialect (tests/dialect/PlainTokenizer.h)
// on the whole of each dialect's folder of real code: the same words at the same places.
// Each word one lists and the other does not is a failure (the first of each spelling
// is named), and the count of them is printed per folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "engine/CaseMap.h"
#include "tests/dialect/DialectFolders.h"
#include "tests/dialect/PlainTokenizer.h"

namespace fs = std::filesystem;

namespace {

using Places = std::vector<std::pair<std::size_t, std::size_t>>;

Places LexerWords(Dialect dialect, std::string_view text) {
    EngineContext context{Windows1252CaseMap(), 1};
    Places places;
    ScanWords(dialect, text, DialectScan{false, false}, context, [&](const WordPlace* p, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) places.emplace_back(p[k].offset, p[k].size);
    });
    return places;
}

struct Folder {
    const char* name;
    Dialect dialect;
};

class PlainTokenizer : public testing::TestWithParam<Folder> {};

TEST_P(PlainTokenizer, LexerListsTheSameWords) {
    REQUIRE_DIALECTS();
    const Folder& folder = GetParam();
    std::map<std::string, int> differences;
    std::size_t words = 0;
    for (const fs::path& file : FilesOf(folder.name)) {
        const std::string text = ReadFile(file);
        const Places lexer = LexerWords(folder.dialect, text), plain = plain::Words(folder.dialect, text);
        words += lexer.size();
        const std::set<std::pair<std::size_t, std::size_t>> a(lexer.begin(), lexer.end()), b(plain.begin(), plain.end());
        for (int side = 0; side < 2; ++side) {
            for (const auto& place : side == 0 ? a : b) {
                if ((side == 0 ? b : a).count(place)) continue;
                const std::string word = (side == 0 ? "lexer: " : "plain: ") + text.substr(place.first, place.second);
                if (++differences[word] == 1) ADD_FAILURE() << file.string() << ":" << place.first << ": " << word;
            }
        }
    }
    int count = 0;
    for (const auto& [word, n] : differences) count += n;
    std::printf("[ plain    ] %s: %zu words, %d differences\n", folder.name, words, count);
    EXPECT_GT(words, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Folders, PlainTokenizer,
                         testing::Values(Folder{"vb", Dialect::Vb}, Folder{"qb", Dialect::Qb}, Folder{"fb", Dialect::Fb},
                                         Folder{"powerbasic", Dialect::PowerBasic},
                                         Folder{"purebasic", Dialect::PureBasic}, Folder{"gwbasic", Dialect::GwBasic},
                                         Folder{"smallbasic", Dialect::SmallBasic},
                                         Folder{"bbcbasic", Dialect::BbcBasic}),
                         [](const testing::TestParamInfo<Folder>& info) { return std::string(info.param.name); });

}  // namespace
