#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "platform/answers/Answers.h"
#include "platform/answers/Fuzz.h"
#include "platform/http/Hooks.h"

namespace velmora {
namespace {

// Valid answers, and mutations of them, from a hostile server through the game's own transfers: none that the ledger
// calls provably broken may come back as a success, and every valid one must come back whole. A few hundred here;
// scripts/fuzz runs thousands (VELMORA_LONG, for VELMORA_SECONDS), VELMORA_SEED picks another run and
// VELMORA_ANSWER replays one answer of it.
TEST(WebAnswersFuzz, NoBrokenAnswerIsTakenAndEveryValidOneComesBackWhole) {
    Log::SetPrintLevel(LogLevel::Error);
    http::ForgetConnections();
    const bool longer = std::getenv("VELMORA_LONG");
    const std::uint64_t seed = std::getenv("VELMORA_SEED") ? std::stoull(std::getenv("VELMORA_SEED")) : 1;
    const auto budget =
        std::chrono::seconds(std::getenv("VELMORA_SECONDS") ? std::stoi(std::getenv("VELMORA_SECONDS")) : 600);
    // VELMORA_ANSWER=N makes that one answer again, alone.
    const char* one = std::getenv("VELMORA_ANSWER");
    const auto report = one      ? answers::Run(seed, std::stoi(one), 1, budget)
                        : longer ? answers::Run(seed, 0, 1'000'000, budget)
                                 : answers::Run(seed, 0, 600, std::chrono::seconds(600));

    std::string errors;
    for (const auto& [error, times] : report.Errors) errors += fmt::format("\n  {:5} \"{}\"", times, error);
    std::printf("seed %llu: %d answers, %d provably broken, %d of them taken as a success (%d shorter)%s\n",
                static_cast<unsigned long long>(seed), report.Answers, report.Broken, report.BrokenTaken,
                report.Shorter, errors.c_str());
    std::string findings;
    for (const auto& [mutation, times] : report.Wrong)
        findings += fmt::format("\n{:5} made wrong: {}", times, mutation);
    for (std::size_t i = 0; i < std::min<std::size_t>(report.Findings.size(), 60); ++i) {
        findings += "\n" + report.Findings[i];
    }
    EXPECT_EQ(report.Findings.size(), 0u) << findings;
    if (one) return;
    // The ledger is drawn from whole, and broken answers are no small part of it.
    for (const auto& mutation : answers::Ledger()) EXPECT_TRUE(report.Drawn.contains(mutation.Name)) << mutation.Name;
    EXPECT_GT(report.Broken, report.Answers / 3);
}

}  // namespace
}  // namespace velmora
