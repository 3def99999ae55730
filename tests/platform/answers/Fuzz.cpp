/*
 * Runs the made answers through the real client and judges the results. Run takes them in batches:
 * it makes the answers, starts a server whose handler is Serve, starts a fetch for each, and pumps
 * the transfers until all are done or the deadline passes. Judge then compares each fetch with its
 * answer's verdict and body and adds to the one Report. Serve and Run share the batch's map of
 * answers, which is complete before the server starts and only read afterwards.
 */
#include "platform/answers/Fuzz.h"

#include <fmt/format.h>

#include <random>

#include "engine/base/MainThreadQueue.h"
#include "platform/Http.h"
#include "platform/HttpFixtures.h"
#include "platform/answers/Answers.h"

namespace velmora::answers {
namespace {

/// Far beyond what an answer on loopback takes, and well within the transfers' own minute.
constexpr auto HangsAfter = 20s;
// Size of a batch. The time budget is checked only between batches, so a run can exceed it by as
// long as one batch takes.
constexpr int AtOnce = 24;

/// Sends `bytes` in a few pieces, at places and with pauses that `seed` picks, so that every line and chunk may be
/// split across reads.
bool SendInPieces(int socket, std::string_view bytes, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    while (!bytes.empty()) {
        // One time in four all that is left goes at once. Otherwise a piece is 1 to 4096 bytes, or
        // fewer if less is left, so the loop always moves forward.
        const std::size_t piece =
            random() % 4 == 0 ? bytes.size() : 1 + random() % std::min<std::size_t>(bytes.size(), 4096);
        if (!SendAll(socket, bytes.substr(0, piece))) return false;
        bytes.remove_prefix(piece);
        if (random() % 8 == 0) std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Serves "/INDEX" and "/INDEX/next" from `answers`, as many as a connection asks, until an answer that ends its
/// connection.
void Serve(const std::map<int, Answer>& answers, int socket, const std::atomic<bool>& stopping) {
    std::string asked;
    char buffer[4096];
    while (!stopping) {
        const auto end = asked.find("\r\n\r\n");
        if (end == std::string::npos) {
            pollfd waiting{socket, POLLIN, 0};
            // The wait ends after 20 ms even when nothing arrives, so that the loop gets back to
            // checking whether it should stop.
            if (poll(&waiting, 1, 20) <= 0) continue;
            const auto got = recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            asked.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        const std::string line = asked.substr(0, asked.find("\r\n"));
        // Drops the request with its blank line, four bytes from `end`, and keeps whatever has
        // already arrived of the next one.
        asked.erase(0, end + 4);
        int index = -1;
        char rest[16] = {};
        // "GET /7/next HTTP/1.1" gives 7 and "/next". For "GET /7 HTTP/1.1" the second field skips
        // the space and holds "HTTP/1.1", which is not "/next" either. A line that does not match
        // leaves the index at -1, which no answer has.
        std::sscanf(line.c_str(), "GET /%d%15s", &index, rest);
        const bool next = std::string_view(rest) == "/next";
        const auto found = answers.find(index);
        if (found == answers.end()) {
            SendAll(socket, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            shutdown(socket, SHUT_WR);
            return;
        }
        const Answer& answer = found->second;
        const bool redirecting = !answer.Redirect.empty() && !next;
        // Adding one for the redirect gives it another seed, so it is not split in the same way as
        // the answer that follows it.
        if (!SendInPieces(socket, redirecting ? answer.Redirect : answer.Wire, answer.Pieces + redirecting)) return;
        // Closing only the sending side lets the bytes already sent arrive before the end of the
        // stream. That end completes a body framed by the close, and exposes one that was cut. A
        // redirect leaves the connection open.
        if (!redirecting && !answer.KeepOpen) {
            shutdown(socket, SHUT_WR);
            return;
        }
    }
}

/// The first bytes of an answer, in a form that a report can show.
std::string Opening(std::string_view wire) {
    std::string shown;
    for (const char letter : wire.substr(0, 90)) {
        if (letter == '\r')
            shown += "\\r";
        else if (letter == '\n')
            shown += "\\n";
        else if (static_cast<unsigned char>(letter) < 0x20 || static_cast<unsigned char>(letter) >= 0x7f)
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(letter));
        else
            shown += letter;
    }
    return shown;
}

// A streamed body is collected here piece by piece, because it is taken with Read rather than from
// the response's body.
struct Fetch {
    int Index = 0;
    HttpRequest Request;
    std::string Streamed;
};

// Records at most one finding for each answer, since each finding returns at once. The answer
// counts as drawn whatever its outcome.
void Judge(Report& report, std::uint64_t seed, const Answer& answer, Fetch& fetch) {
    const auto& mutation = *answer.Mutated;
    ++report.Answers;
    ++report.Drawn[mutation.Name];
    const auto finding = [&](std::string what) {
        ++report.Wrong[mutation.Name];
        report.Findings.push_back(fmt::format("seed {} answer {}: {}, {}: {}; it began \"{}\"", seed, fetch.Index,
                                              answer.Shape, mutation.Name, what, Opening(answer.Wire)));
    };
    // Checked before the response is looked at. A broken answer that hangs is a finding, but is
    // not counted among the broken ones.
    if (!fetch.Request.IsDone()) return finding(fmt::format("still running after {} s", HangsAfter.count()));
    const HttpResponse& response = fetch.Request.Response();
    const std::string& body = answer.Streamed ? fetch.Streamed : response.Body;
    // Gives an empty string when the body matches byte for byte, and otherwise the words for the
    // report.
    const auto whole = [&] {
        return body == answer.Body
                   ? std::string()
                   : fmt::format("came back with {} B, not the {} B sent", body.size(), answer.Body.size());
    };
    switch (answer.Expected) {
        case Verdict::Valid:
            if (!response.Ok()) return finding(fmt::format("refused: \"{}\"", response.Error));
            if (const auto wrong = whole(); !wrong.empty()) return finding(wrong);
            break;
        case Verdict::Either:
            // A refusal passes here, but a success must still hold the whole body.
            if (const auto wrong = whole(); response.Ok() && !wrong.empty()) return finding(wrong);
            break;
        case Verdict::Broken:
            ++report.Broken;
            if (!response.Ok()) {
                ++report.Errors[response.Error];
                break;
            }
            // A success is a finding even when the body happens to be complete, as the answer gave
            // proof that it was broken.
            ++report.BrokenTaken;
            if (body.size() < answer.Body.size()) ++report.Shorter;
            return finding(fmt::format("taken as a success with {} B of {} B", body.size(), answer.Body.size()));
    }
}

}  // namespace

Report Run(std::uint64_t seed, int first, int count, std::chrono::seconds budget) {
    Report report;
    const auto stop = std::chrono::steady_clock::now() + budget;
    const int end = first + count;
    for (int from = first; from < end && std::chrono::steady_clock::now() < stop; from += AtOnce) {
        // Declared before the server so that it is destroyed after it, because the handler refers
        // to it.
        std::map<int, Answer> answers;
        for (int index = from; index < std::min(end, from + AtOnce); ++index) answers.emplace(index, Make(seed, index));
        // A server of their own for each few, so that nothing of theirs outlasts them.
        HostileServer server(
            [&answers](int socket, const std::atomic<bool>& stopping) { Serve(answers, socket, stopping); });
        // Declared after the server, so the requests are gone before the server is.
        std::vector<Fetch> fetches;
        for (const auto& [index, answer] : answers) {
            const std::string url = server.Url() + std::to_string(index);
            fetches.push_back({index, answer.Streamed ? Http::Stream(url) : Http::Get(url), {}});
        }
        const auto hung = std::chrono::steady_clock::now() + HangsAfter;
        for (;;) {
            Http::Settle(1s);
            MainThreadQueue::Drain();
            bool done = true;
            for (auto& fetch : fetches) {
                if (answers.at(fetch.Index).Streamed) fetch.Streamed += fetch.Request.Read();
                done = done && fetch.Request.IsDone();
            }
            // Past the deadline the unfinished requests are left as they are, and Judge reports
            // them as still running.
            if (done || std::chrono::steady_clock::now() > hung) break;
            std::this_thread::sleep_for(2ms);
        }
        for (auto& fetch : fetches) {
            // In the loop Read comes before IsDone, so the last bytes may arrive between the two.
            // This picks them up once the request is done.
            if (answers.at(fetch.Index).Streamed && fetch.Request.IsDone()) fetch.Streamed += fetch.Request.Read();
            Judge(report, seed, answers.at(fetch.Index), fetch);
        }
    }
    return report;
}

}  // namespace velmora::answers
