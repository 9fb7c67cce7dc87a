#include "typos/Programs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <system_error>
#include <unordered_set>

#include "helpers/AsciiCase.h"
#include "sources/Quote.h"
#include "sources/RegularFile.h"
#include "sources/Utf8.h"
#include "typos/CodeLines.h"
#include "typos/Includes.h"
#include "typos/ProjectFiles.h"
#include "typos/TopLevelCode.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::uintmax_t kLargestProjectFile = std::uintmax_t{1} << 20;

// A file of a program: an input (the first nodes, in order) or a file read for its names.
struct Node {
    std::string shown;  // its name in notes
    fs::path folder;    // that its relative includes start from
    fs::path root;      // the folder named that it was found in (or its includer was)
    Dialect dialect = Dialect::Window;
    std::vector<std::size_t> includes;  // nodes, in order, each once
    bool topLevelCode = false;
    std::size_t names = kNone;  // into Programs::names
};

std::string KeyOf(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    if (error) canonical = fs::absolute(path, error).lexically_normal();
#ifdef _WIN32
    return AsciiLowered(canonical.generic_string());
#else
    return canonical.generic_string();
#endif
}

std::string Slashed(std::string name) {
#ifndef _WIN32
    std::replace(name.begin(), name.end(), '\\', '/');  // the code was written for Windows
#endif
    return name;
}

// Distinct words, in order of first use.
std::vector<std::string> DistinctWords(Dialect dialect, std::string_view text, const EngineContext& context) {
    std::unordered_set<std::string_view> seen;
    std::vector<std::string> words;
    ScanWords(dialect, text, DialectScan{}, context, [&](const WordPlace* places, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view word = text.substr(places[k].offset, places[k].size);
            if (seen.insert(word).second) words.emplace_back(word);
        }
    });
    return words;
}

// The include statements of a text, and (when asked) whether it holds code at the top.
bool ReadFacts(Dialect dialect, std::string_view text, const EngineContext& context, bool topLevelToo,
               std::vector<IncludeStatement>& includes) {
    const IncludeReader reader(dialect);
    TopLevelCode topLevel(dialect);
    std::size_t number = 0;
    ForEachCodeLine(dialect, text, context, [&](const CodeLine& line) {
        reader.Line(line, ++number, includes);
        if (topLevelToo) topLevel.Line(line);
    });
    return topLevel.Found();
}

// A file named as an include file is part of the program that includes it, whatever
// it holds: QB64's .bi and .bm, FreeBASIC's .bi, PowerBASIC's .inc, PureBasic's .pbi.
bool IsIncludeFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find_first_of("/\\", dot) != std::string_view::npos) return false;
    const std::string extension = AsciiLowered(name.substr(dot + 1));
    return extension == "bi" || extension == "bm" || extension == "inc" || extension == "pbi";
}

// Whether `folder` lies strictly below `root`, both as written.
bool IsBelow(const fs::path& folder, const fs::path& root) {
    const std::string a = folder.lexically_normal().generic_string(), b = root.lexically_normal().generic_string();
    std::string prefix = b;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix == "./" ? !a.empty() && a != "." && a.front() != '/' && !a.starts_with("..")
                          : a.size() > prefix.size() && a.starts_with(prefix);
}

class Union {
public:
    explicit Union(std::size_t size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
    std::size_t Find(std::size_t k) {
        while (parent_[k] != k) k = parent_[k] = parent_[parent_[k]];
        return k;
    }
    void Join(std::size_t a, std::size_t b) {
        a = Find(a), b = Find(b);
        if (a != b) parent_[std::max(a, b)] = std::min(a, b);  // the first input leads
    }

private:
    std::vector<std::size_t> parent_;
};

class ProgramReader {
public:
    ProgramReader(const std::vector<ProgramInput>& inputs, const ProgramSearch& search, const EngineContext& context,
                  Programs& out)
        : inputs_(inputs), search_(search), context_(context), out_(out) {}

