#include "cli/SymbolsCommand.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/DialectText.h"
#include "cli/InputBytes.h"
#include "cli/Output.h"
#include "dialect/Encoding.h"
#include "glossmill/Version.h"
#include "helpers/Utf8.h"
#include "sources/FileMapping.h"
#include "sources/Utf8.h"
#include "symbols/Declarations.h"

namespace {

using nlohmann::json;

// A declaration's places as lines and columns, both 1-based, columns in bytes.
struct Placed {
    std::size_t line, column, endLine, endColumn;
    std::string_view lineText;  // the name's whole line, without its line end
};

// Where each line of a text starts: block ends come in no order, so places are looked
// up rather than walked to.
std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        starts.push_back(at + 1);
    return starts;
}

// The 0-based line that holds `offset`.
std::size_t LineIndex(const std::vector<std::size_t>& starts, std::size_t offset) {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
}

Placed Place(const Declaration& d, std::string_view text, const std::vector<std::size_t>& starts) {
    Placed p{};
    const std::size_t line = LineIndex(starts, d.nameOffset);
    p.line = line + 1;
    p.column = d.nameOffset - starts[line] + 1;
    std::size_t lineEnd = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
    if (lineEnd > starts[line] && text[lineEnd - 1] == '\r') --lineEnd;
    p.lineText = text.substr(starts[line], lineEnd - starts[line]);
    const std::size_t end = d.blockOffset + d.blockSize;
    const std::size_t endLine = LineIndex(starts, end);
    p.endLine = endLine + 1;
    p.endColumn = end - starts[endLine] + 1;
    return p;
}

// The search pattern of a tags file: the line whole, with \ and / escaped, as ctags
// writes it (Vim reads it with only ^ and $ special).
std::string TagPattern(std::string_view line) {
    std::string pattern = "/^";
    for (char c : line) {
        if (c == '\\' || c == '/') pattern += '\\';
        pattern += c;
    }
    return pattern + "$/";
}

// The tags file's header, as ctags writes it for a file sorted by bytes.
void WriteTagHeader(Output& out) {
    WriteOut(out, "!_TAG_FILE_FORMAT\t2\t/extended format; --format=1 will not append ;\" to lines/\n");
    WriteOut(out, "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n");
    WriteOut(out, "!_TAG_PROGRAM_NAME\tglossmill-cli\t//\n");
    WriteOut(out, std::string("!_TAG_PROGRAM_VERSION\t") + kGlossmillVersion + "\t//\n");
}

}  // namespace

// As typos does, the readable inputs are still read when one cannot be.
int RunSymbols(const CliOptions& options, const EngineContext& context) {
    const bool ctags = options.symbolsFormat == SymbolsFormat::Ctags;
    std::vector<std::string> tags;  // sorted once all are read
    Output out;
    OpenOutput(out, stdout);
    bool allRead = true;
    for (const std::string& input : options.files) {
        InputBytes bytes;
        if (!ReadInputBytes(input, bytes)) {
            allRead = false;
            continue;
        }
        const std::string_view given = input == "-" ? std::string_view("<stdin>") : std::string_view(input);
        const DialectText read = ReadForDialect(options, given, bytes.bytes, context);
        const std::string_view text = read.Text();
        const std::size_t mark = Utf8MarkSize(text);
        std::vector<Declaration> declarations = FindDeclarations(read.dialect, text.substr(mark), read.utf8, context);
        const std::vector<std::size_t> starts = LineStarts(text);
        for (Declaration& d : declarations) d.nameOffset += mark, d.blockOffset += mark;
        for (const Declaration& d : declarations) {
            const Placed p = Place(d, text, starts);
            const std::string_view name = text.substr(d.nameOffset, d.nameSize);
            const bool scoped = d.container != kNoContainer;
            const Declaration* container = scoped ? &declarations[d.container] : nullptr;
            const std::string_view scopeName =
                scoped ? text.substr(container->nameOffset, container->nameSize) : std::string_view();
            if (ctags) {
                // Names and lines stay the file's bytes: the pattern must match them.
                std::string tag = std::string(name) + '\t' + std::string(given) + '\t' + TagPattern(p.lineText) +
                                  ";\"\t" + std::string(KindName(d.kind)) + "\tline:" + std::to_string(p.line);
                if (scoped) tag += '\t' + std::string(KindName(container->kind)) + ':' + std::string(scopeName);
                if (d.forward) tag += "\tforward:yes";
                tags.push_back(std::move(tag));
                continue;
            }
            json line = {{"file", Utf8Word(true, given)},
                         {"dialect", DialectName(read.dialect)},
                         {"name", Utf8Word(read.utf8, name)},
                         {"key", Utf8Word(read.utf8, NameKey(read.dialect, name))},
                         {"kind", KindName(d.kind)},
                         {"line", p.line},
                         {"column", p.column},
                         {"endLine", p.endLine},
                         {"endColumn", p.endColumn},
                         {"forward", d.forward}};
            if (scoped) {
                line["scope"] = Utf8Word(read.utf8, scopeName);
                line["scopeKind"] = KindName(container->kind);
            }
            WriteLine(out, line.dump(-1, ' ', false, json::error_handler_t::replace), kNewline);
        }
    }
    if (ctags) {
        WriteTagHeader(out);
        std::sort(tags.begin(), tags.end());
        for (const std::string& tag : tags) WriteLine(out, tag, "\n");
    }
    if (!FinishOutput(out)) return ReportWriteError(out), 1;
    return allRead ? 0 : 1;
}
