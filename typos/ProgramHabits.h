#pragma once
// What a whole program's names say about how it is written, for the typo finder: the
// rules that judge one pair of names (SlipRules.h) cannot see that a program does not
// keep to one letter case, or that it puts one-letter type prefixes on many names.
// Asked by the judge (typos/TypoJudge.h).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// A program that writes this many of its frequent names in several letter cases, and at
// least this share of them, does not keep to one spelling: a case variant there is its
// habit, not a slip. Chosen by measuring (bench/typo-quality.sh).
inline constexpr std::size_t kCarelessNames = 2;
inline constexpr std::size_t kCarelessPerCent = 5;

// `frequent`: names used at least kFrequentUses times, of kShortestName bytes or more,
// no keyword; `severalSpellings`: those of them written in more than one letter case.
inline bool CarelessOfCase(std::size_t frequent, std::size_t severalSpellings) {
    return severalSpellings >= kCarelessNames && severalSpellings * 100 >= frequent * kCarelessPerCent;
}

// Stems that a program writes with this many pairs of one-letter prefixes (PForm and
// QForm, PLabel and QLabel, Label and QLabel) make the pair of prefixes a family of its
// own: one more such pair is meant.
inline constexpr std::uint32_t kPrefixFamily = 3;

// Names that differ in their last letter alone, where the program writes that many
// names of the stem with one letter more or none, the word judged among them (mouse_b,
// mouse_x, mouse_y, mouse_z; Get_Rotation, Get_RotationX, Get_RotationY, Get_RotationZ):
// a family like a numbered one. Three let through slips at the last letter.
inline constexpr std::uint32_t kLetterFamily = 4;

// One-letter prefixes on capitalised stems (PForm, QForm, fFrame, TToolBar) and the bare
// stems (Form), and last letters, over all of a program's names; built once, then asked
// about pairs.
class PrefixFamilies {
public:
    // Each name once: its key (folded bytes, as the finder compares them) and its usual
    // spelling. The keys must outlive the families.
    void Add(std::string_view key, std::string_view written);
    void Seal();
    // Whether `once` and `frequent` (keys and spellings) are one stem under two prefixes
    // (or one prefix and none) that the program pairs on kPrefixFamily stems or more, or
    // members of a family of last letters (kLetterFamily).
    bool Paired(std::string_view onceKey, std::string_view frequentKey, std::string_view once,
                std::string_view frequent) const;
    // Whether a naming prefix (NamingPrefixOf) is on no name of the program but one.
    bool LonePrefix(std::string_view prefix) const;

private:
    static constexpr int kBare = 52;  // the bit of a stem written with no prefix
    std::vector<std::string_view> keys_;
    std::unordered_map<std::string_view, std::uint64_t> stems_;  // stem key: its prefixes' bits
    std::unordered_map<std::string_view, std::uint32_t> endings_;   // key less its last letter: names of it
    std::unordered_map<std::string_view, std::uint32_t> prefixes_;  // naming prefix: names with it
    std::vector<std::uint32_t> pairs_ = std::vector<std::uint32_t>(53 * 53, 0);
};
