#include "lsp/TypoIndex.h"

#include <algorithm>

#include "sources/CodePage.h"
#include "typos/DeclareParameters.h"
#include "typos/SlipRules.h"
#include "dialect/Detect.h"
#include "engine/Parallel.h"

TypoIndex::TypoIndex(const EngineContext& context) : context_(context) { SetRules({}); }

void TypoIndex::SetRules(const TypoRules& rules) {
    // The accepted words are looked at only when findings are made: the counts stay.
    if (counted_ && rules.caseSensitive == rules_.caseSensitive && rules.numbers == rules_.numbers) {
        rules_.accepted = rules.accepted;
        accepted_.clear();
        for (const std::string& word : rules.accepted) accepted_.insert(Fold(word));
        return;
    }
    counted_ = true;
    std::vector<std::pair<std::string, std::string>> texts;
    std::map<std::string, Dialect> dialects;  // kept: new rules are no reason to detect again
    for (auto& [name, file] : files_) {
        texts.emplace_back(name, std::move(file->text));
        dialects[name] = file->dialect;
    }
    Clear();
    rules_ = rules;
    for (int b = 0; b < 256; ++b)
        fold_[b] = rules.caseSensitive ? static_cast<unsigned char>(b) : Utf8CaseMap().lower[b];
    for (const std::string& word : rules.accepted) accepted_.insert(Fold(word));
    CountMany(std::move(texts), dialects);
}

void TypoIndex::Clear() {
    files_.clear();
    programs_.clear();
    folders_.clear();
    accepted_.clear();
}

std::string TypoIndex::Fold(std::string_view word) const {
    std::string folded(word);
    for (char& c : folded) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
    return folded;
}

std::unique_ptr<TypoIndex::FileWords> TypoIndex::Count(const std::string& name, std::string text,
                                                      const EngineContext& context,
                                                      std::optional<Dialect> dialect) const {
    auto file = std::make_unique<FileWords>();
    file->text = std::move(text);
    const std::string_view view = file->text;
    file->dialect = dialect_ ? *dialect_ : dialect ? *dialect : DetectDialect(name, view).dialect;
    DeclareParameters parameters(file->dialect, view);
    ScanWords(file->dialect, view, DialectScan{rules_.numbers, true}, context,
                        [&](const WordPlace* places, std::size_t count) {
                            for (std::size_t k = 0; k < count; ++k) {
                                Use& use = file->uses[view.substr(places[k].offset, places[k].size)];
                                const bool parameter = parameters.IsParameter(places[k]);
                                if (use.count++ == 0) {
                                    use.first = places[k].offset;
                                    use.parameter = parameter;
                                }
                            }
                        });
    return file;
}

void TypoIndex::Add(Counts& counts, std::string_view spelling, std::int64_t delta, bool index) {
    if (delta == 0) return;
    counts.careless.reset();
    counts.families.reset();
    std::string key = Fold(spelling);
    auto found = counts.groups.find(key);
    if (found == counts.groups.end()) found = counts.groups.emplace(std::move(key), Group{}).first;
    Group& group = found->second;
    auto s = std::find_if(group.spellings.begin(), group.spellings.end(),
                          [&](const auto& entry) { return entry.first == spelling; });
    if (s == group.spellings.end()) s = group.spellings.insert(s, {std::string(spelling), 0});
    s->second += delta;
    if (s->second == 0) group.spellings.erase(s);
    group.count += delta;
    if (index) Index(counts, *found);
    if (group.count == 0) counts.groups.erase(found);
}

// Puts a group into the frequent names or takes it out, as its count now says.
void TypoIndex::Index(Counts& counts, Groups::value_type& entry) {
    const std::string& key = entry.first;
    Group& group = entry.second;
    const bool frequent =
        group.count >= kFrequentUses && key.size() >= kShortestName && key.size() <= kLongestTypoName;
    if (frequent == group.indexed) return;
    group.indexed = frequent;
    for (std::size_t k = 0; k < key.size(); ++k) {
        std::string shorter = key.substr(0, k) + key.substr(k + 1);
        if (frequent) {
            counts.deleted.emplace(std::move(shorter), &entry);
            continue;
        }
        for (auto [it, end] = counts.deleted.equal_range(shorter); it != end; ++it) {
            if (it->second == &entry) {
                counts.deleted.erase(it);
                break;
            }
        }
    }
    if (frequent)
        counts.frequent.emplace(key, &entry);
    else
        counts.frequent.erase(key);
}

