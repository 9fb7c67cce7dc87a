#include "cli/DialectText.h"

#include "dialect/Detect.h"
#include "dialect/Encoding.h"

bool ReadsWithWindowRules(const CliOptions& options) {
    if (options.dialect.empty())
        return options.command != Command::Typos && options.command != Command::Dialect &&
               options.command != Command::Symbols;
    return options.dialect == "window";
}

DialectText ReadForDialect(const CliOptions& options, std::string_view name, std::string_view input) {
    DialectText read{Dialect::Window, {}, input, {}, false, false};
    if (ReadsWithWindowRules(options)) return read;
    read.utf8 = true;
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
