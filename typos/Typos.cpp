#include "typos/Typos.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "sources/CodePage.h"
#include "typos/DeclareParameters.h"
#include "typos/ProgramHabits.h"
#include "typos/SlipRules.h"
#include "engine/Lines.h"
#include "engine/WordPlaces.h"

namespace {

// One spelling of a word group, and where it was first used.
struct Spelling {
    std::string_view bytes;
    std::uint64_t hash;  // of the bytes as they are
    std::uint64_t count;
    std::size_t input;
    std::size_t offset;
    std::uint32_t group;
    std::uint32_t next;  // the group's next spelling + 1; 0 ends the chain
    bool parameter;      // its first use names a Declare statement's parameter
};

struct Group {
    std::uint64_t hash;  // of the folded bytes
    std::uint64_t count;
    std::uint32_t first, last;  // its first and latest spellings
    bool utf8;                  // its first spelling is UTF-8 and folds as such
};

// Word groups by Unique's equality, and their spellings: two tables of open addressing,
// the spellings keyed by their own bytes, the groups by the folded bytes. Most words
// are repeats of a spelling, so the common way is one probe and one short compare,
// however many spellings a group has.
struct WordTable {
    const unsigned char* fold;      // the lower-case map, or the identity under --case
    const unsigned char* utf8Fold;  // the same for UTF-8 text
    bool folds;                     // fold is not the identity
    const unsigned char* FoldOf(bool utf8) const { return utf8 ? utf8Fold : fold; }
    std::vector<std::uint32_t> spellingSlots;  // spelling + 1; 0 is free
    std::vector<std::uint32_t> groupSlots;     // group + 1; 0 is free
    std::vector<Group> groups;
    std::vector<Spelling> spellings;
};

std::uint64_t HashFolded(const unsigned char* fold, std::string_view word) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : word) h = (h ^ fold[c]) * 0x100000001b3u;
    return h ^ (h >> 29);
}

std::uint64_t HashExact(std::string_view word) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : word) h = (h ^ c) * 0x100000001b3u;
    return h ^ (h >> 29);
}

bool FoldedEqual(const unsigned char* foldA, std::string_view a, const unsigned char* foldB, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (foldA[static_cast<unsigned char>(a[k])] != foldB[static_cast<unsigned char>(b[k])]) return false;
    return true;
}

// Doubles the slots (at least 1024) and puts every item back by its hash.
template <class HashOf>
void Grow(std::vector<std::uint32_t>& slots, std::size_t items, HashOf hashOf) {
    std::vector<std::uint32_t> grown(slots.empty() ? 1024 : slots.size() * 2, 0);
    const std::size_t mask = grown.size() - 1;
    for (std::size_t k = 0; k < items; ++k) {
        std::size_t at = hashOf(k) & mask;
        while (grown[at]) at = (at + 1) & mask;
        grown[at] = static_cast<std::uint32_t>(k + 1);
    }
    slots = std::move(grown);
}

// The group of a new spelling, made when the word is the first of its group.
std::uint32_t GroupOf(WordTable& table, std::string_view word, std::uint64_t hash, bool utf8) {
    if (2 * (table.groups.size() + 1) > table.groupSlots.size())
        Grow(table.groupSlots, table.groups.size(), [&](std::size_t g) { return table.groups[g].hash; });
    const std::size_t mask = table.groupSlots.size() - 1;
    std::size_t at = hash & mask;
    for (; table.groupSlots[at]; at = (at + 1) & mask) {
        const std::uint32_t g = table.groupSlots[at] - 1;
        const Group& group = table.groups[g];
        if (group.hash == hash &&
            FoldedEqual(table.FoldOf(group.utf8), table.spellings[group.first].bytes, table.FoldOf(utf8), word))
            return g;
    }
    const auto g = static_cast<std::uint32_t>(table.groups.size());
    const auto spelling = static_cast<std::uint32_t>(table.spellings.size());
    table.groupSlots[at] = g + 1;
    table.groups.push_back({hash, 0, spelling, spelling, utf8});
    return g;
}

