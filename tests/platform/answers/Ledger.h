#pragma once

#include <cstddef>

#include "platform/answers/Answers.h"

namespace velmora::answers {

/// Each mutation's place in the ledger.
enum Kind : int {
    None,
    HeaderCase,
    ValueSpaces,
    ExtraHeaders,
    ChunkExtensions,
    ChunkSizeForms,
    Trailers,
    Interim,
    ReasonPhrase,
    SameLengthTwice,
    BareLineFeeds,
    LengthBesideChunks,
    CutBody,
    CutChunks,
    CutPacked,
    CutTrailers,
    BytesAfterPacking,
    CutHead,
    LengthsDiffer,
    LengthList,
    LengthNotDigits,
    BadChunkSize,
    ChunkOverrun,
    Http2Status,
    StatusNotThreeDigits,
    ErrorStatus,
    NotHttp,
    HeadersBeyondBound,
    FoldedHeader,
    NotPacked,
    UnknownPacking,
    PackedTooDeep,
    Switching,
    Kinds
};

enum class Framing { Length, Chunked, Close };
/// Stacked is gzip, then deflate over it, as "gzip, deflate" says.
enum class Packing { None, Gzip, Deflate, Stacked };

/// Whether the mutation can be made of an answer so framed and packed, whose packed body is `payload` bytes long.
bool Fits(int kind, Framing framing, Packing packing, bool old, std::size_t payload);

}  // namespace velmora::answers
