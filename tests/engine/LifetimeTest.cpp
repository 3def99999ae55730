/*
 * Checks when hooks, tasks, tweens, event listeners and singletons run, and what ends them. Probes
 * append words to one shared string, so a single comparison checks both what happened and in which
 * order. The tests step time themselves through Engine::Frame, so a 1s delay takes about 100 of
 * the fixture's frames and no real waiting.
 */
#include "core/Singleton.h"
#include "engine/EngineTest.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

using Lifetime = EngineTest;
using testing::ElementsAre;

class Probe : public Component {
public:
    explicit Probe(std::string* trace) : _trace(trace) {}

    Task<int> Count(Seconds delay, CancellationToken cancel = {}) {
        co_await Delay(delay, cancel);
        *_trace += "counted ";
        co_return 7;
    }
    Task<> Await(Task<int> other) {
        try {
            *_trace += std::to_string(co_await other) + " ";
        } catch (const OperationCanceled&) {
            *_trace += "cancelled ";
        }
    }
    Task<> AwaitTween(Tween tween) {
        co_await tween;
        *_trace += "landed ";
    }
    Task<> Fail() {
        co_await NextFrame();
        throw std::runtime_error("broken task");
    }
    Task<int> Work() {
        co_return co_await OnWorker([] { return 6 * 7; });
    }

protected:
    void WhenAwake() override { *_trace += "awake "; }
    void WhenEnabled() override { *_trace += "enabled "; }
    void WhenStarted() override { *_trace += "started "; }
    void WhenAddedToScene() override { *_trace += "added "; }
    void WhenDisabled() override { *_trace += "disabled "; }
    void WhenDestroyed() override { *_trace += "destroyed "; }

private:
    std::string* _trace;
};

// Static, because the scene outlives a test's locals.
std::string trace;

// Empties the trace as it returns it, so the next check sees only newer words.
std::string TakeTrace() {
    return std::exchange(trace, "");
}

Probe* StartedProbe() {
    auto* probe = Scene::Root()->AddChild("probe")->Add<Probe>(&trace);
    // A frame of no length gets the start hooks over with; clearing then leaves only what the test
    // itself causes.
    Engine::Frame(0s);
    trace.clear();
    return probe;
}

TEST_F(Lifetime, HooksRunInOrderAndFollowTheParent) {
    auto* parent = NewObject(false);
    parent->AddChild("child")->Add<Probe>(&trace);
    EXPECT_EQ(TakeTrace(), "");

    for (const bool active : {true, false, true}) parent->SetActive(active);
    Run();
    // Waking happens once, at the first activation, while enabling follows each switch. Starting
    // waits for the frame, so three switches before it still give one "started".
    EXPECT_EQ(TakeTrace(), "awake enabled disabled enabled started added ");

    parent->Child(0)->SetParent(NewObject(false));
    Scene::Find<Probe>()->Object()->SetParent(parent);
    // Moving under an inactive parent disables the probe, and moving back enables it at once, with
    // no frame between. It is not started again.
    EXPECT_EQ(TakeTrace(), "disabled enabled added ");

    const Weak<SceneObject> handle = parent->Child(0);
    parent->Destroy();
    EXPECT_TRUE(handle) << "destruction waits for the frame's end";
    Run();
    EXPECT_EQ(TakeTrace(), "disabled destroyed ");
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Name(), std::logic_error);
}

TEST_F(Lifetime, AnObjectDestroyedInMidAwaitNeverResumesAndItsWaiterIsCancelled) {
    auto* doomed = StartedProbe();
    // The count belongs to the doomed probe and the wait to another, which lives on to record
    // "cancelled".
    StartedProbe()->Await(doomed->Count(1s));
    Run(0.5s);
    doomed->Destroy();
    Run(1s);
    EXPECT_EQ(trace, "disabled destroyed cancelled ");
    EXPECT_EQ(Logged.Errors(), "");
}

