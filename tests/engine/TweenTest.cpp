/*
 * Checks the tween engine by numbers worked out beforehand. Each test starts tweens or reads
 * easing curves, advances time by hand with Run, and compares positions, scales and callback
 * counts at chosen moments. Times add up from one Run to the next within a test, so a change to
 * one wait shifts the later expectations. Values in mid-flight are compared with a tolerance,
 * while many end values must match exactly.
 */
#include "engine/tween/Tween.h"

#include "engine/EngineTest.h"

namespace velmora {
namespace {

using Tweens = EngineTest;

TEST_F(Tweens, EasesHitTheirKnownValues) {
    // The values follow from the curves' formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, and InCirc
    // at 0.6 is 1 - √(1 - 0.36) = 0.2.
    const std::tuple<Ease, double, double> cases[] = {
        {Ease::OutQuad, 0.5, 0.75},   {Ease::InCubic, 0.5, 0.125},     {Ease::InOutQuad, 0.25, 0.125},
        {Ease::OutSine, 0.5, 0.7071}, {Ease::OutBack, 0.5, 1.0877},    {Ease::OutBounce, 0.5, 0.7656},
        {Ease::OutExpo, 0.5, 0.9688}, {Ease::OutElastic, 0.5, 1.0156}, {Ease::InCirc, 0.6, 0.2}};
    for (const auto& [ease, time, value] : cases)
        EXPECT_NEAR(Evaluate(ease, time), value, 1e-3) << static_cast<int>(ease);
}

// What a pop takes past its place is what a page keeps clear for it.
TEST_F(Tweens, EasesSwingPastTheirEndsOnlyAsFarAsTheyDo) {
    // Swing is a positive distance whichever end is passed: InBack dips below 0 and OutBack rises
    // above 1, and both give 0.1. OutBounce turns back at its end without crossing it, so it gives
    // 0.
    const std::tuple<Ease, double> cases[] = {{Ease::Linear, 0},         {Ease::OutQuart, 0}, {Ease::OutBounce, 0},
                                              {Ease::OutBack, 0.1},      {Ease::InBack, 0.1}, {Ease::InOutBack, 0.1},
                                              {Ease::OutElastic, 0.3731}};
    for (const auto& [ease, swing] : cases) EXPECT_NEAR(Swing(ease), swing, 1e-3) << static_cast<int>(ease);
}

TEST_F(Tweens, LoopsRestartReturnOrAddUp) {
    // The first Run leaves 1.25s of play after the 0.5s delay, a quarter into the second loop.
    // Restart is then at 2.5, Yoyo on its way back at 10 - 2.5 = 7.5, and Incremental at 10 + 2.5
    // = 12.5. The second Run passes the end at 2.5s.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
    for (const auto& [type, inSecondLoop, atEnd] : cases) {
        auto* object = NewObject();
        Tween::MoveX(object, 10, 1s).Ease(Ease::Linear).Delay(0.5s).Loops(2, type);
        Run(1.75s);
        EXPECT_NEAR(object->Position().x, inSecondLoop, 0.01);
        Run(1s);
        EXPECT_EQ(object->Position().x, atEnd);
        EXPECT_FALSE(Tween::IsTweening(object));
    }
}

TEST_F(Tweens, ASequencePlaysItsTimelineEachLoop) {
    auto* object = NewObject();
    int calls = 0;
    // One loop lasts 3s: the move and the joined scale start together at 0s, the interval fills 1s
    // to 2s, the callback falls at 2s, and the relative move goes from 10 to 20 between 2s and 3s.
    Tween::Sequence(object)
        .Append(Tween::MoveX(object, 10, 1s).Ease(Ease::Linear))
        .Join(Tween::Scale(object, 3, 0.5s))
        .AppendInterval(1s)
        .AppendCallback([&] { ++calls; })
        .Append(Tween::MoveX(object, 10, 1s).Relative().Ease(Ease::Linear))
        .Loops(2);

    // The waits add up to 0.5s, 1.5s, 2.5s, 3.5s and 6.5s. At 3.5s the second loop is 0.5s old and
    // x is back at 5, so a new loop must start from the object's first position, not from 20.
    const std::tuple<Seconds, float, int> moments[] = {{0.5s, 5, 0}, {1s, 10, 0}, {1s, 15, 1}, {1s, 5, 1}, {3s, 20, 2}};
    for (const auto& [wait, x, callsSoFar] : moments) {
        Run(wait);
        EXPECT_NEAR(object->Position().x, x, 0.01);
        EXPECT_EQ(calls, callsSoFar);
        EXPECT_NEAR(object->Scale().x, 3, 0.01);
    }
}

TEST_F(Tweens, ASequenceEasesItsTimelineAndAddsUpIncrementalLoops) {
    auto* eased = NewObject();
    auto* stepped = NewObject();
    Tween::Sequence(eased)
        .Append(Tween::MoveX(eased, 10, 1s).Ease(Ease::Linear))
        .Append(Tween::MoveY(eased, 10, 1s).Ease(Ease::Linear))
        .Ease(Ease::InQuad);
    Tween::Sequence(stepped)
        .Append(Tween::MoveX(stepped, 10, 1s).Ease(Ease::Linear))
        .AppendInterval(0.5s)
        .Loops(3, LoopType::Incremental);

    // The eased timeline is 2s long: after 0.5s, InQuad turns a quarter into 0.0625, which is
    // 0.125s of timeline and x = 1.25. The stepped loop lasts 1.5s and adds 10 each time, so at 2s
    // it shows 10 + 5 and after three loops 30.
    const std::tuple<Seconds, Vec2, float> moments[] = {
        {0.5s, {1.25f, 0}, 5}, {0.5s, {5, 0}, 10}, {1s, {10, 10}, 15}, {2.5s, {10, 10}, 30}};
    for (const auto& [wait, easedAt, steppedX] : moments) {
        Run(wait);
        EXPECT_NEAR(eased->Position().x, easedAt.x, 0.01);
        EXPECT_NEAR(eased->Position().y, easedAt.y, 0.01);
        EXPECT_NEAR(stepped->Position().x, steppedX, 0.01);
    }
}

TEST_F(Tweens, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    auto* killed = NewObject();
    auto* completed = NewObject();
    int completions = 0;
    // Both tweens share one counter, so a final count of 1 shows that completing by id runs the
    // callback and killing does not.
    Tween::MoveX(killed, 10, 1s).Ease(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::MoveX(completed, 10, 1s).Id(18).OnComplete([&] { ++completions; });
    Run(0.5s);
    Tween::Kill(killed);
    Tween::CompleteId(18);
    EXPECT_EQ(completed->Position().x, 10);
    Run(1s);
    EXPECT_NEAR(killed->Position().x, 5, 0.01);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, AmountsEndExactlyAndUnscaledTweensIgnoreTheTimeScale) {
    // This is 2^53 + 1, the first whole number a double cannot hold. Interpolating in doubles
    // alone would end one short.
    constexpr std::int64_t Huge = 9'007'199'254'740'993;
    std::int64_t shown = 0;
    auto* object = NewObject();
    // With the scale at 0 the plain MoveY must stay at 0, while the unscaled amount and shake run
    // to their ends, the shake back at rotation 0.
    Clock::SetTimeScale(0);
    Tween::Amount(object, 1, Huge, 1s, [&](std::int64_t amount) { shown = amount; }).Unscaled();
    Tween::MoveY(object, 5, 1s);
    Tween::ShakeRotation(object, 20, 1s).Unscaled();
    Run(1s);
    EXPECT_EQ(shown, Huge);
    EXPECT_EQ(object->Position().y, 0);
    EXPECT_EQ(object->Rotation(), 0);
}

// A tween waits while what it moves is held back for its pictures; and so does a sequence made by another object
// while one of its steps still to play does, so that a page's logo, held, does not grow unseen to its full size.
TEST_F(Tweens, WaitWhileWhatTheyMoveIsHeldBack) {
    auto* page = NewObject();
    auto* logo = page->AddChild("logo");
    logo->SetScale(0);
    Tween::Sequence(page)
        .Append(Tween::Scale(logo, 1.0f, 0.5s).Ease(Ease::Linear))
        .Append(Tween::Scale(page, 2.0f, 0.5s).Ease(Ease::Linear));
    // The whole sequence takes 1s, so without the hold both steps would be finished by the checks
    // below.
    logo->SetHeld(true);
    Run(1s);
    EXPECT_EQ(logo->Scale().x, 0);
    EXPECT_EQ(page->Scale().x, 1);

    logo->SetHeld(false);
    Run(0.25s);
    EXPECT_NEAR(logo->Scale().x, 0.5f, 0.05f) << "it grows from the start once let go";
    // The logo's step is over: holding it no longer stops what follows.
    Run(0.3s);
    logo->SetHeld(true);
    // 0.55s had been played, so another 0.5s passes the sequence's 1s end, although the logo is
    // held throughout.
    Run(0.5s);
    logo->SetHeld(false);
    EXPECT_EQ(logo->Scale().x, 1);
    EXPECT_EQ(page->Scale().x, 2);
}

}  // namespace
}  // namespace velmora
