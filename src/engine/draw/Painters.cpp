#include "engine/draw/Painters.h"

#include <condition_variable>
#include <deque>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace velmora {

class Painters::Painting {
public:
    Painting(Job job, bool urgent) : Work(std::move(job)), Urgent(urgent) {}
    Job Work;
    const bool Urgent;
    std::unique_ptr<Bitmap> Done;
};

namespace {

using Clock = std::chrono::steady_clock;

struct Pool {
    std::mutex lock;
    std::condition_variable queued;
    std::condition_variable finished;
    // Paintings that nobody waits for any longer are skipped, hence the weak references.
    std::deque<std::weak_ptr<Painters::Painting>> urgent, later;
    int urgentRunning = 0;
    int running = 0;
    bool stopping = false;
    bool tidying = false;
    std::vector<std::thread> threads;
    std::chrono::microseconds waited{};

    ~Pool() { Stop(); }

    void Stop() {
        {
            const std::lock_guard held(lock);
            stopping = true;
            urgent.clear();
            later.clear();
        }
        queued.notify_all();
        for (auto& thread : threads) thread.join();
        const std::lock_guard held(lock);
        threads.clear();
        stopping = false;
    }

    void Run() {
        std::unique_lock held(lock);
        while (true) {
            queued.wait(held, [&] { return stopping || tidying || !urgent.empty() || !later.empty(); });
            if (stopping) return;
            if (urgent.empty() && later.empty()) {
                tidying = false;
                held.unlock();
                Tidy();
                held.lock();
                continue;
            }
            auto& from = urgent.empty() ? later : urgent;
            const auto painting = from.front().lock();
            from.pop_front();
            if (!painting) {
                finished.notify_all();
                continue;
            }
            ++running;
            urgentRunning += painting->Urgent;
            held.unlock();
            std::unique_ptr<Bitmap> bitmap;
            if (!Guarded("A painting", [&] { bitmap = std::make_unique<Bitmap>(painting->Work()); })) {
                bitmap = std::make_unique<Bitmap>(1, 1);
            }
            held.lock();
            painting->Done = std::move(bitmap);
            painting->Work = nullptr;
            --running;
            urgentRunning -= painting->Urgent;
            finished.notify_all();
        }
    }

    bool UrgentLeft() const { return urgentRunning > 0 || !urgent.empty(); }

    /// Pictures are painted here and freed on the main thread, which leaves this thread's heap full of holes.
    static void Tidy() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
};

#ifdef __GLIBC__
// A heap per thread would keep the memory of pictures painted there after the main thread has freed them. This must
// come before any thread is started.
[[maybe_unused]] const bool oneHeap = mallopt(M_ARENA_MAX, 1);
// Large pictures, and the driver's copies of them, come from the heap and go back to it, where the next ones find
// their pages ready; the system has them back when the heap is tidied, once the frames are quiet.
[[maybe_unused]] const bool heapBlocks = mallopt(M_MMAP_THRESHOLD, Painters::LargestHeapBlock);
[[maybe_unused]] const bool keptTop = mallopt(M_TRIM_THRESHOLD, 2 * Painters::LargestHeapBlock);
#endif

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

std::shared_ptr<Painters::Painting> Painters::Start(Job job, bool urgent) {
    auto painting = std::make_shared<Painting>(std::move(job), urgent);
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    if (pool.threads.empty() && !pool.stopping) {
        // One core is left to the frames themselves.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
        for (unsigned i = 0; i < count; ++i) pool.threads.emplace_back([&pool] { pool.Run(); });
    }
    (urgent ? pool.urgent : pool.later).push_back(painting);
    pool.queued.notify_one();
    return painting;
}

std::unique_ptr<Bitmap> Painters::Take(Painting& painting) {
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    return std::move(painting.Done);
}

void Painters::WaitForUrgent(std::chrono::microseconds most) {
    auto& pool = ThePool();
    const auto start = Clock::now();
    std::unique_lock held(pool.lock);
    pool.finished.wait_until(held, start + most, [&] { return !pool.UrgentLeft(); });
    pool.waited += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

void Painters::WaitForAll() {
    auto& pool = ThePool();
    const auto start = Clock::now();
    std::unique_lock held(pool.lock);
    pool.finished.wait(held, [&] { return pool.running == 0 && pool.urgent.empty() && pool.later.empty(); });
    pool.waited += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

void Painters::Tidy() {
    auto& pool = ThePool();
    {
        const std::lock_guard held(pool.lock);
        pool.tidying = true;
    }
    pool.queued.notify_one();
}

std::chrono::microseconds Painters::Waited() {
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    return pool.waited;
}

void Painters::Stop() {
    ThePool().Stop();
}

}  // namespace velmora