TEST_F(Lifetime, DeactivatingDoesNotStopATaskButCancellingDoes) {
    auto* probe = StartedProbe();
    CancellationSource source;
    probe->Await(probe->Count(1s));
    probe->Await(probe->Count(1s, source.Token()));
    // Nobody awaits this third count, so its cancelling leaves no word in the trace.
    probe->Count(1s).Cancel();
    probe->SetActive(false);
    source.Cancel();
    Run(1s);
    EXPECT_EQ(trace, "disabled cancelled counted 7 ");
}

TEST_F(Lifetime, AnObjectDestroyedInMidTweenTakesItsTweensWithIt) {
    auto* tile = NewObject();
    auto* probe = StartedProbe();
    probe->AwaitTween(Tween::Move(tile, {10, 0}, 1s).OnComplete([] { trace += "completed "; }));
    // At 0.5s the sequence is still in its interval, so the tile is gone before the scale on it
    // would begin at 0.6s.
    const Tween timeline = Tween::Sequence(probe).AppendInterval(0.6s).Append(Tween::Scale(tile, 2, 0.2s));
    Run(0.5s);
    tile->Destroy();
    Run(1s);
    // Neither the move's callback nor the task awaiting it runs on.
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(timeline.IsPlaying());
    EXPECT_EQ(Logged.Errors(), "");
}

TEST_F(Lifetime, ListenersMayComeGoAndDieInMidRaise) {
    auto event = std::make_unique<Event<int>>();
    std::vector<std::string> heard;
    auto* first = StartedProbe();
    auto* second = StartedProbe();
    first->Listen(*event, [&](int value) {
        heard.push_back(fmt::format("first {}", value));
        // Disabling the second probe in mid-raise silences its plain listener at once, but not
        // those that listen until destroyed. The listener added next misses this raise and dies
        // with its probe before the following one. The exception is logged, and the remaining
        // listeners are still called.
        second->SetActive(false);
        first->Listen(*event, [&] { heard.emplace_back("late"); });
        first->Destroy();
        throw std::runtime_error("broken listener");
    });
    second->Listen(*event, [&] { heard.emplace_back("disabled"); });
    second->ListenUntilDestroyed(*event, [&](int value) {
        heard.push_back(fmt::format("long-lived {}", value));
        // The event is destroyed inside its own raise, which then stops: "last" is heard for 1 but
        // not for 2.
        if (value == 2) event.reset();
    });
    second->ListenUntilDestroyed(*event, [&] { heard.emplace_back("last"); });

    event->Raise(1);
    Run();
    event->Raise(2);
    EXPECT_THAT(heard, ElementsAre("first 1", "long-lived 1", "last", "long-lived 2"));
    EXPECT_TRUE(Logged.Contains("broken listener"));
}

TEST_F(Lifetime, AFailedTaskIsLoggedAndAWorkerComesBackWithItsResult) {
    auto* probe = StartedProbe();
    probe->Fail();
    probe->Await(probe->Work());
    // The worker must be done before the frames run, or its result might come too late for them.
    Scheduler::WaitForWorkers();
    Run(0.02s);
    EXPECT_EQ(trace, "42 ");
    EXPECT_EQ(Logged.Errors(), "Task: broken task\n");
}

struct Manager : MonoSingleton<Manager> {};
struct Hub : PersistentSingleton<Hub> {};

TEST_F(Lifetime, SingletonsAreMadeOnceAndAreGoneAfterQuitting) {
    EXPECT_EQ(Manager::Instance(), Manager::Instance());
    EXPECT_THAT(Manager::Instance()->Object()->Name(), testing::EndsWith("Manager (Singleton)"));

    auto* first = NewObject()->Add<Hub>();
    const Weak<Hub> second = NewObject()->Add<Hub>();
    Run();
    EXPECT_EQ(Hub::Instance(), first);
    // The first Hub stays the instance; the duplicate is destroyed by the end of the frame.
    EXPECT_FALSE(second);

    Scene::Quit();
    // Before quitting, asking for a missing Manager made one; now it gives null and logs a
    // message.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Hub::Instance(), nullptr);
    EXPECT_TRUE(Logged.Contains("already destroyed. Returning null."));
}

}  // namespace
}  // namespace velmora
