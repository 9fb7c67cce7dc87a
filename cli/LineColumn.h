#pragma once
// Lines and columns of places in a text, for offsets that only grow: each stretch of
// the text is searched for line ends once.
#include <cstddef>
#include <cstring>
#include <string_view>

// Lines end at LF (so at CR LF too); a lone CR is an ordinary byte. Both 1-based, the
// column in bytes.
struct LineColumn {
    std::string_view text;
    std::size_t searched = 0;   // line ends before this are counted
    std::size_t line = 1;
    std::size_t lineStart = 0;
};

inline void MoveTo(LineColumn& lc, std::size_t offset) {
    const char* data = lc.text.data();
    while (lc.searched < offset) {
        const void* lf = std::memchr(data + lc.searched, '\n', offset - lc.searched);
        if (!lf) {
            lc.searched = offset;
            break;
        }
        lc.searched = static_cast<const char*>(lf) - data + 1;
        ++lc.line;
        lc.lineStart = lc.searched;
    }
}

inline std::size_t ColumnOf(const LineColumn& lc, std::size_t offset) { return offset - lc.lineStart + 1; }
