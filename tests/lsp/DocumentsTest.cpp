// Positions in both encodings and incremental edits, against a plain model of the text
// as code points, with text that is not ASCII (two-, three- and four-byte characters,
// the last two UTF-16 units) and every kind of line end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lsp/Documents.h"
#include "lsp/Positions.h"

namespace {

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t Units(char32_t c, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf16) return c >= 0x10000 ? 2 : 1;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The model's own position of code point `at`: lines end at LF, CR LF or a lone CR.
Position ModelPosition(const std::u32string& text, std::size_t at, PositionEncoding encoding) {
    Position p;
    for (std::size_t k = 0; k < at; ++k) {
        const bool lineEnd = text[k] == U'\n' || (text[k] == U'\r' && (k + 1 == text.size() || text[k + 1] != U'\n'));
        if (lineEnd) {
            ++p.line;
            p.character = 0;
        } else if (text[k] != U'\r') {
            p.character += Units(text[k], encoding);
        }
    }
    return p;
}

std::size_t Utf8Offset(const std::u32string& text, std::size_t at) { return Utf8(text.substr(0, at)).size(); }

const char32_t kAlphabet[] = {U'a', U'B', U' ', U'\u00E9', U'\u20AC', U'\U0001F600', U'\n', U'\r', U'1', U'\u00DF'};

std::u32string RandomText(std::mt19937& rng, std::size_t size) {
    std::u32string text;
    for (std::size_t k = 0; k < size; ++k) text += kAlphabet[rng() % std::size(kAlphabet)];
    return text;
}

// A place a position can name: not between the CR and LF of one line end.
std::size_t RandomPlace(std::mt19937& rng, const std::u32string& text) {
    for (;;) {
        const std::size_t at = rng() % (text.size() + 1);
        if (at == 0 || at == text.size() || text[at - 1] != U'\r' || text[at] != U'\n') return at;
    }
}

}  // namespace

TEST(Positions, BothWaysAgainstTheModel) {
    std::mt19937 rng(7);
    for (PositionEncoding encoding : {PositionEncoding::Utf16, PositionEncoding::Utf8}) {
        for (int round = 0; round < 200; ++round) {
            const std::u32string model = RandomText(rng, rng() % 40);
            const std::string text = Utf8(model);
            const LineStarts lines(text);
            for (std::size_t at = 0; at <= model.size(); ++at) {
                if (at > 0 && at < model.size() && model[at - 1] == U'\r' && model[at] == U'\n') continue;
                const Position want = ModelPosition(model, at, encoding);
                ASSERT_EQ(lines.PositionOf(text, Utf8Offset(model, at), encoding), want) << "round " << round;
                ASSERT_EQ(lines.OffsetOf(text, want, encoding), Utf8Offset(model, at)) << "round " << round;
            }
        }
    }
}

TEST(Positions, OutOfRangeAndInsideACharacter) {
    const std::string text = "a\xF0\x9F\x98\x80" "b\r\nxy";  // a😀b CR LF xy
    const LineStarts lines(text);
    EXPECT_EQ(lines.Lines(), 2u);
    struct Case {
        Position p;
        PositionEncoding encoding;
        std::size_t want;
    };
    const Case cases[] = {
        {{0, 2}, PositionEncoding::Utf16, 1},   // between the surrogates: the character's start
        {{0, 3}, PositionEncoding::Utf16, 5},
        {{0, 3}, PositionEncoding::Utf8, 1},    // inside the four bytes
        {{0, 99}, PositionEncoding::Utf16, 6},  // past the end of the line: before its CR LF
        {{1, 1}, PositionEncoding::Utf16, 9},
        {{1, 99}, PositionEncoding::Utf8, 10},
        {{7, 0}, PositionEncoding::Utf16, 10},  // past the last line: the text's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines.OffsetOf(text, c.p, c.encoding), c.want) << c.p.line << ":" << c.p.character;
}

TEST(Documents, IncrementalEditsAgainstTheModel) {
    std::mt19937 rng(11);
    for (PositionEncoding encoding : {PositionEncoding::Utf16, PositionEncoding::Utf8}) {
        for (int round = 0; round < 100; ++round) {
            std::u32string model = RandomText(rng, rng() % 60);
            Documents documents;
            OpenDocument& document = documents.Open("file:///t.bas", Utf8(model), 1);
            for (int edit = 0; edit < 30; ++edit) {
                // A batch of one to three changes, each against the text the one before left.
                std::vector<TextChange> changes;
                const int count = 1 + rng() % 3;
                for (int c = 0; c < count; ++c) {
                    std::size_t from = RandomPlace(rng, model), to = RandomPlace(rng, model);
                    if (to < from) std::swap(from, to);
                    const std::u32string inserted = RandomText(rng, rng() % 5);
                    TextChange change;
                    if (rng() % 20 == 0) {
                        model = inserted;
                    } else {
                        change.whole = false;
                        change.start = ModelPosition(model, from, encoding);
                        change.end = ModelPosition(model, to, encoding);
                        model.replace(from, to - from, inserted);
                    }
                    change.text = Utf8(inserted);
                    if (change.whole) change.text = Utf8(model);
                    changes.push_back(change);
                }
                ApplyChanges(document, changes, encoding);
                ASSERT_EQ(document.text, Utf8(model)) << "round " << round << ", edit " << edit;
                ASSERT_EQ(document.lines.Lines(), ModelPosition(model, model.size(), encoding).line + 1);
            }
        }
    }
}

TEST(Documents, OpenFindClose) {
    Documents documents;
    documents.Open("file:///a.bas", "x\n", 3);
    ASSERT_NE(documents.Find("file:///a.bas"), nullptr);
    EXPECT_EQ(documents.Find("file:///a.bas")->version, 3);
    EXPECT_EQ(documents.Find("file:///b.bas"), nullptr);
    EXPECT_TRUE(documents.Close("file:///a.bas"));
    EXPECT_FALSE(documents.Close("file:///a.bas"));
    EXPECT_TRUE(documents.All().empty());
}
