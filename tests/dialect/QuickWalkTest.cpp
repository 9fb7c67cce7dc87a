// The scanner's quick walk of whole lines (64-byte masks) against its plain walk line by
// line, which it hands what needs a closer look: the same places for every dialect, with
// and without numbers and UTF-8, on texts made to cross the blocks' edges in every way and
// on the real code of every dialect folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "dialect/ScanHooks.h"
#include "engine/CaseMap.h"

namespace fs = std::filesystem;

namespace {

std::vector<WordPlace> Places(Dialect dialect, std::string_view text, const DialectScan& scan, bool lineWalk) {
    SetLineWalkOnly(lineWalk);
    const EngineContext context{Windows1252CaseMap(), 1};
    std::vector<WordPlace> places;
    ScanWords(dialect, text, scan, context,
              [&](const WordPlace* p, std::size_t n) { places.insert(places.end(), p, p + n); });
    SetLineWalkOnly(false);
    return places;
}

// Every dialect and setting; at the first place that differs, the line it is on.
void ExpectSameWalks(std::string_view text, const std::string& what) {
    for (const Dialect dialect : kLexedDialects) {
        for (const bool numbers : {false, true}) {
            for (const bool utf8 : {false, true}) {
                const DialectScan scan{numbers, utf8};
                const std::vector<WordPlace> quick = Places(dialect, text, scan, false);
                const std::vector<WordPlace> plain = Places(dialect, text, scan, true);
                std::size_t k = 0;
                while (k < quick.size() && k < plain.size() && quick[k].offset == plain[k].offset &&
                       quick[k].size == plain[k].size)
                    ++k;
                if (k == quick.size() && k == plain.size()) continue;
                const std::size_t at = k < plain.size() ? plain[k].offset : quick[k].offset;
                const std::size_t from = text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
                const std::size_t to = std::min(text.find('\n', at), text.size());
                ADD_FAILURE() << what << ", " << DialectName(dialect) << (numbers ? ", numbers" : "")
                              << (utf8 ? ", UTF-8" : "") << ": place " << k << " differs (quick "
                              << (k < quick.size() ? std::string(text.substr(quick[k].offset, quick[k].size)) : "-")
                              << ", plain "
                              << (k < plain.size() ? std::string(text.substr(plain[k].offset, plain[k].size)) : "-")
                              << ") in the line: " << text.substr(from, to - from);
                return;
            }
        }
    }
}

// Lines of the pieces every dialect gives a meaning, glued and spaced at random, with
// indents and words long enough to cross the 64-byte blocks anywhere.
std::string MadeText(unsigned seed, std::size_t lines) {
    static const char* const kPieces[] = {
        "x", "ab", "Name", "REM", "rem", "DATA", "PRINT", "RANDOMIZE", "TIMER", "Attribute", "_", "__x", "a_b", "1",
        "12", "1.5", ".5", "1E5", "1.E5", "&H1F", "&HFF&", "&O17", "&17", "$FF", "%101", "0x1F", "\"", "\"str\"",
        "\"a\"\"b\"", "'", "' note", "' goes on _", "!", "@", "^", "~", "`", "#", "$", "%", "&", "&&", "*", "*p", "?",
        ":", ";", "(", ")", ".", "a.b", "x.i", "split.command$", "a$", "b%", "c&&", "d~%%", "f!", "/'", "'/", "/",
        "!\"e\\\"q\"", "~\"e\\\"\"", "\\", "=", "+", ",", "Schlu\xC3\x9F", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9", "DEF",
        "PROC", "FN", "THEN", "GOTO", "OTHERWISE", "PRINT#1", "_Title", "$NOPREFIX", "#If", "#COMPILE", "Begin", "End",
        "VERSION", "Declare", "Sub", "&a", "&a$", "1.5#", "7.", "..5", "Abstract", "TOTAL", "INPUTX", "FNA1",
        "COST_TO_PLANT", "MONEY_SPENT_ON_POLLUTION", "ENVELOPE_x", "ENVELOPEx", "''", "'*",
        "'c'", "#PB_Any", "#x$", "%EQU", "%DATA", "a.s.b", "\"t\\t\"", "NEW_FOREIGNERS", "NEW_", "NEW__",
        "TOREM", "TODATA", "DATAX", "integer", "ENDIF", "__", "__)", "#12:30:00 PM#", "#1/2/2000#", "rs!Name",
        "rs![x]", "/*", "*/", "$$WIDE", "$$", "32BIT", "64BITS", "Protected", "If Not", "Define.i", "@dir$", "@",
        "OLDMX%", "PROCWAITMOUSE", "PROC_x", "*FX", "ONE%", "OUTPUT", "FNA", "REMARK", "PRINTTAB"};
    static const char* const kGaps[] = {" ", "  ", "\t", "", "", " ", "\r"};
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string text;
    for (std::size_t line = 0; line < lines; ++line) {
        if (pick(4) == 0) text.append(pick(70), ' ');
        if (pick(5) == 0) text += std::to_string(pick(100000));
        for (std::size_t n = pick(15); n > 0; --n) {
            text += kPieces[pick(std::size(kPieces))];
            text += kGaps[pick(std::size(kGaps))];
        }
        if (pick(20) == 0) text.append(50 + pick(100), 'w');
        if (pick(10) == 0) text += " _";
        text += pick(3) == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST(QuickWalk, GivesThePlainWalksPlacesOnMadeText) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::string text = MadeText(seed, 400);
        if (seed % 4 == 0) text.insert(0, "VERSION 5.00\nBegin VB.Form F\n  Caption = \"x\"\nEnd\n");
        if (seed % 3 == 0) text.pop_back();  // no line feed at the end
        ExpectSameWalks(text, "made text " + std::to_string(seed));
    }
}

// Found by the fuzz target: FreeBASIC's __ is a name, so DATA after it starts no
// statement; the quick walk took underscores for a continuation there.
TEST(QuickWalk, UnderscoreNamesEndAStatementsStart) {
    ExpectSameWalks("x = __ __)DATA 1: DATA 2\n" + std::string(70, ' ') + "__)DATA 3: y", "underscore names");
}

TEST(QuickWalk, GivesThePlainWalksPlacesAtBlockEdges) {
    // A word, an indent, a literal and a comment ending or starting at each byte around
    // a block's edge.
    for (std::size_t shift = 58; shift <= 70; ++shift) {
        const std::string pad(shift, ' ');
        const std::string word(shift, 'n');
        ExpectSameWalks(pad + "Attribute VB_Name\n" + pad + "10 x\n" + pad + "# note\n" + word + "$ y\n" + word +
                            ".b c\nx = \"" + word + "\" : y\n' " + word + " _\nz\n" + word,
                        "edge at " + std::to_string(shift));
    }
}

TEST(QuickWalk, GivesThePlainWalksPlacesOnEveryDialectsCode) {
    if (!fs::is_directory(GLOSSMILL_DIALECTS)) {
        const char* ci = std::getenv("CI");
        if (ci && std::string_view(ci) == "true") FAIL() << "no code at " << GLOSSMILL_DIALECTS;
        GTEST_SKIP() << "no code at " << GLOSSMILL_DIALECTS;
    }
    for (const auto& entry : fs::recursive_directory_iterator(GLOSSMILL_DIALECTS)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ExpectSameWalks(text, entry.path().string());
    }
}

}  // namespace
