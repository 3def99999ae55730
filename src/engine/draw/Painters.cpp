#include "engine/draw/Painters.h"

#include <condition_variable>
#include <deque>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace velmora {

class Painters::Painting {
public:
    Painting(Job job, bool urgent, double pixels) : Work(std::move(job)), Urgent(urgent), Pixels(pixels) {}
    Job Work;
    const bool Urgent;
    const double Pixels;
    std::unique_ptr<Bitmap> Done;
};

namespace {

using Clock = std::chrono::steady_clock;

/// Whether the painting this thread is at is urgent; what other threads ask to be painted is.
thread_local bool paintingUrgently = true;

/// A painting cut into bands of rows, which any thread that is free may take.
struct Split {
    const std::function<void(int, int)>* band;
    int rows = 0, count = 0;
    /// Cut from an urgent painting, its bands come before any other painting; else only before later ones.
    bool urgent = true;
    int taken = 0, done = 0;
    /// What the first band to fail threw, for the caller.
    std::exception_ptr failed;

    void Paint(int index) const { (*band)(index* rows / count, (index + 1) * rows / count); }
};

struct Pool {
    std::mutex lock;
    std::condition_variable queued;
    std::condition_variable finished;
    // Paintings that nobody waits for any longer are skipped, hence the weak references.
    std::deque<std::weak_ptr<Painters::Painting>> urgent, later;
    /// Those with bands not yet taken.
    std::vector<Split*> splits;
    int urgentRunning = 0;
    int running = 0;
    bool stopping = false;
    bool tidying = false;
    std::vector<std::thread> threads;
    /// Threads beyond those, while an opening waits for its pictures, and how many of them are still painting.
    std::vector<std::thread> hurrying;
    int hurryingLeft = 0;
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
        for (auto& thread : hurrying) thread.join();
        const std::lock_guard held(lock);
        threads.clear();
        hurrying.clear();
        stopping = false;
    }

    /// Paints what is urgent, and ends once none is left to take.
    void Hurry() {
        std::unique_lock held(lock);
        while (!stopping) {
            const auto split = std::ranges::find_if(splits, [](const Split* each) { return each->urgent; });
            if (split != splits.end()) {
                PaintBand(**split, held);
            } else if (!urgent.empty()) {
                const auto painting = urgent.front().lock();
                urgent.pop_front();
                Paint(painting, held);
            } else {
                break;
            }
        }
        --hurryingLeft;
    }

    void Run() {
        std::unique_lock held(lock);
        while (true) {
            queued.wait(held,
                        [&] { return stopping || tidying || !splits.empty() || !urgent.empty() || !later.empty(); });
            if (stopping) return;
            const auto split = std::ranges::find_if(splits, [&](const Split* each) { return each->urgent; });
            if (split != splits.end() || (!splits.empty() && urgent.empty())) {
                PaintBand(split != splits.end() ? **split : *splits.front(), held);
                continue;
            }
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
            Paint(painting, held);
        }
    }

    /// The lock is held, but not while it paints.
    void Paint(const std::shared_ptr<Painters::Painting>& painting, std::unique_lock<std::mutex>& held) {
        if (!painting) {
            finished.notify_all();
            return;
        }
        ++running;
        urgentRunning += painting->Urgent;
        held.unlock();
        std::unique_ptr<Bitmap> bitmap;
        const bool wasUrgent = std::exchange(paintingUrgently, painting->Urgent);
        if (!Guarded("A painting", [&] { bitmap = std::make_unique<Bitmap>(painting->Work()); })) {
            bitmap = std::make_unique<Bitmap>(1, 1);
        }
        bitmap->IsOpaque = bitmap->HasOnlyOpaquePixels();
        paintingUrgently = wasUrgent;
        held.lock();
        painting->Done = std::move(bitmap);
        painting->Work = nullptr;
        --running;
        urgentRunning -= painting->Urgent;
        finished.notify_all();
    }

    /// The lock is held.
    void StartThreads() {
        if (!threads.empty() || stopping) return;
        // One core is left to the frames themselves.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
        for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { Run(); });
    }

    /// Takes the split's next band and paints it; the lock is held, but not while it paints.
    void PaintBand(Split& split, std::unique_lock<std::mutex>& held) {
        const int index = split.taken++;
        if (split.taken == split.count) std::erase(splits, &split);
        held.unlock();
        std::exception_ptr failed;
        try {
            split.Paint(index);
        } catch (...) {
            failed = std::current_exception();
        }
        held.lock();
        if (failed && !split.failed) split.failed = failed;
        ++split.done;
        finished.notify_all();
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

std::shared_ptr<Painters::Painting> Painters::Start(Job job, bool urgent, double pixels) {
    auto painting = std::make_shared<Painting>(std::move(job), urgent, pixels);
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    pool.StartThreads();
    if (urgent) {
        const auto smaller = std::ranges::find_if(pool.urgent, [&](const auto& queued) {
            const auto other = queued.lock();
            return !other || other->Pixels < pixels;
        });
        pool.urgent.insert(smaller, painting);
    } else {
        pool.later.push_back(painting);
    }
    pool.queued.notify_one();
    return painting;
}

void Painters::InBands(int rows, const std::function<void(int top, int bottom)>& band) {
    // Each band walks the whole picture again, so a band is kept tall enough for its rows to outweigh that.
    constexpr int FewestRows = 96;
    auto& pool = ThePool();
    std::unique_lock held(pool.lock);
    pool.StartThreads();
    // Two bands a thread, so that threads that come free while it is painted may join in.
    const int threads = static_cast<int>(pool.threads.size());
    Split split{&band, rows, std::clamp(rows / FewestRows, 1, std::max(1, 2 * threads)), paintingUrgently};
    if (split.count == 1) {
        held.unlock();
        return band(0, rows);
    }
    pool.splits.push_back(&split);
    pool.queued.notify_all();
    // The caller paints what nobody else has taken, so that it never waits for a band that no thread is free for.
    while (split.taken < split.count) pool.PaintBand(split, held);
    pool.finished.wait(held, [&] { return split.done == split.count; });
    if (split.failed) std::rethrow_exception(split.failed);
}

std::unique_ptr<Bitmap> Painters::Take(Painting& painting) {
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    return std::move(painting.Done);
}

void Painters::Hurry() {
    auto& pool = ThePool();
    std::unique_lock held(pool.lock);
    // Paintings and bands not yet taken; one under way is left to its thread.
    int waiting = static_cast<int>(pool.urgent.size());
    for (const Split* split : pool.splits) waiting += split->urgent ? split->count - split->taken : 0;
    if (pool.stopping || pool.hurryingLeft > 0 || waiting == 0) return;
    // Those of the last hurry have ended, or are about to.
    std::vector<std::thread> ended = std::move(pool.hurrying);
    held.unlock();
    for (auto& thread : ended) thread.join();
    held.lock();
    pool.StartThreads();
    const int count = std::min(waiting, static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 16u)) - 1 -
                                            static_cast<int>(pool.threads.size()));
    for (int i = 0; i < count; ++i) {
        ++pool.hurryingLeft;
        pool.hurrying.emplace_back([&pool] { pool.Hurry(); });
    }
}

bool Painters::IsUrgentLeft() {
    auto& pool = ThePool();
    const std::lock_guard held(pool.lock);
    return pool.UrgentLeft();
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
