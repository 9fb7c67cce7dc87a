#include "cli/DialectText.h"

#include "dialect/Detect.h"
#include "dialect/Encoding.h"
#include "helpers/Utf8.h"

bool ReadsWithWindowRules(const CliOptions& options) {
    if (options.dialect.empty()) return options.command != Command::Typos && options.command != Command::Dialect;
    return options.dialect == "window";
}

DialectText ReadForDialect(const CliOptions& options, std::string_view name, std::string_view input) {
    DialectText read{Dialect::Window, {}, input, {}, false, false, false};
    if (ReadsWithWindowRules(options)) return read;
    read.utf8 = true;
    read.marked = Utf8MarkSize(input) > 0;
    if (!options.encoding.empty()) {
        read.converted = ToUtf8(input, *CodePageByName(options.encoding));
        read.isConverted = true;
    } else if (!IsAscii(input) && !ReadsAsUtf8(input)) {
        read.utf8 = false;
    }
    if (options.dialect.empty() || options.dialect == "auto") {
        const Detection detection = DetectDialect(name, read.Text());
        read.dialect = detection.dialect;
        read.reason = detection.reason;
    } else {
        read.dialect = *DialectByName(options.dialect);
    }
    return read;
}

DialectText ReadNextForDialect(const CliOptions& options, const DialectText& before, std::string_view block) {
    DialectText read{before.dialect, before.reason, block, {}, false, before.utf8, before.marked};
    if (ReadsWithWindowRules(options)) return read;
    if (!options.encoding.empty()) {
        read.converted = ToUtf8(block, *CodePageByName(options.encoding));
        read.isConverted = true;
    } else if (read.utf8 && !read.marked && !IsAscii(block) && !ReadsAsUtf8(block)) {
        read.utf8 = false;
    }
    return read;
}
