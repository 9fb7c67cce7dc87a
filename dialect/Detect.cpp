#include "dialect/Detect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "helpers/AsciiCase.h"
#include "helpers/Utf8.h"

namespace {

// Where a signal is looked for in a line: at its start (after blanks, and after a line
// number), or anywhere in it.
enum class At { Start, Anywhere };

// A sign of a dialect: a line holding `text`; each line that holds it adds `weight`, up to
// `most` lines. Chosen by measuring on real code of every dialect (bench/dialect-detection.sh).
struct Signal {
    Dialect dialect;
    std::string_view text;
    At at;
    bool caseSensitive;
    int weight;
    int most;
};

constexpr Dialect kVb = Dialect::Vb, kQb = Dialect::Qb, kFb = Dialect::Fb, kPowerBasic = Dialect::PowerBasic,
                  kPureBasic = Dialect::PureBasic, kGw = Dialect::GwBasic, kSmall = Dialect::SmallBasic,
                  kBbc = Dialect::BbcBasic;

constexpr Signal kSignals[] = {
    {kVb, "Attribute VB_", At::Start, false, 50, 1},
    {kVb, "Option Explicit", At::Start, false, 8, 1},
    {kVb, "Private Sub ", At::Start, false, 3, 5},
    {kVb, "Private Function ", At::Start, false, 3, 5},
    {kVb, "Public Function ", At::Start, false, 2, 5},
    {kVb, "Private Declare ", At::Start, false, 5, 2},
    {kVb, " PtrSafe ", At::Anywhere, false, 10, 2},
    {kVb, "End Property", At::Start, false, 3, 3},
    {kVb, "#If VBA7", At::Start, false, 10, 1},
    {kVb, "On Error ", At::Anywhere, false, 2, 3},
    {kVb, " As New ", At::Anywhere, false, 3, 2},
    {kVb, "Set ", At::Start, false, 1, 5},
    {kFb, "/'", At::Anywhere, true, 10, 3},
    {kFb, "'/", At::Anywhere, true, 5, 3},
    {kFb, "#include once", At::Start, true, 20, 1},
    {kFb, "#pragma once", At::Start, false, 20, 1},
    {kFb, "# include", At::Start, false, 20, 1},
    {kFb, "#include ", At::Start, true, 8, 1},
    {kFb, "__FB_", At::Anywhere, false, 20, 1},
    {kFb, "#lang", At::Start, false, 30, 1},
    {kFb, "dim ", At::Start, true, 2, 2},
    {kFb, "redim ", At::Start, true, 2, 1},
    {kFb, "end if", At::Start, true, 2, 2},
    {kFb, "ZString", At::Anywhere, false, 8, 1},
    {kFb, "UInteger", At::Anywhere, false, 5, 1},
    {kFb, "LongInt", At::Anywhere, false, 5, 1},
    {kFb, " UByte", At::Anywhere, false, 5, 1},
    {kFb, "ImageCreate", At::Anywhere, false, 5, 1},
    {kFb, "Cast(", At::Anywhere, false, 3, 1},
    {kFb, "Public:", At::Start, false, 5, 1},
    {kFb, "Private:", At::Start, false, 5, 1},
    {kFb, "This.", At::Anywhere, false, 3, 2},
    {kFb, "Return ", At::Start, false, 2, 2},
    {kFb, " As Integer =", At::Anywhere, false, 4, 2},
    {kFb, " As Double =", At::Anywhere, false, 4, 2},
    {kFb, " As String =", At::Anywhere, false, 4, 2},
    {kFb, "Declare Sub ", At::Start, true, 2, 2},
    {kFb, "Declare Function ", At::Start, true, 2, 2},
    {kFb, "end sub", At::Start, true, 2, 3},
    {kFb, "end function", At::Start, true, 2, 3},
    {kFb, "end type", At::Start, true, 3, 2},
    {kFb, " as integer", At::Anywhere, true, 3, 2},
    {kFb, " as string", At::Anywhere, true, 3, 2},
    {kFb, "byval ", At::Anywhere, true, 3, 2},
    {kFb, "#define ", At::Start, true, 5, 3},
    {kFb, "#macro ", At::Start, true, 10, 1},
    {kFb, "#ifdef ", At::Start, true, 5, 2},
    {kFb, "#ifndef ", At::Start, true, 5, 2},
    {kFb, "#endif", At::Start, true, 3, 2},
    {kFb, "#inclib ", At::Start, false, 10, 1},
    {kFb, "Dim As ", At::Anywhere, false, 5, 3},
    {kFb, " Ptr", At::Anywhere, false, 2, 5},
    {kFb, "Namespace ", At::Start, false, 8, 1},
    {kFb, " Extends ", At::Anywhere, false, 5, 1},
    {kFb, "Constructor", At::Anywhere, false, 3, 2},
    {kFb, "!\"", At::Anywhere, true, 3, 3},
    {kFb, "Operator ", At::Start, false, 3, 2},
    {kFb, "ScreenRes ", At::Anywhere, false, 5, 1},
    {kQb, " As _Mem", At::Anywhere, false, 8, 2},
    {kQb, " As _Offset", At::Anywhere, false, 8, 2},
    {kQb, " As _Integer64", At::Anywhere, false, 8, 2},
    {kQb, "$NOPREFIX", At::Start, false, 20, 1},
    {kQb, "$CONSOLE", At::Start, false, 15, 1},
    {kQb, "$RESIZE", At::Start, false, 15, 1},
    {kQb, "$DYNAMIC", At::Anywhere, false, 10, 1},
    {kQb, "$STATIC", At::Anywhere, false, 5, 1},
    {kQb, "$INCLUDE:", At::Anywhere, false, 10, 2},
    {kQb, "_NEWIMAGE", At::Anywhere, false, 8, 2},
    {kQb, "_RGB32", At::Anywhere, false, 5, 2},
    {kQb, "_PUTIMAGE", At::Anywhere, false, 5, 2},
    {kQb, "_DISPLAY", At::Anywhere, false, 5, 1},
    {kQb, "_LIMIT ", At::Anywhere, false, 5, 1},
    {kQb, "_UNSIGNED", At::Anywhere, false, 5, 2},
    {kQb, "_MEM", At::Anywhere, true, 3, 2},
    {kQb, "_TITLE ", At::Anywhere, false, 5, 1},
    {kQb, "_DEFINE ", At::Anywhere, false, 5, 1},
    {kQb, "DEFINT ", At::Start, false, 8, 1},
    {kQb, "DEFLNG ", At::Start, false, 5, 1},
    {kQb, "DECLARE SUB ", At::Start, true, 5, 2},
    {kQb, "DECLARE FUNCTION ", At::Start, true, 5, 2},
    {kQb, "END SUB", At::Start, true, 2, 3},
    {kQb, "END IF", At::Start, true, 5, 4},
    {kQb, "SELECT CASE", At::Start, true, 5, 2},
    {kQb, "LOOP", At::Start, true, 3, 2},
    {kQb, "DIM SHARED", At::Start, true, 5, 2},
    {kQb, "SCREEN ", At::Start, true, 2, 1},
    {kPowerBasic, "#COMPILE ", At::Start, false, 50, 1},
    {kPowerBasic, "PBMAIN", At::Anywhere, false, 30, 1},
    {kPowerBasic, "#DIM ALL", At::Start, false, 20, 1},
    {kPowerBasic, "CALLBACK FUNCTION", At::Start, false, 15, 1},
    {kPowerBasic, "CB.", At::Anywhere, false, 5, 2},
    {kPowerBasic, "DIALOG NEW", At::Start, false, 10, 1},
    {kPowerBasic, "CONTROL ADD", At::Start, false, 5, 2},
    {kPowerBasic, "MACRO ", At::Start, false, 3, 2},
    {kPowerBasic, "%WM_", At::Anywhere, false, 3, 2},
    {kPowerBasic, "GLOBAL ", At::Start, false, 2, 2},
    {kPowerBasic, "#INCLUDE ", At::Start, true, 3, 2},
    {kPowerBasic, "#INCLUDE ONCE", At::Start, true, 20, 1},
    {kPowerBasic, "%", At::Start, true, 4, 8},
    {kPowerBasic, "= %", At::Anywhere, true, 3, 3},
    {kPowerBasic, "(%", At::Anywhere, true, 3, 3},
    {kPowerBasic, "DEFQUD ", At::Start, false, 15, 1},
    {kPowerBasic, "DEFBYT ", At::Start, false, 15, 1},
    {kPowerBasic, "DEFDWD ", At::Start, false, 15, 1},
    {kPowerBasic, "DEFWRD ", At::Start, false, 15, 1},
    {kPowerBasic, "DEFEXT ", At::Start, false, 15, 1},
    {kPowerBasic, "LOCAL ", At::Start, true, 5, 5},
    {kPowerBasic, "SELECT CASE AS LONG", At::Start, false, 20, 1},
    {kPowerBasic, "INSTANCE ", At::Start, false, 10, 1},
    {kPowerBasic, "CLASS METHOD ", At::Start, false, 10, 2},
    {kPowerBasic, "INHERIT IUNKNOWN", At::Start, false, 20, 1},
    {kPowerBasic, "REGISTER ", At::Start, false, 5, 2},
    {kPowerBasic, " AS EXT", At::Anywhere, false, 5, 1},
    {kPowerBasic, " AS DWORD", At::Anywhere, false, 4, 2},
    {kPowerBasic, "ASCIIZ", At::Anywhere, false, 10, 1},
    {kPowerBasic, "INCR ", At::Start, false, 5, 1},
    {kPowerBasic, "DECR ", At::Start, false, 5, 1},
    {kPowerBasic, "%TRUE", At::Anywhere, false, 5, 1},
    {kPowerBasic, "%NULL", At::Anywhere, false, 5, 1},
    {kPureBasic, "EndProcedure", At::Start, false, 20, 1},
    {kPureBasic, "Procedure", At::Start, true, 5, 2},
    {kPureBasic, "; IDE Options", At::Start, false, 50, 1},
    {kPureBasic, "#PB_", At::Anywhere, false, 10, 2},
    {kPureBasic, "XIncludeFile", At::Start, false, 20, 1},
    {kPureBasic, "IncludeFile ", At::Start, false, 10, 1},
    {kPureBasic, "EnableExplicit", At::Start, false, 20, 1},
    {kPureBasic, "DeclareModule", At::Start, false, 20, 1},
    {kPureBasic, "EndIf", At::Anywhere, true, 1, 3},
    {kPureBasic, ";", At::Start, true, 1, 5},
    {kPureBasic, "EndStructure", At::Start, false, 10, 1},
    {kBbc, "DEF PROC", At::Start, true, 20, 2},
    {kBbc, "DEFPROC", At::Start, true, 20, 2},
    {kBbc, "DEF FN", At::Start, true, 15, 2},
    {kBbc, "DEFFN", At::Start, true, 15, 2},
    {kBbc, "ENDPROC", At::Anywhere, true, 20, 2},
    {kBbc, "PROC", At::Anywhere, true, 3, 3},
    {kBbc, "VDU ", At::Anywhere, true, 5, 2},
    {kBbc, "VDU", At::Start, true, 5, 2},
    {kBbc, "GCOL", At::Anywhere, true, 5, 2},
    {kBbc, "OSCLI", At::Anywhere, true, 10, 1},
    {kBbc, "ENDCASE", At::Anywhere, true, 10, 1},
    {kBbc, "REPEAT", At::Start, true, 2, 2},
    {kBbc, "*", At::Start, true, 2, 2},
    {kBbc, "=TIME", At::Anywhere, true, 5, 1},
    {kBbc, "UNTIL ", At::Start, true, 3, 2},
    {kBbc, "CLG", At::Start, true, 5, 1},
    {kBbc, "MODE ", At::Start, true, 3, 1},
    {kSmall, "sbasic", At::Anywhere, false, 50, 1},
    {kSmall, "import ", At::Start, false, 10, 1},
    {kSmall, "unit ", At::Start, false, 20, 1},
    {kSmall, "export ", At::Start, false, 10, 1},
    {kSmall, "throw ", At::Start, false, 5, 2},
    {kSmall, " << ", At::Anywhere, true, 5, 2},
    {kSmall, "!=", At::Anywhere, true, 5, 2},
    {kSmall, "=[", At::Anywhere, true, 3, 1},
    {kSmall, "func ", At::Start, false, 8, 2},
    {kSmall, "elif ", At::Anywhere, false, 5, 2},
    {kSmall, "local ", At::Start, true, 3, 2},
    {kSmall, "# ", At::Start, true, 1, 2},
    {kSmall, "0x", At::Anywhere, true, 1, 3},
    {kSmall, "sub ", At::Start, true, 2, 2},
    {kSmall, "wend", At::Start, true, 2, 1},
    {kSmall, "endif", At::Start, true, 2, 2},
};

// Statements the line-numbered interpreters never had: a numbered program that uses
// them was written for QBasic or a later BASIC.
constexpr std::string_view kStructured[] = {"end if", "select case", "elseif", "sub ", "function ", "end sub",
                                            "end function", "do", "loop", "const ", "type ", "declare "};

struct ByExtension {
    std::string_view extension;  // lower case
    Dialect dialect;
    int weight;
};

constexpr ByExtension kExtensions[] = {
    {".frm", kVb, 100}, {".cls", kVb, 100}, {".ctl", kVb, 100},        {".dsr", kVb, 100},
    {".twin", kVb, 100}, {".vba", kVb, 100}, {".pb", kPureBasic, 100}, {".pbi", kPureBasic, 100},
    {".pbf", kPureBasic, 100}, {".bm", kQb, 20}, {".bbc", kBbc, 100},  {".inc", kPowerBasic, 5},
};

std::string_view Extension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return fileName.substr(dot);
}

}  // namespace

