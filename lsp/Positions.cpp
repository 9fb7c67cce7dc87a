#include "lsp/Positions.h"

#include <algorithm>

namespace {

// The length of the UTF-8 sequence a byte begins, 1 for a byte that begins none.
std::size_t SequenceLength(unsigned char c) {
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    return c < 0xF8 ? 4 : 1;
}

}  // namespace

LineStarts::LineStarts(std::string_view text) : starts_{0} {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\n' || (c == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) starts_.push_back(k + 1);
    }
}

std::size_t LineStarts::LineEnd(std::string_view text, std::size_t line) const {
    if (line + 1 >= starts_.size()) return text.size();
    std::size_t end = starts_[line + 1] - 1;  // the LF or the lone CR
    if (text[end] == '\n' && end > starts_[line] && text[end - 1] == '\r') --end;
    return end;
}

std::size_t LineStarts::OffsetOf(std::string_view text, Position p, PositionEncoding encoding) const {
    if (p.line >= starts_.size()) return text.size();
    const std::size_t end = LineEnd(text, p.line);
    std::size_t at = starts_[p.line];
    for (std::size_t units = 0; at < end;) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[at])), end - at);
        const std::size_t width = encoding == PositionEncoding::Utf8 ? n : (n == 4 ? 2 : 1);
        if (units + width > p.character) break;
        units += width;
        at += n;
    }
    return at;
}

Position LineStarts::PositionOf(std::string_view text, std::size_t offset, PositionEncoding encoding) const {
    offset = std::min(offset, text.size());
    const std::size_t line = std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin() - 1;
    return {line, CodeUnits(text.substr(starts_[line], offset - starts_[line]), encoding)};
}

std::size_t CodeUnits(std::string_view utf8, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf8) return utf8.size();
    std::size_t units = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[k])), utf8.size() - k);
        units += n == 4 ? 2 : 1;
        k += n;
    }
    return units;
}
