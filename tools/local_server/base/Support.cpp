/*
 * Provides a seeded random sequence, timers, catalogue files, time conversions and digests. Dice
 * derives its numbers from Next, so a seed and an order of calls fix the results. Scheduler keeps
 * timers sorted by due time and starts nothing by itself: work runs only inside RunDue.
 */
#include "local_server/base/Support.h"

#include <fmt/chrono.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

namespace velmora::server {
namespace {

using SixteenBytes = std::array<unsigned char, 16>;

std::string Hex(const SixteenBytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace

// SplitMix64: the same sequence with every standard library.
std::uint64_t Dice::Next() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Dice::Between(int min, int max) {
    // An empty range draws nothing from the sequence. For an empty list Pick gets 0 from here, and
    // its at then throws.
    if (max <= min) return min;
    // Counted in 64 bits, since the full int range has 2^32 values. Between(3, 5) has a count of
    // 3, so remainders 0 to 2 give 3 to 5.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min + 1);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

TimeSpan Dice::Between(TimeSpan min, TimeSpan max) {
    return min + std::chrono::round<TimeSpan>((max - min) * Fraction());
}

double Dice::Fraction() {
    // A double holds 53 bits exactly, so the top 53 are kept and the result stays below 1.
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

TimerId Scheduler::After(TimeSpan delay, std::function<void()> work) {
    _timers.emplace(Clock::UtcNow() + std::max(delay, 0ms), Timer{++_lastId, 0ms, std::move(work)});
    return _lastId;
}

TimerId Scheduler::Every(TimeSpan period, std::function<void()> work) {
    // RunDue takes a period of 0 for a one-off timer, so a repeating one gets at least 1 ms.
    period = std::max(period, 1ms);
    _timers.emplace(Clock::UtcNow() + period, Timer{++_lastId, period, std::move(work)});
    return _lastId;
}

void Scheduler::Cancel(TimerId id) {
    if (id != 0) std::erase_if(_timers, [id](const auto& entry) { return entry.second.Id == id; });
}

bool Scheduler::RunDue() {
    const DateTime now = Clock::UtcNow();
    // A timer set meanwhile waits for the next round, so that one which sets itself again cannot spin.
    const TimerId newest = _lastId;
    bool ranAny = false;
    while (!_timers.empty() && _timers.begin()->first <= now && _timers.begin()->second.Id <= newest) {
        // Taken out before it runs, so that the work may set or cancel timers.
        const Timer timer = std::move(_timers.extract(_timers.begin()).mapped());
        // Put back before the work, which can therefore cancel its own timer. Counting from now
        // skips missed turns: a 1 s timer due at 10:00:00 but run at 10:00:05 comes next at
        // 10:00:06.
        if (timer.Period > 0ms) _timers.emplace(now + timer.Period, timer);
        Guarded("a server timer", timer.Work);
        ranAny = true;
    }
    return ranAny;
}

std::filesystem::path DataFolder() {
    return std::filesystem::canonical(Assets::Root()).parent_path() / "tools/local_server/data";
}

Json ReadCatalogue(std::string_view name) {
    const auto path = DataFolder() / fmt::format("{}.json", name);
    std::ifstream file(path);
    if (!file) throw std::runtime_error(fmt::format("the catalogue {} is missing", path.string()));
    return Json::parse(file);
}

std::string ShortDateText(DateTime moment) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(static_cast<std::time_t>(UnixSeconds(moment))));
}

std::string DateText(DateTime moment) {
    // Subtracting the whole seconds leaves the fraction: 12.987 s leaves 987 ms, which gives the
    // digit 9.
    return fmt::format("{}.{}", ShortDateText(moment), (moment - FromUnixSeconds(UnixSeconds(moment))) / 100ms);
}

std::int64_t UnixSeconds(DateTime moment) {
    return std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
}

DateTime FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t EndOfYear9999 = 253'402'300'799;
    return DateTime(std::chrono::seconds(std::clamp<std::int64_t>(seconds, 0, EndOfYear9999)));
}

int SecondsUntil(DateTime moment) {
    // Rounding up keeps a countdown from showing 0 early: 1.2 s left gives 2.
    const std::int64_t seconds = std::chrono::ceil<std::chrono::seconds>(moment - Clock::UtcNow()).count();
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

std::string Md5(std::string_view text) {
    SixteenBytes digest{};
    if (EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return Hex(digest);
}

std::string NewSecret() {
    SixteenBytes bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no secure random source");
    return Hex(bytes);
}

}  // namespace velmora::server
