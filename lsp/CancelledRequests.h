#pragma once
// Requests the editor has cancelled. The reading thread notes a cancel as soon as it is
// framed, before the request it names is handled, so the ids are shared between threads.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

class CancelledRequests {
public:
    // Only so many are kept: a cancel that comes after its answer names an id that never
    // comes again, and an editor may send any number of them.
    static constexpr std::size_t kMostKept = 1024;

    // A number or a string id; any other is no request's and is passed over, as is one
    // too long to be worth keeping.
    void Add(const nlohmann::json& id);
    bool Take(const nlohmann::json& id);  // whether it was cancelled; forgotten then

private:
    std::mutex mutex_;
    std::deque<std::string> ids_;  // the oldest first
};
