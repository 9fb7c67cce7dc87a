// The reading thread's hand-over: a flood of messages waits in the pipe, not in memory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "lsp/Inbox.h"

namespace {

FramedItem Message(std::size_t size) { return {FramedItem::Kind::Message, std::string(size, 'x')}; }

// Puts `count` items of `size` bytes on a thread; `put` counts those taken in.
std::thread Flood(Inbox& inbox, int count, std::size_t size, std::atomic<int>& put) {
    return std::thread([&inbox, count, size, &put] {
        for (int k = 0; k < count; ++k) {
            FramedItem item = Message(size);
            if (!inbox.Put(item)) return;
            ++put;
        }
        inbox.End();
    });
}

// Whether `put` stays at `value` for a while (the thread is held up); it never passes it.
bool HeldAt(const std::atomic<int>& put, int value) {
    for (int k = 0; k < 50 && put < value; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return put == value;
}

}  // namespace

TEST(Inbox, ReadingWaitsWhileAFewMessagesWait) {
    struct Case {
        const char* what;
        std::size_t size;
        int held;  // items taken in before the thread waits
    };
    const std::size_t big = Inbox::kMostWaitingBytes / 2 + 1;
    for (const Case& c : {Case{"small messages, by their number", 10, static_cast<int>(Inbox::kMostWaiting)},
                          Case{"large ones, by their bytes", big, 1},
                          Case{"one over the bytes alone is still taken", 2 * Inbox::kMostWaitingBytes, 1}}) {
        SCOPED_TRACE(c.what);
        Inbox inbox;
        std::atomic<int> put{0};
        std::thread reading = Flood(inbox, 20, c.size, put);
        EXPECT_TRUE(HeldAt(put, c.held));
        // Taking them makes room; all come through, in order of arrival, then the end.
        Inbox::Batch batch;
        int taken = 0;
        while (!batch.ended) {
            inbox.Take(batch);
            EXPECT_LE(batch.items.size(), Inbox::kMostWaiting);
            taken += static_cast<int>(batch.items.size());
        }
        EXPECT_EQ(taken, 20);
        reading.join();
    }
}

TEST(Inbox, ClosedItLetsAWaitingReaderGo) {
    Inbox inbox;
    std::atomic<int> put{0};
    std::thread reading = Flood(inbox, 100, 1, put);
    EXPECT_TRUE(HeldAt(put, static_cast<int>(Inbox::kMostWaiting)));
    inbox.Close();
    reading.join();
    EXPECT_EQ(put, static_cast<int>(Inbox::kMostWaiting));
}
