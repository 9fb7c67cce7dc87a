#include "tests/engine/ReferenceEngine.h"

#include <vector>

namespace {

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++k;
        } else {
            line += text[k];
        }
    }
    lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

bool InWordTable(unsigned char v) {
    return (v >= 65 && v <= 90) || (v >= 97 && v <= 122) || (v >= 48 && v <= 57) ||
           (v >= 35 && v <= 38) || v == 63 || v == 95 || (v >= 192 && v <= 214) ||
           (v >= 216 && v <= 246) || (v >= 248 && v <= 255);
}

std::string SortKey(const std::string& entry, int caseSensitive) {
    std::string key = entry;
    if (!caseSensitive) {
        for (char& c : key) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
    }
    return key;
}

bool Before(const std::string& a, const std::string& b) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (static_cast<unsigned char>(a[k]) != static_cast<unsigned char>(b[k])) {
            return static_cast<unsigned char>(a[k]) < static_cast<unsigned char>(b[k]);
        }
    }
    return a.size() < b.size();
}

void QuickSort(std::vector<std::string>& a, long lo, long hi, int caseSensitive) {
    long i = lo;
    long j = hi;
    const std::string pivot = SortKey(a[lo + (hi - lo) / 2], caseSensitive);
    while (i <= j) {
        while (Before(SortKey(a[i], caseSensitive), pivot) && i < hi) ++i;
        while (Before(pivot, SortKey(a[j], caseSensitive)) && j > lo) --j;
        if (i > j) break;
        if (i < j) std::swap(a[i], a[j]);
        ++i;
        --j;
    }
    if (lo < j) QuickSort(a, lo, j, caseSensitive);
    if (i < hi) QuickSort(a, i, hi, caseSensitive);
}

std::vector<std::string> Sorted(std::string_view words, int caseSensitive) {
    std::vector<std::string> a = Split(words);
    QuickSort(a, 0, static_cast<long>(a.size()) - 1, caseSensitive);
    return a;
}

}  // namespace

std::string ReferenceExtractWords(std::string_view code, int allowNumbers, const CaseMap& caseMap) {
    std::string result;
    for (const std::string& line : Split(code)) {
        std::string scan = line;
        for (char& c : scan) c = static_cast<char>(caseMap.upper[static_cast<unsigned char>(c)]);
        scan += ' ';
        long start = -1;  // current word
        long cut = -1;    // where an unpartnered quote interrupted it
        for (std::size_t k = 0; k < scan.size(); ++k) {
            const unsigned char b = static_cast<unsigned char>(scan[k]);
            if (InWordTable(b)) {
                if (start < 0) start = static_cast<long>(k);
            } else if (b == 34) {
                const std::size_t q = scan.find('"', k + 1);
                if (q != std::string::npos) {
                    start = -1;
                    cut = -1;
                    k = q;
                } else if (start >= 0 && cut < 0) {
                    cut = static_cast<long>(k);
                }
            } else if (b == 39) {
                break;
            } else if (start >= 0) {
                const std::string word = line.substr(start, (cut >= 0 ? cut : static_cast<long>(k)) - start);
                start = -1;
                cut = -1;
                if (word == "REM") break;
                if (allowNumbers || word[0] < '0' || word[0] > '9') result += "\r\n" + word;
            }
        }
    }
    while (result.compare(0, 2, "\r\n") == 0) result.erase(0, 2);
    return result;
}

std::string ReferenceSortWords(std::string_view words, int caseSensitive) {
    return Join(Sorted(words, caseSensitive));
}

std::string ReferenceUniqueWords(std::string_view words, int caseSensitive, const CaseMap& caseMap) {
    std::vector<std::string> a = Sorted(words, caseSensitive);
    auto lowered = [&](std::string s) {
        for (char& c : s) c = static_cast<char>(caseMap.lower[static_cast<unsigned char>(c)]);
        return s;
    };
    for (std::size_t i = a.size() - 1; i >= 1; --i) {
        const bool equal = caseSensitive ? a[i] == a[i - 1] : lowered(a[i]) == lowered(a[i - 1]);
        if (equal) a.erase(a.begin() + static_cast<long>(i));
    }
    return Join(a);
}
