#include "engine/Lines.h"

#include <cstring>

#include "engine/LineScan.h"

std::vector<std::string_view> SplitLines(std::string_view text, LineBreak lineBreak) {
    std::vector<std::string_view> lines;
    ForEachLine(text, 0, text.size(), lineBreak,
                [&](const char* begin, const char* end) { lines.emplace_back(begin, end - begin); });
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
    const char* data = text.data();
    while (pos < text.size()) {
        const void* hit = std::memchr(data + pos, '\n', text.size() - pos);
        if (!hit) break;
        const std::size_t lf = static_cast<const char*>(hit) - data;
        if (lineBreak == LineBreak::Lf || (lf > 0 && data[lf - 1] == '\r')) return lf + 1;
        pos = lf + 1;  // a lone LF is an ordinary byte of engine text
    }
    return text.size();
}