Detection DetectDialect(std::string_view fileName, std::string_view text) {
    constexpr std::size_t kSignals_ = std::size(kSignals);
    std::array<int, kSignals_> hits{};
    std::array<int, std::size(kLexedDialects)> score{};
    auto slot = [](Dialect d) {
        return static_cast<std::size_t>(std::find(std::begin(kLexedDialects), std::end(kLexedDialects), d) -
                                         std::begin(kLexedDialects));
    };
    std::string_view extension = Extension(fileName);
    std::string lowerExtension(extension);
    for (char& c : lowerExtension) c = AsciiLower(c);
    for (const ByExtension& e : kExtensions) {
        if (e.extension != lowerExtension) continue;
        score[slot(e.dialect)] += e.weight;
    }
    std::string_view rest = text.substr(0, std::size_t{256} << 10);
    rest.remove_prefix(Utf8MarkSize(rest));
    const bool header = rest.substr(0, 8) == "VERSION ";
    if (header) score[slot(kVb)] += 50;
    // The signals in lower case, for the ones that ignore it.
    static const std::array<std::string, kSignals_> lowered = [] {
        std::array<std::string, kSignals_> all;
        for (std::size_t s = 0; s < kSignals_; ++s) {
            all[s] = std::string(kSignals[s].text);
            for (char& c : all[s]) c = AsciiLower(c);
        }
        return all;
    }();
    std::string lowerLine;
    std::size_t lines = 0, numbered = 0, indented = 0, structured = 0;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t width = line.size();
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        const bool blanksFirst = line.size() < width;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty()) continue;
        ++lines;
        std::size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        if (digits > 0 && digits < line.size() && line[digits] != '.' && line[digits] != ',') {
            ++numbered;
            indented += blanksFirst;
            line.remove_prefix(digits);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        }
        lowerLine.assign(line);
        for (char& c : lowerLine) c = AsciiLower(c);
        for (std::string_view statement : kStructured)
            if (std::string_view(lowerLine).substr(0, statement.size()) == statement) ++structured;
        for (std::size_t s = 0; s < kSignals_; ++s) {
            const Signal& signal = kSignals[s];
            if (hits[s] >= signal.most) continue;
            const std::string_view in = signal.caseSensitive ? line : std::string_view(lowerLine);
            const std::string_view what = signal.caseSensitive ? signal.text : std::string_view(lowered[s]);
            if (signal.at == At::Start ? in.substr(0, what.size()) == what : in.find(what) != std::string_view::npos)
                ++hits[s];
        }
    }
    for (std::size_t s = 0; s < kSignals_; ++s) score[slot(kSignals[s].dialect)] += hits[s] * kSignals[s].weight;
    // Line numbers on most lines: the old interpreters, unless another dialect says more;
    // right-aligned after blanks, they are BBC BASIC's listing.
    const bool mostNumbered = lines >= 3 && numbered * 10 >= lines * 6 && structured < 2;
    const bool aligned = mostNumbered && indented * 10 >= numbered * 6;
    if (mostNumbered) score[slot(aligned ? kBbc : kGw)] += 40;
    std::size_t top = slot(kQb);
    for (std::size_t d = 0; d < score.size(); ++d)
        if (score[d] > score[top]) top = d;
    if (score[top] == 0) return {kQb, "no signal"};
    // The reason given is the strongest sign of the dialect chosen.
    std::string_view reason = aligned ? "aligned line numbers" : "line numbers";
    int strongest = kLexedDialects[top] == (aligned ? kBbc : kGw) && mostNumbered ? 40 : 0;
    for (std::size_t s = 0; s < kSignals_; ++s) {
        const int weight = hits[s] * kSignals[s].weight;
        if (slot(kSignals[s].dialect) == top && weight > strongest) strongest = weight, reason = kSignals[s].text;
    }
    if (header && kLexedDialects[top] == kVb && strongest < 50) strongest = 50, reason = "VERSION header";
    for (const ByExtension& e : kExtensions)
        if (e.extension == lowerExtension && slot(e.dialect) == top && e.weight >= strongest) reason = e.extension;
    return {kLexedDialects[top], reason};
}
