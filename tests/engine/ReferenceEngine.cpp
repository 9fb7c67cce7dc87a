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

// Entries travel with their keys, computed once; the steps are the program's own.
struct Keyed {
    std::string entry;
    std::string key;
};

void QuickSort(std::vector<Keyed>& a, long lo, long hi) {
    long i = lo;
    long j = hi;
    const std::string pivot = a[lo + (hi - lo) / 2].key;
    while (i <= j) {
        while (Before(a[i].key, pivot) && i < hi) ++i;
        while (Before(pivot, a[j].key) && j > lo) --j;
        if (i > j) break;
        if (i < j) std::swap(a[i], a[j]);
        ++i;
        --j;
    }
    if (lo < j) QuickSort(a, lo, j);
    if (i < hi) QuickSort(a, i, hi);
}

std::vector<std::string> Sorted(std::string_view words, int caseSensitive) {
    std::vector<Keyed> a;
    for (std::string& entry : Split(words)) {
        std::string key = SortKey(entry, caseSensitive);
        a.push_back({std::move(entry), std::move(key)});
    }
    QuickSort(a, 0, static_cast<long>(a.size()) - 1);
    std::vector<std::string> entries;
    for (Keyed& k : a) entries.push_back(std::move(k.entry));
    return entries;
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
    // From the end down, a[i] goes when it equals a[i - 1]; removals above i leave
    // a[i - 1] where it was, so marking first and removing afterwards is the same.
    std::vector<bool> removed(a.size(), false);
    for (std::size_t i = a.size() - 1; i >= 1; --i) {
        removed[i] = caseSensitive ? a[i] == a[i - 1] : lowered(a[i]) == lowered(a[i - 1]);
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!removed[i]) kept.push_back(a[i]);
    }
    return Join(kept);
}
