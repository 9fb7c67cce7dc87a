#pragma once
// Reading the inputs as bytes, each input's last line ending with it.
#include <string>
#include <string_view>
#include <vector>

#include "sources/FileMapping.h"
#include "engine/FunctionRef.h"

// The message when a mapped file loses bytes while it is read.
std::string LostFileMessage(const std::string& name);

// One input whole ("-" is standard input), appended to `text`; an input that cannot be
// read is reported as below and gives false.
bool ReadInput(const std::string& name, std::string& text);

// A file found rather than named (in a folder walked: a source file, an ignore file; a
// word list looked for): read whole, or only opened, when it is a regular file; a pipe or
// device in its place is refused without waiting on it. Reported as below when refused.
bool ReadFoundFile(const std::string& path, std::string& text);
bool CheckFoundFile(const std::string& path);

// Tries to open every named input ("-" is standard input) without reading it, so that
// each bad name is reported before anything is written. Every input that cannot be
// read is reported on stderr as "glossmill-cli: cannot read 'NAME': REASON";
// returns false if any was.
bool CheckInputs(const std::vector<std::string>& names);

// The functions below take the inputs as listed, standard input ("-") among them; an
// empty list is no input at all. Unless told otherwise (`raw`) they drop a UTF-8
// byte-order mark at the start of each input; ReadInput above keeps every byte.

// How blocks are cut and trimmed: Lines cuts at LF and drops a UTF-8 mark; LinesAndMark
// keeps the mark, for a caller that counts the file's own bytes; Raw cuts at CR LF only,
// keeps every byte, and warns once about an input that holds LF but no CR LF.
enum class BlockReading { Lines, LinesAndMark, Raw };

// Hands every input over in order, in blocks that end at line ends: a named regular file
// as one mapped block, anything else in blocks of a few MiB, read as they are used. The
// last block of an input ends where the input does, and so does its last line. An input
// that cannot be read is reported and passed over; then false.
bool ForEachInputBlock(const std::vector<std::string>& names, BlockReading how,
                       FunctionRef<void(std::string_view block)> use);

// The whole text of all inputs: one named file mapped as it is; several joined so that
// each one's last line ends with it (without `raw` a missing final LF is added; with
// `raw` the inputs are joined with CR LF between them).
struct WholeInput {
    FileMapping mapping;
    std::string storage;
    std::string_view text;
};
bool ReadWholeInput(const std::vector<std::string>& names, bool raw, WholeInput& input);
