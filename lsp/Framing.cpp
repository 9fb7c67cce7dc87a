#include "lsp/Framing.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kLengthField = "content-length:";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// A header block longer than this without its end is junk, not a header.
constexpr std::size_t kLongestHeader = 4096;

bool StartsWithField(std::string_view line, std::string_view field) {
    if (line.size() < field.size()) return false;
    for (std::size_t k = 0; k < field.size(); ++k) {
        char c = line[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != field[k]) return false;
    }
    return true;
}

// The Content-Length of a header block; other fields (Content-Type) are not needed.
std::optional<std::size_t> ContentLength(std::string_view block) {
    std::optional<std::size_t> length;
    while (!block.empty()) {
        const std::size_t end = std::min(block.find("\r\n"), block.size());
        std::string_view line = block.substr(0, end);
        block.remove_prefix(std::min(end + 2, block.size()));
        if (!StartsWithField(line, kLengthField)) {
            if (line.find(':') == std::string_view::npos) return std::nullopt;  // not a header field
            continue;
        }
        line.remove_prefix(kLengthField.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        std::size_t n = 0;
        const auto [ptr, failure] = std::from_chars(line.data(), line.data() + line.size(), n);
        if (line.empty() || failure != std::errc() || ptr != line.data() + line.size()) return std::nullopt;
        length = n;
    }
    return length;
}

// Where a header could begin again after junk: the next "Content-Length" field, in any
// letter case.
std::size_t NextLengthField(std::string_view bytes, std::size_t from) {
    for (std::size_t k = from; k + kLengthField.size() <= bytes.size(); ++k)
        if (StartsWithField(bytes.substr(k), kLengthField)) return k;
    return std::string_view::npos;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) {
    if (skipping_ > 0) {
        const std::size_t dropped = std::min(skipping_, bytes.size());
        skipping_ -= dropped;
        bytes.remove_prefix(dropped);
    }
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

void MessageReader::Drop() {
    std::string().swap(buffer_);
    start_ = 0;
    body_ = 0;
    haveHeader_ = false;
    skipping_ = 0;
    resync_ = true;
}

std::optional<FramedItem> MessageReader::Next() {
    for (;;) {
        const std::string_view rest = std::string_view(buffer_).substr(start_);
        if (haveHeader_) {
            if (rest.size() < body_) return std::nullopt;
            FramedItem item{FramedItem::Kind::Message, std::string(rest.substr(0, body_))};
            start_ += body_;
            haveHeader_ = false;
            return item;
        }
        if (skipping_ > 0 || rest.empty()) return std::nullopt;
        if (resync_) {
            // After junk, the next message begins at the next Content-Length field; the
            // bytes before it are the junk's.
            const std::size_t next = NextLengthField(rest, 0);
            if (next == std::string_view::npos) {
                if (rest.size() >= kLengthField.size()) start_ += rest.size() - (kLengthField.size() - 1);
                return std::nullopt;
            }
            start_ += next;
            resync_ = false;
            continue;
        }
        const std::size_t end = rest.find(kHeaderEnd);
        if (end == std::string_view::npos && rest.size() <= kLongestHeader) return std::nullopt;
        const std::optional<std::size_t> length =
            end == std::string_view::npos ? std::nullopt : ContentLength(rest.substr(0, end));
        if (!length) {
            ++start_;
            resync_ = true;
            return FramedItem{FramedItem::Kind::BadHeader, {}};
        }
        start_ += end + kHeaderEnd.size();
        if (*length > maxBody_) {
            const std::size_t held = buffer_.size() - start_;
            const std::size_t dropped = std::min(held, *length);
            start_ += dropped;
            skipping_ = *length - dropped;
            if (start_ == buffer_.size()) {
                buffer_.clear();
                start_ = 0;
            }
            return FramedItem{FramedItem::Kind::TooLarge, {}};
        }
        body_ = *length;
        haveHeader_ = true;
    }
}

std::string Frame(std::string_view body) {
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed.append(body);
    return framed;
}