void TypoIndex::ApplyDifference(Counts& counts, const FileWords* before, const FileWords* after) {
    if (after) {
        for (const auto& [spelling, use] : after->uses) {
            std::uint64_t had = 0;
            if (before) {
                const auto old = before->uses.find(spelling);
                if (old != before->uses.end()) had = old->second.count;
            }
            Add(counts, spelling, static_cast<std::int64_t>(use.count) - static_cast<std::int64_t>(had), true);
        }
    }
    if (before) {
        for (const auto& [spelling, use] : before->uses)
            if (!after || !after->uses.count(spelling)) Add(counts, spelling, -static_cast<std::int64_t>(use.count), true);
    }
    if (before) {
        const auto d = counts.dialects.find(before->dialect);
        if (d != counts.dialects.end() && --d->second == 0) counts.dialects.erase(d);
    }
    if (after) ++counts.dialects[after->dialect];
}

void TypoIndex::Enter(const FileWords& file, int change) {
    Counts& counts = programs_[file.program];
    ApplyDifference(counts, change < 0 ? &file : nullptr, change > 0 ? &file : nullptr);
    if (counts.groups.empty() && counts.dialects.empty()) programs_.erase(file.program);
}

std::string TypoIndex::ProgramOf(const std::string& name) const {
    if (scope_ == TypoScope::All) return std::string();
    if (scope_ == TypoScope::File) return name;
    const std::string folder = name.substr(0, std::min(name.rfind('/'), name.size()));
    const std::string* root = nullptr;
    for (const std::string& r : roots_)
        if ((folder == r || (folder.size() > r.size() && folder.compare(0, r.size(), r) == 0 && folder[r.size()] == '/')) &&
            (!root || r.size() > root->size()))
            root = &r;
    if (!root) return folder;
    const std::string_view below = std::string_view(folder).substr(std::min(folder.size(), root->size() + 1));
    const std::string program = ProgramFolderOf(below, [&](std::string_view f) {
        return folders_.count(f.empty() ? *root : *root + "/" + std::string(f)) > 0;
    });
    return program.empty() ? *root : *root + "/" + program;
}

bool TypoIndex::CountFolder(const std::string& name, int change) {
    const std::string folder = name.substr(0, std::min(name.rfind('/'), name.size()));
    std::size_t& files = folders_[folder];
    const bool had = files > 0;
    files += change;
    const bool has = files > 0;
    if (!has) folders_.erase(folder);
    return had != has;
}

// Files whose program is no longer the one they are counted in move to theirs.
void TypoIndex::Regroup() {
    for (auto& [name, file] : files_) {
        std::string program = ProgramOf(name);
        if (program == file->program) continue;
        Enter(*file, -1);
        file->program = std::move(program);
        Enter(*file, 1);
    }
}

void TypoIndex::SetScope(TypoScope scope, std::vector<std::string> roots) {
    for (std::string& root : roots)
        while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (scope == scope_ && roots == roots_) return;
    scope_ = scope;
    roots_ = std::move(roots);
    Regroup();
}

bool TypoIndex::IsKeyword(const Counts& counts, std::string_view word) {
    for (const auto& entry : counts.dialects)
        if (IsDialectKeyword(entry.first, word)) return true;
    return false;
}

void TypoIndex::Set(const std::string& name, std::string text, bool keepDialect) {
    std::unique_ptr<FileWords>& slot = files_[name];
    std::optional<Dialect> dialect;
    if (keepDialect && slot) dialect = slot->dialect;
    std::unique_ptr<FileWords> fresh = Count(name, std::move(text), context_, dialect);
    // A file in a folder that had none may make a program of it, or join its files to
    // the program above.
    const bool regroup = !slot && CountFolder(name, 1);
    fresh->program = slot ? slot->program : ProgramOf(name);
    Counts& counts = programs_[fresh->program];
    ApplyDifference(counts, slot.get(), fresh.get());
    slot = std::move(fresh);
    if (regroup) Regroup();
}

void TypoIndex::SetMany(std::vector<std::pair<std::string, std::string>> files) { CountMany(std::move(files), {}); }

