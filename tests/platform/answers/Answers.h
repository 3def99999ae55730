#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmora::answers {

/// What a mutation leaves of an answer: still valid, so it must come back whole; one that a careful client may take or
/// refuse, whole if taken; or provably broken, so never a success.
enum class Verdict { Valid, Either, Broken };

/// A way of spoiling, or only of reshaping, a valid answer.
struct Mutation {
    const char* Name;
    Verdict Expected;
};

/// Every mutation, each with its verdict: the ledger that the fuzz checks each answer against.
std::span<const Mutation> Ledger();

/// One answer of the fuzz, for the address "/INDEX"; with a redirect, that says to ask "/INDEX/next" for the rest.
struct Answer {
    /// How the valid answer was framed and packed, and how it was fetched, e.g. "chunked gzip, redirected, streamed".
    std::string Shape;
    const Mutation* Mutated = nullptr;
    /// The mutation's verdict, but for a packed stream: a stream asks for no packing, so whether one that comes packed
    /// is taken is the client's to choose.
    Verdict Expected = Verdict::Valid;
    /// What a success must hold.
    std::string Body;
    /// A valid answer that says to ask "/INDEX/next"; empty when none.
    std::string Redirect;
    /// The mutated answer, as it goes on the wire.
    std::string Wire;
    /// Whether the connection may serve the next request after Wire, rather than being closed.
    bool KeepOpen = false;
    /// Fetched with Http::Stream rather than Http::Get.
    bool Streamed = false;
    /// Where the bytes are split on the wire, and when they pause.
    std::uint64_t Pieces = 0;
};

/// The same seed and index always give the same answer.
Answer Make(std::uint64_t seed, int index);

}  // namespace velmora::answers
