#include "sources/IgnoreRules.h"

#include <algorithm>

#include "helpers/AsciiCase.h"
#include "helpers/Utf8.h"

namespace {

unsigned char Fold(unsigned char c, bool foldCase) { return foldCase ? AsciiLower(c) : c; }

// NoMatch lets a * before this try further on; the aborts tell it that no later start
// can match either, which keeps a row of stars from trying every split of the text.
enum class Wild { Match, NoMatch, AbortAll, AbortToDoubleStar };

// A byte in [:name:]; `known` false for a name that is none of these, which makes the
// whole pattern match nothing.
bool InNamedClass(std::string_view name, unsigned char c, bool foldCase, bool& known) {
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    const bool graph = c > ' ' && c < 127;
    known = true;
    if (name == "alnum") return upper || lower || digit;
    if (name == "alpha") return upper || lower;
    if (name == "blank") return c == ' ' || c == '\t';
    if (name == "cntrl") return c < ' ' || c == 127;
    if (name == "digit") return digit;
    if (name == "graph") return graph;
    if (name == "lower") return lower || (foldCase && upper);
    if (name == "print") return graph || c == ' ';
    if (name == "punct") return graph && !upper && !lower && !digit;
    if (name == "space") return c == ' ' || (c >= '\t' && c <= '\r');
    if (name == "upper") return upper || (foldCase && lower);
    if (name == "xdigit") return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    known = false;
    return false;
}

// A [...] class at glob[at] (just past the '['): whether `c` is in it, and where the
// glob goes on. False in `closed` when the class has no ']', which matches nothing.
bool InClass(std::string_view glob, std::size_t& at, unsigned char c, bool foldCase, bool& closed) {
    closed = false;
    bool negated = false;
    if (at < glob.size() && (glob[at] == '!' || glob[at] == '^')) {
        negated = true;
        ++at;
    }
    const unsigned char lower = Fold(c, true);
    const unsigned char upper = lower >= 'a' && lower <= 'z' ? static_cast<unsigned char>(lower - 'a' + 'A') : lower;
    bool matched = false;
    unsigned char previous = 0;  // the last single byte, the start of a range after it
    // A ']' first in the class is a member, not its end.
    for (bool first = true; at < glob.size() && (first || glob[at] != ']'); first = false, ++at) {
        unsigned char p = static_cast<unsigned char>(glob[at]);
        if (p == '\\') {
            if (++at == glob.size()) return false;
            p = static_cast<unsigned char>(glob[at]);
        } else if (p == '[' && at + 1 < glob.size() && glob[at + 1] == ':') {
            // [:name:] up to the first ']'; without a ':' before it, the '[' is a member.
            const std::size_t close = glob.find(']', at + 2);
            if (close == std::string_view::npos) return false;
            if (close > at + 2 && glob[close - 1] == ':') {
                bool known = true;
                if (InNamedClass(glob.substr(at + 2, close - at - 3), c, foldCase, known)) matched = true;
                if (!known) return false;
                at = close;
                previous = 0;
                continue;
            }
        } else if (p == '-' && previous && at + 1 < glob.size() && glob[at + 1] != ']') {
            unsigned char last = static_cast<unsigned char>(glob[++at]);
            if (last == '\\') {
                if (++at == glob.size()) return false;
                last = static_cast<unsigned char>(glob[at]);
            }
            if ((c >= previous && c <= last) ||
                (foldCase && ((lower >= previous && lower <= last) || (upper >= previous && upper <= last))))
                matched = true;
            previous = 0;
            continue;
        }
        if (Fold(c, foldCase) == Fold(p, foldCase)) matched = true;
        previous = p;
    }
    if (at == glob.size()) return false;
    closed = true;
    return matched != negated;
}

Wild Match(std::string_view glob, std::string_view text, bool foldCase) {
    std::size_t t = 0;
    for (std::size_t g = 0; g < glob.size(); ++g, ++t) {
        const unsigned char p = static_cast<unsigned char>(glob[g]);
        if (t == text.size() && p != '*') return Wild::AbortAll;
        switch (p) {
        case '\\':
            // A lone backslash at the end matches nothing.
            if (++g == glob.size()) return Wild::NoMatch;
            if (Fold(static_cast<unsigned char>(text[t]), foldCase) != Fold(static_cast<unsigned char>(glob[g]), foldCase))
                return Wild::NoMatch;
            continue;
        case '?':
            if (text[t] == '/') return Wild::NoMatch;
            continue;
        case '[': {
            ++g;
            bool closed = false;
            const bool in = InClass(glob, g, static_cast<unsigned char>(text[t]), foldCase, closed);
            if (!closed) return Wild::AbortAll;
            if (!in || text[t] == '/') return Wild::NoMatch;
            continue;
        }
        case '*': {
            bool crossesFolders = false;
            const std::size_t firstStar = g;
            while (g + 1 < glob.size() && glob[g + 1] == '*') ++g;
            std::size_t rest = g + 1;
            if (g > firstStar) {
                // ** crosses folders only as a whole part: at the start or after '/', and
                // at the end or before '/'; elsewhere it is a single *.
                const bool partStart = firstStar == 0 || glob[firstStar - 1] == '/';
                const bool partEnd = rest == glob.size() || glob[rest] == '/' ||
                                     (glob[rest] == '\\' && rest + 1 < glob.size() && glob[rest + 1] == '/');
                if (partStart && partEnd) {
                    // A run of **/ parts means what one does; reading them as one keeps
                    // a long run from nesting a call per part.
                    while (glob.compare(rest, 4, "/**/") == 0) rest += 3;
                    // "a/**/b" matches "a/b" too: the ** and its '/' stand for nothing.
                    if (rest < glob.size() && glob[rest] == '/' &&
                        Match(glob.substr(rest + 1), text.substr(t), foldCase) == Wild::Match)
                        return Wild::Match;
                    crossesFolders = true;
                }
            }
            if (rest == glob.size()) {
                if (!crossesFolders && text.find('/', t) != std::string_view::npos) return Wild::AbortToDoubleStar;
                return Wild::Match;
            }
            for (; t < text.size(); ++t) {
                const Wild result = Match(glob.substr(rest), text.substr(t), foldCase);
                if (result != Wild::NoMatch) {
                    if (!crossesFolders || result != Wild::AbortToDoubleStar) return result;
                } else if (!crossesFolders && text[t] == '/') {
                    return Wild::AbortToDoubleStar;
                }
            }
            return Wild::AbortAll;
        }
        default:
            if (Fold(static_cast<unsigned char>(text[t]), foldCase) != Fold(p, foldCase)) return Wild::NoMatch;
            continue;
        }
    }
    return t == text.size() ? Wild::Match : Wild::NoMatch;
}

// One line of an ignore file, or false for a blank line or a comment.
bool ParsePattern(std::string_view line, std::string_view base, IgnorePattern& pattern) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') return false;
    // Trailing blanks go, unless a backslash keeps the one after it.
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ') {
        std::size_t backslashes = 0;
        while (backslashes + 1 < end && line[end - 2 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 1) break;
        --end;
    }
    line = line.substr(0, end);
    pattern = IgnorePattern{};
    if (!line.empty() && line[0] == '!') {
        pattern.negated = true;
        line.remove_prefix(1);
    }
    if (!line.empty() && line.back() == '/') {
        pattern.folderOnly = true;
        line.remove_suffix(1);
    }
    if (line.empty()) return false;
    pattern.anyFolder = line.find('/') == std::string_view::npos;
    if (line[0] == '/') line.remove_prefix(1);
    pattern.glob = std::string(line);
    pattern.base = base.empty() ? std::string() : std::string(base) + "/";
    return true;
}

