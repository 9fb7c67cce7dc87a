#include "lsp/Documents.h"

#include <algorithm>
#include <utility>

void ApplyChanges(OpenDocument& document, const std::vector<TextChange>& changes, PositionEncoding encoding) {
    for (const TextChange& change : changes) {
        if (change.whole) {
            document.text = change.text;
        } else {
            std::size_t from = document.lines.OffsetOf(document.text, change.start, encoding);
            std::size_t to = document.lines.OffsetOf(document.text, change.end, encoding);
            if (to < from) std::swap(from, to);
            document.text.replace(from, to - from, change.text);
        }
        document.lines = LineStarts(document.text);
    }
}

OpenDocument& Documents::Open(const std::string& uri, std::string text, std::int64_t version) {
    OpenDocument& document = open_[uri];
    document.lines = LineStarts(text);
    document.text = std::move(text);
    document.version = version;
    return document;
}

OpenDocument* Documents::Find(const std::string& uri) {
    const auto found = open_.find(uri);
    return found == open_.end() ? nullptr : &found->second;
}

bool Documents::Close(const std::string& uri) { return open_.erase(uri) > 0; }