    void Read() {
        for (const ProgramInput& input : inputs_) {
            Node node;
            node.shown = input.path;
            node.dialect = input.dialect;
            if (input.path != "-") {
                node.folder = fs::path(input.path).parent_path();
                node.root = fs::path(input.foundIn);
                const auto [place, fresh] = byKey_.emplace(KeyOf(input.path), nodes_.size());
                if (!fresh) sameFile_.emplace_back(place->second, nodes_.size());
            }
            nodes_.push_back(std::move(node));
        }
        ReadProjects();
        // Each file's includes once, breadth first: a file met again is the node it was.
        for (std::size_t k = 0; k < nodes_.size(); ++k) {
            if (k < inputs_.size()) {
                if (inputs_[k].path != "-") Follow(k, inputs_[k].text, true);
            } else {
                std::string text;
                if (ReadOutside(k, text)) {
                    out_.names[nodes_[k].names] = DistinctWords(nodes_[k].dialect, text, context_);
                    Follow(k, text, false);
                }
            }
        }
    }

    const std::vector<Node>& Nodes() const { return nodes_; }
    const std::vector<std::vector<std::size_t>>& Projects() const { return projects_; }
    // Inputs that name a file named before them.
    const std::vector<std::pair<std::size_t, std::size_t>>& SameFile() const { return sameFile_; }

    // The names of a node read as a whole program's (an input that another program includes).
    std::size_t NamesOf(std::size_t node) {
        if (nodes_[node].names == kNone) {
            nodes_[node].names = out_.names.size();
            out_.names.push_back(DistinctWords(nodes_[node].dialect, inputs_[node].text, context_));
        }
        return nodes_[node].names;
    }

private:
    void Note(std::string message) { out_.notes.push_back(std::move(message)); }

    void Follow(std::size_t k, std::string_view text, bool input) {
        std::vector<IncludeStatement> includes;
        const bool topLevel = ReadFacts(nodes_[k].dialect, text, context_, input, includes);
        nodes_[k].topLevelCode = topLevel && !IsIncludeFileName(nodes_[k].shown);
        fs::path includePath;  // PureBasic's, set by IncludePath
        for (const IncludeStatement& include : includes) {
            if (include.kind == IncludeKind::Folder) {
                includePath = nodes_[k].folder / fs::path(Slashed(include.name));
                continue;
            }
            if (++followed_ > search_.mostIncludes) {
                if (followed_ == search_.mostIncludes + 1) Note("too many include statements: the rest are passed over");
                return;
            }
            const std::size_t target = Resolve(k, include, includePath);
            std::vector<std::size_t>& list = nodes_[k].includes;
            if (target != kNone && target != k && std::find(list.begin(), list.end(), target) == list.end())
                list.push_back(target);
        }
    }

    // Where a compiler finds the file: as named when absolute, else in the include
    // folders and beside the including file, in the dialect's order.
    std::size_t Resolve(std::size_t from, const IncludeStatement& include, const fs::path& includePath) {
        const Dialect dialect = nodes_[from].dialect;
        const fs::path own = nodes_[from].folder;
        const fs::path root = nodes_[from].root;
        const IncludeSearchOrder order = SearchOrderOf(dialect);
        const std::string name = Slashed(include.name);
        const fs::path named(name);
        std::vector<fs::path> folders;
        if (named.is_absolute()) {
            folders.emplace_back();
        } else {
            std::vector<fs::path> local;
            if (!includePath.empty()) local.push_back(includePath);
            local.push_back(own);
            std::vector<fs::path> given(search_.includeFolders.begin(), search_.includeFolders.end());
            if (include.kind == IncludeKind::Unit) given.clear();
            const bool givenFirst = order.foldersFirst && !named.has_parent_path();
            folders = givenFirst ? given : local;
            const std::vector<fs::path>& after = givenFirst ? local : given;
            folders.insert(folders.end(), after.begin(), after.end());
            // A project's files name others from its main folder (PureBasic's main file,
            // QB64's own folder): the folders above, up to the one named.
            if (!root.empty() && include.kind != IncludeKind::Unit)
                for (fs::path above = own.lexically_normal(); !above.empty() && IsBelow(above, root);) {
                    fs::path up = above.parent_path();
                    if (up == above) break;
                    above = up;
                    folders.push_back(above);
                }
        }
        // A name without an extension takes the dialect's (PowerBASIC's .BAS, a unit's .bas).
        const fs::path candidate = !order.defaultExtension.empty() && !named.has_extension()
                                       ? fs::path(name + "." + std::string(order.defaultExtension))
                                       : named;
        for (const fs::path& folder : folders) {
            fs::path found;
            fs::file_status status;
            if (!Lookup(folder.empty() ? candidate : folder / candidate, found, status)) continue;
            if (fs::is_regular_file(status)) return NodeOf(found, dialect, root);
            Note(Where(from, include) + "cannot read included " + QuoteName(include.name) +
                 (fs::is_directory(status) ? ": a folder" : ": not a regular file"));
            return kNone;
        }
        if (include.kind != IncludeKind::Unit)  // a unit may be a plug-in, no source at all
            Note(Where(from, include) + "cannot find included " + QuoteName(include.name));
        return kNone;
    }

