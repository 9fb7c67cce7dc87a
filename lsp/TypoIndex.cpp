#include "lsp/TypoIndex.h"

#include <algorithm>

#include "typos/DeclareParameters.h"
#include "dialect/Detect.h"
#include "engine/Parallel.h"

TypoIndex::TypoIndex(const EngineContext& context) : context_(context) { SetRules({}); }

void TypoIndex::SetRules(const TypoRules& rules) {
    // The accepted words are looked at only when findings are made: the counts stay.
    if (counted_ && rules.caseSensitive == rules_.caseSensitive && rules.numbers == rules_.numbers) {
        rules_.accepted = rules.accepted;
        for (auto& entry : programs_) entry.second.judge.reset();
        wordRules_ = std::make_unique<WordRules>(rules_, context_.caseMap.lower.data());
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
    wordRules_ = std::make_unique<WordRules>(rules_, context_.caseMap.lower.data());
    CountMany(std::move(texts), dialects);
}

void TypoIndex::Clear() {
    programs_.clear();
    files_.clear();
    folders_.clear();
}

std::unique_ptr<TypoIndex::FileWords> TypoIndex::CountFile(const std::string& name, std::string text,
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

TypoIndex::Counts& TypoIndex::CountsOf(const std::string& program) {
    const auto [found, made] = programs_.try_emplace(program);
    if (made) {
        found->second.index = this;
        found->second.program = &found->first;
    }
    return found->second;
}

void TypoIndex::Add(Counts& counts, std::string_view spelling, std::uint64_t had, std::uint64_t has,
                    const File& file, bool index) {
    if (had == has) return;
    auto found = counts.spellings.find(spelling);
    if (found == counts.spellings.end()) {
        const auto name = counts.names.try_emplace(wordRules_->Folded(spelling, true)).first;
        name->second.key = &name->first;
        found = counts.spellings.try_emplace(std::string(spelling)).first;
        found->second = {0, &name->second, name->second.spellings.size(), &file};
        name->second.spellings.push_back(&*found);
    }
    SpellingCounts& counted = found->second;
    NameCounts& name = *counted.name;
    counted.uses = counted.uses + has - had;
    name.uses = name.uses + has - had;
    if (had == 0 && counted.firstFile && file.first < counted.firstFile->first) counted.firstFile = &file;
    if (has == 0 && counted.firstFile == &file) {
        counted.firstFile = nullptr;
        ++counts.unknownFirstFiles;
    }
    if (counted.uses == 0) {
        if (!counted.firstFile) --counts.unknownFirstFiles;
        Spellings::value_type* last = name.spellings.back();
        last->second.at = counted.at;
        name.spellings[counted.at] = last;
        name.spellings.pop_back();
        counts.spellings.erase(found);
    }
    if (index) Index(counts, name);
    if (name.uses == 0) counts.names.erase(*name.key);
}

// Puts a name into those that may be meant or takes it out, as its uses now say.
void TypoIndex::Index(Counts& counts, NameCounts& name) {
    const std::string& key = *name.key;
    const bool meant = MayBeMeant(name.uses, key.size());
    if (meant == name.indexed) return;
    name.indexed = meant;
    for (std::size_t k = 0; k < key.size(); ++k) {
        std::string shorter = key.substr(0, k) + key.substr(k + 1);
        if (meant) {
            counts.deleted.emplace(std::move(shorter), &name);
            continue;
        }
        for (auto [it, end] = counts.deleted.equal_range(shorter); it != end; ++it) {
            if (it->second == &name) {
                counts.deleted.erase(it);
                break;
            }
        }
    }
    if (meant)
        counts.frequent.emplace(key, &name);
    else
        counts.frequent.erase(key);
}

void TypoIndex::ApplyDifference(Counts& counts, const FileWords* before, const FileWords* after,
                                const File& file) {
    counts.judge.reset();
    if (after) {
        for (const auto& [spelling, use] : after->uses) {
            std::uint64_t had = 0;
            if (before) {
                const auto old = before->uses.find(spelling);
                if (old != before->uses.end()) had = old->second.count;
            }
            Add(counts, spelling, had, use.count, file, true);
        }
    }
    if (before) {
        for (const auto& [spelling, use] : before->uses)
            if (!after || !after->uses.count(spelling)) Add(counts, spelling, use.count, 0, file, true);
    }
    if (before) {
        const auto d = counts.dialects.find(before->dialect);
        if (d != counts.dialects.end() && --d->second == 0) counts.dialects.erase(d);
    }
    if (after) ++counts.dialects[after->dialect];
}

void TypoIndex::Enter(const File& file, int change) {
    const FileWords& words = *file.second;
    Counts& counts = CountsOf(words.program);
    ApplyDifference(counts, change < 0 ? &words : nullptr, change > 0 ? &words : nullptr, file);
    if (counts.names.empty() && counts.dialects.empty()) programs_.erase(words.program);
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
    for (auto& entry : files_) {
        std::string program = ProgramOf(entry.first);
        if (program == entry.second->program) continue;
        Enter(entry, -1);
        entry.second->program = std::move(program);
        Enter(entry, 1);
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

void TypoIndex::Set(const std::string& name, std::string text, bool keepDialect) {
    File& file = *files_.try_emplace(name).first;
    std::unique_ptr<FileWords>& slot = file.second;
    std::optional<Dialect> dialect;
    if (keepDialect && slot) dialect = slot->dialect;
    std::unique_ptr<FileWords> fresh = CountFile(name, std::move(text), context_, dialect);
    // A file in a folder that had none may make a program of it, or join its files to
    // the program above.
    const bool regroup = !slot && CountFolder(name, 1);
    fresh->program = slot ? slot->program : ProgramOf(name);
    ApplyDifference(CountsOf(fresh->program), slot.get(), fresh.get(), file);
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
        counted[k] = CountFile(files[k].first, std::move(files[k].second), single,
                           known == dialects.end() ? std::nullopt : std::optional<Dialect>(known->second));
    });
    const bool fresh = files_.empty();
    // The programs of the files already counted first, as the new folders make them.
    bool regroup = false;
    for (const auto& file : files)
        if (!files_.count(file.first)) regroup = CountFolder(file.first, 1) || regroup;
    if (regroup) Regroup();
    for (std::size_t k = 0; k < files.size(); ++k) {
        File& file = *files_.try_emplace(files[k].first).first;
        std::unique_ptr<FileWords>& slot = file.second;
        counted[k]->program = slot ? slot->program : ProgramOf(files[k].first);
        Counts& counts = CountsOf(counted[k]->program);
        if (fresh && !slot) {
            // Into empty counts, the names that may be meant are found once at the end.
            for (const auto& [spelling, use] : counted[k]->uses) Add(counts, spelling, 0, use.count, file, false);
            ++counts.dialects[counted[k]->dialect];
        } else {
            ApplyDifference(counts, slot.get(), counted[k].get(), file);
        }
        slot = std::move(counted[k]);
    }
    if (fresh)
        for (auto& [program, counts] : programs_)
            for (auto& entry : counts.names) Index(counts, entry.second);
}

void TypoIndex::Remove(const std::string& name) {
    const auto found = files_.find(name);
    if (found == files_.end()) return;
    Enter(*found, -1);
    files_.erase(found);
    if (CountFolder(name, -1)) Regroup();
}

void TypoIndex::SetDialect(std::optional<Dialect> dialect) {
    if (dialect == dialect_) return;
    dialect_ = dialect;
    std::vector<std::pair<std::string, std::string>> texts;
    for (auto& [name, file] : files_) texts.emplace_back(name, std::move(file->text));
    Clear();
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

void TypoIndex::Counts::SpellingsOf(Name name, std::vector<Spelling>& spellings) const {
    spellings.clear();
    for (const Spellings::value_type* s : Of(name).spellings) spellings.push_back(SpellingOf(s));
}

// The first files of spellings whose first file stopped using them, in one walk over
// the program's files in name order.
void TypoIndex::Counts::FindFirstFiles() const {
    for (const File& file : index->files_) {
        if (!unknownFirstFiles) return;
        if (file.second->program != *program) continue;
        for (const auto& entry : file.second->uses) {
            const auto found = spellings.find(entry.first);
            if (found == spellings.end() || found->second.firstFile) continue;
            found->second.firstFile = &file;
            --unknownFirstFiles;
        }
    }
}

bool TypoIndex::Counts::UsedBefore(Spelling a, Spelling b) const {
    if (unknownFirstFiles) FindFirstFiles();
    const File* fileA = Of(a).second.firstFile;
    const File* fileB = Of(b).second.firstFile;
    if (fileA != fileB) return fileA->first < fileB->first;
    const auto& uses = fileA->second->uses;
    return uses.find(Of(a).first)->second.first < uses.find(Of(b).first)->second.first;
}

void TypoIndex::Counts::NamesNear(std::string_view key, std::vector<Name>& names) const {
    auto addDeleted = [&](const std::string& k) {
        for (auto [it, end] = deleted.equal_range(k); it != end; ++it) names.push_back(NameOf(it->second));
    };
    const std::string whole(key);
    addDeleted(whole);  // a byte left out
    for (std::size_t k = 0; k < key.size(); ++k) {
        const std::string shorter = whole.substr(0, k) + whole.substr(k + 1);
        const auto exact = frequent.find(shorter);  // a byte put in
        if (exact != frequent.end()) names.push_back(NameOf(exact->second));
        addDeleted(shorter);  // a byte replaced, or two swapped
    }
}

void TypoIndex::Counts::ForEachName(const std::function<void(Name)>& use) const {
    for (const auto& entry : names) use(NameOf(&entry.second));
}

bool TypoIndex::Counts::IsKeyword(std::string_view word) const {
    for (const auto& entry : dialects)
        if (IsDialectKeyword(entry.first, word)) return true;
    return false;
}

std::vector<Finding> TypoIndex::FindingsIn(const std::string& name) const {
    std::vector<Finding> findings;
    const auto found = files_.find(name);
    if (found == files_.end()) return findings;
    const auto countsFound = programs_.find(found->second->program);
    if (countsFound == programs_.end()) return findings;
    const Counts& counts = countsFound->second;
    if (!counts.judge) counts.judge = std::make_unique<TypoJudge>(counts, *wordRules_);
    for (const auto& [spelling, use] : found->second->uses) {
        const auto counted = counts.spellings.find(spelling);
        if (counted == counts.spellings.end()) continue;
        const std::optional<Verdict> verdict = counts.judge->Judge(Counts::SpellingOf(&*counted), use.parameter);
        if (verdict)
            findings.push_back({0, use.first, std::string(spelling), verdict->kind,
                                std::string(counts.BytesOf(verdict->suggestion)), verdict->uses, true, true});
    }
    std::sort(findings.begin(), findings.end(),
              [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return findings;
}
