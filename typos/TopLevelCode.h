#pragma once
// Whether a file holds code of its own outside procedures: a program's main file does,
// the modules and include files of a project hold only declarations and procedures. A
// folder of files that each do is a folder of examples, each a program of its own.
#include <cstddef>

#include "dialect/Dialect.h"
#include "typos/CodeLines.h"

// Fed the lines of one text in order.
class TopLevelCode {
public:
    explicit TopLevelCode(Dialect dialect);
    void Line(const CodeLine& line);
    bool Found() const { return found_; }

private:
    bool Opens(const CodeLine& line) const;
    bool Closes(const CodeLine& line) const;

    Dialect dialect_;
    int depth_ = 0;              // procedures, types and declaration blocks open
    bool continued_ = false;     // the line before goes on to this one
    bool found_ = false;
};
