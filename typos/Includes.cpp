#include "typos/Includes.h"

#include <algorithm>
#include <iterator>

#include "helpers/AsciiCase.h"

namespace {

// One dialect's include statements, as its manual gives them. A statement is a word
// that starts a line's code (or follows a `:`), the file named in quotes after it.
struct IncludeSyntax {
    Dialect dialect;
    // Words that include the file named after them, upper case, blank-separated; a '#'
    // or '$' first is glued before the word.
    std::string_view statements;
    bool once;                      // ONCE may stand before the name
    std::string_view folderWord;    // sets the folder later includes are looked for in
    std::string_view unitWord;      // names a unit by its name, without quotes
    // A metacommand inside a comment that starts the line (QuickBASIC's
    // '$INCLUDE: 'file' and REM $INCLUDE:, SmallBASIC's #inc:"file"), upper case, or empty.
    std::string_view commentCommand;
    char commentQuote;              // around its file name
    IncludeSearchOrder order;
};

// QuickBASIC and QB64: '$INCLUDE: 'file' (QB64 writes it bare too). FreeBASIC: #include
// [once] "file", looked for beside the including file, then in the -i folders.
// PowerBASIC: #INCLUDE [ONCE] "file" and $INCLUDE "file"; a name without a folder is
// looked for in the include folders before the current one, .BAS added to a name
// without an extension. PureBasic: IncludeFile and XIncludeFile "file", IncludePath
// "folder". SmallBASIC: #inc:"file" and IMPORT of a unit. BBC BASIC: INSTALL "library".
// VB reads its files from the project file; GW-BASIC's CHAIN MERGE happens at run time.
constexpr IncludeSyntax kSyntaxes[] = {
    {Dialect::Qb, "", false, "", "", "$INCLUDE", '\'', {false, ""}},
    {Dialect::Fb, "#INCLUDE", true, "", "", "", 0, {false, ""}},
    {Dialect::PowerBasic, "#INCLUDE $INCLUDE", true, "", "", "", 0, {true, "bas"}},
    {Dialect::PureBasic, "INCLUDEFILE XINCLUDEFILE", false, "INCLUDEPATH", "", "", 0, {false, ""}},
    {Dialect::SmallBasic, "", false, "", "IMPORT", "#INC", '"', {false, "bas"}},
    {Dialect::BbcBasic, "INSTALL", false, "", "", "", 0, {false, ""}},
};

const IncludeSyntax* SyntaxOf(Dialect dialect) {
    const auto found = std::find_if(std::begin(kSyntaxes), std::end(kSyntaxes),
                                    [&](const IncludeSyntax& s) { return s.dialect == dialect; });
    return found == std::end(kSyntaxes) ? nullptr : found;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool StartsWithWord(std::string_view text, std::string_view upper) {
    return text.size() >= upper.size() && IsAsciiWord(text.substr(0, upper.size()), upper);
}

// Whether `word`, with the byte before it, is one of the blank-separated `words`.
bool IsOneOf(std::string_view words, char sigil, std::string_view word) {
    while (!words.empty()) {
        const std::size_t end = std::min(words.find(' '), words.size());
        std::string_view entry = words.substr(0, end);
        words.remove_prefix(std::min(end + 1, words.size()));
        if (entry.front() == '#' || entry.front() == '$') {
            // Glued on: a word of its own (#include) or the word's first byte ($INCLUDE).
            if (sigil == entry.front() && IsAsciiWord(word, entry.substr(1))) return true;
        }
        if (IsAsciiWord(word, entry)) return true;
    }
    return false;
}

// The name in `quote`s at the start of `rest` (after blanks), or nothing.
bool QuotedName(std::string_view rest, char quote, std::string& name) {
    std::size_t k = 0;
    while (k < rest.size() && IsBlank(rest[k])) ++k;
    if (k >= rest.size() || rest[k] != quote) return false;
    const std::size_t close = rest.find(quote, k + 1);
    if (close == std::string_view::npos || close == k + 1) return false;
    name.assign(rest.substr(k + 1, close - k - 1));
    return true;
}

// A statement starts at the line's code or after a `:` with blanks.
bool StartsStatement(const CodeLine& line, std::size_t word) {
    if (word == 0) return line.StartsWithWord();
    std::size_t k = line.wordAt[word];
    while (k > 0 && IsBlank(line.line[k - 1])) --k;
    return k > 0 && line.line[k - 1] == ':';
}

}  // namespace

IncludeSearchOrder SearchOrderOf(Dialect dialect) {
    const IncludeSyntax* syntax = SyntaxOf(dialect);
    return syntax ? syntax->order : IncludeSearchOrder{false, ""};
}

IncludeReader::IncludeReader(Dialect dialect) : dialect_(dialect) {}

void IncludeReader::Line(const CodeLine& line, std::size_t number, std::vector<IncludeStatement>& out) const {
    const IncludeSyntax* syntax = SyntaxOf(dialect_);
    if (!syntax) return;
    std::string name;
    if (!syntax->commentCommand.empty()) {
        // In a comment that starts the line: ' or REM (QuickBASIC), # (SmallBASIC); QB64
        // also writes the metacommand bare.
        std::string_view rest = line.line.substr(line.first);
        if (!rest.empty() && (rest.front() == '\'' || rest.front() == '#')) rest.remove_prefix(rest.front() == '\'');
        else if (StartsWithWord(rest, "REM") && rest.size() > 3 && IsBlank(rest[3])) rest.remove_prefix(3);
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        if (StartsWithWord(rest, syntax->commentCommand)) {
            rest.remove_prefix(syntax->commentCommand.size());
            while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
            if (!rest.empty() && rest.front() == ':' && QuotedName(rest.substr(1), syntax->commentQuote, name))
                out.push_back({name, IncludeKind::File, number});
        }
    }
    for (std::size_t w = 0; w < line.count; ++w) {
        if (!StartsStatement(line, w)) continue;
        const char sigil = line.wordAt[w] > 0 ? line.line[line.wordAt[w] - 1] : 0;
        const std::string_view word = line.words[w];
        std::string_view rest = line.line.substr(line.wordAt[w] + word.size());
        if (IsOneOf(syntax->statements, sigil, word)) {
            if (syntax->once) {
                std::size_t k = 0;
                while (k < rest.size() && IsBlank(rest[k])) ++k;
                if (StartsWithWord(rest.substr(k), "ONCE")) rest.remove_prefix(k + 4);
            }
            if (QuotedName(rest, '"', name)) out.push_back({name, IncludeKind::File, number});
        } else if (!syntax->folderWord.empty() && IsAsciiWord(word, syntax->folderWord)) {
            if (QuotedName(rest, '"', name)) out.push_back({name, IncludeKind::Folder, number});
        } else if (!syntax->unitWord.empty() && IsAsciiWord(word, syntax->unitWord) && w + 1 < line.count) {
            out.push_back({std::string(line.words[w + 1]), IncludeKind::Unit, number});
        }
    }
}

std::vector<IncludeStatement> IncludesOf(Dialect dialect, std::string_view text, const EngineContext& context) {
    std::vector<IncludeStatement> found;
    if (!SyntaxOf(dialect)) return found;
    const IncludeReader reader(dialect);
    std::size_t number = 0;
    ForEachCodeLine(dialect, text, context, [&](const CodeLine& line) { reader.Line(line, ++number, found); });
    return found;
}
