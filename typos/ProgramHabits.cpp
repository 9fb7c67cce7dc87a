#include "typos/ProgramHabits.h"

#include "typos/SlipRules.h"

#include <utility>

namespace {

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// The bit of a prefix letter as compared (folded, or as written under --case), or -1.
int LetterBit(char c) {
    if (IsLowerAscii(c)) return c - 'a';
    if (IsUpperAscii(c)) return 26 + (c - 'A');
    return -1;
}

// A letter before a capitalised stem of three bytes or more: PForm, fFrame, TToolBar.
bool Prefixed(std::string_view written) {
    return written.size() >= 4 && LetterBit(written[0]) >= 0 && IsUpperAscii(written[1]) && IsLowerAscii(written[2]);
}

}  // namespace

void PrefixFamilies::Add(std::string_view key, std::string_view written) {
    keys_.push_back(key);
    const std::string_view prefix = NamingPrefixOf(written);
    if (!prefix.empty()) ++prefixes_[prefix];
    if (key.size() >= 2 && LetterBit(key.back()) >= 0) ++endings_[key.substr(0, key.size() - 1)];
    if (Prefixed(written)) {
        // The letter as written: PForm's P and pForm's p are prefixes of two families.
        stems_[key.substr(1)] |= std::uint64_t{1} << LetterBit(written[0]);
    }
}

void PrefixFamilies::Seal() {
    for (std::string_view key : keys_) {
        const auto stem = stems_.find(key);
        if (stem != stems_.end()) stem->second |= std::uint64_t{1} << kBare;
        const auto ending = endings_.find(key);
        if (ending != endings_.end()) ++ending->second;
    }
    keys_ = {};
    for (const auto& [stem, bits] : stems_) {
        if ((bits & (bits - 1)) == 0) continue;  // one prefix only
        for (int a = 0; a <= kBare; ++a) {
            if (!(bits >> a & 1)) continue;
            for (int b = a + 1; b <= kBare; ++b)
                if (bits >> b & 1) ++pairs_[a * 53 + b];
        }
    }
}

bool PrefixFamilies::Paired(std::string_view onceKey, std::string_view frequentKey, std::string_view once,
                            std::string_view frequent) const {
    // One stem with two last letters, or with a last letter and without.
    std::string_view stem;
    if (onceKey.size() == frequentKey.size() && onceKey.size() >= 2 && LetterBit(onceKey.back()) >= 0 &&
        LetterBit(frequentKey.back()) >= 0 && onceKey.substr(0, onceKey.size() - 1) == frequentKey.substr(0, frequentKey.size() - 1))
        stem = frequentKey.substr(0, frequentKey.size() - 1);
    else if (onceKey.size() == frequentKey.size() + 1 && LetterBit(onceKey.back()) >= 0 && onceKey.substr(0, frequentKey.size()) == frequentKey)
        stem = frequentKey;
    else if (onceKey.size() + 1 == frequentKey.size() && LetterBit(frequentKey.back()) >= 0 && frequentKey.substr(0, onceKey.size()) == onceKey)
        stem = onceKey;
    if (!stem.empty()) {
        const auto ending = endings_.find(stem);
        if (ending != endings_.end() && ending->second >= kLetterFamily) return true;
    }
    // The prefix of each, or kBare: the same stem after it.
    int a = -1, b = -1;
    if (onceKey.size() == frequentKey.size() && Prefixed(once) && Prefixed(frequent) &&
        onceKey.substr(1) == frequentKey.substr(1)) {
        a = LetterBit(once[0]);
        b = LetterBit(frequent[0]);
    } else if (onceKey.size() == frequentKey.size() + 1 && Prefixed(once) && onceKey.substr(1) == frequentKey) {
        a = LetterBit(once[0]);
        b = kBare;
    } else if (onceKey.size() + 1 == frequentKey.size() && Prefixed(frequent) && frequentKey.substr(1) == onceKey) {
        a = kBare;
        b = LetterBit(frequent[0]);
    }
    if (a < 0 || b < 0 || a == b) return false;
    if (a > b) std::swap(a, b);
    return pairs_[a * 53 + b] >= kPrefixFamily;
}

bool PrefixFamilies::LonePrefix(std::string_view prefix) const {
    const auto found = prefixes_.find(prefix);
    return found == prefixes_.end() || found->second <= 1;
}
