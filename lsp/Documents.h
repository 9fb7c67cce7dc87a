#pragma once
// The documents the editor has open: their text as the editor holds it, kept by the
// changes it sends.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lsp/Positions.h"

struct TextChange {
    bool whole = true;  // the whole text replaced; else the range [start, end)
    Position start, end;
    std::string text;
};

struct OpenDocument {
    std::string text;
    LineStarts lines;
    std::int64_t version = 0;
};

// Applies changes in order, each to the text the ones before it left.
void ApplyChanges(OpenDocument& document, const std::vector<TextChange>& changes, PositionEncoding encoding);

class Documents {
public:
    OpenDocument& Open(const std::string& uri, std::string text, std::int64_t version);
    OpenDocument* Find(const std::string& uri);
    bool Close(const std::string& uri);  // false: it was not open
    const std::map<std::string, OpenDocument>& All() const { return open_; }

private:
    std::map<std::string, OpenDocument> open_;  // by URI as the editor names it
};
