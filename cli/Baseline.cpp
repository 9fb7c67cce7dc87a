#include "cli/Baseline.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/FindingKey.h"
#include "cli/Output.h"
#include "sources/Input.h"
#include "sources/Quote.h"
#include "helpers/Utf8.h"

namespace {

void ReportBadLine(const std::string& name, std::size_t line, const std::string& reason) {
    std::fprintf(stderr, "glossmill-cli: baseline %s, line %zu: %s\n", QuoteName(name).c_str(), line, reason.c_str());
}

}  // namespace

bool ReadBaseline(const std::string& name, std::vector<std::string>& keys) {
    std::string text;
    if (!ReadInput(name, text)) return false;
    std::string_view rest = std::string_view(text).substr(Utf8MarkSize(text));
    keys.clear();
    std::string key, error;
    for (std::size_t number = 1; !rest.empty() || number == 1; ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            if (line == kBaselineHeader) continue;
            const std::string_view versionless = kBaselineHeader.substr(0, kBaselineHeader.rfind(' ') + 1);
            std::fprintf(stderr,
                         line.substr(0, versionless.size()) == versionless
                             ? "glossmill-cli: baseline %s is of a version this glossmill-cli does not read: its "
                               "first line must be '%s'\n"
                             : "glossmill-cli: %s is no baseline: its first line must be '%s'\n",
                         QuoteName(name).c_str(), std::string(kBaselineHeader).c_str());
            return false;
        }
        if (line.empty()) continue;
        if (!ParseFindingKey(line, key, error)) {
            ReportBadLine(name, number, error);
            return false;
        }
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return true;
}

void DropAccepted(std::vector<PlacedFinding>& findings, const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [&](const PlacedFinding& p) {
                                      return std::binary_search(keys.begin(), keys.end(), FindingKey(p));
                                  }),
                   findings.end());
}

bool WriteBaseline(const std::string& name, const std::vector<PlacedFinding>& findings, bool allRead) {
    if (!allRead) {
        std::fprintf(stderr, "glossmill-cli: baseline %s not written: not every input could be read\n",
                     QuoteName(name).c_str());
        return false;
    }
    std::vector<std::string> keys;
    keys.reserve(findings.size());
    for (const PlacedFinding& p : findings) keys.push_back(FindingKey(p));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // LF on every system, so that a baseline written on Windows is the same file.
    std::string text(kBaselineHeader);
    text += '\n';
    for (const std::string& key : keys) text += key + '\n';

    if (name == "-") {
        Output out;
        OpenOutput(out, stdout);
        WriteOut(out, text);
        if (!FinishOutput(out)) return ReportWriteError(out), false;
        return true;
    }
    std::FILE* file = std::fopen(name.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = errno;
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        std::fprintf(stderr, "glossmill-cli: cannot write baseline %s: %s\n", QuoteName(name).c_str(),
                     std::strerror(error));
    return written;
}
