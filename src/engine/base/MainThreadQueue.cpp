/*
 * Gathers callbacks from other threads under one mutex, to be run by whichever thread drains.
 */
#include "engine/base/MainThreadQueue.h"

#include "engine/base/Log.h"

namespace velmora {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> TakeAll() {
    std::lock_guard lock(mutex);
    // Work runs outside the lock, so it may post again; that waits for the next drain.
    return std::exchange(posted, {});
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    for (auto& work : TakeAll()) Guarded("Posted work", work);
}

void MainThreadQueue::Clear() {
    TakeAll();
}

}  // namespace velmora