    std::string Where(std::size_t from, const IncludeStatement& include) const {
        return ShownName(nodes_[from].shown) + ":" + std::to_string(include.line) + ": ";
    }

    // The path as it is, or with its last part in another letter case (code written on
    // Windows names WIN32API.INC as Win32Api.inc).
    bool Lookup(const fs::path& path, fs::path& found, fs::file_status& status) {
        std::error_code error;
        status = fs::status(path, error);
        if (!error && fs::exists(status)) {
            found = path;
            return true;
        }
        const fs::path folder = path.parent_path();
        const std::string lower = AsciiLowered(path.filename().string());
        auto [entry, fresh] = listings_.try_emplace(folder.empty() ? fs::path(".") : folder);
        if (fresh) {
            for (fs::directory_iterator it(entry->first, error), end; !error && it != end; it.increment(error))
                entry->second.push_back(it->path().filename().string());
        }
        for (const std::string& name : entry->second)
            if (AsciiLowered(name) == lower) {
                found = folder / name;
                status = fs::status(found, error);
                return !error && fs::exists(status);
            }
        return false;
    }

    std::size_t NodeOf(const fs::path& path, Dialect dialect, const fs::path& root) {
        const auto [place, fresh] = byKey_.try_emplace(KeyOf(path), nodes_.size());
        if (!fresh) return place->second;
        if (nodes_.size() - inputs_.size() >= search_.mostFiles) {
            byKey_.erase(place);
            if (!filesNoted_) Note("too many files included: the rest are passed over");
            filesNoted_ = true;
            return kNone;
        }
        Node node;
        node.shown = path.string();
        node.folder = path.parent_path();
        node.root = root;
        node.dialect = dialect;
        node.names = out_.names.size();
        out_.names.emplace_back();
        nodes_.push_back(std::move(node));
        return nodes_.size() - 1;
    }

    bool ReadOutside(std::size_t k, std::string& text) {
        const FileRead read =
            ReadRegularFile(nodes_[k].shown, search_.mostBytes - std::min(bytes_, search_.mostBytes), text);
        if (read != FileRead::Read) {
            Note("cannot read included " + QuoteName(nodes_[k].shown) + (read == FileRead::TooLarge ? ": too large" : ""));
            return false;
        }
        bytes_ += text.size();
        text.erase(0, Utf8MarkSize(text));
        return true;
    }

    // The project files beside the inputs, each once.
    void ReadProjects() {
        std::vector<fs::path> folders;
        for (std::size_t k = 0; k < inputs_.size(); ++k)
            if (inputs_[k].path != "-") folders.push_back(nodes_[k].folder.empty() ? fs::path(".") : nodes_[k].folder);
        std::sort(folders.begin(), folders.end());
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        std::unordered_set<std::string> seen;
        for (const fs::path& folder : folders) {
            std::error_code error;
            std::vector<fs::path> found;
            for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
                if (IsProjectFileName(it->path().filename().string())) found.push_back(it->path());
            std::sort(found.begin(), found.end());
            for (const fs::path& project : found) ReadProject(project, seen, 0);
        }
    }

    static Dialect DialectOfProject(std::string_view name) {
        const std::string lower = AsciiLowered(name);
        if (lower.ends_with(".pbp")) return Dialect::PureBasic;
        return lower.ends_with(".fbp") ? Dialect::Fb : Dialect::Vb;
    }

