#include "cli/PlaceCommands.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Baseline.h"
#include "cli/Commands.h"
#include "cli/DialectText.h"
#include "typos/GroupedTypos.h"
#include "sources/Input.h"
#include "sources/InputList.h"
#include "cli/LineColumn.h"
#include "cli/Output.h"
#include "typos/ProjectWords.h"
#include "sources/Quote.h"
#include "cli/TypoReport.h"
#include "typos/Programs.h"
#include "typos/TypoScope.h"
#include "typos/Typos.h"
#include "sources/Utf8.h"
#include "dialect/Dialect.h"
#include "dialect/Encoding.h"
#include "engine/WordPlaces.h"

namespace {

// typos says 1 for findings: its trouble is 2, as grep's is.
constexpr int kTroubleStatus = 2;

struct Inputs {
    std::vector<std::string> shown;  // names for the output; <stdin> for "-"
    std::vector<std::string_view> texts;
    std::vector<std::size_t> given;  // of each text, its place among the names
    bool allRead = true;
    // What the texts view: one named file mapped as it is (no copy, and its pages load
    // as they are read), else each input read whole.
    std::unique_ptr<FileMapping> mapping;
    std::vector<std::string> storage;
};

// An input's name for the output and for its extension: <stdin> for "-".
std::string_view NameOf(const std::string& input) { return input == "-" ? std::string_view("<stdin>") : input; }

// Every input is tried, so that each bad name is reported at once; the readable ones
// are kept. A mapped file that shrinks ends the process with typos' status for trouble.
Inputs ReadEach(const std::vector<std::string>& names) {
    Inputs inputs;
    if (names.size() == 1 && names[0] != "-") {
        // The mapping's guard against a file that shrinks covers one mapping: one file.
        auto mapping = std::make_unique<FileMapping>();
        if (mapping->Map(names[0].c_str(), LostFileMessage(names[0]), kTroubleStatus)) {
            inputs.shown.push_back(names[0]);
            inputs.texts.push_back(mapping->Bytes());
            inputs.given.push_back(0);
            inputs.mapping = std::move(mapping);
            return inputs;
        }
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        std::string text;
        if (!ReadInput(name, text)) {
            inputs.allRead = false;
            continue;
        }
        inputs.given.push_back(k);
        inputs.shown.emplace_back(NameOf(name));
        inputs.storage.push_back(std::move(text));
    }
    // Views once the strings stay put.
    for (const std::string& text : inputs.storage) inputs.texts.push_back(text);
    return inputs;
}

void WriteNumber(Output& out, std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    WriteOut(out, std::string_view(digits, end - digits));
}

// Whether a word holds a byte past ASCII: words are short, and seldom do.
bool HasHighByte(const char* word, std::size_t size) {
    unsigned char any = 0;
    for (std::size_t k = 0; k < size; ++k) any |= static_cast<unsigned char>(word[k]);
    return any >= 0x80;
}

// The same of the first `size` (1 to 16) of 16 bytes loaded as two words, first byte lowest.
bool HasHighByte(std::uint64_t low, std::uint64_t high, std::size_t size) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t lowMask = size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * size) - 1;
    const std::uint64_t highMask =
        size >= 16 ? ~std::uint64_t{0} : size <= 8 ? 0 : (std::uint64_t{1} << 8 * (size - 8)) - 1;
    return ((low & lowMask) | (high & highMask)) & 0x8080808080808080u;
}

// A stretch of words appended to `lines`, one a line. `text` holds them at `places`; with
// `convert`, a word of code-page bytes is written as UTF-8. It runs on the lexer's
// threads, over every word: sized once, a short word moved and checked as two 8-byte
// loads, a word past ASCII converted alone.
void WordLines(std::string_view text, bool convert, const WordPlace* places, std::size_t count,
               std::string& lines) {
    constexpr std::size_t kShort = 16;
    const std::size_t before = lines.size();
    std::size_t bytes = kShort;  // room to store a short word's 16 bytes whole
    for (std::size_t k = 0; k < count; ++k) bytes += places[k].size + kNewline.size();
    lines.resize(before + bytes);
    char* at = lines.data() + before;
    for (std::size_t k = 0; k < count; ++k) {
        const char* word = text.data() + places[k].offset;
        const std::size_t size = places[k].size;
        bool plain;
        if (size <= kShort && places[k].offset + kShort <= text.size()) {
            std::uint64_t low, high;
            std::memcpy(&low, word, 8);
            std::memcpy(&high, word + 8, 8);
            plain = !convert || !HasHighByte(low, high, size);
            if (plain) {
                std::memcpy(at, &low, 8);
                std::memcpy(at + 8, &high, 8);
                at += size;
            }
        } else {
            plain = !convert || !HasHighByte(word, size);
            if (plain) {
                std::memcpy(at, word, size);
                at += size;
            }
        }
        if (!plain) {
            const std::string utf8 = CodePageToUtf8(std::string_view(word, size));
            const std::size_t used = static_cast<std::size_t>(at - lines.data());
            lines.resize(lines.size() + utf8.size() - size);
            at = lines.data() + used;
            std::memcpy(at, utf8.data(), utf8.size());
            at += utf8.size();
        }
        for (char c : kNewline) *at++ = c;
    }
    lines.resize(static_cast<std::size_t>(at - lines.data()));
}

