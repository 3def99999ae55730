/*
 * Holds the verdict on each mutation and the rule for which answers it can be applied to. Make
 * calls Fits for each kind below Kinds, picks one that suits, and uses the same number as the
 * index into the table.
 */
#include "platform/answers/Ledger.h"

#include <iterator>

namespace velmora::answers {
namespace {

using enum Verdict;

// The row order must follow the enumerators of the kinds, since a kind is used directly as an
// index. Names must differ, because the report counts by name.
constexpr Mutation Mutations[] = {
    {"none", Valid},
    {"header names in any case", Valid},
    {"spaces around header values", Valid},
    {"headers nobody asked for", Valid},
    {"chunk extensions", Valid},
    {"chunk sizes in capitals or with leading zeros", Valid},
    {"trailers", Valid},
    {"interim answers first", Valid},
    {"another or no reason phrase", Valid},
    {"the same length twice", Either},
    {"bare line feeds", Either},
    {"a length beside chunks", Either},
    {"a body cut under its length", Broken},
    {"a chunked body cut before its last chunk", Broken},
    {"a packed stream cut short", Broken},
    {"a chunked body cut in its trailers", Broken},
    {"bytes after the packing's end", Broken},
    {"a head cut short", Broken},
    {"two lengths that differ", Broken},
    {"a list of lengths that differ", Broken},
    {"a length not in digits", Broken},
    {"a bad chunk size", Broken},
    {"a chunk longer than its size", Broken},
    {"an HTTP/2 status line", Broken},
    {"a status not of three digits", Broken},
    {"an error status", Broken},
    {"a first line that is not HTTP", Broken},
    {"headers beyond their bounds", Broken},
    {"a folded header", Broken},
    {"said to be packed but plain", Broken},
    {"a packing nobody can unpack", Broken},
    {"more than three packings stacked", Broken},
    {"switching protocols unasked", Broken},
};
// Catches a row added or dropped on one side only, but not two rows swapped.
static_assert(std::size(Mutations) == Kinds);

}  // namespace

std::span<const Mutation> Ledger() {
    return Mutations;
}

// Keeps a mutation from answers where it would change nothing or make its verdict untrue. The
// payload is the size after packing.
bool Fits(int kind, Framing framing, Packing packing, bool old, std::size_t payload) {
    switch (kind) {
        case ChunkExtensions:
        case ChunkSizeForms:
        case Trailers:
        case LengthBesideChunks:
        case CutChunks:
        case CutTrailers:
        case BadChunkSize: return framing == Framing::Chunked;
        case ChunkOverrun: return framing == Framing::Chunked && payload >= 2;
        case SameLengthTwice:
        case LengthsDiffer:
        case LengthList:
        case LengthNotDigits: return framing == Framing::Length;
        // Only a length gives the cut away: a body that ends with the connection looks complete
        // wherever it stops.
        case CutBody: return framing == Framing::Length && payload > 0;
        case CutPacked:
        case BytesAfterPacking: return packing != Packing::None;
        // An empty body would leave no plain bytes to contradict the header.
        case NotPacked: return packing == Packing::None && payload > 0;
        case UnknownPacking:
        // Both add a Content-Encoding of their own, so the answer must not already have one.
        case PackedTooDeep: return packing == Packing::None;
        // HTTP/1.0 has no interim answers.
        case Interim: return !old;
        default: return true;
    }
}

}  // namespace velmora::answers
