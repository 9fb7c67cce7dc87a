#include "engine/Lines.h"

#include <cstring>

namespace {

// One past the next line end at or after pos, and where the line's own bytes stop.
struct LineEnd {
    std::size_t contentEnd;
    std::size_t next;
};

LineEnd FindLineEnd(std::string_view text, std::size_t pos, LineBreak lineBreak) {
    const char* data = text.data();
    const std::size_t size = text.size();
    while (pos < size) {
        const void* hit = std::memchr(data + pos, '\n', size - pos);
        if (!hit) break;
        const std::size_t lf = static_cast<const char*>(hit) - data;
        const bool afterCr = lf > 0 && data[lf - 1] == '\r';
        if (lineBreak == LineBreak::Lf) return {afterCr ? lf - 1 : lf, lf + 1};
        if (afterCr) return {lf - 1, lf + 1};
        pos = lf + 1;  // a lone LF is an ordinary byte of engine text
    }
    return {size, size};
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text, LineBreak lineBreak) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    for (;;) {
        if (lineBreak == LineBreak::Lf && pos == text.size()) break;
        const LineEnd end = FindLineEnd(text, pos, lineBreak);
        lines.push_back(text.substr(pos, end.contentEnd - pos));
        if (end.next == text.size() && end.contentEnd == text.size()) break;
        pos = end.next;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string_view>& lines) {
    std::size_t size = 0;
    for (std::string_view line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::size_t NextLineStart(std::string_view text, std::size_t pos, LineBreak lineBreak) {
    return FindLineEnd(text, pos, lineBreak).next;
}