    void ReadProject(const fs::path& project, std::unordered_set<std::string>& seen, int depth) {
        if (!seen.insert(KeyOf(project)).second) return;
        std::string text;
        if (ReadRegularFile(project, kLargestProjectFile, text) != FileRead::Read) return;
        const std::string name = project.filename().string();
        std::vector<std::size_t> members;
        for (const std::string& listed : ListedFiles(name, text)) {
            const fs::path path = fs::path(listed).is_absolute() ? fs::path(listed) : project.parent_path() / listed;
            if (IsProjectGroupName(name)) {
                if (depth == 0) ReadProject(path, seen, 1);
                continue;
            }
            fs::path found;
            fs::file_status status;
            if (!Lookup(path, found, status) || !fs::is_regular_file(status)) {
                Note(ShownName(project.string()) + ": cannot find the listed " + QuoteName(listed));
                continue;
            }
            const std::size_t node = NodeOf(found, DialectOfProject(name), fs::path());
            if (node != kNone) members.push_back(node);
        }
        if (members.size() > 1) projects_.push_back(std::move(members));
    }

    const std::vector<ProgramInput>& inputs_;
    const ProgramSearch& search_;
    const EngineContext& context_;
    Programs& out_;
    std::vector<Node> nodes_;
    std::map<std::string, std::size_t> byKey_;
    std::map<fs::path, std::vector<std::string>> listings_;
    std::vector<std::vector<std::size_t>> projects_;
    std::vector<std::pair<std::size_t, std::size_t>> sameFile_;
    std::size_t followed_ = 0;
    std::size_t bytes_ = 0;
    bool filesNoted_ = false;
};

// Every node reachable from the group's own inputs that is not one of them.
std::vector<std::size_t> Reached(const std::vector<Node>& nodes, const std::vector<std::size_t>& own,
                                 std::vector<std::size_t>& mark, std::size_t stamp) {
    std::vector<std::size_t> stack, reached;
    for (std::size_t k : own) mark[k] = stamp;
    for (std::size_t k : own) stack.push_back(k);
    while (!stack.empty()) {
        const std::size_t k = stack.back();
        stack.pop_back();
        for (std::size_t t : nodes[k].includes)
            if (mark[t] != stamp) {
                mark[t] = stamp;
                reached.push_back(t);
                stack.push_back(t);
            }
    }
    return reached;
}

}  // namespace

