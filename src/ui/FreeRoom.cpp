#include "ui/FreeRoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <span>

namespace velmora {
namespace {

/// Enough for any page's few protected places; past it the rest of a stretch counts as free.
constexpr size_t MostStretches = 256;

void Split(const Rect& area, std::span<const Rect> taken, std::vector<Rect>& out) {
    for (size_t each = 0; each < taken.size(); ++each) {
        const Rect cut = area.Intersect(taken[each]);
        if (cut.IsEmpty()) continue;
        // Those before it reach none of the area, so none of its parts either.
        const auto rest = taken.subspan(each + 1);
        const Rect parts[] = {
            {area.Min, {cut.Min.x - area.Min.x, area.Size.y}},
            {{cut.Max().x, area.Min.y}, {area.Max().x - cut.Max().x, area.Size.y}},
            {area.Min, {area.Size.x, cut.Min.y - area.Min.y}},
            {{area.Min.x, cut.Max().y}, {area.Size.x, area.Max().y - cut.Max().y}},
        };
        for (const Rect& part : parts) {
            if (!part.IsEmpty() && out.size() < MostStretches) Split(part, rest, out);
        }
        return;
    }
    out.push_back(area);
}

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.Intersect(inner) == inner;
}

std::vector<Rect> WorkOutStretches(const Rect& area, const std::vector<Rect>& taken) {
    std::vector<Rect> found;
    Split(area, taken, found);
    // A part of one stretch that another split left whole is no stretch of its own.
    // Up to MostStretches squared pairs, for every lane in every frame: a pair where one is narrower or lower than the
    // other by a pixel is passed over before the exact test.
    std::vector<Rect> stretches;
    for (size_t each = 0; each < found.size(); ++each) {
        const Rect& inner = found[each];
        bool isInside = false;
        for (size_t other = 0; other < found.size() && !isInside; ++other) {
            const Rect& outer = found[other];
            if (other == each || outer.Size.x + 1 < inner.Size.x || outer.Size.y + 1 < inner.Size.y) continue;
            isInside = Holds(outer, inner) && (outer != inner || other < each);
        }
        if (!isInside) stretches.push_back(inner);
    }
    return stretches;
}

}  // namespace

std::vector<Rect> FreeStretches(const Rect& area, const std::vector<Rect>& taken) {
    if (area.IsEmpty()) return {};
    // Every rider of a page asks this of the same floor several times a frame, and again in the next while nothing
    // on the page moves; the few last answers are kept.
    struct Answer {
        Rect Area;
        std::vector<Rect> Taken, Stretches;
    };
    thread_local std::array<Answer, 8> answers;
    thread_local size_t next = 0;
    for (const Answer& answer : answers) {
        if (answer.Area == area && answer.Taken == taken) return answer.Stretches;
    }
    Answer& answer = answers[next];
    next = (next + 1) % answers.size();
    answer = {area, taken, WorkOutStretches(area, taken)};
    return answer.Stretches;
}

Rect RoomyStretch(const Rect& area, const std::vector<Rect>& taken, float leastWidth) {
    const std::vector<Rect> stretches = FreeStretches(area, taken);
    if (stretches.empty()) return {};
    const auto wide = [&](const Rect& rect) { return rect.Size.x >= leastWidth; };
    if (std::ranges::any_of(stretches, wide)) {
        auto roomy = stretches | std::views::filter(wide);
        return *std::ranges::max_element(roomy, {}, [](const Rect& rect) { return rect.Size.y; });
    }
    return *std::ranges::max_element(stretches, {}, [](const Rect& rect) { return rect.Size.x; });
}

std::optional<Rect> ClearSpot(Vec2 size, Vec2 wanted, const Rect& bounds, const std::vector<Rect>& taken, float gap) {
    if (bounds.IsEmpty() || size.x > bounds.Size.x || size.y > bounds.Size.y) return std::nullopt;
    // Cells of a coarse grid over the bounds are taken where anything comes nearer than the gap; a running sum over
    // them answers for any box at once.
    constexpr float Cell = 8;
    const int columns = static_cast<int>(std::ceil(bounds.Size.x / Cell));
    const int rows = static_cast<int>(std::ceil(bounds.Size.y / Cell));
    const auto index = [&](int column, int row) { return static_cast<size_t>(row) * (columns + 1) + column; };
    std::vector<int> grid(static_cast<size_t>(columns + 1) * (rows + 1), 0);
    for (const Rect& rect : taken) {
        const Vec2 low = (rect.Min - gap - bounds.Min) / Cell, high = (rect.Max() + gap - bounds.Min) / Cell;
        const int left = std::clamp(static_cast<int>(std::floor(low.x)), 0, columns);
        const int right = std::clamp(static_cast<int>(std::ceil(high.x)), 0, columns);
        const int bottom = std::clamp(static_cast<int>(std::floor(low.y)), 0, rows);
        const int top = std::clamp(static_cast<int>(std::ceil(high.y)), 0, rows);
        if (left >= right || bottom >= top) continue;
        ++grid[index(left, bottom)];
        --grid[index(right, bottom)];
        --grid[index(left, top)];
        ++grid[index(right, top)];
    }
    // From the corner marks to how often each cell is taken, then to how many cells are taken below and left of each.
    std::vector<int> counts(static_cast<size_t>(columns + 1) * (rows + 1), 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int covered = grid[index(column, row)];
            if (column > 0) covered += grid[index(column - 1, row)];
            if (row > 0) covered += grid[index(column, row - 1)];
            if (column > 0 && row > 0) covered -= grid[index(column - 1, row - 1)];
            grid[index(column, row)] = covered;
            counts[index(column + 1, row + 1)] = (covered > 0 ? 1 : 0) + counts[index(column, row + 1)] +
                                                 counts[index(column + 1, row)] - counts[index(column, row)];
        }
    }
    const int wide = static_cast<int>(std::ceil(size.x / Cell)), high = static_cast<int>(std::ceil(size.y / Cell));
    std::optional<Rect> best;
    float nearest = 0;
    for (int row = 0; row + high <= rows; ++row) {
        for (int column = 0; column + wide <= columns; ++column) {
            const int covered = counts[index(column + wide, row + high)] - counts[index(column, row + high)] -
                                counts[index(column + wide, row)] + counts[index(column, row)];
            if (covered > 0) continue;
            const Rect spot{bounds.Min + Vec2{column, row} * Cell, size};
            if (spot.Max().x > bounds.Max().x || spot.Max().y > bounds.Max().y) continue;
            const Vec2 off = spot.Centre() - wanted;
            const float distance = glm::dot(off, off);
            if (!best || distance < nearest) {
                best = spot;
                nearest = distance;
            }
        }
    }
    return best;
}

}  // namespace velmora
