#include "tests/engine/ReferenceEngine.h"

#include <iterator>
#include <stdexcept>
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
           (v >= 216 && v <= 246) || v >= 248;
}

// Each code page's capital and small letters, pair by pair: the capital at k in the
// first string, its small letter at k in the second. Every other byte maps to itself.
struct LetterPairs {
    int codePage;
    const char* capitals;
    const char* smalls;
};

#define GLOSSMILL_ASCII_CAPITALS "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
#define GLOSSMILL_ASCII_SMALLS "abcdefghijklmnopqrstuvwxyz"
const LetterPairs kLetterPairs[] = {
    // Central European: Š Ś Ť Ž Ź Ł Ą Ş Ż Ľ, then Ŕ-Ö and Ř-Ţ above their small letters
    // (× and ÷ between them are no letters; ß and ˙ have no partner).
    {1250,
     GLOSSMILL_ASCII_CAPITALS "\x8A\x8C\x8D\x8E\x8F\xA3\xA5\xAA\xAF\xBC"
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE",
     GLOSSMILL_ASCII_SMALLS "\x9A\x9C\x9D\x9E\x9F\xB3\xB9\xBA\xBF\xBE"
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
     "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE"},
    // Cyrillic: Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ, then А-Я over а-я.
    {1251,
     GLOSSMILL_ASCII_CAPITALS "\x80\x81\x8A\x8C\x8D\x8E\x8F\xA1\xA3\xA5\xA8\xAA\xAF\xB2\xBD"
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF",
     GLOSSMILL_ASCII_SMALLS "\x90\x83\x9A\x9C\x9D\x9E\x9F\xA2\xBC\xB4\xB8\xBA\xBF\xB3\xBE"
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
     "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
    // Western: Š Œ Ž Ÿ, then À-Ö and Ø-Þ over their small letters (ß, µ: no partner).
    {1252,
     GLOSSMILL_ASCII_CAPITALS "\x8A\x8C\x8E\x9F"
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE",
     GLOSSMILL_ASCII_SMALLS "\x9A\x9C\x9E\xFF"
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
     "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE"},
};
#undef GLOSSMILL_ASCII_CAPITALS
#undef GLOSSMILL_ASCII_SMALLS

CaseMap FromPairs(const LetterPairs& pairs) {
    CaseMap map;
    for (int b = 0; b < 256; ++b) map.upper[b] = map.lower[b] = static_cast<unsigned char>(b);
    const std::string_view capitals = pairs.capitals, smalls = pairs.smalls;
    if (capitals.size() != smalls.size()) throw std::logic_error("letter pairs out of step");
    for (std::size_t k = 0; k < capitals.size(); ++k) {
        const auto capital = static_cast<unsigned char>(capitals[k]);
        const auto smallLetter = static_cast<unsigned char>(smalls[k]);
        map.lower[capital] = smallLetter;
        map.upper[smallLetter] = capital;
    }
    return map;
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

// The two sides of a partition are disjoint, so the order they are sorted in cannot change
// the result: the smaller side recurses and the larger loops, which keeps the stack to
// log2(n) frames on the killer lists (as deep as the list is long otherwise, past a
// sanitized program's stack).
void QuickSort(std::vector<Keyed>& a, long lo, long hi) {
    while (lo < hi) {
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
        if (j - lo < hi - i) {
            if (lo < j) QuickSort(a, lo, j);
            lo = i;
        } else {
            if (i < hi) QuickSort(a, i, hi);
            hi = j;
        }
    }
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

const CaseMap& ReferenceCaseMap(int codePage) {
    static const CaseMap maps[] = {FromPairs(kLetterPairs[0]), FromPairs(kLetterPairs[1]),
                                   FromPairs(kLetterPairs[2])};
    for (std::size_t k = 0; k < std::size(kLetterPairs); ++k) {
        if (kLetterPairs[k].codePage == codePage) return maps[k];
    }
    throw std::invalid_argument("no reference case map for this code page");
}