bool PatternMatches(const IgnorePattern& pattern, std::string_view path, bool folder, bool foldCase) {
    if (pattern.folderOnly && !folder) return false;
    if (path.substr(0, pattern.base.size()) != pattern.base) return false;
    if (pattern.anyFolder) {
        const std::size_t slash = path.rfind('/');
        return GlobMatchesPath(pattern.glob, slash == std::string_view::npos ? path : path.substr(slash + 1), foldCase);
    }
    return GlobMatchesPath(pattern.glob, path.substr(pattern.base.size()), foldCase);
}

}  // namespace

bool GlobMatchesPath(std::string_view glob, std::string_view path, bool foldCase) {
    return Match(glob, path, foldCase) == Wild::Match;
}

void PushIgnoreFolder(IgnoreStack& stack, std::string_view base, const std::vector<std::string>& texts) {
    stack.marks.push_back(stack.patterns.size());
    for (std::string_view text : texts) {
        // git passes over a mark too.
        text.remove_prefix(Utf8MarkSize(text));
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            IgnorePattern pattern;
            if (ParsePattern(text.substr(0, end), base, pattern)) stack.patterns.push_back(std::move(pattern));
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
}

void PopIgnoreFolder(IgnoreStack& stack) {
    if (stack.marks.empty()) return;
    stack.patterns.resize(stack.marks.back());
    stack.marks.pop_back();
}

bool IsIgnored(const IgnoreStack& stack, std::string_view path, bool folder) {
    for (std::size_t k = stack.patterns.size(); k-- > 0;) {
        const IgnorePattern& pattern = stack.patterns[k];
        if (PatternMatches(pattern, path, folder, stack.foldCase)) return !pattern.negated;
    }
    return false;
}