void CountWord(WordTable& table, std::string_view word, std::size_t input, std::size_t offset, bool utf8,
               bool parameter) {
    if (2 * (table.spellings.size() + 1) > table.spellingSlots.size())
        Grow(table.spellingSlots, table.spellings.size(), [&](std::size_t s) { return table.spellings[s].hash; });
    const std::uint64_t hash = HashExact(word);
    const std::size_t mask = table.spellingSlots.size() - 1;
    std::size_t at = hash & mask;
    for (; table.spellingSlots[at]; at = (at + 1) & mask) {
        Spelling& spelling = table.spellings[table.spellingSlots[at] - 1];
        if (spelling.hash != hash || spelling.bytes != word) continue;
        ++spelling.count;
        ++table.groups[spelling.group].count;
        return;
    }
    const auto s = static_cast<std::uint32_t>(table.spellings.size());
    table.spellingSlots[at] = s + 1;
    const std::uint32_t g = GroupOf(table, word, table.folds ? HashFolded(table.FoldOf(utf8), word) : hash, utf8);
    Group& group = table.groups[g];
    ++group.count;
    if (group.last != s) table.spellings[group.last].next = s + 1;
    group.last = s;
    table.spellings.push_back({word, hash, 1, input, offset, g, 0, parameter});
}

// The spelling used most, the first of equals.
const Spelling& UsualSpelling(const WordTable& table, const Group& group) {
    const Spelling* best = &table.spellings[group.first];
    for (std::uint32_t s = best->next; s; s = table.spellings[s - 1].next)
        if (table.spellings[s - 1].count > best->count) best = &table.spellings[s - 1];
    return *best;
}

std::string Folded(const unsigned char* fold, std::string_view word) {
    std::string folded(word);
    for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return folded;
}

// Polynomial hashes modulo 2^61 - 1 of a word and of the word with any one byte left
// out, each of the latter in constant time from the word's prefix hashes: trying a
// word costs its length, not its length squared.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
constexpr std::uint64_t kBase = 0x1d8e4e27c47d124fu % kPrime;

// a * b modulo kPrime, for a and b below it; every hash is kept below kPrime, so that
// equal words have equal hashes.
std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    const std::uint64_t sum = (static_cast<std::uint64_t>(p) & kPrime) + static_cast<std::uint64_t>(p >> 61);
    return sum >= kPrime ? sum - kPrime : sum;
}

std::uint64_t AddMod(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum >= kPrime ? sum - kPrime : sum;
}

struct DeletionHashes {
    std::uint64_t power[kLongestTypoName + 1];
    std::uint64_t prefix[kLongestTypoName + 1];  // of the word's first k bytes
    std::size_t size = 0;

    DeletionHashes() {
        power[0] = 1;
        for (std::size_t k = 1; k <= kLongestTypoName; ++k) power[k] = MulMod(power[k - 1], kBase);
    }
    // `word` at most kLongestTypoName bytes.
    void Of(std::string_view word) {
        size = word.size();
        prefix[0] = 0;
        for (std::size_t k = 0; k < size; ++k) {
            prefix[k + 1] = AddMod(MulMod(prefix[k], kBase), static_cast<unsigned char>(word[k]) + 1u);
        }
    }
    std::uint64_t Whole() const { return prefix[size]; }
    // The word without its byte k: the whole, less that byte's term and the prefix's
    // shift by one place.
    std::uint64_t Without(std::size_t k) const {
        const std::uint64_t difference = AddMod(prefix[k], kPrime - prefix[k + 1]);  // prefix[k] - prefix[k + 1]
        return AddMod(prefix[size], MulMod(difference, power[size - 1 - k]));
    }
};

// Groups by a hash, open addressing in a table at most half full: a look-up is mostly
// one probe, where a search through a sorted list of them missed the cache at each step.
struct HashIndex {
    struct Entry {
        std::uint64_t hash;
        std::uint32_t group;  // + 1; 0 is free
    };
    std::vector<Entry> added, slots;
    std::size_t mask = 0;

    void Add(std::uint64_t hash, std::uint32_t group) { added.push_back({hash, group + 1}); }
    void Seal() {
        std::size_t size = 16;
        while (size < 2 * added.size()) size *= 2;
        slots.assign(size, Entry{0, 0});
        mask = size - 1;
        for (const Entry& e : added) {
            std::size_t at = Slot(e.hash);
            while (slots[at].group) at = (at + 1) & mask;
            slots[at] = e;
        }
        added = {};
    }
    std::size_t Slot(std::uint64_t hash) const { return (hash * 0x9e3779b97f4a7c15u >> 20) & mask; }
    template <class Use>
    void ForEach(std::uint64_t hash, Use use) const {
        for (std::size_t at = Slot(hash); slots[at].group; at = (at + 1) & mask)
            if (slots[at].hash == hash) use(slots[at].group - 1);
    }
};

