#include "typos/ProjectFiles.h"

#include "helpers/AsciiCase.h"

namespace {

bool EndsWith(std::string_view name, std::string_view lowerExtension) {
    return name.size() > lowerExtension.size() &&
           AsciiLowered(name.substr(name.size() - lowerExtension.size())) == lowerExtension;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string Slashed(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

template <class Use>
void ForEachLine(std::string_view text, Use use) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        use(Trimmed(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// VB6: `Module=Name; file.bas`, `Form=file.frm`; a .vbg's `Project=` and `StartupProject=`.
std::vector<std::string> VbListed(std::string_view text, bool group) {
    static constexpr std::string_view kSources[] = {"form", "module", "class", "usercontrol", "propertypage",
                                                    "userdocument", "designer"};
    std::vector<std::string> files;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return;
        const std::string key = AsciiLowered(Trimmed(line.substr(0, equals)));
        bool wanted = group && (key == "project" || key == "startupproject");
        for (std::string_view source : kSources) wanted = wanted || (!group && key == source);
        if (!wanted) return;
        std::string_view value = line.substr(equals + 1);
        const std::size_t semicolon = value.rfind(';');
        if (semicolon != std::string_view::npos) value = value.substr(semicolon + 1);
        value = Trimmed(value);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (!value.empty()) files.push_back(Slashed(value));
    });
    return files;
}

std::string XmlUnescaped(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
            if (text.substr(k, entity.size()) == entity) {
                out += c;
                k += entity.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[k++];
    }
    return out;
}

// PureBasic: <section name="files"> <file name="main.pb"> ... </section>.
std::vector<std::string> PbpListed(std::string_view text) {
    std::vector<std::string> files;
    const std::size_t section = text.find("<section name=\"files\"");
    if (section == std::string_view::npos) return files;
    const std::size_t end = std::min(text.find("</section>", section), text.size());
    for (std::size_t at = text.find("<file ", section); at < end; at = text.find("<file ", at + 1)) {
        const std::size_t tagEnd = std::min(text.find('>', at), end);
        const std::string_view tag = text.substr(at, tagEnd - at);
        const std::size_t name = tag.find(" name=\"");
        if (name == std::string_view::npos) continue;
        const std::size_t from = name + 7;
        const std::size_t close = tag.find('"', from);
        if (close == std::string_view::npos || close == from) continue;
        files.push_back(Slashed(XmlUnescaped(tag.substr(from, close - from))));
    }
    return files;
}

// FbEdit: [File] then 1=main.bas, 2=inc.bi, ...
std::vector<std::string> FbpListed(std::string_view text) {
    std::vector<std::string> files;
    bool inFiles = false;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty() && line.front() == '[') {
            inFiles = AsciiLowered(line) == "[file]";
            return;
        }
        const std::size_t equals = line.find('=');
        if (!inFiles || equals == 0 || equals == std::string_view::npos) return;
        for (char c : line.substr(0, equals))
            if (c < '0' || c > '9') return;
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (!value.empty()) files.push_back(Slashed(value));
    });
    return files;
}

}  // namespace

bool IsProjectFileName(std::string_view name) {
    return EndsWith(name, ".vbp") || EndsWith(name, ".vbg") || EndsWith(name, ".pbp") || EndsWith(name, ".fbp");
}

bool IsProjectGroupName(std::string_view name) { return EndsWith(name, ".vbg"); }

std::vector<std::string> ListedFiles(std::string_view projectName, std::string_view text) {
    if (EndsWith(projectName, ".vbp")) return VbListed(text, false);
    if (EndsWith(projectName, ".vbg")) return VbListed(text, true);
    if (EndsWith(projectName, ".pbp")) return PbpListed(text);
    if (EndsWith(projectName, ".fbp")) return FbpListed(text);
    return {};
}
