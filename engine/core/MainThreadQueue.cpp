/*
 * Collects tasks under a lock and runs them in batches in the order they were posted.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> tasks;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    Queue& q = queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.tasks.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
    Queue& q = queue();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> hold(q.lock);
        // Swapping the list out frees the lock before the tasks run, so a task can call post
        // without deadlock; what it adds waits in the emptied list.
        due.swap(q.tasks);
    }
    for (auto& task : due) task();
}

void MainThreadQueue::clear() {
    Queue& q = queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.tasks.clear();
}

}  // namespace engine