Programs FindPrograms(TypoScope scope, const std::vector<ProgramInput>& inputs, const ProgramSearch& search,
                      const EngineContext& context) {
    Programs programs;
    ProgramReader reader(inputs, search, context, programs);
    reader.Read();
    const std::vector<Node>& nodes = reader.Nodes();
    const std::size_t count = inputs.size();
    auto isInput = [&](std::size_t node) { return node < count; };

    // Who leads each input's program: an input (its key), numbered at the end.
    std::vector<std::size_t> lead(count);
    std::vector<std::vector<std::size_t>> extraOwn(count);  // inputs read for names by a lead's program
    if (scope == TypoScope::All) {
        std::fill(lead.begin(), lead.end(), 0);
    } else if (scope == TypoScope::File) {
        std::iota(lead.begin(), lead.end(), std::size_t{0});
    } else {
        std::vector<std::string> files, foundIn;
        for (const ProgramInput& input : inputs) files.push_back(input.path), foundIn.push_back(input.foundIn);
        const std::vector<std::size_t> folders = GroupInputs(scope, files, foundIn);

        Union ties(count);
        std::vector<char> tied(count, 0), included(count, 0), byProject(count, 0);
        for (const std::vector<std::size_t>& project : reader.Projects()) {
            std::size_t first = kNone;
            for (std::size_t node : project)
                if (isInput(node)) {
                    if (first == kNone) first = node;
                    ties.Join(first, node);
                    tied[node] = byProject[node] = 1;
                }
        }
        std::vector<char> again(count, 0);  // a file named before: no main file of its own
        for (const auto& [first, repeat] : reader.SameFile()) {
            ties.Join(first, repeat);
            tied[first] = tied[repeat] = again[repeat] = 1;
        }
        for (std::size_t k = 0; k < count; ++k)
            for (std::size_t t : nodes[k].includes)
                if (isInput(t)) {
                    ties.Join(k, t);
                    tied[k] = tied[t] = 1;
                    included[t] = 1;
                }
        std::iota(lead.begin(), lead.end(), std::size_t{0});
        std::map<std::size_t, std::vector<std::size_t>> components;
        for (std::size_t k = 0; k < count; ++k)
            if (tied[k]) components[ties.Find(k)].push_back(k);
        for (const auto& [root, members] : components) {
            std::vector<std::size_t> mains;  // files nothing includes, with code of their own
            bool project = false;
            for (std::size_t k : members) {
                project = project || byProject[k];
                if (!included[k] && !again[k] && nodes[k].topLevelCode) mains.push_back(k);
            }
            for (std::size_t k : members) lead[k] = root;
            if (project || mains.size() < 2) continue;
            // Programs that share an include: each main file with what it includes, a
            // shared file in the first one's and read for its names by the others.
            std::vector<std::size_t> owner(count, kNone), mark(nodes.size(), 0);
            std::size_t stamp = 0;
            for (std::size_t main : mains) {
                if (owner[main] == kNone) owner[main] = main;
                for (std::size_t t : Reached(nodes, {main}, mark, ++stamp))
                    if (isInput(t) && owner[t] == kNone) owner[t] = main;
            }
            std::size_t rest = kNone;  // what no main file includes: a program of its own
            for (std::size_t k : members) {
                if (owner[k] == kNone) {
                    if (rest == kNone) rest = k;
                    owner[k] = rest;
                }
                lead[k] = owner[k];
            }
        }
        // The untied files of a folder: one program each where two or more hold code at
        // the top (examples), their modules one program whose names each reads; else one.
        std::map<std::size_t, std::vector<std::size_t>> untied;
        for (std::size_t k = 0; k < count; ++k)
            if (!tied[k]) untied[folders[k]].push_back(k);
        for (const auto& [folder, members] : untied) {
            std::vector<std::size_t> mains, modules;
            for (std::size_t k : members) (nodes[k].topLevelCode ? mains : modules).push_back(k);
            if (mains.size() < 2) {
                for (std::size_t k : members) lead[k] = members.front();
                continue;
            }
            for (std::size_t k : mains) {
                lead[k] = k;
                extraOwn[k] = modules;
            }
            for (std::size_t k : modules) lead[k] = modules.front();
        }
    }

    // Groups numbered in order of first use; the names each reads from what it includes.
    std::map<std::size_t, std::size_t> numbers;
    std::vector<std::vector<std::size_t>> own;
    for (std::size_t k = 0; k < count; ++k) {
        const auto [place, fresh] = numbers.emplace(lead[k], numbers.size());
        if (fresh) own.emplace_back();
        own[place->second].push_back(k);
        programs.groups.push_back(place->second);
    }
    // Each program counts what its files include among the inputs, and reads for their
    // names alone the files outside them (and a folder's modules, for its examples).
    std::vector<std::size_t> mark(nodes.size(), 0);
    programs.members.resize(own.size());
    programs.namesFrom.resize(own.size());
    for (std::size_t g = 0; g < own.size(); ++g) {
        std::vector<std::size_t>& members = programs.members[g];
        members = own[g];
        std::vector<std::size_t> outside;
        // Under file each input is counted alone, what it includes read for names.
        for (std::size_t node : Reached(nodes, own[g], mark, g + 1))
            (isInput(node) && scope != TypoScope::File ? members : outside).push_back(node);
        for (std::size_t k : own[g])
            for (std::size_t module : extraOwn[k])
                if (mark[module] != g + 1) mark[module] = g + 1, outside.push_back(module);
        std::sort(members.begin(), members.end());
        std::sort(outside.begin(), outside.end());
        for (std::size_t node : outside) programs.namesFrom[g].push_back(isInput(node) ? reader.NamesOf(node) : nodes[node].names);
    }
    return programs;
}

void AddNamesFrom(const Programs& programs, std::size_t group, std::vector<std::string>& words) {
    if (group >= programs.namesFrom.size()) return;
    for (std::size_t list : programs.namesFrom[group])
        words.insert(words.end(), programs.names[list].begin(), programs.names[list].end());
}

std::string ProgramFactsOf(Dialect dialect, std::string_view text, const EngineContext& context) {
    std::vector<IncludeStatement> includes;
    std::string facts(1, ReadFacts(dialect, text, context, true, includes) ? '1' : '0');
    for (const IncludeStatement& include : includes) {
        facts += static_cast<char>('0' + static_cast<int>(include.kind));
        facts += include.name;
        facts += '\0';
    }
    return facts;
}