bool IsUtf8Text(const TypoRules& rules, std::size_t input) {
    return input < rules.utf8.size() && rules.utf8[input];
}

}  // namespace

std::vector<Finding> FindTypos(const std::vector<std::string_view>& texts, const TypoRules& rules,
                               const EngineContext& context) {
    unsigned char identity[256];
    for (int b = 0; b < 256; ++b) identity[b] = static_cast<unsigned char>(b);
    const unsigned char* lower = context.caseMap.lower.data();
    const unsigned char* utf8Lower = Utf8CaseMap().lower.data();
    WordTable table;
    table.fold = rules.caseSensitive ? identity : lower;
    table.utf8Fold = rules.caseSensitive ? identity : utf8Lower;
    table.folds = !rules.caseSensitive;
    for (std::size_t input = 0; input < texts.size(); ++input) {
        const std::string_view text = texts[input];
        const Dialect dialect = input < rules.dialects.size() ? rules.dialects[input] : Dialect::Window;
        const bool utf8 = IsUtf8Text(rules, input);
        DeclareParameters parameters(dialect, text);
        ScanWords(dialect, text, DialectScan{rules.numbers, utf8}, context,
                  [&](const WordPlace* places, std::size_t count) {
                      for (std::size_t k = 0; k < count; ++k)
                          CountWord(table, text.substr(places[k].offset, places[k].size), input, places[k].offset,
                                    utf8, parameters.IsParameter(places[k]));
                  });
    }

    // Keywords of the dialects read.
    std::vector<Dialect> read;
    for (std::size_t input = 0; input < texts.size(); ++input) {
        const Dialect d = input < rules.dialects.size() ? rules.dialects[input] : Dialect::Window;
        if (std::find(read.begin(), read.end(), d) == read.end()) read.push_back(d);
    }
    auto isKeyword = [&](std::string_view word) {
        for (Dialect d : read)
            if (IsDialectKeyword(d, word)) return true;
        return false;
    };

    std::unordered_set<std::string> accepted[2];  // folded as code-page bytes, as UTF-8
    for (const std::string& word : rules.accepted)
        for (const bool utf8 : {false, true}) accepted[utf8].insert(Folded(table.FoldOf(utf8), word));
    auto reportable = [&](std::string_view folded, bool utf8) {
        return MayBeReported(folded) && !accepted[utf8].count(std::string(folded));
    };

    std::vector<Finding> findings;
    // Case variants: one use spelt otherwise than the name's usual, frequent spelling,
    // in code that otherwise keeps to one spelling.
    std::size_t frequentNames = 0, severalSpellings = 0;
    if (!rules.caseSensitive) {
        for (const Group& group : table.groups) {
            if (group.count < kFrequentUses) continue;
            const Spelling& usual = UsualSpelling(table, group);
            if (usual.bytes.size() < kShortestName || usual.bytes.size() > kLongestTypoName || isKeyword(usual.bytes))
                continue;
            ++frequentNames;
            if (table.spellings[group.first].next) ++severalSpellings;
        }
    }
    if (!rules.caseSensitive && !CarelessOfCase(frequentNames, severalSpellings)) {
        for (const Group& group : table.groups) {
            const Spelling& first = table.spellings[group.first];
            if (!first.next) continue;
            const Spelling& usual = UsualSpelling(table, group);
            if (usual.count < kFrequentUses || usual.bytes.size() < kShortestName ||
                usual.bytes.size() > kLongestTypoName || isKeyword(usual.bytes))
                continue;
            if (!reportable(Folded(table.FoldOf(group.utf8), usual.bytes), group.utf8)) continue;
            for (std::uint32_t s = group.first + 1; s; s = table.spellings[s - 1].next) {
                const Spelling& spelling = table.spellings[s - 1];
                if (&spelling == &usual || spelling.count != 1) continue;
                findings.push_back({spelling.input, spelling.offset, std::string(spelling.bytes),
                                    FindingKind::CaseVariant, std::string(usual.bytes), usual.count,
                                    IsUtf8Text(rules, spelling.input), IsUtf8Text(rules, usual.input)});
            }
        }
    }

    // Words longer than any real name are passed over: they are kept out of the keys.
    std::vector<std::string> keys(table.groups.size());
    bool anyOnce = false;
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        const Group& group = table.groups[g];
        const std::string_view bytes = table.spellings[group.first].bytes;
        if (bytes.size() <= kLongestTypoName) keys[g] = Folded(table.FoldOf(group.utf8), bytes);
        anyOnce = anyOnce || (group.count == 1 && !keys[g].empty());
    }
    if (!anyOnce) {
        SortByPlace(findings);  // the case variants came in the order of their names
        return findings;
    }

    // Frequent names by the hash of their folded bytes, and of those bytes with one of
    // them left out. Leaving out either byte of a run gives the same word: once is enough.
    DeletionHashes hashes;
    HashIndex frequent, deleted;
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        const std::string& key = keys[g];
        if (table.groups[g].count < kFrequentUses || key.size() < kShortestName) continue;
        const auto group = static_cast<std::uint32_t>(g);
        hashes.Of(key);
        frequent.Add(hashes.Whole(), group);
        for (std::size_t k = 0; k < key.size(); ++k)
            if (k == 0 || key[k] != key[k - 1]) deleted.Add(hashes.Without(k), group);
    }
    frequent.Seal();
    deleted.Seal();

    // The program's families of one-letter prefixes and of last letters, made when a
    // pair first needs them.
    PrefixFamilies families;
    bool familiesMade = false;
    auto madeFamilies = [&]() -> const PrefixFamilies& {
        if (!familiesMade) {
            for (std::size_t g = 0; g < table.groups.size(); ++g)
                if (!keys[g].empty()) families.Add(keys[g], UsualSpelling(table, table.groups[g]).bytes);
            families.Seal();
            familiesMade = true;
        }
        return families;
    };
    // A slip in a naming prefix that the program puts on no other name: zSurface beside
    // cSurface, where no name but this one begins with z.
    auto lonePrefixSlip = [&](std::string_view onceKey, std::string_view frequentKey, std::string_view once,
                              std::string_view frequent, const unsigned char* fold) {
        const std::string_view prefix = NamingPrefixOf(once);
        return !prefix.empty() && IsPrefixSlip(onceKey, frequentKey, once, frequent, fold) &&
               madeFamilies().LonePrefix(prefix);
    };

    // Words used once, one edit from a frequent name.
    std::vector<std::uint32_t> candidates;
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        const Group& group = table.groups[g];
        const std::string& key = keys[g];
        // The name meant is at least kShortestName long; the slip may have lost a byte.
        if (group.count != 1 || key.empty() || key.size() + 1 < kShortestName || !reportable(key, group.utf8)) continue;
        const Spelling& once = table.spellings[group.first];
        if (once.parameter || isKeyword(once.bytes)) continue;
        candidates.clear();
        auto add = [&](std::uint32_t c) { candidates.push_back(c); };
        hashes.Of(key);
        deleted.ForEach(hashes.Whole(), add);  // a byte left out
        for (std::size_t k = 0; k < key.size(); ++k) {
            if (k > 0 && key[k] == key[k - 1]) continue;
            const std::uint64_t shorter = hashes.Without(k);
            frequent.ForEach(shorter, add);  // a byte put in
            deleted.ForEach(shorter, add);   // a byte replaced, or two swapped
        }
        // Equal hashes are only likely the same word: each candidate is checked whole,
        // once. Of equally frequent neighbours the first used is suggested.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        const Group* best = nullptr;
        for (std::uint32_t c : candidates) {
            const Group& other = table.groups[c];
            if (best && other.count <= best->count) continue;
            const std::string_view frequentWritten = UsualSpelling(table, other).bytes;
            const unsigned char* fold = group.utf8 ? utf8Lower : lower;
            if (!(IsSlipOf(key, keys[c], once.bytes, frequentWritten, fold) ||
                  lonePrefixSlip(key, keys[c], once.bytes, frequentWritten, fold)) ||
                madeFamilies().Paired(key, keys[c], once.bytes, frequentWritten) ||
                KeywordParts(once.bytes, frequentWritten, isKeyword))
                continue;
            best = &other;
        }
        if (!best) continue;
        const Spelling& usual = UsualSpelling(table, *best);
        findings.push_back({once.input, once.offset, std::string(once.bytes), FindingKind::UsedOnce,
                            std::string(usual.bytes), best->count, IsUtf8Text(rules, once.input),
                            IsUtf8Text(rules, usual.input)});
    }

    SortByPlace(findings);
    return findings;
}

void SortByPlace(std::vector<Finding>& findings) {
    std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.input != b.input ? a.input < b.input : a.offset < b.offset;
    });
}
