#pragma once
// What the reading thread hands the server's loop: framed items, then the end of input.
// Bounded: the reading thread waits while a few items wait, so that a flood of messages
// is held back in the editor's pipe, not in the server's memory.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "lsp/Framing.h"

class Inbox {
public:
    static constexpr std::size_t kMostWaiting = 4;
    static constexpr std::size_t kMostWaitingBytes = std::size_t{64} << 20;  // unless one item alone is more

    // The reading thread's side. Put waits for room; false when the loop has closed the
    // inbox (the item is then not taken).
    bool Put(FramedItem& item);
    void Lose();  // a message dropped for want of memory
    void End();   // the input ended

    // The loop's side: waits for something, then takes all that waits.
    struct Batch {
        std::vector<FramedItem> items;
        std::size_t lost = 0;
        bool ended = false;
    };
    void Take(Batch& batch);
    bool Waiting();  // whether more has come since the last Take
    void Close();    // nothing more is taken; a Put waiting returns

private:
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::vector<FramedItem> items_;
    std::size_t bytes_ = 0;  // of the items' bodies
    std::size_t lost_ = 0;
    bool ended_ = false, closed_ = false;
};