void TypoIndex::CountMany(std::vector<std::pair<std::string, std::string>> files,
                          const std::map<std::string, Dialect>& dialects) {
    std::vector<std::unique_ptr<FileWords>> counted(files.size());
    // One file a thread: each file's own scan stays on its thread.
    const EngineContext single{context_.caseMap, 1, context_.sizes};
    ParallelFor(files.size(), context_.threads, [&](std::size_t k) {
        const auto known = dialects.find(files[k].first);
        counted[k] = Count(files[k].first, std::move(files[k].second), single,
                           known == dialects.end() ? std::nullopt : std::optional<Dialect>(known->second));
    });
    const bool fresh = files_.empty();
    // The programs of the files already counted first, as the new folders make them.
    bool regroup = false;
    for (const auto& file : files)
        if (!files_.count(file.first)) regroup = CountFolder(file.first, 1) || regroup;
    if (regroup) Regroup();
    for (std::size_t k = 0; k < files.size(); ++k) {
        std::unique_ptr<FileWords>& slot = files_[files[k].first];
        counted[k]->program = slot ? slot->program : ProgramOf(files[k].first);
        Counts& counts = programs_[counted[k]->program];
        if (fresh && !slot) {
            // Into empty counts, the frequent names are found once at the end.
            for (const auto& [spelling, use] : counted[k]->uses)
                Add(counts, spelling, static_cast<std::int64_t>(use.count), false);
            ++counts.dialects[counted[k]->dialect];
        } else {
            ApplyDifference(counts, slot.get(), counted[k].get());
        }
        slot = std::move(counted[k]);
    }
    if (fresh)
        for (auto& [program, counts] : programs_)
            for (auto& entry : counts.groups) Index(counts, entry);
}

void TypoIndex::Remove(const std::string& name) {
    const auto found = files_.find(name);
    if (found == files_.end()) return;
    Enter(*found->second, -1);
    files_.erase(found);
    if (CountFolder(name, -1)) Regroup();
}

void TypoIndex::SetDialect(std::optional<Dialect> dialect) {
    if (dialect == dialect_) return;
    dialect_ = dialect;
    std::vector<std::pair<std::string, std::string>> texts;
    for (auto& [name, file] : files_) texts.emplace_back(name, std::move(file->text));
    Clear();
    for (const std::string& word : rules_.accepted) accepted_.insert(Fold(word));
    CountMany(std::move(texts), {});
}

std::optional<Dialect> TypoIndex::DialectOf(const std::string& name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    return found->second->dialect;
}

std::vector<std::string> TypoIndex::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : files_) names.push_back(entry.first);
    return names;
}

std::string_view TypoIndex::Text(const std::string& name) const {
    const auto found = files_.find(name);
    return found == files_.end() ? std::string_view() : std::string_view(found->second->text);
}

bool TypoIndex::Reportable(const std::string& key) const { return MayBeReported(key) && !accepted_.count(key); }

// The spelling used most; of equals, the one used first in the order of the program's files.
const std::string& TypoIndex::Usual(const Group& group, const std::string& program) const {
    std::uint64_t most = 0;
    for (const auto& [spelling, count] : group.spellings) most = std::max(most, count);
    std::vector<const std::string*> tied;
    for (const auto& [spelling, count] : group.spellings)
        if (count == most) tied.push_back(&spelling);
    if (tied.size() == 1) return *tied[0];
    for (const auto& [name, file] : files_) {
        if (file->program != program) continue;
        const std::string* first = nullptr;
        std::size_t at = 0;
        for (const std::string* spelling : tied) {
            const auto use = file->uses.find(*spelling);
            if (use != file->uses.end() && (!first || use->second.first < at)) {
                first = spelling;
                at = use->second.first;
            }
        }
        if (first) return *first;
    }
    return *tied[0];
}

// The spelling used most, the first arrived of equals: the shape the families read,
// without the files' order that Usual weighs ties by.
static const std::string& MostUsed(const std::vector<std::pair<std::string, std::uint64_t>>& spellings) {
    const std::pair<std::string, std::uint64_t>* best = &spellings.front();
    for (const auto& s : spellings)
        if (s.second > best->second) best = &s;
    return best->first;
}