// The same as NAME:LINE:COLUMN:WORD: `lc` over `text`, whose places count from `mark`
// on, with `linesBefore` lines above it.
void WritePlaces(Output& out, std::string_view name, std::string_view text, std::size_t mark, bool convert,
                 LineColumn& lc, std::size_t linesBefore, const WordPlace* places, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t offset = mark + places[k].offset;
        MoveTo(lc, offset);
        WriteOut(out, name);
        WriteOut(out, ":");
        WriteNumber(out, linesBefore + lc.line);
        WriteOut(out, ":");
        WriteNumber(out, ColumnOf(lc, offset));
        WriteOut(out, ":");
        // Only a word to convert is copied: a word can be the whole file.
        const std::string_view word = text.substr(offset, places[k].size);
        if (convert && !IsAscii(word)) WriteLine(out, CodePageToUtf8(word), kNewline);
        else WriteLine(out, word, kNewline);
    }
}

// extract --where, and extract by a dialect's lexer: each input read as a file of its own.
int RunWhere(const CliOptions& options, const EngineContext& context) {
    // As extract: every name is tried before anything is written, so a bad one leaves
    // stdout empty; then the files are read one at a time, each as extract reads it: a
    // named file mapped, anything else in blocks cut at line ends.
    const std::vector<std::string>& names = options.files;
    if (!CheckInputs(NamedFiles(names, options.foundIn))) return 1;
    Output out;
    OpenOutput(out, stdout);
    bool allRead = true;
    for (const std::string& input : names) {
        const std::string_view given = NameOf(input);
        const std::string name = ShownName(given);
        std::optional<DialectText> read;
        DialectCarry carry;
        std::size_t linesBefore = 0;
        allRead = ForEachInputBlock({input}, BlockReading::LinesAndMark, [&](std::string_view block) {
            const bool first = !read;
            read = first ? ReadForDialect(options, given, block, context)
                         : ReadNextForDialect(options, *read, block, context);
            const std::string_view text = read->Text();
            const bool convert = read->dialect != Dialect::Window && !read->utf8;
            // The mark is no word, yet columns count the bytes of the file as it is.
            const std::size_t mark = first ? Utf8MarkSize(text) : 0;
            const DialectCarry* after = first ? nullptr : &carry;
            const DialectScan scan{options.numbers, read->utf8};
            if (!options.where) {
                const std::string_view code = text.substr(mark);
                carry = ScanWordTextAfter(
                    read->dialect, after, code, scan, context,
                    [&](const WordPlace* places, std::size_t count, std::string& lines) {
                        WordLines(code, convert, places, count, lines);
                    },
                    [&](std::string_view lines) { WriteOut(out, lines); });
                return;
            }
            LineColumn lc{text};
            carry = ScanWordsAfter(read->dialect, after, text.substr(mark), scan, context,
                                   [&](const WordPlace* places, std::size_t count) {
                                       WritePlaces(out, name, text, mark, convert, lc, linesBefore, places, count);
                                   });
            MoveTo(lc, text.size());
            linesBefore += lc.line - 1;
        }) && allRead;
    }
    if (!FinishOutput(out)) return ReportWriteError(out), 1;
    return allRead ? 0 : 1;
}

// The dialect command: FILE: DIALECT (REASON), one line for each input. The files are
// read one at a time; one that cannot be read is reported and passed over.
int RunDialect(const CliOptions& options, const EngineContext& context) {
    Output out;
    OpenOutput(out, stdout);
    CliOptions detecting = options;
    detecting.dialect = "auto";
    bool allRead = true;
    for (const std::string& input : options.files) {
        std::string bytes;
        if (!ReadInput(input, bytes)) {
            allRead = false;
            continue;
        }
        const std::string_view given = NameOf(input);
        const DialectText read = ReadForDialect(detecting, given, bytes, context);
        WriteOut(out, ShownName(given));
        WriteOut(out, ": ");
        WriteOut(out, DialectName(read.dialect));
        WriteOut(out, " (");
        WriteOut(out, read.reason);
        WriteLine(out, ")", kNewline);
    }
    if (!FinishOutput(out)) return ReportWriteError(out), 1;
    return allRead ? 0 : 1;
}

