#include "lsp/Framing.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view kLengthField = "content-length:";
// A header block longer than this without its end is junk, not a header.
constexpr std::size_t kLongestHeader = 4096;
// A body over the limit is skipped as it comes when its length is at most this many
// times the limit.
constexpr std::size_t kSkippedAtMost = 16;

bool StartsWithField(std::string_view line, std::string_view field) {
    if (line.size() < field.size()) return false;
    for (std::size_t k = 0; k < field.size(); ++k) {
        char c = line[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != field[k]) return false;
    }
    return true;
}

// A field name's byte (HTTP's token). A body that follows a header without its blank
// line begins with one that is not ('{', '['), and is seen as soon as it comes.
bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Whether a header line (without its CR LF; perhaps not all of it yet) can be a field.
bool CanBeField(std::string_view line, bool whole) {
    if (!whole && !line.empty() && line.back() == '\r') line.remove_suffix(1);  // its line end's first half
    std::size_t k = 0;
    while (k < line.size() && IsNameByte(line[k])) ++k;
    if (k == line.size()) return !whole;
    if (line[k] != ':' || k == 0) return false;
    return line.find_first_of("\r\n", k) == std::string_view::npos;
}

struct HeaderScan {
    enum class State { Incomplete, Bad, Complete } state;
    std::size_t length = 0;  // Complete: the Content-Length
    std::size_t size = 0;    // Complete: the header's bytes with its blank line
};

// The header at the start of `bytes`: each line a field, one of them the Content-Length
// (other fields, as Content-Type, are not needed), then a blank line.
HeaderScan ScanHeader(std::string_view bytes) {
    std::optional<std::size_t> length;
    for (std::size_t at = 0;;) {
        const std::size_t end = bytes.find("\r\n", at);
        const std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (end == std::string_view::npos) {
            const bool bad = !CanBeField(line, false) || bytes.size() > kLongestHeader;
            return {bad ? HeaderScan::State::Bad : HeaderScan::State::Incomplete};
        }
        if (line.empty()) {
            if (!length) return {HeaderScan::State::Bad};
            return {HeaderScan::State::Complete, *length, end + 2};
        }
        if (!CanBeField(line, true) || end > kLongestHeader) return {HeaderScan::State::Bad};
        if (StartsWithField(line, kLengthField)) {
            std::string_view value = line.substr(kLengthField.size());
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            std::size_t n = 0;
            const auto [ptr, failure] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || failure != std::errc() || ptr != value.data() + value.size())
                return {HeaderScan::State::Bad};
            length = n;
        }
        at = end + 2;
    }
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
        const HeaderScan header = ScanHeader(rest);
        if (header.state == HeaderScan::State::Incomplete) return std::nullopt;
        if (header.state == HeaderScan::State::Bad) {
            ++start_;
            resync_ = true;
            return FramedItem{FramedItem::Kind::BadHeader, {}};
        }
        start_ += header.size;
        if (header.length > maxBody_) {
            const bool implausible = maxBody_ <= std::numeric_limits<std::size_t>::max() / kSkippedAtMost &&
                                     header.length > maxBody_ * kSkippedAtMost;
            if (implausible) {
                // No editor sends this much: the length is wrong, and skipping it would
                // swallow all that follows. The next message is looked for instead.
                resync_ = true;
                return FramedItem{FramedItem::Kind::TooLarge, {}};
            }
            const std::size_t held = buffer_.size() - start_;
            const std::size_t dropped = std::min(held, header.length);
            start_ += dropped;
            skipping_ = header.length - dropped;
            if (start_ == buffer_.size()) {
                buffer_.clear();
                start_ = 0;
            }
            return FramedItem{FramedItem::Kind::TooLarge, {}};
        }
        body_ = header.length;
        haveHeader_ = true;
    }
}

std::string Frame(std::string_view body) {
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed.append(body);
    return framed;
}
