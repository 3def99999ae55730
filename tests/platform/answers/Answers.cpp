/*
 * Builds one server answer from a seed and an index. Make draws the framing, packing and body,
 * asks Fits which mutations suit them, and picks one. The body then goes through packing, framing
 * and headers to the wire bytes, and the mutation acts at the stage it concerns, so the stages
 * around it stay correct. All draws come from one Random in a fixed order, so adding, removing or
 * moving a draw changes what existing seeds produce.
 */
#include "platform/answers/Answers.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/answers/Ledger.h"

namespace velmora::answers {
namespace {

using enum Verdict;

class Random {
public:
    Random(std::uint64_t seed, int index) {
        // Each answer its own stream, so that one can be made again without those before it.
        std::seed_seq mixed{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                            static_cast<std::uint32_t>(index)};
        _engine.seed(mixed);
    }

    // The limit is exclusive. A limit of 0 gives 0 without using up a draw, so callers need no
    // check of their own for an empty range.
    std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : _engine() % limit; }
    bool OneIn(std::size_t chances) { return Below(chances) == 0; }
    template <class List>
    const auto& Pick(const List& list) {
        // The list must not be empty, as index 0 would then be read. The result refers into the
        // list, so a pick from a temporary array has to be used or copied within the same
        // statement.
        return list[Below(std::size(list))];
    }
    std::uint64_t Next() { return _engine(); }

private:
    std::mt19937_64 _engine;
};

/// Lines of lowercase words, as a word list is: up to 32 KB, sometimes nothing.
std::string Words(Random& random) {
    if (random.OneIn(10)) return {};
    // The shift is 4 to 15, so the upper bound is itself random, from 16 to 32768 bytes. This
    // makes short bodies far more common than an even draw up to 32 KB would.
    const std::size_t size = 1 + random.Below(std::size_t(1) << (4 + random.Below(12)));
    static constexpr std::string_view Syllables[] = {"ok", "ey", "ta", "ş", "ma", "çi", "ğu", "de", "lı", "ve", "ra"};
    std::string words;
    while (words.size() < size) {
        words += random.Pick(Syllables);
        if (random.OneIn(3)) words += '\n';
    }
    // The loop may overshoot by part of a syllable. The cut can fall inside a multi-byte letter,
    // which does no harm because bodies are compared byte by byte.
    words.resize(size);
    return words;
}

// Window bits of 15 give the zlib wrapper, which is what HTTP calls deflate, and adding 16 gives
// the gzip wrapper instead.
std::string Pack(const std::string& body, Packing packing, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, packing == Packing::Gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("cannot pack");
    }
    // deflateBound needs the initialised stream. With a buffer of that size a single deflate call
    // with Z_FINISH completes the stream, so no loop is needed.
    std::string packed(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    // The bound is usually larger than the result, so the string is trimmed to what was written,
    // before deflateEnd releases the stream.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

/// A length other than `length`.
std::size_t OtherThan(std::size_t length, Random& random) {
    // For a length of 5 this draws 0 to 21, and if it hits 5 it becomes 6 to 105. The added 12
    // keeps a choice open even for a length of 0.
    const std::size_t other = random.Below(2 * length + 12);
    return other == length ? length + 1 + random.Below(100) : other;
}

// Splits the payload into chunks of random size, then writes the zero chunk, any trailers and the
// closing blank line. Through lastChunkAt it reports the offset of the zero chunk's size line,
// which Make needs to place its cuts on either side of it.
std::string Chunked(const std::string& payload, int kind, Random& random, std::string_view eol,
                    std::size_t* lastChunkAt) {
    std::vector<std::size_t> sizes;
    for (std::size_t left = payload.size(); left > 0;) {
        // About one chunk in four is at most 16 bytes and the others at most 8192, so tiny and
        // large chunks mix in one body. An empty payload gives no sizes at all, only the zero
        // chunk.
        const std::size_t size = std::min(left, 1 + random.Below(random.OneIn(4) ? 16 : 8192));
        sizes.push_back(size);
        left -= size;
    }
    // The largest chunk is the one to overrun, so that what follows its size is never taken for the last chunk.
    const std::size_t overrun = std::distance(sizes.begin(), std::ranges::max_element(sizes));
    // One more than the number of chunks, so the size line of the closing zero chunk can be the
    // spoiled one too.
    const std::size_t spoiled = random.Below(sizes.size() + 1);
    const auto sizeLine = [&](std::size_t index, std::size_t size) {
        std::string digits = fmt::format("{:x}", size);
        // A size of 255 may come out as "ff", "FF" or "00FF", which all mean the same number.
        if (kind == ChunkSizeForms) {
            if (random.OneIn(2)) digits = fmt::format("{:X}", size);
            digits.insert(0, random.Below(4), '0');
        }
        // The form of a 1 with sixteen zeros is 2^64 in hexadecimal, one more than a 64-bit size
        // can hold. The empty form leaves a line with no size on it.
        if (kind == BadChunkSize && index == spoiled) {
            const std::string forms[] = {
                "0x" + digits, digits + "zz", "-" + digits, "", "g", "1" + std::string(16, '0'), digits + "." + digits};
            digits = random.Pick(forms);
        }
        if (kind == ChunkOverrun && index == overrun) digits = fmt::format("{:x}", size - 1);
        if (kind == ChunkExtensions && random.OneIn(2)) {
            static constexpr std::string_view Extensions[] = {";a=b", ";name", " ;q=\"x y\"", ";a=1;b"};
            digits += random.Pick(Extensions);
        }
        return digits + std::string(eol);
    };
    std::string wire;
    std::size_t at = 0;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        wire += sizeLine(index, sizes[index]);
        wire += payload.substr(at, sizes[index]);
        wire += eol;
        at += sizes[index];
    }
    *lastChunkAt = wire.size();
    wire += sizeLine(sizes.size(), 0);
    // A cut in the trailers is also tried with no trailer lines, where only the zero chunk's line
    // and the blank line remain to be cut.
    if (kind == Trailers || (kind == CutTrailers && random.OneIn(2))) {
        static constexpr std::string_view Lines[] = {"X-Checksum: 7f3a", "Expires: Thu, 31 Dec 2026 23:00:00 GMT",
                                                     "X-Words: many"};
        for (std::size_t i = 0, count = 1 + random.Below(3); i < count; ++i) {
            wire += random.Pick(Lines);
            wire += eol;
        }
    }
    wire += eol;
    return wire;
}

}  // namespace

