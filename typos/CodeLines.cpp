#include "typos/CodeLines.h"

#include "engine/WordPlaces.h"
#include "helpers/AsciiCase.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Walks the lines of a text as the words of each arrive.
class LineCursor {
public:
    LineCursor(std::string_view text, FunctionRef<void(const CodeLine&)> use) : text_(text), use_(use) { Open(0); }

    void Word(std::size_t offset, std::size_t size) {
        while (offset >= end_ && start_ < text_.size()) Next();
        if (line_.count < kLineWords) {
            line_.words[line_.count] = text_.substr(offset, size);
            line_.wordAt[line_.count] = offset - start_;
        }
        ++line_.count;
    }
    void Finish() {
        while (start_ < text_.size()) Next();
    }

private:
    void Open(std::size_t start) {
        start_ = start;
        if (start >= text_.size()) return;  // past the last line
        const std::size_t feed = text_.find('\n', start);
        end_ = feed == std::string_view::npos ? text_.size() : feed;
        line_ = CodeLine{};
        line_.line = text_.substr(start, end_ - start);
        line_.start = start;
        std::size_t k = 0;
        while (k < line_.line.size() && IsBlank(line_.line[k])) ++k;
        while (k < line_.line.size() && line_.line[k] >= '0' && line_.line[k] <= '9') ++k;
        while (k < line_.line.size() && IsBlank(line_.line[k])) ++k;
        line_.first = k;
    }
    void Next() {
        if (line_.count > kLineWords) line_.count = kLineWords;
        use_(line_);
        Open(end_ + 1);
    }

    std::string_view text_;
    FunctionRef<void(const CodeLine&)> use_;
    std::size_t start_ = 0, end_ = 0;
    CodeLine line_{};
};

}  // namespace

void ForEachCodeLine(Dialect dialect, std::string_view text, const EngineContext& context,
                     FunctionRef<void(const CodeLine& line)> use) {
    LineCursor cursor(text, use);
    ScanWords(dialect, text, DialectScan{}, context, [&](const WordPlace* places, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) cursor.Word(places[k].offset, places[k].size);
    });
    cursor.Finish();
}

