#pragma once
// The typo finder's counts over a workspace, kept as its files change: a changed file's
// words are counted again and only their difference touches the workspace's counts.
// Texts are UTF-8, each read by the dialect detected from its name and lines. Each
// program (typos/TypoScope.h) is counted apart. The findings are FindTypos' over the texts
// of the file's program taken in the order of their names (with the same dialects, as
// UTF-8; DialectOf), except that of two frequent names equally near and equally used,
// either may be the one suggested.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "typos/ProgramHabits.h"
#include "typos/TypoScope.h"
#include "typos/Typos.h"
#include "dialect/Dialect.h"
#include "engine/EngineContext.h"

class TypoIndex {
public:
    explicit TypoIndex(const EngineContext& context);

    // Counts every file again under new rules; new accepted words alone need no counting.
    void SetRules(const TypoRules& rules);
    // A file's text by its name, replacing what it had. Its dialect is detected again
    // unless `keepDialect` and it had one: detection reads far more than a keystroke
    // changes, so edits keep the dialect the file was opened (or saved) in.
    void Set(const std::string& name, std::string text, bool keepDialect = false);
    std::optional<Dialect> DialectOf(const std::string& name) const;
    // One dialect for every file, or (nothing) each file's own as detected; a change
    // counts every file again.
    void SetDialect(std::optional<Dialect> dialect);
    // Many files at once, counted on the context's threads.
    void SetMany(std::vector<std::pair<std::string, std::string>> files);
    void Remove(const std::string& name);
    // What is counted together: under Folder (and Given) the files under each of the
    // roots (paths with '/' between folders) as typos takes a folder named, a file
    // outside them with the others of its folder. All until set. Files whose program
    // changes, here or when a file comes or goes, move their counts.
    void SetScope(TypoScope scope, std::vector<std::string> roots);

    bool Has(const std::string& name) const { return files_.count(name) > 0; }
    std::size_t Files() const { return files_.size(); }
    std::vector<std::string> Names() const;
    std::string_view Text(const std::string& name) const;

    // The findings in one file, by offset (`input` is 0).
    std::vector<Finding> FindingsIn(const std::string& name) const;

private:
    struct Use {
        std::uint64_t count = 0;
        std::size_t first = 0;  // offset of the first use
        bool parameter = false;  // the first use names a Declare statement's parameter
    };
    struct FileWords {
        std::string text;
        Dialect dialect = Dialect::Qb;
        std::unordered_map<std::string_view, Use> uses;  // by spelling, into text
        std::string program;  // the key of its program's counts
    };
    struct Group {
        std::uint64_t count = 0;
        std::vector<std::pair<std::string, std::uint64_t>> spellings;  // in order of arrival
        bool indexed = false;  // a frequent name, in frequent and deleted
    };
    using Groups = std::unordered_map<std::string, Group>;
    // One program's counts.
    struct Counts {
        Groups groups;  // by folded bytes
        // Frequent names long enough to be meant, and the same with one byte deleted; the
        // keys point into groups, whose nodes stay put.
        std::unordered_map<std::string_view, const Groups::value_type*> frequent;
        std::unordered_multimap<std::string, const Groups::value_type*> deleted;
        std::map<Dialect, std::size_t> dialects;  // files read as each
        // What the program's names say of its habits, made when first asked after a change.
        mutable std::optional<bool> careless;
        mutable std::unique_ptr<PrefixFamilies> families;  // its keys point into groups
    };

    std::unique_ptr<FileWords> Count(const std::string& name, std::string text, const EngineContext& context,
                                     std::optional<Dialect> dialect = std::nullopt) const;
    static bool IsKeyword(const Counts& counts, std::string_view word);  // of a dialect of its files
    // Files counted on the threads, those named in `dialects` read in the dialect given.
    void CountMany(std::vector<std::pair<std::string, std::string>> files, const std::map<std::string, Dialect>& dialects);
    std::string Fold(std::string_view word) const;
    void Add(Counts& counts, std::string_view spelling, std::int64_t delta, bool index);
    void Index(Counts& counts, Groups::value_type& group);
    // A file's words into its program's counts (change 1) or out of them (-1).
    void Enter(const FileWords& file, int change);
    void ApplyDifference(Counts& counts, const FileWords* before, const FileWords* after);
    const std::string& Usual(const Group& group, const std::string& program) const;
    std::string ProgramOf(const std::string& name) const;
    bool CountFolder(const std::string& name, int change);  // whether a folder came or went
    void Regroup();
    bool Reportable(const std::string& key) const;
    static bool CarelessOfCase(const Counts& counts);
    static const PrefixFamilies& Families(const Counts& counts);
    void Clear();

    const EngineContext& context_;
    TypoRules rules_;
    bool counted_ = false;
    std::optional<Dialect> dialect_;  // for every file, when set  // under rules_ (the constructor's first rules count nothing)
    unsigned char fold_[256];
    std::unordered_set<std::string> accepted_;  // folded
    std::map<std::string, std::unique_ptr<FileWords>> files_;
    std::map<std::string, Counts> programs_;
    TypoScope scope_ = TypoScope::All;
    std::vector<std::string> roots_;
    std::map<std::string, std::size_t> folders_;  // files counted in each folder
};
