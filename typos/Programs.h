#pragma once
// Which inputs make one program, read as its compiler reads them: a project file ties
// the files it lists, an include statement ties a file to what it includes, and the
// other files of a folder are a program each where each holds code of its own at the
// top (a folder of examples), else one program together (the modules of a project).
// What a program includes but does not own (a file outside the folders named, another
// program's shared include) is read for its names alone: they are never reported and
// never offered as a fix.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "engine/EngineContext.h"
#include "typos/TypoScope.h"

struct ProgramInput {
    std::string path;       // as listed; "-" is standard input
    std::string_view text;  // as its lexer reads it
    Dialect dialect;
    std::string foundIn;    // the folder named that it was found in; empty: named itself
};

struct ProgramSearch {
    // Where the compiler looks for included files (FreeBASIC's inc/, PowerBASIC's WinAPI
    // folder), in order.
    std::vector<std::string> includeFolders;
    // Bounds on what is read besides the inputs.
    std::size_t mostFiles = 10000;
    std::size_t mostBytes = std::size_t{256} << 20;
    std::size_t mostIncludes = 1000000;  // include statements followed
};

struct Programs {
    std::vector<std::size_t> groups;  // of each input, numbered from 0 in order of first use
    // Of each group, the inputs it counts: its own and the inputs they include (a file
    // that two programs include is counted in each).
    std::vector<std::vector<std::size_t>> members;
    // Of each group, indexes into `names`: the files it reads for their names alone.
    std::vector<std::vector<std::size_t>> namesFrom;
    std::vector<std::vector<std::string>> names;  // the distinct words of each file read for them
    std::vector<std::string> notes;                // what could not be read, one message each
};

Programs FindPrograms(TypoScope scope, const std::vector<ProgramInput>& inputs, const ProgramSearch& search,
                      const EngineContext& context);

// The words a group's program reads from files it does not own, appended to `words`.
void AddNamesFrom(const Programs& programs, std::size_t group, std::vector<std::string>& words);

// What of a text decides which programs it is in: its include statements and whether it
// holds code at the top. While a file's facts stay the same, so do the programs (its
// edits need no new reading of the rest).
std::string ProgramFactsOf(Dialect dialect, std::string_view text, const EngineContext& context);
