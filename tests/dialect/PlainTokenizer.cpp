#include "tests/dialect/PlainTokenizer.h"

#include <algorithm>
#include <string>

namespace plain {
namespace {

using Places = std::vector<std::pair<std::size_t, std::size_t>>;

bool Letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool NameByte(unsigned char c) { return Letter(c) || Digit(c) || c == '_'; }
bool Blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool HexDigit(unsigned char c) { return Digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool In(std::string_view set, unsigned char c) { return c != 0 && set.find(static_cast<char>(c)) != std::string_view::npos; }
char Up(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }

std::string Upper(std::string_view w) {
    std::string u;
    for (unsigned char c : w) u += Up(c);
    return u;
}

// BBC BASIC for Windows manual, "Keywords" (the brackets are part of some keywords).
const std::vector<std::string> kBbcKeywords = {
    "ABS", "ACS", "ADVAL", "AND", "APPEND", "ASC", "ASN", "ATN", "AUTO", "BGET", "BPUT", "BY", "CALL", "CASE",
    "CHAIN", "CHR$", "CIRCLE", "CLEAR", "CLG", "CLOSE", "CLS", "COLOUR", "COLOR", "COS", "COUNT", "CRUNCH", "DATA",
    "DEF", "DEG", "DELETE", "DIM", "DIV", "DRAW", "EDIT", "ELLIPSE", "ELSE", "END", "ENDCASE", "ENDIF", "ENDPROC",
    "ENDWHILE", "ENVELOPE", "EOF", "EOR", "ERL", "ERR", "ERROR", "EVAL", "EXIT", "EXP", "EXT", "FALSE", "FILL", "FN",
    "FOR", "GCOL", "GET$", "GET", "GOSUB", "GOTO", "HELP", "HIMEM", "IF", "INKEY$", "INKEY", "INPUT", "INSTALL",
    "INSTR(", "INT", "LEFT$(", "LEN", "LET", "LINE", "LIST", "LN", "LOAD", "LOCAL", "LOG", "LOMEM", "MID$(", "MOD",
    "MODE", "MOUSE", "MOVE", "NEW", "NEXT", "NOT", "OF", "OFF", "OLD", "ON", "OPENIN", "OPENOUT", "OPENUP", "OR",
    "ORIGIN", "OSCLI", "OTHERWISE", "PAGE", "PI", "PLOT", "POINT(", "POS", "PRINT", "PRIVATE", "PROC", "PTR", "QUIT",
    "RAD", "READ", "RECTANGLE", "REM", "RENUMBER", "REPEAT", "REPORT$", "REPORT", "RESTORE", "RETURN", "RIGHT$(",
    "RND", "RUN", "SAVE", "SGN", "SIN", "SOUND", "SPC", "SQR", "STEP", "STOP", "STR$", "STRING$(", "SUM", "SWAP",
    "SYS", "TAB(", "TAN", "THEN", "TIME$", "TIME", "TINT", "TO", "TRACE", "TRUE", "UNTIL", "USR", "VAL", "VDU", "VPOS",
    "WAIT", "WHEN", "WHILE", "WIDTH"};

// Read only where no name byte follows (the BBC Micro's "conditional" tokens, and the
// ends of BASIC V's blocks); PROC and FN take the name glued after them.
const std::vector<std::string> kBbcAlone = {
    "PROC", "FN", "BGET", "BPUT", "CLEAR", "CLG", "CLOSE", "CLS", "COUNT", "END", "ENDCASE", "ENDIF", "ENDPROC",
    "ENDWHILE", "EOF", "ERL", "ERR", "EXT", "FALSE", "HIMEM", "LOMEM", "NEW", "OLD", "PAGE", "PI", "POS", "PTR",
    "REPORT", "RETURN", "RND", "RUN", "STOP", "TIME", "TRUE", "VPOS"};

// The PureBasic manual's language keywords: a * after one starts a pointer's name.
const std::vector<std::string> kPureBasicStatements = {
    "AND", "ARRAY", "AS", "BREAK", "CASE", "COMPILERCASE", "COMPILERELSEIF", "COMPILERIF", "COMPILERSELECT",
    "CONTINUE", "DATA", "DEBUG", "DECLARE", "DEFAULT", "DEFINE", "DIM", "ELSE", "ELSEIF", "FOR", "FOREACH", "GLOBAL",
    "IF", "LIST", "MAP", "NEWLIST", "NEWMAP", "NOT", "OR", "PROCEDURE", "PROCEDURERETURN", "PROTECTED", "READ",
    "REDIM", "RETURN", "SELECT", "SHARED", "STATIC", "STEP", "SWAP", "THREADED", "TO", "UNTIL", "WHILE", "WITH", "XOR"};

// GW-BASIC's statements that a file number (#1) follows.
const std::vector<std::string> kGwFileStatements = {"PRINT", "INPUT", "WRITE", "GET", "PUT", "FIELD", "CLOSE", "LOCK", "UNLOCK", "WIDTH",
                                                    "OPEN", "LPRINT"};

bool Listed(const std::vector<std::string>& list, const std::string& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

class Reader {
public:
    Reader(const Manual& m, std::string_view t, Places& out) : m_(m), t_(t), out_(out) {
        std::size_t at = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        header_ = m.header && Upper(t.substr(at, 7)) == "VERSION" && t.size() > at + 7 && Blank(At(at + 7));
    }

    void All() {
        for (std::size_t b = 0; b < t_.size();) {
            std::size_t e = t_.find('\n', b);
            if (e == std::string_view::npos) e = t_.size();
            Line(b, e);
            b = e + 1;
        }
    }

private:
    unsigned char At(std::size_t k) const { return k < t_.size() ? static_cast<unsigned char>(t_[k]) : 0; }

    bool Starts(std::size_t p, std::size_t e, std::string_view mark) const {
        return !mark.empty() && e - p >= mark.size() && t_.substr(p, mark.size()) == mark;
    }

    std::size_t SkipBlanks(std::size_t p, std::size_t e) const {
        while (p < e && Blank(At(p))) ++p;
        return p;
    }

    bool GoesOn(std::size_t b, std::size_t e) const {
        std::size_t q = e;
        while (q > b && Blank(At(q - 1))) --q;
        return m_.continues && q - b >= 2 && At(q - 1) == '_' && (At(q - 2) == ' ' || At(q - 2) == '\t');
    }

    void Line(std::size_t b, std::size_t e) {
        if (commentOn_) {
            commentOn_ = GoesOn(b, e);
            return;
        }
        std::size_t p = b;
        if (depth_ > 0) {
            p = InBlock(p, e);
            if (p == std::string_view::npos) return;
        } else {
            if (header_ && HeaderLine(b, e)) return;
            p = SkipBlanks(b, e);
            if (p < e && In(m_.lineStart, At(p))) return;
            if (m_.header && FirstWordIs(p, e, "ATTRIBUTE")) return;
            if (m_.lineNumbers && p < e && Digit(At(p))) {
                while (p < e && Digit(At(p))) ++p;
                const std::size_t body = SkipBlanks(p, e);
                if (body < e && In(m_.lineStart, At(body))) return;
            }
        }
        Rest(p, e);
    }

    bool FirstWordIs(std::size_t p, std::size_t e, std::string_view word) const {
        std::size_t q = p;
        while (q < e && Letter(At(q)) && At(q) < 0x80) ++q;
        return Upper(t_.substr(p, q - p)) == word;
    }

    // A header line: true when it is read as one (its Begin lines declare names).
    bool HeaderLine(std::size_t b, std::size_t e) {
        const std::size_t p = SkipBlanks(b, e);
        std::size_t q = p;
        while (q < e && At(q) < 0x80 && Letter(At(q))) ++q;
        const std::string word = Upper(t_.substr(p, q - p));
        if (word == "BEGIN") {
            ++headerDepth_;
            std::size_t kind = SkipBlanks(q, e);
            if (kind == q) return true;
            while (kind < e && !Blank(At(kind))) ++kind;
            const std::size_t name = SkipBlanks(kind, e);
            std::size_t end = name;
            if (name < e && (Letter(At(name)) || At(name) == '_'))
                while (end < e && NameByte(At(end))) ++end;
            if (end > name) out_.emplace_back(name, end - name);
            return true;
        }
        if (word == "END" && headerDepth_ > 0) {
            if (--headerDepth_ == 0) header_ = false;
            return true;
        }
        if (headerDepth_ == 0 && word != "VERSION" && word != "OBJECT" && p < e) {
            header_ = false;
            return false;
        }
        return true;
    }

    // In a block comment from p: past its close, or npos when the line ends first.
    std::size_t InBlock(std::size_t p, std::size_t e) {
        while (p < e) {
            if (m_.nests && Starts(p, e, m_.open)) {
                ++depth_;
                p += m_.open.size();
            } else if (Starts(p, e, m_.close)) {
                p += m_.close.size();
                if (--depth_ == 0) return p;
            } else {
                ++p;
            }
        }
        return std::string_view::npos;
    }

    // Past the number at p, or p when none starts there.
    std::size_t Number(std::size_t p, std::size_t e) const {
        const unsigned char c = At(p), n = p + 1 < e ? At(p + 1) : 0;
        auto run = [&](std::size_t q, auto digit) {
            while (q < e && digit(At(q))) ++q;
            return q;
        };
        auto octal = [](unsigned char d) { return d >= '0' && d <= '7'; };
        auto binary = [](unsigned char d) { return d == '0' || d == '1'; };
        auto radix = [&](std::size_t q, unsigned char letter) -> std::size_t {
            switch (letter | 0x20) {
            case 'h': case 'x': return q < e && HexDigit(At(q)) ? run(q, HexDigit) : 0;
            case 'o': return q < e && octal(At(q)) ? run(q, octal) : 0;
            case 'b': return q < e && binary(At(q)) ? run(q, binary) : 0;
            default: return 0;
            }
        };
        std::size_t q = 0;
        if (c == '&') {
            if (m_.ampRadix && (n | 0x20) != 'x' && Letter(n) && n < 0x80) q = radix(p + 2, n);
            if (!q && m_.ampOctal && octal(n)) q = run(p + 1, octal);
            if (!q && m_.ampHex && HexDigit(n)) q = run(p + 1, HexDigit);
        } else if (c == '$') {
            if (m_.dollarHex && HexDigit(n)) q = run(p + 1, HexDigit);
        } else if (c == '%') {
            if (m_.percentBinary && !operand_ && binary(n)) q = run(p + 1, binary);
        } else if (m_.bitness && (Upper(t_.substr(p, 5)) == "32BIT" || Upper(t_.substr(p, 5)) == "64BIT") &&
                   p + 5 <= e && !NameByte(At(p + 5))) {
            return p + 5;
        } else if (Digit(c) || (c == '.' && Digit(n))) {
            if (m_.cRadix && c == '0' && In("xXbBoO", n)) q = radix(p + 2, n);
            if (!q) {
                q = run(p, Digit);
                if (q < e && At(q) == '.') q = run(q + 1, Digit);
                if (q < e && ((At(q) | 0x20) == 'e' || (At(q) | 0x20) == 'd')) {
                    std::size_t x = q + 1;
                    if (x < e && (At(x) == '+' || At(x) == '-')) ++x;
                    if (x < e && Digit(At(x))) q = run(x, Digit);
                }
            }
        }
        if (!q) return p;
        for (int k = 0; k < m_.numberSuffixMost && q < e && In(m_.numberSuffixes, At(q)); ++k) ++q;
        return q;
    }

    // The end of a date literal at p, or p.
    std::size_t Date(std::size_t p, std::size_t e) const {
        if (!m_.dates || At(p) != '#' || p + 1 >= e || !Digit(At(p + 1))) return p;
        bool separator = false;
        for (std::size_t q = p + 1; q < e; ++q) {
            const unsigned char c = At(q);
            if (c == '#') return separator ? q + 1 : p;
            separator = separator || c == '/' || c == ':' || c == '-';
            if (!Digit(c) && !In("/:-., \tAaMmPp", c)) return p;
        }
        return p;
    }

    bool StartsName(std::size_t p, std::size_t e) const {
        if (p >= e) return false;
        if (Letter(At(p))) return true;
        if (At(p) != '_') return false;
        std::size_t q = p;
        while (q < e && At(q) == '_') ++q;
        return (q < e && NameByte(At(q))) || (m_.underscores && q - p >= 2);
    }

    // The word before p, past blanks (and a type letter after a dot), in capitals.
    std::string WordBefore(std::size_t p, std::size_t lineStart) const {
        std::size_t end = p;
        while (end > lineStart && Blank(At(end - 1))) --end;
        std::size_t start = end;
        while (start > lineStart && NameByte(At(start - 1))) --start;
        if (m_.typeLetters && end - start == 1 && start >= lineStart + 2 && At(start - 1) == '.') {
            end = start - 1;
            start = end;
            while (start > lineStart && NameByte(At(start - 1))) --start;
        }
        return Upper(t_.substr(start, end - start));
    }

    // The longest BBC BASIC keyword the name at p starts with, read as its tokeniser
    // reads it: its length (without a bracket), or 0.
    std::size_t BbcKeyword(std::size_t p, std::size_t nameEnd, std::size_t e) const {
        std::size_t best = 0;
        for (const std::string& k : kBbcKeywords) {
            const bool bracket = k.back() == '(';
            const std::size_t n = k.size() - bracket;
            if (n <= best || e - p < k.size() || t_.substr(p, k.size()) != k) continue;
            const bool alone = Listed(kBbcAlone, k);
            if (n < nameEnd - p && (alone || At(p + n) == '_')) continue;
            best = n;
        }
        return best;
    }

    void Rest(std::size_t p, std::size_t e) {
        const std::size_t lineStart = p;
        operand_ = false;
        statement_ = true;
        while (p < e) {
            const unsigned char c = At(p);
            if (Blank(c)) {
                ++p;
                continue;
            }
            if (c == '"') {
                const bool escapes = m_.escapes || (m_.escapeMark && p > 0 && At(p - 1) == m_.escapeMark);
                std::size_t q = p + 1;
                while (q < e && At(q) != '"') q += escapes && At(q) == '\\' ? 2 : 1;
                p = std::min(q + 1, e);
                operand_ = true;
                statement_ = false;
                continue;
            }
            if ((c == '\'' && m_.apostrophe) || (m_.semicolon && c == static_cast<unsigned char>(m_.semicolon))) {
                commentOn_ = GoesOn(p, e);
                return;
            }
            if (c == '\'' && m_.quoteChars) {
                const std::size_t close = t_.find('\'', p + 1);
                p = close == std::string_view::npos || close >= e ? e : close + 1;
                operand_ = true;
                continue;
            }
            if (Starts(p, e, m_.open)) {
                depth_ = 1;
                p = InBlock(p + m_.open.size(), e);
                if (p == std::string_view::npos) return;
                continue;
            }
            if (const std::size_t date = Date(p, e); date != p) {
                p = date;
                operand_ = true;
                statement_ = false;
                continue;
            }
            if (const std::size_t number = Number(p, e); number != p) {
                p = number;
                operand_ = true;
                statement_ = false;
                continue;
            }
            if (m_.doubleDollar && c == '$' && At(p + 1) == '$' && p + 2 < e && StartsName(p + 2, e)) {
                if (!Name(p, p + 2, e, p)) return;
                continue;
            }
            if (In(m_.prefixes, c) && StartsName(p + 1, e)) {
                if (!Name(p, p + 1, e, p)) return;
                continue;
            }
            if (m_.pointers && c == '*' && StartsName(p + 1, e) &&
                (!operand_ || Listed(kPureBasicStatements, WordBefore(p, lineStart)))) {
                if (!Name(p, p + 1, e, p)) return;
                continue;
            }
            if (StartsName(p, e)) {
                if (!Name(p, p, e, p)) return;
                continue;
            }
            if (c == '_') {  // underscores alone continue the line
                while (p < e && At(p) == '_') ++p;
                operand_ = false;
                continue;
            }
            if (c == ':') statement_ = true;
            operand_ = c == ')' || c == ']';
            ++p;
        }
    }

    // The name whose bytes start at `start`, its sigil at `from`; `p` is set past it.
    // False when it starts a comment to the line's end.
    bool Name(std::size_t from, std::size_t start, std::size_t e, std::size_t& p) {
        std::size_t q = start;
        while (q < e && (NameByte(At(q)) || (m_.dots && At(q) == '.' && q > start && q + 1 < e && NameByte(At(q + 1)))))
            ++q;
        std::size_t keyword = 0;
        if (m_.crunch && from == start) keyword = BbcKeyword(start, q, e);
        const std::string bare = Upper(t_.substr(start, q - start));
        if (m_.remGlued && bare.size() > 3 && bare.compare(0, 3, "REM") == 0) return false;
        if (keyword) {
            q = start + keyword;
        } else if (!(m_.fileNumbers && At(q) == '#' && Listed(kGwFileStatements, bare))) {
            for (int k = 0; k < m_.suffixMost && q < e && In(m_.suffixes, At(q)); ++k) {
                if (m_.bang && At(q) == '!' && q + 1 < e && (Letter(At(q + 1)) || At(q + 1) == '[')) break;
                ++q;
            }
        }
        const std::string_view word = t_.substr(start, q - start);
        if (from == start && m_.rem && (m_.remCapitalsOnly ? word == "REM" : Upper(word) == "REM")) return false;
        out_.emplace_back(from, q - from);
        if (statement_ && Upper(word) == "DATA" && m_.data) {
            // Its items are text to the statement's end.
            while (q < e && At(q) != ':') {
                if (At(q) == '"') {
                    const std::size_t close = t_.find('"', q + 1);
                    q = close == std::string_view::npos || close >= e ? e : close;
                }
                if (q < e) ++q;
            }
            statement_ = false;
            p = q;
            return true;
        }
        if (m_.typeLetters && q + 1 < e && At(q) == '.' && In("abcdfilqsuwABCDFILQSUW", At(q + 1)) &&
            (q + 2 >= e || !NameByte(At(q + 2))))
            q += 2;
        statement_ = false;
        operand_ = true;
        p = q;
        return true;
    }

    const Manual& m_;
    std::string_view t_;
    Places& out_;
    int depth_ = 0;
    bool commentOn_ = false;
    bool header_ = false;
    int headerDepth_ = 0;
    bool operand_ = false;
    bool statement_ = true;
};

Manual MakeManual(Dialect dialect) {
    Manual m;
    switch (dialect) {
    case Dialect::Vb:  // VBA language reference; twinBASIC's block comments
        m.continues = true;
        m.open = "/*";
        m.close = "*/";
        m.dates = true;
        m.ampRadix = true;
        m.numberSuffixes = "!#%&@^";
        m.numberSuffixMost = 1;
        m.suffixes = "!#$%&@^";
        m.bang = true;
        m.data = false;
        m.header = true;
        break;
    case Dialect::Qb:  // QBasic help, QB64 wiki
        m.ampRadix = true;
        m.numberSuffixes = "!#%&~`";
        m.numberSuffixMost = 3;
        m.suffixes = "!#$%&~`";
        m.suffixMost = 3;
        m.dots = true;
        m.bitness = true;
        break;
    case Dialect::Fb:  // FreeBASIC manual
        m.open = "/'";
        m.close = "'/";
        m.nests = true;
        m.escapeMark = '!';
        m.ampRadix = true;
        m.numberSuffixes = "!#%&uUlLfFdD";
        m.numberSuffixMost = 3;
        m.suffixes = "!#$%&";
        m.underscores = true;
        break;
    case Dialect::PowerBasic:  // PowerBASIC for Windows help
        m.lineStart = "!";
        m.ampRadix = true;
        m.numberSuffixes = "!#%&@?";
        m.numberSuffixMost = 3;
        m.suffixes = "!#$%&@?";
        m.suffixMost = 3;
        m.dots = true;
        m.prefixes = "%$";
        m.doubleDollar = true;
        break;
    case Dialect::PureBasic:  // PureBasic reference manual
        m.apostrophe = false;
        m.rem = false;
        m.semicolon = ';';
        m.lineStart = "!";
        m.escapeMark = '~';
        m.quoteChars = true;
        m.dollarHex = true;
        m.percentBinary = true;
        m.suffixes = "$";
        m.prefixes = "#";
        m.pointers = true;
        m.typeLetters = true;
        m.lineNumbers = false;
        m.data = false;
        break;
    case Dialect::GwBasic:  // GW-BASIC User's Guide
        m.remGlued = true;
        m.ampRadix = true;
        m.ampOctal = true;
        m.numberSuffixes = "!#%";
        m.numberSuffixMost = 1;
        m.suffixes = "$%!#";
        m.dots = true;
        m.fileNumbers = true;
        break;
    case Dialect::SmallBasic:  // SmallBASIC language reference
        m.lineStart = "#";
        m.escapes = true;
        m.ampRadix = true;
        m.cRadix = true;
        m.suffixes = "$";
        break;
    case Dialect::BbcBasic:  // BBC BASIC for Windows manual
        m.apostrophe = false;
        m.remCapitalsOnly = true;
        m.lineStart = "*";
        m.ampHex = true;
        m.percentBinary = true;
        m.suffixes = "%$&";
        m.suffixMost = 2;
        m.prefixes = "@";
        m.crunch = true;
        break;
    case Dialect::Window: break;
    }
    return m;
}

}  // namespace

const Manual& ManualOf(Dialect dialect) {
    static const Manual manuals[] = {MakeManual(Dialect::Vb),        MakeManual(Dialect::Qb),
                                     MakeManual(Dialect::Fb),        MakeManual(Dialect::PowerBasic),
                                     MakeManual(Dialect::PureBasic), MakeManual(Dialect::GwBasic),
                                     MakeManual(Dialect::SmallBasic), MakeManual(Dialect::BbcBasic)};
    static const Manual none;
    for (std::size_t k = 0; k < std::size(kLexedDialects); ++k)
        if (kLexedDialects[k] == dialect) return manuals[k];
    return none;
}

Places Words(Dialect dialect, std::string_view text) {
    Places out;
    Reader(ManualOf(dialect), text, out).All();
    return out;
}

}  // namespace plain