bool TypoIndex::CarelessOfCase(const Counts& counts) {
    if (!counts.careless) {
        std::size_t frequent = 0, several = 0;
        for (const auto& [key, group] : counts.groups) {
            // Every spelling of a group has its key's length.
            if (group.count < kFrequentUses || key.size() < kShortestName || key.size() > kLongestTypoName ||
                group.spellings.empty() || IsKeyword(counts, group.spellings.front().first))
                continue;
            ++frequent;
            if (group.spellings.size() > 1) ++several;
        }
        counts.careless = ::CarelessOfCase(frequent, several);
    }
    return *counts.careless;
}

const PrefixFamilies& TypoIndex::Families(const Counts& counts) {
    if (!counts.families) {
        counts.families = std::make_unique<PrefixFamilies>();
        for (const auto& [key, group] : counts.groups)
            if (key.size() <= kLongestTypoName && !group.spellings.empty())
                counts.families->Add(key, MostUsed(group.spellings));
        counts.families->Seal();
    }
    return *counts.families;
}

std::vector<Finding> TypoIndex::FindingsIn(const std::string& name) const {
    std::vector<Finding> findings;
    const auto found = files_.find(name);
    if (found == files_.end()) return findings;
    const std::string& program = found->second->program;
    const auto countsFound = programs_.find(program);
    if (countsFound == programs_.end()) return findings;
    const Counts& counts = countsFound->second;
    for (const auto& entry : found->second->uses) {
        const std::string_view spelling = entry.first;
        const Use& use = entry.second;
        const std::string key = Fold(spelling);
        const auto groupFound = counts.groups.find(key);
        if (groupFound == counts.groups.end()) continue;
        const Group& group = groupFound->second;
        if (group.count == 1) {
            // Used once, one edit from a frequent name; the name meant is at least
            // kShortestName long, and the slip may have lost a byte.
            if (key.size() + 1 < kShortestName || key.size() > kLongestTypoName || !Reportable(key) ||
                use.parameter || IsKeyword(counts, spelling))
                continue;
            std::vector<const Groups::value_type*> candidates;
            AddSlipCandidates(key, counts.frequent, counts.deleted, candidates);
            const Groups::value_type* best = nullptr;
            for (const Groups::value_type* other : candidates) {
                if (best && (other->second.count < best->second.count ||
                             (other->second.count == best->second.count && other->first >= best->first)))
                    continue;
                const std::string& usual = Usual(other->second, program);
                const unsigned char* lower = Utf8CaseMap().lower.data();
                // A slip in a naming prefix that no other name of the program has, too.
                const std::string_view prefix = NamingPrefixOf(spelling);
                if ((IsSlipOf(key, other->first, spelling, usual, lower) ||
                     (!prefix.empty() && IsPrefixSlip(key, other->first, spelling, usual, lower) &&
                      Families(counts).LonePrefix(prefix))) &&
                    !Families(counts).Paired(key, other->first, spelling, usual) &&
                    !KeywordParts(spelling, usual, [&](std::string_view w) { return IsKeyword(counts, w); }))
                    best = other;
            }
            if (best)
                findings.push_back({0, use.first, std::string(spelling), FindingKind::UsedOnce,
                                    Usual(best->second, program), best->second.count, true, true});
        } else if (!rules_.caseSensitive && use.count == 1 && group.spellings.size() > 1 && !CarelessOfCase(counts)) {
            // One use spelt otherwise than the name's usual, frequent spelling.
            const auto own = std::find_if(group.spellings.begin(), group.spellings.end(),
                                          [&](const auto& entry) { return entry.first == spelling; });
            if (own == group.spellings.end() || own->second != 1) continue;
            const std::string& usual = Usual(group, program);
            if (usual == spelling) continue;
            const auto usualCount = std::find_if(group.spellings.begin(), group.spellings.end(),
                                                 [&](const auto& entry) { return entry.first == usual; })->second;
            if (usualCount < kFrequentUses || usual.size() < kShortestName || usual.size() > kLongestTypoName ||
                IsKeyword(counts, usual) || !Reportable(key))
                continue;
            findings.push_back(
                {0, use.first, std::string(spelling), FindingKind::CaseVariant, usual, usualCount, true, true});
        }
    }
    std::sort(findings.begin(), findings.end(),
              [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return findings;
}
