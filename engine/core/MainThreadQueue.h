#pragma once
// MainThreadQueue: work handed over from other threads (a host command that
// arrives on a Java thread, for example) to the thread that runs the frames.
// Any thread may post; the director runs what was posted, in order, at the
// start of its next frame. The one lock of the engine guards only the list.

#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Any thread: `task` runs on the main thread at the next frame.
    static void post(std::function<void()> task);
    // Main thread (the director's frame): runs the tasks posted so far. A
    // task that posts another leaves it for the next frame.
    static void runPending();
    // Drops what is still queued (tests, process end).
    static void clear();
};

}  // namespace engine
