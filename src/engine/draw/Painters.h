#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/draw/Bitmap.h"

namespace velmora {

/// Threads that rasterise pictures while frames go on being drawn.
class Painters {
public:
    /// Must own all it reads, since the scene goes on changing while it runs.
    using Job = std::function<Bitmap()>;
    class Painting;

    /// `urgent` paintings, for which there is nothing to show meanwhile, are taken first, the largest of them first:
    /// what waits for them all is then kept waiting least, since the small ones fill in around the large.
    static std::shared_ptr<Painting> Start(Job job, bool urgent, double pixels = 0);
    /// The picture once it is done, and only once; null before.
    static std::unique_ptr<Bitmap> Take(Painting& painting);

    /// Paints rows 0 to `rows` a band at a time, on whichever painting threads are free, the caller among them; returns
    /// once every band is done. A picture this large would otherwise keep what waits for it waiting on one thread.
    static void InBands(int rows, const std::function<void(int top, int bottom)>& band);
    /// Starts threads beyond the painting threads, up to one for each core but one in all, which paint what is urgent
    /// and end once none is left to take: on a machine loaded with other work, each thread has its share of the cores.
    static void Hurry();
    static void WaitForAll();
    /// Whether an urgent painting is queued or under way.
    static bool IsUrgentLeft();
    /// Gives back to the system what the pictures painted so far have left free, once the threads are idle.
    static void Tidy();
    /// Smaller blocks come from the heap and stay there, once freed, until it is tidied.
    static constexpr size_t LargestHeapBlock = 32 << 20;
    /// How long frames have waited for paintings, in all.
    static std::chrono::microseconds Waited();
    /// Ends the threads; paintings not yet begun are dropped.
    static void Stop();
};

}  // namespace velmora