// The accepted words of a word list: --ignore's, named, or the project's, found.
bool ReadAccepted(const std::string& name, bool found, std::vector<std::string>& words) {
    std::string text;
    if (!(found ? ReadFoundFile(name, text) : ReadInput(name, text))) return false;
    ParseWordList(std::string_view(text).substr(Utf8MarkSize(text)), words);
    return true;
}

// 0 nothing found, 1 findings, 2 trouble: grep's and diff's statuses.
int RunTypos(const CliOptions& options, const EngineContext& context) {
    TypoRules rules;
    rules.numbers = options.numbers;
    rules.caseSensitive = options.caseSensitive;
    if (!options.ignoreFile.empty() && !ReadAccepted(options.ignoreFile, false, rules.accepted)) return kTroubleStatus;
    if (!options.projectWords.empty() && !ReadAccepted(options.projectWords, true, rules.accepted)) return kTroubleStatus;
    std::vector<std::string> baseline;
    if (!options.baseline.empty() && !ReadBaseline(options.baseline, baseline)) return kTroubleStatus;
    // As grep does, the readable inputs are still searched when one cannot be read.
    const Inputs inputs = ReadEach(options.files);
    std::vector<DialectText> reads;
    for (std::size_t i = 0; i < inputs.texts.size(); ++i)
        reads.push_back(ReadForDialect(options, inputs.shown[i], inputs.texts[i], context));
    // Views taken once the reads stay put: a converted text lives in its read. Marks are
    // no words; places still count the bytes of the files as they are.
    std::vector<std::string_view> texts;
    std::vector<std::size_t> marks;
    for (const DialectText& read : reads) {
        marks.push_back(Utf8MarkSize(read.Text()));
        texts.push_back(read.Text().substr(marks.back()));
        rules.dialects.push_back(read.dialect);
        rules.utf8.push_back(read.utf8);
    }
    std::vector<ProgramInput> read;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t given = inputs.given[i];
        read.push_back({options.files[given], texts[i], rules.dialects[i],
                        given < options.foundIn.size() ? options.foundIn[given] : std::string()});
    }
    ProgramSearch search;
    search.includeFolders = options.includePaths;
    const Programs programs = FindPrograms(options.scope.empty() ? TypoScope::Given : *TypoScopeByName(options.scope),
                                           read, search, context);
    // Like grep's unreadable inputs, what an include names but cannot be read is said,
    // and the findings in what can be read still decide the status.
    for (const std::string& note : programs.notes) std::fprintf(stderr, "glossmill-cli: %s\n", note.c_str());
    const std::vector<Finding> findings =
FindTyposInPrograms(texts, programs, rules, context);

    std::vector<PlacedFinding> placed;
    placed.reserve(findings.size());
    std::vector<LineColumn> lines;
    for (const DialectText& read : reads) lines.push_back(LineColumn{read.Text()});
    for (const Finding& f : findings) {
        LineColumn& lc = lines[f.input];
        const std::size_t offset = marks[f.input] + f.offset;
        MoveTo(lc, offset);
        const std::size_t lineStart = std::max(lc.lineStart, marks[f.input]);
        placed.push_back({&f, &inputs.shown[f.input], lc.line, ColumnOf(lc, offset),
                          lc.text.substr(lineStart, offset - lineStart)});
    }
    if (!options.writeBaseline.empty())
        return WriteBaseline(options.writeBaseline, placed, inputs.allRead && options.listedAll) ? 0 : kTroubleStatus;
    DropAccepted(placed, baseline);
    Output out;
    OpenOutput(out, stdout);
    WriteFindings(out, options.format, placed);
    if (!FinishOutput(out)) return ReportWriteError(out), kTroubleStatus;
    if (!inputs.allRead) return kTroubleStatus;
    return placed.empty() ? 0 : 1;
}

}  // namespace

int RunPlaceCommand(const CliOptions& options, const EngineContext& context) {
    if (options.command == Command::Dialect) return RunDialect(options, context);
    return options.command == Command::Typos ? RunTypos(options, context) : RunWhere(options, context);
}
