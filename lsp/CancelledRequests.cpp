#include "lsp/CancelledRequests.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestId = 256;

}  // namespace

void CancelledRequests::Add(const nlohmann::json& id) {
    if (!id.is_number_integer() && !id.is_string()) return;
    std::string text = id.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongestId) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(ids_.begin(), ids_.end(), text) != ids_.end()) return;
    if (ids_.size() == kMostKept) ids_.pop_front();
    ids_.push_back(std::move(text));
}

bool CancelledRequests::Take(const nlohmann::json& id) {
    if (!id.is_number_integer() && !id.is_string()) return false;
    const std::string text = id.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find(ids_.begin(), ids_.end(), text);
    if (found == ids_.end()) return false;
    ids_.erase(found);
    return true;
}
