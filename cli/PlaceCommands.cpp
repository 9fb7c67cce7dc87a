#include "cli/PlaceCommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Baseline.h"
#include "cli/Commands.h"
#include "cli/DialectText.h"
#include "typos/GroupedTypos.h"
#include "sources/Input.h"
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
// are kept.
Inputs ReadEach(const std::vector<std::string>& names) {
    Inputs inputs;
    if (names.size() == 1 && names[0] != "-") {
        // The mapping's guard against a file that shrinks covers one mapping: one file.
        auto mapping = std::make_unique<FileMapping>();
        if (mapping->Map(names[0].c_str(), LostFileMessage(names[0]))) {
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

// extract --where, and extract by a dialect's lexer: each input read as a file of its own.
int RunWhere(const CliOptions& options, const EngineContext& context) {
    // As extract: every name is tried before anything is written, so a bad one leaves
    // stdout empty; then the files are read one at a time, only one held.
    const std::vector<std::string>& names = options.files;
    if (!CheckInputs(names)) return 1;
    Output out;
    OpenOutput(out, stdout);
    for (const std::string& input : names) {
        // A named file is mapped (no copy; one mapping at a time, so its guard against a
        // file that shrinks covers it), anything else read whole.
        FileMapping mapping;
        std::string copy;
        std::string_view bytes;
        if (input != "-" && mapping.Map(input.c_str(), LostFileMessage(input))) {
            bytes = mapping.Bytes();
        } else if (ReadInput(input, copy)) {
            bytes = copy;
        } else {
            FinishOutput(out);
            return 1;
        }
        const std::string_view given = NameOf(input);
        const std::string name = ShownName(given);
        const DialectText read = ReadForDialect(options, given, bytes);
        const std::string_view text = read.Text();
        const bool convert = read.dialect != Dialect::Window && !read.utf8;
        LineColumn lc{text};
        // The mark is no word, yet columns count the bytes of the file as it is.
        const std::size_t mark = Utf8MarkSize(text);
        std::string lines;  // a stretch of places at a time, written at once
        ScanWords(read.dialect, text.substr(mark), DialectScan{options.numbers, read.utf8}, context,
                  [&](const WordPlace* places, std::size_t count) {
                      if (!options.where) {
                          lines.clear();
                          if (!convert) {
                              // Sized once and copied into: an append per word costs more
                              // than the lexer does.
                              std::size_t bytes = 0;
                              for (std::size_t k = 0; k < count; ++k) bytes += places[k].size + kNewline.size();
                              lines.resize(bytes);
                              char* at = lines.data();
                              for (std::size_t k = 0; k < count; ++k) {
                                  std::memcpy(at, text.data() + mark + places[k].offset, places[k].size);
                                  at += places[k].size;
                                  for (char c : kNewline) *at++ = c;
                              }
                          } else {
                              for (std::size_t k = 0; k < count; ++k) {
                                  const std::string_view word = text.substr(mark + places[k].offset, places[k].size);
                                  if (!IsAscii(word)) lines += CodePageToUtf8(word);
                                  else lines += word;
                                  lines += kNewline;
                              }
                          }
                          WriteOut(out, lines);
                          return;
                      }
                      for (std::size_t k = 0; k < count; ++k) {
                          const std::size_t offset = mark + places[k].offset;
                          MoveTo(lc, offset);
                          WriteOut(out, name);
                          WriteOut(out, ":");
                          WriteNumber(out, lc.line);
                          WriteOut(out, ":");
                          WriteNumber(out, ColumnOf(lc, offset));
                          WriteOut(out, ":");
                          // Only a word to convert is copied: a word can be the whole file.
                          const std::string_view word = text.substr(offset, places[k].size);
                          if (convert && !IsAscii(word)) WriteLine(out, CodePageToUtf8(word), kNewline);
                          else WriteLine(out, word, kNewline);
                      }
                  });
    }
    return FinishOutput(out) ? 0 : (ReportWriteError(out), 1);
}

// The dialect command: FILE: DIALECT (REASON), one line for each input. The files are
// read one at a time; one that cannot be read is reported and passed over.
int RunDialect(const CliOptions& options) {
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
        const DialectText read = ReadForDialect(detecting, given, bytes);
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

// The accepted words of a word list: --ignore's, or the project's.
bool ReadAccepted(const std::string& name, std::vector<std::string>& words) {
    std::string text;
    if (!ReadInput(name, text)) return false;
    ParseWordList(std::string_view(text).substr(Utf8MarkSize(text)), words);
    return true;
}

// 0 nothing found, 1 findings, 2 trouble: grep's and diff's statuses.
int RunTypos(const CliOptions& options, const EngineContext& context) {
    TypoRules rules;
    rules.numbers = options.numbers;
    rules.caseSensitive = options.caseSensitive;
    if (!options.ignoreFile.empty() && !ReadAccepted(options.ignoreFile, rules.accepted)) return 2;
    if (!options.projectWords.empty() && !ReadAccepted(options.projectWords, rules.accepted)) return 2;
    std::vector<std::string> baseline;
    if (!options.baseline.empty() && !ReadBaseline(options.baseline, baseline)) return 2;
    // As grep does, the readable inputs are still searched when one cannot be read.
    const Inputs inputs = ReadEach(options.files);
    std::vector<DialectText> reads;
    for (std::size_t i = 0; i < inputs.texts.size(); ++i)
        reads.push_back(ReadForDialect(options, inputs.shown[i], inputs.texts[i]));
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
        FindTyposInPrograms(texts, programs.members, rules, context,
                         [&](std::size_t group, std::vector<std::string>& accepted) { AddNamesFrom(programs, group, accepted); });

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
        return WriteBaseline(options.writeBaseline, placed, inputs.allRead && options.listedAll) ? 0 : 2;
    DropAccepted(placed, baseline);
    Output out;
    OpenOutput(out, stdout);
    WriteFindings(out, options.format, placed);
    if (!FinishOutput(out)) return ReportWriteError(out), 2;
    if (!inputs.allRead) return 2;
    return placed.empty() ? 0 : 1;
}

}  // namespace

int RunPlaceCommand(const CliOptions& options, const EngineContext& context) {
    if (options.command == Command::Dialect) return RunDialect(options);
    return options.command == Command::Typos ? RunTypos(options, context) : RunWhere(options, context);
}
