#pragma once
// The include statements of each dialect, as its manual writes them, and where a
// compiler looks for the file one names.
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "typos/CodeLines.h"

enum class IncludeKind {
    File,    // the file named is compiled in
    Folder,  // later includes of this file are looked for here first (PureBasic's IncludePath)
    Unit,    // a unit by its name, whose source is NAME.bas beside the program (SmallBASIC)
};

struct IncludeStatement {
    std::string name;  // as written
    IncludeKind kind;
    std::size_t line;  // from 1
};

// How a dialect's compiler looks for the file an include names.
struct IncludeSearchOrder {
    bool foldersFirst;                   // the include folders before the including file's own
    std::string_view defaultExtension;   // added to a name without one, or empty
};

IncludeSearchOrder SearchOrderOf(Dialect dialect);

// Reads include statements off the lines of one text, in order.
class IncludeReader {
public:
    explicit IncludeReader(Dialect dialect);
    void Line(const CodeLine& line, std::size_t number, std::vector<IncludeStatement>& out) const;

private:
    Dialect dialect_;
};

// The include statements of a text, in order.
std::vector<IncludeStatement> IncludesOf(Dialect dialect, std::string_view text, const EngineContext& context);
