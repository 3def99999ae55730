/*
 * Follows a reply from the asking to its single end: answered, refused or unanswered at the
 * deadline. Time is the test's own, moved by RunFor, and Watched records each announced state in
 * order. The later cases ask again, forget, or destroy the reply while a deadline is pending, and
 * check that nothing from an earlier wait leaks into a later one.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "model/app/AwaitedReply.h"

namespace velmora {
namespace {

using enum ReplyState;
using testing::ElementsAre;

void RunFor(Seconds time) {
    // The clock moves first, so that the scene step sees deadlines that have just passed.
    Clock::Advance(time);
    Scene::Step();
}

struct Watched {
    AwaitedReply<std::string> Reply;
    std::vector<ReplyState> Seen;
    // Declared last, so Reply and Seen exist before the subscription and outlive it. The callback
    // holds this, so a Watched must stay where it was made.
    Subscription Watching = Reply.OnChanged.Subscribe([this](ReplyState state) { Seen.push_back(state); });
};

TEST(AwaitedReply, EndsAnsweredRefusedOrUnansweredAndOnceOnly) {
    struct Case {
        const char* Name;
        std::function<void(AwaitedReply<std::string>&)> Reply;
        ReplyState Ends;
    };
    const std::vector<Case> cases{
        {"answered", [](auto& reply) { reply.Answer("ok"); }, Answered},
        {"refused", [](auto& reply) { reply.Refuse(3); }, Refused},
        {"silent", [](auto&) {}, Unanswered},
    };
    for (const auto& [name, reply, ends] : cases) {
        Watched watched;
        watched.Reply.Ask(5s);
        // The reply comes 0.1 seconds before the deadline, and the next step goes 0.1 seconds past
        // it. The silent case ends there, while the others must not end a second time.
        RunFor(4.9s);
        reply(watched.Reply);
        RunFor(0.2s);
        // What comes after the end changes nothing.
        watched.Reply.Answer("late");
        watched.Reply.Refuse(9);
        EXPECT_THAT(watched.Seen, ElementsAre(Loading, ends)) << name;
        // The late refusal with 9 must not replace the code 3, nor give a code to a reply that
        // ended otherwise.
        EXPECT_EQ(watched.Reply.RefusalCode(), ends == Refused ? 3 : 0) << name;
        if (ends == Answered) EXPECT_EQ(watched.Reply.Value(), "ok");
        if (ends != Answered) EXPECT_THROW(watched.Reply.Value(), std::logic_error) << name;
    }
}

TEST(AwaitedReply, OnlyTheLatestAskCountsAndItsDeadlineIsItsOwn) {
    Watched watched;
    watched.Reply.Ask(5s);
    RunFor(4s);
    watched.Reply.Ask(5s);
    // Six seconds have passed, beyond the first deadline at 5. The second wait began at 4 and ends
    // at 9, which the next step crosses at 9.1.
    RunFor(2s);
    EXPECT_TRUE(watched.Reply.IsLoading()) << "the first deadline ended the second wait";
    RunFor(3.1s);
    EXPECT_EQ(watched.Reply.State(), Unanswered);

    watched.Reply.Ask();
    watched.Reply.Forget();
    RunFor(ReplyWait::DefaultDeadline + 1s);
    watched.Reply.Answer("to a screen that is gone");
    // Asking again while still loading announces Loading a second time. After Forget the state is
    // Idle, and neither the old deadline nor the late answer adds anything.
    EXPECT_THAT(watched.Seen, ElementsAre(Loading, Loading, Unanswered, Loading, Idle));
}

TEST(AwaitedReply, AnAnswerKeptFromBeforeIsNotHandedOutForALaterWait) {
    AwaitedReply<std::string> reply;
    reply.Ask();
    reply.Answer("yesterday's");
    ReplyWait& wait = reply;  // as code that knows only the wait asks again
    wait.Ask();
    // This wait was started through the base class and ended in a refusal, so Value has to throw
    // rather than return the earlier answer.
    wait.Refuse(3);
    EXPECT_THROW(reply.Value(), std::logic_error) << "asked again and refused";

    reply.Ask();
    reply.Answer("today's");
    reply.Forget();
    EXPECT_THROW(reply.Value(), std::logic_error) << "forgotten";
}

TEST(AwaitedReply, AWaiterWakesWithTheEndAndStopsWithItsOwner) {
    struct Waiter : Trackable {
        Task<> Wait(ReplyWait& reply) { Ended = co_await reply.Settled(); }
        std::optional<ReplyState> Ended;
    };
    Watched watched;
    Waiter waiter;
    watched.Reply.Ask(5s);
    waiter.Wait(watched.Reply);
    RunFor(1s);
    // Four seconds remain before the deadline, so the waiter must still be suspended.
    EXPECT_FALSE(waiter.Ended);
    watched.Reply.Refuse(4);
    RunFor(0.02s);
    EXPECT_EQ(waiter.Ended, Refused);

    {
        // The reply is destroyed with its deadline still 1 second away, and the step after the
        // block runs past that moment.
        auto gone = std::make_unique<Watched>();
        gone->Reply.Ask(1s);
    }
    RunFor(2s);  // the deadline of a reply that is gone touches nothing
}

}  // namespace
}  // namespace velmora
