// The typo finder on real code of each dialect: slips planted into a few files of each
// folder of the dialects' code (one edit of one use of a name of 5 or more bytes used 4
// or more times, at its first letter for a third of them; fixed seed) must be found at
// their place, and the unmodified files must give few findings. The bounds lie a clear
// margin below what bench/typo-quality.sh measures on these folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "typos/Typos.h"
#include "dialect/Detect.h"
#include "engine/CaseMap.h"

namespace fs = std::filesystem;

namespace {

const EngineContext kContext{Windows1252CaseMap(), 1};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every fourth code file of one folder, from the manifest, at most `most`.
std::vector<fs::path> FilesOf(std::string_view folder, std::size_t most) {
    std::vector<fs::path> files;
    std::istringstream manifest(ReadFile(fs::path(GLOSSMILL_DIALECTS) / "MANIFEST.tsv"));
    std::size_t k = 0;
    for (std::string line; std::getline(manifest, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.substr(0, tab) != folder) continue;
        if (k++ % 4 != 0 || files.size() == most) continue;
        const std::size_t end = line.find('\t', tab + 1);
        files.push_back(fs::path(GLOSSMILL_DIALECTS) / line.substr(tab + 1, end - tab - 1));
    }
    return files;
}

std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(kContext.caseMap.lower[static_cast<unsigned char>(c)]);
    return lower;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<WordPlace> PlacesOf(Dialect dialect, std::string_view text) {
    std::vector<WordPlace> places;
    ScanWords(dialect, text, DialectScan{}, kContext, [&](const WordPlace* p, std::size_t count) {
        places.insert(places.end(), p, p + count);
    });
    return places;
}

std::vector<Finding> TyposOf(Dialect dialect, std::string_view text) {
    TypoRules rules;
    rules.dialects = {dialect};
    return FindTypos({text}, rules, kContext);
}

// One slip of `word`'s letter k: put in before it, left out, replaced, or swapped with
// the next; empty when that edit does not fit.
std::string Slip(const std::string& word, std::size_t k, int kind, char letter) {
    if (IsLetter(word[k]) && word[k] >= 'A' && word[k] <= 'Z') letter = static_cast<char>(letter - 'a' + 'A');
    std::string slip = word;
    switch (kind) {
        case 0: slip.insert(k, 1, letter); break;
        case 1: slip.erase(k, 1); break;
        case 2:
            if ((word[k] | 0x20) == letter) return {};
            slip[k] = letter;
            break;
        default:
            if (k + 1 >= word.size() || !IsLetter(word[k + 1]) || (word[k] | 0x20) == (word[k + 1] | 0x20)) return {};
            std::swap(slip[k], slip[k + 1]);
    }
    return slip;
}

struct Folder {
    const char* name;
    double leastRecall;  // per cent of the plants
    double mostNoise;    // findings per 1,000 lines
};

}  // namespace

TEST(TypoPlants, FoundInEachDialect) {
    if (!fs::is_directory(GLOSSMILL_DIALECTS)) {
        const char* ci = std::getenv("CI");
        if (ci && std::string_view(ci) == "true") FAIL() << "no code at " << GLOSSMILL_DIALECTS;
        GTEST_SKIP() << "no code at " << GLOSSMILL_DIALECTS;
    }
    // Measured here (seed 5, 60 plants in 8 files a folder): 96.7-100 % found, 0-0.6
    // findings per 1,000 lines; with the first letter passed over, 80-85 % were found;
    // fb gave 1.3 and powerbasic 3.0 before the rules that read a whole program's names.
    const Folder folders[] = {{"vb", 90, 1.0},        {"qb", 90, 1.0},        {"fb", 90, 1.5},
                              {"powerbasic", 90, 1.5}, {"purebasic", 90, 1.0}, {"gwbasic", 90, 1.0},
                              {"smallbasic", 90, 1.0}, {"bbcbasic", 90, 1.0}};
    std::mt19937 random(5);
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        const std::vector<fs::path> files = FilesOf(folder.name, 8);
        ASSERT_FALSE(files.empty());
        std::vector<std::string> texts;
        std::vector<Dialect> dialects;
        std::size_t lines = 0, noise = 0;
        for (const fs::path& path : files) {
            texts.push_back(ReadFile(path));
            dialects.push_back(DetectDialect(path.filename().string(), texts.back()).dialect);
            lines += static_cast<std::size_t>(std::count(texts.back().begin(), texts.back().end(), '\n')) + 1;
            noise += TyposOf(dialects.back(), texts.back()).size();
        }
        std::size_t planted = 0, found = 0, tries = 0;
        while (planted < 60 && tries++ < 10000) {
            const std::size_t f = random() % texts.size();
            const std::string& text = texts[f];
            const std::vector<WordPlace> places = PlacesOf(dialects[f], text);
            std::unordered_map<std::string, int> uses;
            for (const WordPlace& p : places) ++uses[Lower(std::string_view(text).substr(p.offset, p.size))];
            std::vector<WordPlace> names;
            for (const WordPlace& p : places)
                if (p.size >= 5 && IsLetter(text[p.offset]) && uses[Lower(std::string_view(text).substr(p.offset, p.size))] >= 4)
                    names.push_back(p);
            if (names.empty()) continue;
            const WordPlace place = names[random() % names.size()];
            const std::string word = text.substr(place.offset, place.size);
            std::size_t k = 0;
            if (random() % 3 != 0) k = 1 + random() % (word.size() - 1);
            if (!IsLetter(word[k])) continue;
            const std::string slip = Slip(word, k, static_cast<int>(random() % 4), static_cast<char>('a' + random() % 26));
            if (slip.empty() || uses.count(Lower(slip))) continue;
            const std::string copy = text.substr(0, place.offset) + slip + text.substr(place.offset + place.size);
            bool whole = false;  // still one word at its place
            for (const WordPlace& p : PlacesOf(dialects[f], copy)) whole = whole || (p.offset == place.offset && p.size == slip.size());
            if (!whole) continue;
            ++planted;
            for (const Finding& finding : TyposOf(dialects[f], copy))
                if (finding.offset == place.offset && finding.word == slip) {
                    ++found;
                    break;
                }
        }
        ASSERT_EQ(planted, 60u);
        const double recall = 100.0 * static_cast<double>(found) / static_cast<double>(planted);
        const double perThousand = 1000.0 * static_cast<double>(noise) / static_cast<double>(lines);
        std::cout << folder.name << ": recall " << recall << " %, " << perThousand << " findings per 1,000 lines\n";
        EXPECT_GE(recall, folder.leastRecall);
        EXPECT_LE(perThousand, folder.mostNoise);
    }
}
