#pragma once
// Line walking shared by the engine's scanners; not part of the engine's interface.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Lines.h"
#include "engine/Simd.h"

// Calls visit(begin, end) with the byte range of every line that starts in
// [from, to), where `to` is a line start or text.size(). The last chunk of a text
// (to == text.size()) also yields the final line: always for CrLf, where "" and a
// closing CR LF give an empty last line; only when non-empty for Lf.
template <class Visit>
void ForEachLine(std::string_view text, std::size_t from, std::size_t to, LineBreak lineBreak,
                 Visit&& visit) {
    const char* data = text.data();
    std::size_t pos = from;
    std::size_t search = from;
    auto lineEnd = [&](std::size_t lf) {
        const bool afterCr = lf > pos && data[lf - 1] == '\r';
        if (lineBreak == LineBreak::CrLf && !afterCr) return;  // a lone LF is a byte
        visit(data + pos, data + (afterCr ? lf - 1 : lf));
        pos = lf + 1;
    };
#ifdef GLOSSMILL_SSE2
    // Word lists are short lines: finding their ends sixteen bytes at a time beats a
    // memchr call per line.
    for (; search + 16 <= to; search += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + search));
        auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        for (; lfs; lfs &= lfs - 1) lineEnd(search + LowestBit(lfs));
    }
#endif
    while (search < to) {
        const void* hit = std::memchr(data + search, '\n', to - search);
        if (!hit) break;
        const std::size_t lf = static_cast<const char*>(hit) - data;
        search = lf + 1;
        lineEnd(lf);
    }
    if (to == text.size() && (lineBreak == LineBreak::CrLf || pos < to)) {
        visit(data + pos, data + to);
    }
}

// Cuts text between lines into pieces of about `chunk` bytes: the boundaries, 0 first
// and text.size() last, strictly increasing (a text shorter than chunk is one piece).
inline std::vector<std::size_t> CutAtLines(std::string_view text, LineBreak lineBreak,
                                           std::size_t chunk) {
    std::vector<std::size_t> bounds{0};
    while (bounds.back() + chunk < text.size()) {
        const std::size_t next = NextLineStart(text, bounds.back() + chunk, lineBreak);
        if (next >= text.size()) break;
        bounds.push_back(next);
    }
    bounds.push_back(text.size());
    return bounds;
}
