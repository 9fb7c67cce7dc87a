#include "lsp/Inbox.h"

#include <utility>

bool Inbox::Put(FramedItem& item) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] {
        return closed_ || items_.empty() ||
               (items_.size() < kMostWaiting && bytes_ + item.body.size() <= kMostWaitingBytes);
    });
    if (closed_) return false;
    items_.push_back(std::move(item));
    bytes_ += items_.back().body.size();
    ready_.notify_one();
    return true;
}

void Inbox::Lose() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++lost_;
    ready_.notify_one();
}

void Inbox::End() {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    ready_.notify_one();
}

void Inbox::Take(Batch& batch) {
    batch.items.clear();
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return !items_.empty() || ended_ || lost_ > 0; });
    batch.items.swap(items_);
    bytes_ = 0;
    batch.lost = std::exchange(lost_, 0);
    batch.ended = ended_;
    room_.notify_one();
}

bool Inbox::Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !items_.empty() || lost_ > 0;
}

void Inbox::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    room_.notify_one();
}
