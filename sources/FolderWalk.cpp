#include "sources/FolderWalk.h"

#include <algorithm>
#include <cstdio>

#include "sources/FolderList.h"
#include "sources/IgnoreRules.h"
#include "sources/Input.h"
#include "sources/Quote.h"
#include "helpers/AsciiCase.h"

namespace {

struct Walk {
    const FolderRules& rules;
    std::vector<std::string>& files;
    IgnoreStack ignore;
    std::vector<FolderIdentity> onTheWay;  // the folders from the top down to this one
    std::vector<std::string> realOnTheWay;  // their real paths, where known
    bool allRead = true;
    std::size_t entries = 0;
};

void Report(const Walk& walk, const std::string& path, const std::string& reason) {
    if (!walk.rules.report) return;
    std::fprintf(stderr, "glossmill-cli: cannot read %s: %s\n", QuoteName(path).c_str(), reason.c_str());
}

bool EndsInSeparator(const std::string& folder) {
    if (folder.empty()) return true;
    const char last = folder.back();
#ifdef _WIN32
    // "C:" is the current folder of drive C, not its top.
    if (last == ':') return true;
#endif
    return last == '/' || last == kPathSeparator;
}

std::string Join(const std::string& folder, const std::string& name) {
    return EndsInSeparator(folder) ? folder + name : folder + kPathSeparator + name;
}

// Whether the real path `outer` is `inner` or a folder above it.
bool Holds(std::string_view outer, std::string_view inner) {
    if (outer.size() > inner.size()) return false;
    const auto same = [](char a, char b) {
#ifdef _WIN32
        return AsciiLower(a) == AsciiLower(b);
#else
        return a == b;
#endif
    };
    if (!std::equal(outer.begin(), outer.end(), inner.begin(), same)) return false;
    return outer.size() == inner.size() || outer.back() == kPathSeparator || inner[outer.size()] == kPathSeparator;
}

// A link is followed unless it leads to a folder on the way down or above one: such a
// folder holds the walk itself (a loop, a link to "/" or to the home folder).
bool HoldsTheWay(const Walk& walk, const std::string& real) {
    return std::any_of(walk.realOnTheWay.begin(), walk.realOnTheWay.end(),
                       [&](const std::string& way) { return Holds(real, way); });
}

void ReadIgnoreFiles(Walk& walk, const std::string& path, const std::string& relative,
                     const std::vector<FolderEntry>& entries) {
    std::vector<std::string> texts;
    // .ignore after .gitignore: its patterns have the last word in its folder.
    for (const char* name : {".gitignore", ".ignore"}) {
        for (const FolderEntry& e : entries) {
            // A pipe or device is no ignore file, as it is no source file.
            if (e.name != name || e.folder || e.special || !e.error.empty()) continue;
            std::string text;
            if (ReadFoundFile(Join(path, e.name), text))
                texts.push_back(std::move(text));
            else
                walk.allRead = false;
        }
    }
    PushIgnoreFolder(walk.ignore, relative, texts);
}

// One folder on the way down: its entries and how far the walk has read them.
struct OpenFolder {
    std::string path, relative, real;
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
    bool identified = false;  // its identity, and its real path where known, are on the way
    bool hasReal = false;
};

// Lists a folder and reads its ignore files; false, reported, when it cannot be listed.
bool Open(Walk& walk, OpenFolder& folder) {
    std::string error;
    if (!ListFolder(folder.path, folder.entries, error)) {
        Report(walk, folder.path, error);
        walk.allRead = false;
        return false;
    }
    std::sort(folder.entries.begin(), folder.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    if (walk.rules.ignoreFiles) ReadIgnoreFiles(walk, folder.path, folder.relative, folder.entries);
    return true;
}

// Depth first, in the order of each folder's names, with a stack of its own: a chain of
// folders as deep as the system allows must not exhaust the thread's.
void WalkFolder(Walk& walk, const std::string& path, const std::string& real) {
    std::vector<OpenFolder> way(1);
    way[0].path = path;
    way[0].real = real;
    if (!Open(walk, way[0])) return;
    while (!way.empty()) {
        OpenFolder& folder = way.back();
        if (folder.next == folder.entries.size() || walk.entries > walk.rules.mostEntries) {
            if (walk.rules.ignoreFiles) PopIgnoreFolder(walk.ignore);
            if (folder.hasReal) walk.realOnTheWay.pop_back();
            if (folder.identified) walk.onTheWay.pop_back();
            way.pop_back();
            continue;
        }
        const FolderEntry& e = folder.entries[folder.next++];
        // A pipe found in a folder would hold the walk up until someone writes to it.
        if (e.hidden || e.special || e.name[0] == '.') continue;
        if (++walk.entries > walk.rules.mostEntries) {
            walk.allRead = false;
            continue;
        }
        std::string childPath = Join(folder.path, e.name);
        std::string childRelative = folder.relative.empty() ? e.name : folder.relative + "/" + e.name;
        if (walk.rules.ignoreFiles && IsIgnored(walk.ignore, childRelative, e.folder)) continue;
        if (!e.error.empty()) {
            // A broken link matters only where a source file was meant to be; any other
            // fault (a loop of links, a path past the system's limit) hides what it holds.
            if (!e.dangling || HasExtension(e.name, walk.rules.extensions)) {
                Report(walk, childPath, e.error);
                walk.allRead = false;
            }
            continue;
        }
        if (!e.folder) {
            if (!HasExtension(e.name, walk.rules.extensions)) continue;
            // Opened once here so that a file that cannot be read is passed over like a
            // subfolder, not left to stop the whole command.
            if (!walk.rules.report || CheckFoundFile(childPath))
                walk.files.push_back(childPath);
            else
                walk.allRead = false;
            continue;
        }
        // A link's real path is the system's to say; any other folder's follows from its
        // parent's. Identities catch what paths miss (a folder mounted twice).
        std::string childReal;
        if (e.link)
            RealFolderPath(childPath, childReal);
        else if (!folder.real.empty())
            childReal = Join(folder.real, e.name);
        FolderIdentity identity;
        const bool identified = IdentifyFolder(childPath, identity);
        if ((e.link && !childReal.empty() && HoldsTheWay(walk, childReal)) ||
            (identified && std::find(walk.onTheWay.begin(), walk.onTheWay.end(), identity) != walk.onTheWay.end())) {
            Report(walk, childPath, "a link back to a folder above it");
            walk.allRead = false;
            continue;
        }
        OpenFolder child;
        child.path = std::move(childPath);
        child.relative = std::move(childRelative);
        child.real = std::move(childReal);
        if (!Open(walk, child)) continue;
        child.identified = identified;
        child.hasReal = !child.real.empty();
        if (child.identified) walk.onTheWay.push_back(identity);
        if (child.hasReal) walk.realOnTheWay.push_back(child.real);
        way.push_back(std::move(child));  // `folder` and `e` are not used past here
    }
}

}  // namespace

const std::vector<std::string>& BasicExtensions() {
    static const std::vector<std::string> kExtensions = {"bas", "bi", "bm", "inc", "frm", "cls",
                                                         "ctl", "dsr", "twin", "pb", "pbi", "pbf", "sb", "bbc"};
    return kExtensions;
}

bool HasExtension(std::string_view name, const std::vector<std::string>& extensions) {
    for (const std::string& ext : extensions) {
        if (name.size() < ext.size() + 2 || name[name.size() - ext.size() - 1] != '.') continue;
        const std::string_view tail = name.substr(name.size() - ext.size());
        if (std::equal(tail.begin(), tail.end(), ext.begin(), ext.end(), [](char a, char b) {
                return AsciiLower(a) == AsciiLower(b);
            }))
            return true;
    }
    return false;
}

bool FindSourceFiles(const std::string& folder, const FolderRules& rules, std::vector<std::string>& files) {
    Walk walk{rules, files, {}, {}, {}, true, 0};
#ifdef _WIN32
    walk.ignore.foldCase = true;
#endif
    FolderIdentity identity;
    if (IdentifyFolder(folder, identity)) walk.onTheWay.push_back(identity);
    std::string real;
    if (RealFolderPath(folder, real)) walk.realOnTheWay.push_back(real);
    WalkFolder(walk, folder, real);
    return walk.allRead;
}