Answer Make(std::uint64_t seed, int index) {
    Random random(seed, index);
    Answer answer;
    const auto framing = static_cast<Framing>(random.Below(3));
    const auto packing = static_cast<Packing>(random.Below(4));
    // Chunked transfer coding does not exist in HTTP/1.0, so an old answer is framed by its length
    // or by the close.
    const bool old = framing != Framing::Chunked && random.OneIn(6);
    const bool redirected = random.OneIn(6);
    answer.Streamed = random.OneIn(5);
    answer.Body = Words(random);
    answer.Pieces = random.Next();
    std::string payload = answer.Body;
    if (packing == Packing::Gzip || packing == Packing::Stacked)
        payload = Pack(payload, Packing::Gzip, 1 + random.Below(9));
    // Runs after the gzip step, so a stacked payload is gzip inside deflate. That matches the
    // header "gzip, deflate", which lists codings in the order they were applied.
    if (packing == Packing::Deflate || packing == Packing::Stacked)
        payload = Pack(payload, Packing::Deflate, 1 + random.Below(9));

    std::vector<int> fitting;
    for (int kind = 0; kind < Kinds; ++kind) {
        // The size passed is that of the packed payload, so an empty body that was packed still
        // counts as having bytes to cut. Kinds without a case of their own in Fits always suit,
        // which keeps the list from being empty.
        if (Fits(kind, framing, packing, old, payload.size())) fitting.push_back(kind);
    }
    const int kind = random.Pick(fitting);
    answer.Mutated = &Ledger()[kind];
    answer.Expected = answer.Streamed && packing != Packing::None && answer.Mutated->Expected == Valid
                          ? Either
                          : answer.Mutated->Expected;
    // The arrays here and for Content-Encoding are indexed by the enumerators' values, so their
    // order must follow Framing and Packing.
    answer.Shape =
        fmt::format("{}{}{}{}{}", std::array{"length", "chunked", "closing"}[int(framing)],
                    std::array{"", " gzip", " deflate", " gzip and deflate"}[int(packing)], old ? ", HTTP/1.0" : "",
                    redirected ? ", redirected" : "", answer.Streamed ? ", streamed" : "");

    // Keeps at least one byte and drops at least one. The framing is made afterwards from the
    // shortened payload, so length and chunks agree with it and only the packed stream itself
    // reveals the cut.
    if (kind == CutPacked) payload.resize(1 + random.Below(payload.size() - 1));
    // Neither a packing of its own nor part of the one before it.
    if (kind == BytesAfterPacking) payload += random.Pick(std::array{"\n", "okey", "\x1f"});
    const std::string eol = kind == BareLineFeeds ? "\n" : "\r\n";

    std::string status = old ? "HTTP/1.0 200 OK" : "HTTP/1.1 200 OK";
    if (kind == ReasonPhrase) {
        // The first eight characters of the status are the version, so the old or new one is kept.
        // An empty reason gives "HTTP/1.1 200" with no space after it.
        const std::string_view reasons[] = {"", " ", " Tamam", " Everything is fine, thanks", " \xc3\x87ok iyi"};
        status = fmt::format("{} 200{}", status.substr(0, 8), random.Pick(reasons));
    } else if (kind == Http2Status) {
        status = random.Pick(std::array{"HTTP/2 200", "HTTP/2.0 200 OK", "HTTP/3 200", "HTTP/2 200 OK"});
    } else if (kind == StatusNotThreeDigits) {
        status = fmt::format(
            "{} {}", status.substr(0, 8),
            random.Pick(std::array{"2000 OK", "20 OK", "2x0 OK", "200OK", "+200 OK", " 200 OK", "0200 OK", "200\tOK"}));
    } else if (kind == ErrorStatus) {
        status = fmt::format("{} {}", status.substr(0, 8),
                             random.Pick(std::array{"404 Not Found", "410 Gone", "500 Internal Server Error",
                                                    "503 Service Unavailable", "300 Multiple Choices"}));
    } else if (kind == NotHttp) {
        status = random.Pick(std::array{"SSH-2.0-OpenSSH_9.2", "ICY 200 OK", "http/1.1 200 OK", "HTTP/1.1",
                                        "HTTP/1.1 OK", "HTTP /1.1 200 OK", "<html>", "HTTP/1.2 200 OK"});
    }

    std::vector<std::pair<std::string, std::string>> headers;
    headers.emplace_back("Content-Type", random.OneIn(2) ? "text/plain; charset=utf-8" : "application/octet-stream");
    if (packing != Packing::None)
        headers.emplace_back("Content-Encoding", std::array{"", "gzip", "deflate", "gzip, deflate"}[int(packing)]);
    if (kind == NotPacked) headers.emplace_back("Content-Encoding", "gzip");
    // The payload really is packed four times and the header says so truthfully, so the depth is
    // the only thing to refuse. This has to come before the framing and the length, which are
    // taken from the new payload.
    if (kind == PackedTooDeep) {
        for (int layer = 0; layer < 4; ++layer) payload = Pack(payload, Packing::Gzip, 1);
        headers.emplace_back("Content-Encoding", "gzip, gzip, gzip, gzip");
    }
    if (kind == UnknownPacking) {
        headers.emplace_back("Content-Encoding",
                             random.Pick(std::array{"compress", "x-unknown", "gzip, x-unknown", "br", "zstd"}));
    }

    std::size_t lastChunkAt = 0;
    const std::string framed =
        framing == Framing::Chunked ? Chunked(payload, kind, random, eol, &lastChunkAt) : payload;
    const std::string length = std::to_string(payload.size());
    const std::string other = std::to_string(OtherThan(payload.size(), random));
    switch (framing) {
        case Framing::Length:
            // For lengths 12 and 40 this gives "12 40", "12, 40" or "40, 12", each a third of the
            // time, so the true length may come first or last.
            if (kind == LengthList) {
                headers.emplace_back("Content-Length", random.OneIn(3)   ? length + " " + other
                                                       : random.OneIn(2) ? length + ", " + other
                                                                         : other + ", " + length);
            } else if (kind == LengthNotDigits) {
                const std::string forms[] = {"+" + length,  "-" + length,
                                             length + ".0", fmt::format("0x{:x}", payload.size()),
                                             length + "a",  length + ";"};
                headers.emplace_back("Content-Length", random.Pick(forms));
            } else if (kind == SameLengthTwice && random.OneIn(2)) {
                headers.emplace_back("Content-Length", length + ", " + length);
            } else {
                headers.emplace_back("Content-Length", length);
            }
            // Only the plain header matches here. If the list form "12, 12" was chosen above, the
            // value differs from the length and no second header is added.
            if (kind == SameLengthTwice && headers.back().second == length)
                headers.emplace_back("Content-Length", length);
            if (kind == LengthsDiffer) {
                // Inserting before the last header puts the wrong length ahead of the true one, so
                // neither taking the first nor taking the last is right every time.
                headers.emplace(random.OneIn(2) ? headers.end() : headers.end() - 1, "Content-Length", other);
            }
            break;
        case Framing::Chunked:
            headers.emplace_back("Transfer-Encoding", "chunked");
            if (kind == LengthBesideChunks) {
                headers.emplace(headers.begin() + random.Below(headers.size() + 1), "Content-Length",
                                random.OneIn(2) ? length : other);
            }
            break;
        case Framing::Close:
            // An HTTP/1.1 answer with neither a length nor chunks runs until the connection
            // closes, whether or not this header announces it.
            if (!old && random.OneIn(2)) headers.emplace_back("Connection", "close");
            break;
    }
    if (kind == ExtraHeaders) {
        static constexpr std::string_view Names[] = {"Cache-Control", "Date",          "ETag",
                                                     "Set-Cookie",    "Vary",          "Server",
                                                     "X-Note",        "Accept-Ranges", "Content-Language"};
        static constexpr std::string_view Values[] = {
            "max-age=60", "Thu, 31 Dec 2026 12:00:00 GMT", "\"v7\"", "k=v; Path=/", "Accept-Encoding", "tr", "",
            "a, b;q=0.5"};
        for (std::size_t i = 0, count = 1 + random.Below(20); i < count; ++i) {
            headers.emplace(headers.begin() + random.Below(headers.size() + 1), std::string(random.Pick(Names)),
                            std::string(random.Pick(Values)));
        }
    }
    if (kind == HeadersBeyondBound) {
        // Either 105 to 144 short lines, or 36 lines of 2000 bytes that make some 72,000 bytes, so
        // the number of headers and their total size are each tried.
        const bool manyLines = random.OneIn(2);
        for (int i = 0, count = manyLines ? 105 + int(random.Below(40)) : 36; i < count; ++i) {
            headers.emplace_back(fmt::format("X-Filler-{}", i), std::string(manyLines ? 1 : 2000, 'a'));
        }
    }
    if (kind == HeaderCase) {
        for (auto& [name, value] : headers) {
            for (char& letter : name)
                letter = random.OneIn(2) ? char(std::toupper(letter)) : char(std::tolower(letter));
        }
    }
    if (kind == ValueSpaces) {
        for (auto& [name, value] : headers) {
            value = std::string(random.Below(3), random.OneIn(2) ? ' ' : '\t') + value +
                    std::string(random.Below(3), random.OneIn(2) ? ' ' : '\t');
        }
    }

    std::string head = status + eol;
    // There is at least the Content-Type header, so the index is always within the list.
    const std::size_t folded = random.Below(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // With ValueSpaces the value already carries its own padding, which may be none, so no
        // usual space is added.
        head += headers[i].first + ":" + (headers[i].second.empty() || kind == ValueSpaces ? "" : " ") +
                headers[i].second + eol;
        // A line that starts with a space continues the header before it, so this text belongs to
        // that header's value and is no redirect of its own.
        if (kind == FoldedHeader && i == folded) head += " Location: /elsewhere" + eol;
    }
    head += eol;

    std::string first;
    if (kind == Interim) {
        for (std::size_t i = 0, count = 1 + random.Below(3); i < count; ++i) {
            first += random.Pick(std::array{"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 102 Processing\r\n\r\n",
                                            "HTTP/1.1 103 Early Hints\r\nLink: </words.txt>; rel=preload\r\n\r\n"});
        }
    }
    // The ordinary answer still follows the 101, so a client that merely skips the 101 would find
    // a complete success behind it.
    if (kind == Switching)
        first = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";

    answer.Wire = first + head + framed;
    // Leaves the whole head and 0 to size - 1 bytes of the body, so at least one byte that the
    // length promises is missing.
    if (kind == CutBody) answer.Wire.resize(first.size() + head.size() + random.Below(payload.size()));
    // Keeps at most everything before the zero chunk's line, so the end of the body is never
    // announced.
    if (kind == CutChunks) answer.Wire.resize(first.size() + head.size() + random.Below(lastChunkAt + 1));
    // Anywhere from within the last chunk's size line to the last byte of the line that ends the trailers.
    if (kind == CutTrailers) {
        // With no trailers the end is "0\r\n\r\n", five bytes, of which one to four stay. The
        // final byte is always lost.
        answer.Wire.resize(first.size() + head.size() + lastChunkAt + 1 +
                           random.Below(framed.size() - lastChunkAt - 1));
    }
    // At least the last byte of the blank line is lost, and the wire may even be empty.
    if (kind == CutHead) answer.Wire.resize(random.Below(first.size() + head.size()));

    // Answers that may be refused close the connection, so no leftover bytes of theirs can be read
    // as the start of the next answer.
    answer.KeepOpen = answer.Expected == Valid && framing != Framing::Close && !old;
    // The redirect is itself well formed, with a true length of 5 or 0. For index 7, "/7/next" and
    // "7/next" lead to the same place, since the relative one is resolved against "/7".
    if (redirected) {
        const std::string moved = random.OneIn(2) ? "moved" : "";
        answer.Redirect = fmt::format("HTTP/1.1 {}\r\nLocation: {}\r\nContent-Length: {}\r\n\r\n{}",
                                      random.Pick(std::array{"301 Moved Permanently", "302 Found", "303 See Other",
                                                             "307 Temporary Redirect", "308 Permanent Redirect"}),
                                      random.OneIn(2) ? fmt::format("/{}/next", index) : fmt::format("{}/next", index),
                                      moved.size(), moved);
    }
    return answer;
}

}  // namespace velmora::answers
