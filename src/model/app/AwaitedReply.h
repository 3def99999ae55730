#pragma once

#include <optional>
#include <stdexcept>

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/input/Input.h"

namespace velmora {

/// Where a request that waits for its answer stands.
enum class ReplyState { Idle, Loading, Answered, Refused, Unanswered };

/// The wait of one request, kept by the manager that sends it: Ask as the request goes out, and the reply's handler
/// calls Answer or Refuse. Nothing by the deadline, on the game's unscaled clock, makes it Unanswered, so a screen
/// never waits for ever on a reply that was lost. A reply that comes once the wait has ended is dropped. Only the
/// latest request counts: asking again while one waits starts the wait afresh. Replies carry no request id, so one
/// that comes while a later Ask waits is taken as its answer: a request whose answer depends on what was asked checks
/// the reply's own fields before Answer.
class ReplyWait : public Trackable {
public:
    static constexpr Seconds DefaultDeadline = 15s;
    /// What the answer brings. A popup that shows only once it is answered keeps what the player does while it
    /// waits, as one that waits for its pictures does, so that a second tap lands on it and not on the page beneath:
    /// given to it once answered, and let go otherwise, or after `LongestKeep`, so that a lost answer does not freeze
    /// the game. Its handler shows the popup before or as it answers.
    enum class Brings { Content, Popup };
    /// Well beyond a phone network's half second.
    static constexpr Seconds LongestKeep = 2s;

    explicit ReplyWait(Brings brings = Brings::Content) : _brings(brings) {}

    /// Raised at every change of State.
    Event<ReplyState> OnChanged;

    ReplyState State() const { return _state; }
    bool IsLoading() const { return _state == ReplyState::Loading; }
    /// The server's result code of a refusal.
    int RefusalCode() const { return _refusalCode; }

    void Ask(Seconds deadline = DefaultDeadline);
    /// For an answer that the manager keeps itself. Ignored unless it is loading, as Refuse is.
    void Answer();
    void Refuse(int resultCode);
    /// Back to Idle, as when the screen that asked is gone.
    void Forget();
    /// Waits while it is loading, and answers the state it came to.
    Task<ReplyState> Settled();

protected:
    void Settle(ReplyState state);

private:
    Task<> Expire(int attempt, Seconds deadline);

    Brings _brings;
    ReplyState _state = ReplyState::Idle;
    int _refusalCode = 0;
    int _attempt = 0;
    AnswerWait _keptInput;
};

/// The same, with the answer it waited for.
///
///     AwaitedReply<Coupon> Redeeming;                            // a member of the manager
///     Redeeming.Ask(); CouponServices::Redeem(code);             // the manager sends
///     Redeeming.Answer(Coupon::FromJson(reply));                 // the reply's handler, or Refuse(result code)
///     switch (co_await Redeeming.Settled()) { ... }              // the screen, or it listens to OnChanged
template <class T>
class AwaitedReply : public ReplyWait {
public:
    using ReplyWait::ReplyWait;

    void Ask(Seconds deadline = DefaultDeadline) {
        _answer.reset();
        ReplyWait::Ask(deadline);
    }
    void Answer(T answer) {
        if (!IsLoading()) return;
        _answer = std::move(answer);
        Settle(ReplyState::Answered);
    }
    /// Throws unless the latest request was answered: an answer kept from before is not handed out once the state
    /// has moved on (asked again through ReplyWait, or forgotten).
    const T& Value() const {
        if (State() != ReplyState::Answered || !_answer) throw std::logic_error("the request has no answer");
        return *_answer;
    }

private:
    std::optional<T> _answer;
};

}  // namespace velmora
