/*
 * Runs the wait as a small state machine: Ask enters Loading and starts a timer, and Settle makes
 * every other change, first giving or letting go of the kept input.
 */
#include "model/app/AwaitedReply.h"

namespace velmora {

void ReplyWait::Ask(Seconds deadline) {
    _refusalCode = 0;
    _state = ReplyState::Loading;
    if (_brings == Brings::Popup && !_keptInput.IsKeeping()) _keptInput = Input::KeepForAnswer(LongestKeep);
    Expire(++_attempt, deadline);
    OnChanged.Raise(_state);
}

void ReplyWait::Answer() {
    if (IsLoading()) Settle(ReplyState::Answered);
}

void ReplyWait::Refuse(int resultCode) {
    if (!IsLoading()) return;
    _refusalCode = resultCode;
    Settle(ReplyState::Refused);
}

void ReplyWait::Forget() {
    ++_attempt;
    if (_state != ReplyState::Idle) Settle(ReplyState::Idle);
}

void ReplyWait::Settle(ReplyState state) {
    if (state == ReplyState::Answered) {
        _keptInput.Give();
    } else {
        _keptInput.LetGo();
    }
    _state = state;
    OnChanged.Raise(_state);
}

Task<ReplyState> ReplyWait::Settled() {
    co_await WaitUntil([this] { return !IsLoading(); });
    co_return _state;
}

Task<> ReplyWait::Expire(int attempt, Seconds deadline) {
    co_await DelayUnscaled(deadline);
    // Ask and Forget both raise the attempt number, so the timer of an earlier wait finds a
    // different number here and cannot end the present one.
    if (attempt == _attempt && IsLoading()) Settle(ReplyState::Unanswered);
}

}  // namespace velmora
