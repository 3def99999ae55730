#include "engine/EngineTest.h"
#include "engine/HeldPicture.h"

#include <future>
#include <thread>

#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Shape.h"
#include "engine/draw/render/Runs.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Modifiers.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

class Rendering : public EngineTest {
protected:
    Rendering() { Renderer::Open("", Renderer::Mode::Offscreen); }
    ~Rendering() override { Renderer::Close(); }

    static void AddBox(SceneObject& canvas, Color color, Vec2 centre, Vec2 size) {
        auto* box = canvas.AddChild("box");
        box->Add<Shape>(ShapeStyle{.Top = color, .Radius = 8});
        box->SetSize(size);
        box->SetScreenPosition(centre);
    }
    static std::uint32_t At(const Bitmap& picture, Vec2 point) {
        const int row = picture.Height - 1 - static_cast<int>(point.y);
        return picture.Pixels.at(static_cast<size_t>(row) * picture.Width + static_cast<int>(point.x)) & 0xFFFFFF;
    }
};

// Graphics of one texture are drawn together where nothing between them lies under them. Tall boxes have textures of
// their own; short ones share a page of small pictures, and so one texture.
TEST_F(Rendering, LikeTexturesAreDrawnTogetherButNeverUnderWhatCameBetween) {
    const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF);
    for (const float height : {400.0f, 60.0f}) {
        auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
        const Vec2 size{100, height};
        AddBox(canvas, red, {250, 500}, size);
        AddBox(canvas, blue, {300, 510}, size);
        AddBox(canvas, red, {350, 520}, size);
        AddBox(canvas, blue, {800, 500}, size);
        AddBox(canvas, red, {1200, 500}, size);
        Run();

        const Bitmap picture = Renderer::Capture();
        EXPECT_EQ(At(picture, {275, 505}), 0x0000FFu) << height;
        EXPECT_EQ(At(picture, {325, 515}), 0xFF0000u) << height;
        EXPECT_EQ(At(picture, {380, 520}), 0xFF0000u) << height;
        EXPECT_EQ(At(picture, {800, 500}), 0x0000FFu) << height;
        EXPECT_EQ(At(picture, {1200, 500}), 0xFF0000u) << height;
        canvas.Destroy();
        Run();
    }
}

/// Runs a frame of `step` and draws it as the player sees it; what it showed amiss.
Renderer::Flaws DrawAFrame(Seconds step) {
    Engine::Frame(step);
    Renderer::DrawScene();
    return Renderer::LastFrameFlaws();
}

// A picture that keeps changing size on its way into view, as one that overshoots does, waits for the painting
// ordered first while that is near enough, rather than order one a frame and show none until it rests.
TEST_F(Rendering, APictureOnItsWayIsWaitedForWhileItsSizeKeepsChanging) {
    std::promise<void> finish;
    // Painting threads still held would keep the renderer from closing.
    std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> release(&finish,
                                                                               [](auto* f) { f->set_value(); });
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("picture");
    object->SetSize({400, 300});
    auto* picture = object->Add<HeldPicture>(finish.get_future().share());
    const auto frame = [](float scale, SceneObject* of) {
        of->SetScale(scale);
        Engine::Frame(0.01s);
        Renderer::DrawScene();
    };

    for (const float scale : {1.0f, 1.04f, 1.08f, 1.12f, 1.08f, 1.04f}) frame(scale, object);
    EXPECT_EQ(picture->Ordered, 1);
    // Far from what is on its way, it is painted again; being new, it is held back until then.
    frame(2.0f, object);
    EXPECT_EQ(picture->Ordered, 2);
    EXPECT_FALSE(picture->IsShown);

    release.reset();
    // A large picture goes up a band at a time, over a few frames.
    for (int i = 0; i < 50 && !picture->IsShown; ++i) {
        Painters::WaitForAll();
        frame(2.0f, object);
    }
    EXPECT_TRUE(picture->IsShown);
    EXPECT_EQ(Renderer::LastFrameFlaws().Count(), 0);
    EXPECT_EQ(picture->Ordered, 2);
}

// After the window grows, the frame before stays on screen until the picture is painted for the new size, rather than
// show it stretched; and it is painted once more, for where it now rests, not larger first as something growing on the
// move would be and then again once still.
TEST_F(Rendering, AfterTheWindowGrowsTheFrameBeforeStaysUntilThePictureIsPaintedOnceForTheNewSize) {
    std::promise<void> finish;
    finish.set_value();
    Screen::Resize({1280, 720});
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("picture");
    object->SetSize({400, 300});
    auto* picture = object->Add<HeldPicture>(finish.get_future().share());
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i) {
            Painters::WaitForAll();
            Engine::Frame(0.01s);
            Renderer::DrawScene();
        }
    };
    frames(10);
    ASSERT_TRUE(picture->IsShown);
    ASSERT_EQ(picture->Ordered, 1);

    // Held until the first frame at the new size is drawn: a painting thread quick enough would have it there in
    // time, and the frame would rightly be shown.
    GoAhead larger;
    picture->HoldPaintings(larger.Future());
    Screen::Resize({1920, 1080});
    frames(1);
    EXPECT_TRUE(Renderer::IsFrameKept()) << "its picture was painted for the smaller size";
    EXPECT_TRUE(Renderer::IsOpeningWaiting()) << "what the player does meanwhile is kept";
    larger.Give();
    for (int i = 0; i < std::llround(Renderer::LongestSizeWait / 0.01s) && Renderer::IsFrameKept(); ++i) frames(1);
    EXPECT_FALSE(Renderer::IsFrameKept());
    EXPECT_EQ(Renderer::LastFrameFlaws().Count(), 0);
    frames(10);
    EXPECT_EQ(picture->Ordered, 2);
    EXPECT_FALSE(Renderer::IsOpeningWaiting());
}

// What is switched on is held back, with its tweens, until its picture is painted, and then opens from the start;
// what never gets its picture is let go after a while. No frame shows a graphic without its picture but that one.
TEST_F(Rendering, WhatComesIntoViewWaitsWithItsTweensForItsPictures) {
    GoAhead finish, never;
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    const auto add = [&](const GoAhead& painted) {
        auto* object = canvas.AddChild("picture", false);
        object->SetSize({300, 200});
        return object->Add<HeldPicture>(painted.Future());
    };
    const auto frame = [] { return DrawAFrame(0.01s); };
    HeldPicture* opening = add(finish);
    frame();

    opening->Object()->SetActive(true);
    Tween::Scale(opening->Object(), 1.0f, 0.1s).From(0.5f);
    // Its tween may take a step in the frame that holds it, and none after.
    frame();
    const float held = opening->Object()->Scale().x;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame().Count(), 0);
    EXPECT_TRUE(opening->Object()->IsHeld());
    EXPECT_FALSE(opening->IsShown);
    EXPECT_EQ(opening->Object()->Scale().x, held) << "its tween waits with it";

    finish.Give();
    for (int i = 0; i < 5 && opening->Object()->IsHeld(); ++i) {
        Painters::WaitForAll();
        EXPECT_EQ(frame().Count(), 0);
    }
    EXPECT_FALSE(opening->Object()->IsHeld());
    EXPECT_EQ(frame().Count(), 0);
    EXPECT_TRUE(opening->IsShown);
    EXPECT_LT(opening->Object()->Scale().x, 0.7f) << "it opens from the start";

    HeldPicture* stuck = add(never);
    stuck->Object()->SetActive(true);
    frame();
    EXPECT_TRUE(stuck->Object()->IsHeld());
    const auto mostFrames = std::llround(Renderer::LongestHold / 0.01s) + 1;
    for (int frames = 0; stuck->Object()->IsHeld() && frames < mostFrames; ++frames) frame();
    EXPECT_FALSE(stuck->Object()->IsHeld());
    EXPECT_EQ(frame().Missing, 1) << "let go without its picture, which is counted";
}

// Frames drawn back to back, as at a cold start, come far faster than the pictures: an opening is held until they are
// painted, however many frames go by, and shows whole from its first frame.
TEST_F(Rendering, AnOpeningWaitsForItsPicturesHoweverManyFramesComeMeanwhile) {
    GoAhead finish;
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("page", false);
    object->SetSize({600, 400});
    auto* picture = object->Add<HeldPicture>(finish.Future());
    const auto frame = [] { return DrawAFrame(0.001s); };
    frame();
    object->SetActive(true);
    for (int i = 0; i < 100; ++i) {
        const auto flaws = frame();
        ASSERT_TRUE(flaws.IsWhole()) << "frame " << i;
        ASSERT_TRUE(object->IsHeld()) << "frame " << i;
    }
    finish.Give();
    for (int i = 0; i < 5 && object->IsHeld(); ++i) {
        Painters::WaitForAll();
        frame();
    }
    EXPECT_FALSE(object->IsHeld());
    EXPECT_TRUE(picture->IsShown);
    EXPECT_TRUE(frame().IsWhole());
}

// What is switched on waits for the newest picture of what changed while it was out of view, as a player's picture
// that arrives while the lobby waits for its own: its first frame shows it, not the picture it had before.
TEST_F(Rendering, WhatComesIntoViewShowsTheNewestOfAChangedPictureFromItsFirstFrame) {
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("avatar");
    object->SetSize({400, 400});
    object->SetScreenPosition({960, 540});
    auto* image = object->Add<Image>();
    const auto filled = [](std::uint32_t pixel) {
        auto bitmap = std::make_shared<Bitmap>(64, 64);
        std::ranges::fill(bitmap->Pixels, pixel);
        return bitmap;
    };
    const auto frame = [] {
        Painters::WaitForAll();
        Engine::Frame(0.01s);
        Renderer::DrawScene();
        return At(Renderer::DrawnFrame(), {960, 540});
    };
    image->SetBitmap(filled(0xFF0000FF));
    for (int i = 0; i < 5; ++i) frame();
    const auto before = frame();

    object->SetActive(false);
    frame();
    image->SetBitmap(filled(0xFFFF0000));
    object->SetActive(true);
    std::optional<std::uint32_t> first;
    for (int i = 0; i < 10 && !first; ++i) {
        const auto shown = frame();
        if (!object->IsHeld()) first = shown;
    }
    const auto after = frame();
    ASSERT_NE(before, after);
    EXPECT_EQ(first, after) << "its first frame showed the picture it had before";
}

// While a new size of the window waits for its pictures, the window shows the last whole frame scaled to its size,
// not that frame as it was, cut or with bare edges where the window grew.
TEST_F(Rendering, AWindowOfANewSizeShowsTheLastWholeFrameScaledWhileItsPicturesArePainted) {
    std::promise<void> finish, later;
    finish.set_value();
    std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> release(&later, [](auto* f) { f->set_value(); });
    Screen::Resize({960, 540});
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    AddBox(canvas, Color::Hex(0xFF0000), {240, 270}, {400, 300});
    auto* object = canvas.AddChild("picture");
    object->SetSize({400, 300});
    object->SetScreenPosition({720, 270});
    auto* picture = object->Add<HeldPicture>(finish.get_future().share());
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i) {
            Painters::WaitForAll();
            Engine::Frame(0.01s);
            Renderer::DrawScene();
            Renderer::Present();
        }
    };
    frames(10);
    ASSERT_TRUE(picture->IsShown);
    picture->HoldPaintings(later.get_future().share());

    Screen::Resize({1920, 1080});
    frames(1);
    ASSERT_TRUE(Renderer::IsFrameKept()) << "its picture is painted for the smaller size";
    const Bitmap shown = Renderer::DrawnFrame();
    EXPECT_EQ(At(shown, {480, 540}), 0xFF0000u) << "the box, where the frame scaled up puts it";
    EXPECT_NE(At(shown, {240, 810}), 0xFF0000u) << "the frame before, as it was";
    EXPECT_TRUE(Renderer::LastFrameFlaws().IsWhole());

    release.reset();
    for (int i = 0; i < 50 && Renderer::IsFrameKept(); ++i) frames(1);
    EXPECT_FALSE(Renderer::IsFrameKept());
    EXPECT_EQ(At(Renderer::DrawnFrame(), {480, 540}), 0xFF0000u);
}

// What waited for its picture and faded out of sight before being drawn comes into view anew when it fades back in,
// however long after: it waits again rather than show without its picture.
TEST_F(Rendering, WhatFadesBackIntoViewWaitsForItsPictureAgain) {
    GoAhead finish;
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("picture", false);
    object->SetSize({300, 200});
    auto* picture = object->Add<HeldPicture>(finish.Future());
    const auto frame = [] { return DrawAFrame(0.01s); };
    // Switched on unseen, it fades into view and waits for its picture; and fades out again before that comes.
    picture->SetAlpha(0);
    object->SetActive(true);
    frame();
    ASSERT_FALSE(object->IsHeld());
    picture->SetAlpha(1);
    frame();
    ASSERT_TRUE(object->IsHeld());
    picture->SetAlpha(0);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(frame().Count(), 0);
    ASSERT_FALSE(object->IsHeld()) << "nothing of it is left to wait for while it cannot be seen";

    picture->SetAlpha(1);
    EXPECT_EQ(frame().Count(), 0) << "shown without its picture";
    EXPECT_TRUE(object->IsHeld());
    finish.Give();
    for (int i = 0; i < 5 && !picture->IsShown; ++i) {
        Painters::WaitForAll();
        EXPECT_EQ(frame().Count(), 0);
    }
    EXPECT_TRUE(picture->IsShown);
}

/// Draws frames, the paintings given the time between them, until the object is no longer held for its pictures.
void DrawUntilShown(const SceneObject& object) {
    for (int i = 0; i < 10 && (object.IsHeld() || i == 0); ++i) {
        Painters::WaitForAll();
        DrawAFrame(0.016s);
    }
    ASSERT_FALSE(object.IsHeld());
}

/// A popup of the window's size whose content waits a second before it fades in, as a popup's content does after its
/// frame, with `parts` pictures of 700 by 700 in it, painted as soon as they are asked for; opened and shown.
struct FadingPopup {
    SceneObject* Popup;
    CanvasGroup* Content;
    std::vector<HeldPicture*> Pictures;

    explicit FadingPopup(int parts) {
        Screen::Resize({1280, 720});
        Renderer::GiveBackIdleTextures();
        Popup = Scene::Root()->AddChild("object")->Add<Canvas>(0)->Object()->AddChild("popup", false);
        Popup->SetSize(Screen::Size());
        auto* content = Popup->AddChild("content");
        content->SetSize(Screen::Size());
        Content = content->Add<CanvasGroup>(0.0f);
        for (int i = 0; i < parts; ++i) {
            auto* part = content->AddChild("part");
            part->SetSize({700, 700});
            part->SetScreenPosition({200.0f + 175 * i, 360});
            Pictures.push_back(part->Add<HeldPicture>(Painted()));
        }
        Tween::Fade(Content, 1, 0.3s).Delay(1s);
        Popup->SetActive(true);
        DrawUntilShown(*Popup);
    }
    static std::shared_future<void> Painted() {
        static const std::shared_future<void> given = [] {
            std::promise<void> go;
            go.set_value();
            return go.get_future().share();
        }();
        return given;
    }
};

// A popup's content that waits a moment before it fades in has its pictures painted with the popup's opening, and
// they are kept, however idle, until it shows: the idle sweep gave back the Ramadan calendar's frame, larger than the
// small window's idle budget with the rest of its content, and it came into view a quarter of a second later held.
// Nor may a picture of the same size, coming into view elsewhere meanwhile, take its texture.
TEST_F(Rendering, WhatAnOpeningPaintedAheadOfAFadeIsKeptUntilItShows) {
    const struct {
        const char* name;
        int parts;
        bool another;
    } cases[] = {{"six pictures, two and a half times the budget", 6, false},
                 {"one, and another of its size shown meanwhile", 1, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        FadingPopup popup(each.parts);
        const int ordered = popup.Pictures.front()->Ordered;
        DrawAFrame(0.016s);
        SceneObject* other = nullptr;
        if (each.another) {
            other = NewObject()->Add<Canvas>(1)->Object()->AddChild("other");
            other->SetSize({700, 700});
            other->SetScreenPosition({640, 360});
            other->Add<HeldPicture>(FadingPopup::Painted());
        }
        // The sweeps come round twice while the content waits, and its pictures are not drawn.
        int notWhole = 0;
        for (int i = 0; i < 90; ++i) {
            Painters::WaitForAll();
            notWhole += !DrawAFrame(0.016s).IsWhole();
        }
        EXPECT_EQ(notWhole, 0);
        EXPECT_GT(popup.Content->Alpha(), 0.5f) << "the content has faded in";
        for (const auto* picture : popup.Pictures) {
            EXPECT_TRUE(picture->IsShown);
            EXPECT_EQ(picture->Ordered, ordered) << "painted again";
        }
        popup.Popup->Parent()->Destroy();
        if (other) other->Parent()->Destroy();
        DrawAFrame(0.016s);
    }
}

// What was painted ahead for a popup closed before its content faded in is given back with the rest when all is.
TEST_F(Rendering, GivingBackIdlePicturesLeavesNothingPaintedAhead) {
    FadingPopup popup(1);
    // Closed before its content faded in, as a player who taps Back at once.
    popup.Popup->SetActive(false);
    for (int i = 0; i < 40; ++i) DrawAFrame(0.016s);
    EXPECT_GT(popup.Pictures.front()->Ordered, 0);
    Renderer::GiveBackIdleTextures();
    EXPECT_EQ(Renderer::KeptTextureBytes().All, 0u) << "given back";
}

// A move above a clip carries the clip along: a row switched on far outside its list's window, under a popup that
// slides in, never passes through sight, and waits for nothing.
TEST_F(Rendering, ARowOutsideItsListsClipUnderASlidingPopupWaitsForNothing) {
    GoAhead page, row;
    page.Give();
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup");
    popup->SetSize({800, 600});
    popup->Add<HeldPicture>(page.Future());
    Tween::MoveX(popup, 0, 2s).From(-200);
    DrawUntilShown(*popup);
    auto* list = popup->AddChild("list");
    list->SetSize({400, 200});
    list->Add<ClipRect>();
    DrawAFrame(0.016s);
    // Far below the list's window, scrolled out of sight.
    auto* far = list->AddChild("row", false);
    far->SetSize({400, 80});
    far->SetPosition({0, 2000});
    far->Add<HeldPicture>(row.Future());
    far->SetActive(true);
    DrawAFrame(0.016s);
    EXPECT_FALSE(far->IsHeld()) << "held for a picture nobody will see";
}

// What is switched on under a popup's content that has yet to fade in, a list's bar as its rows arrive, is probed at
// rest as the content will be, and waits for its picture unseen: probed as it was, under a faded group, it was taken
// for out of sight, and came into view with the fade without its picture.
TEST_F(Rendering, WhatIsSwitchedOnUnderAContentYetToFadeInWaitsForItsPictureUnseen) {
    GoAhead page, bar;
    page.Give();
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup");
    popup->SetSize({800, 600});
    auto* content = popup->AddChild("content");
    content->SetSize({800, 600});
    content->Add<HeldPicture>(page.Future());
    auto* group = content->Add<CanvasGroup>(0.0f);
    Tween::Fade(group, 1, 0.2s).Delay(0.3s);
    DrawUntilShown(*popup);

    auto* thumb = content->AddChild("thumb", false);
    thumb->SetSize({12, 300});
    auto* picture = thumb->Add<HeldPicture>(bar.Future());
    thumb->SetActive(true);
    int notWhole = 0;
    for (int i = 0; i < 10; ++i) notWhole += !DrawAFrame(0.016s).IsWhole();
    EXPECT_TRUE(thumb->IsHeld()) << "it waits for its picture";
    bar.Give();
    for (int i = 0; i < 40; ++i) {
        Painters::WaitForAll();
        notWhole += !DrawAFrame(0.016s).IsWhole();
    }
    EXPECT_EQ(notWhole, 0);
    EXPECT_GT(group->Alpha(), 0.5f) << "the content has faded in";
    EXPECT_TRUE(picture->IsShown);
}

// Something that pops out of nothing, again and again, with its pictures given back in between, is painted for the
// size it grows to: neither a frame in which a tween stands still nor the probe of what is held, made before the
// frame is walked, may pass for rest and order a small picture that is then stretched.
TEST_F(Rendering, WhatPopsOutOfNothingIsPaintedForTheSizeItGrowsTo) {
    std::promise<void> finish;
    finish.set_value();
    const std::shared_future<void> painted = finish.get_future().share();
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    auto* object = canvas.AddChild("picture");
    object->SetSize({300, 200});
    auto* picture = object->Add<HeldPicture>(painted);
    // Shown at once, and so probed before each walk.
    auto* neighbour = canvas.AddChild("neighbour");
    neighbour->SetSize({100, 100});
    neighbour->Add<HeldPicture>(painted);
    const auto frame = [](Seconds step) {
        Engine::Frame(step);
        Renderer::DrawScene();
        Painters::WaitForAll();
        return Renderer::LastFrameFlaws().Count();
    };
    frame(0.01s);
    frame(0.01s);
    const float resting = std::exchange(picture->SmallestOrdered, 1e9f);
    for (int pop = 0; pop < 4; ++pop) {
        Renderer::GiveBackIdleTextures();
        Tween::Scale(object, 1.4f, 0.3s).From(0).Ease(Ease::OutBack);
        for (int i = 0; i < 30; ++i) {
            // Now and then a frame takes no time, and the tween stands still.
            EXPECT_EQ(frame(i % 7 == 3 ? 0s : 0.016s), 0) << "pop " << pop << ", frame " << i;
        }
        object->SetScale(0);
        frame(0.016s);
    }
    EXPECT_GE(picture->SmallestOrdered, resting * 0.99f);
}

// Cards that tweens grow from nothing one after another, as the shop's do, have their pictures painted for the size
// they grow to before they start, also once the window has grown while they wait: the frame before stays until then,
// and no card is shown stretched from the smaller size as it grows. One that a list holds out of sight is not painted.
TEST_F(Rendering, WhatATweenIsToGrowFromNothingIsPaintedForTheNewSizeBeforeItStarts) {
    std::promise<void> finish, slow;
    finish.set_value();
    const std::shared_future<void> painted = finish.get_future().share();
    std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> release(&slow, [](auto* f) { f->set_value(); });
    Screen::Resize({1280, 720});
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    auto* shown = canvas.AddChild("shown");
    shown->SetSize({100, 100});
    shown->Add<HeldPicture>(painted);
    auto* card = canvas.AddChild("card");
    card->SetSize({300, 200});
    auto* picture = card->Add<HeldPicture>(painted);
    auto* list = canvas.AddChild("list");
    list->Add<ClipRect>();
    list->SetSize({400, 300});
    list->SetScreenPosition({300, 500});
    auto* scrolledAway = list->AddChild("scrolled away");
    scrolledAway->SetSize({300, 200});
    scrolledAway->SetScreenPosition({1000, 500});
    const auto* outOfSight = scrolledAway->Add<HeldPicture>(painted);
    const auto frame = [] {
        Engine::Frame(0.016s);
        Renderer::DrawScene();
        return Renderer::LastFrameFlaws().Count();
    };
    for (auto* grown : {card, scrolledAway}) Tween::Scale(grown, 1.0f, 0.2s).From(0).Delay(0.5s);
    for (int i = 0; i < 3; ++i) {
        Painters::WaitForAll();
        frame();
    }
    const float small = picture->LargestOrdered;
    ASSERT_GT(small, 0) << "not painted ahead at the first size";

    picture->HoldPaintings(slow.get_future().share());
    Screen::Resize({1920, 1080});
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_TRUE(Renderer::IsFrameKept()) << "the card's picture at the new size is not there, frame " << i;
    }
    EXPECT_NEAR(picture->LargestOrdered, small * 1.5f, small * 0.01f);

    release.reset();
    int flawed = 0;
    for (int i = 0; i < 60; ++i) {
        Painters::WaitForAll();
        flawed += frame();
    }
    EXPECT_FALSE(Renderer::IsFrameKept());
    EXPECT_EQ(card->Scale().x, 1.0f);
    EXPECT_EQ(flawed, 0);
    EXPECT_EQ(outOfSight->Ordered, 0);
}

// A shake or punch started by a tween's callback, as the ending starts the chip icon's, takes its first step a frame
// later; in that frame its picture is painted for the largest it will be, and serves it all the way. It used to be
// ordered only once the shake had begun, which stretched its first frame to 1.3 times the picture.
TEST_F(Rendering, WhatATweenIsAboutToGrowIsPaintedForItBeforeItMoves) {
    std::promise<void> finish;
    finish.set_value();
    // Under a holder scaled down, as a card's content is fitted to its room.
    auto* holder = NewObject()->Add<Canvas>(0)->Object()->AddChild("holder");
    holder->SetScale(0.5f);
    auto* object = holder->AddChild("icon");
    object->SetSize({120, 120});
    auto* picture = object->Add<HeldPicture>(finish.get_future().share());
    const auto frame = [] {
        Engine::Frame(0.016s);
        Renderer::DrawScene();
        Painters::WaitForAll();
        return Renderer::LastFrameFlaws().Count();
    };
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(picture->IsShown);
    const int ordered = picture->Ordered;
    for (const bool shake : {true, false}) {
        Tween::Sequence(object).AppendInterval(0.05s).AppendCallback([object, shake] {
            if (shake) {
                Tween::ShakeScale(object, 0.6f, 0.5s);
            } else {
                Tween::PunchScale(object, 0.6f, 0.5s);
            }
        });
        float largest = 0;
        for (int i = 0; i < 45; ++i) {
            EXPECT_EQ(frame(), 0) << (shake ? "shake" : "punch") << ", frame " << i;
            largest = std::max(largest, object->Scale().x);
        }
        EXPECT_GT(largest, 1.3f);
    }
    // One painting for the largest each takes it to, and one at rest after each.
    EXPECT_LE(picture->Ordered - ordered, 4);
    // What shrinks is never again larger than it is, and needs no painting ahead, even while its tween waits.
    const int before = picture->Ordered;
    Tween::Scale(object, 0.5f, 0.2s).Delay(0.05s);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(), 0);
    EXPECT_EQ(picture->Ordered, before);
}

// What a sequence grows from nothing and later shrinks away, as the shop's coupon arrow, is painted for the largest
// its steps take it to, so that no later painting is needed: shown by a fade that begins while it grows, or probed at
// rest while a later step keeps it grown, it is whole in every frame. The step made last, which shrinks it to nothing,
// used to set the goal for them all, so the arrow was painted for its own size and, grown past that unseen, came into
// view held, or stretched where its larger picture came late.
TEST_F(Rendering, WhatASequenceGrowsFromNothingIsPaintedForTheLargestItsStepsTakeItTo) {
    GoAhead page, never;
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup", false);
    popup->SetSize({600, 400});
    popup->Add<HeldPicture>(page.Future());
    auto* content = popup->AddChild("content");
    content->SetSize({600, 400});
    auto* group = content->Add<CanvasGroup>(0.0f);
    auto* arrow = content->AddChild("arrow");
    arrow->SetSize({60, 60});
    arrow->SetScale(0);
    auto* picture = arrow->Add<HeldPicture>(page.Future());
    const auto frame = [] { return DrawAFrame(0.016s); };
    frame();

    popup->SetActive(true);
    Tween::Sequence(arrow)
        .Append(Tween::Scale(arrow, 2.0f, 0.5s))
        .Append(Tween::MoveY(arrow, 20, 0.5s).Loops(2, LoopType::Yoyo))
        .Append(Tween::Scale(arrow, 0.0f, 0.25s));
    Tween::Fade(group, 1, 0.5s).Delay(0.25s);
    page.Give();
    for (int i = 0; i < 5 && (popup->IsHeld() || i == 0); ++i) {
        Painters::WaitForAll();
        frame();
    }
    ASSERT_FALSE(popup->IsHeld());
    // From here on, a picture ordered late never comes, as on a loaded machine.
    picture->HoldPaintings(never.Future());
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        const auto flaws = frame();
        EXPECT_TRUE(flaws.IsWhole()) << "frame " << i << ": " << fmt::format("{}", fmt::join(flaws.What, ", "));
        EXPECT_FALSE(content->IsHeld()) << "frame " << i;
        largest = std::max(largest, arrow->Scale().x);
        // While it bobs at its full size, what holds it comes into view again and is probed at rest.
        if (i == 45) content->ComeIntoView();
    }
    EXPECT_EQ(largest, 2.0f);
    EXPECT_TRUE(picture->IsShown);
}

// A screen that opens over another has an opaque backdrop over the whole window. What lies beneath it is not handed to
// the driver, which would fill every pixel of it for nothing. A cover that lets any pixel through hides nothing.
TEST_F(Rendering, WhatAnOpaquePictureOverTheWholeScreenHidesIsNotDrawn) {
    const auto plate = [](Color color) {
        return [color](SceneObject& cover) { cover.Add<Shape>(ShapeStyle{.Top = color}); };
    };
    const auto picture = [](bool withAClearPixel) {
        return [withAClearPixel](SceneObject& cover) {
            auto bitmap = std::make_shared<Bitmap>(64, 36);
            for (size_t i = 0; i < bitmap->Pixels.size(); ++i) bitmap->Pixels[i] = 0xff000040 + i / 64 * 5;
            if (withAClearPixel) bitmap->Pixels[1000] = 0;
            // As a backdrop's soft wash is, with no clear pixel around it to smooth its edges.
            auto* image = cover.Add<Image>(std::string(), Image::Mode::Stretch);
            image->SetMaxPixels(320);
            image->SetBitmap(std::move(bitmap));
        };
    };
    const Color blue = Color::Hex(0x0000FF);
    struct Case {
        const char* Name;
        std::function<void(SceneObject&)> Add;
        Vec2 Shortfall{};
        float Degrees = 0;
        bool Hides;
    };
    const Case cases[] = {
        {"a plain colour", plate(blue), {}, 0, true},
        {"a picture", picture(false), {}, 0, true},
        {"a picture with one clear pixel", picture(true), {}, 0, false},
        {"translucent", plate(blue.WithAlpha(0.99f)), {}, 0, false},
        {"a pixel short", plate(blue), {1, 0}, 0, false},
        {"turned, though large enough", plate(blue), {-800, -800}, 1, false},
    };
    const Vec2 screen = Screen::Size(), beneath{300, 300}, above{900, 500};
    for (const Case& each : cases) {
        const auto verticesOfAFrame = [&](bool withBeneath) {
            auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
            if (withBeneath) {
                for (int i = 0; i < 5; ++i) AddBox(canvas, Color::Hex(0xFF0000), beneath + Vec2{i * 20, 0}, {200, 200});
            }
            auto* cover = canvas.AddChild("cover");
            each.Add(*cover);
            cover->SetSize(screen - each.Shortfall);
            cover->SetScreenPosition(screen / 2.0f);
            cover->SetRotation(each.Degrees);
            AddBox(canvas, Color::Hex(0x00FF00, 0.5f), above, {200, 200});
            Run();
            const Bitmap shown = Renderer::Capture();
            const auto before = render::verticesSubmitted;
            Renderer::DrawScene();
            const auto vertices = render::verticesSubmitted - before;
            if (withBeneath && each.Hides) {
                EXPECT_EQ(At(shown, beneath) >> 16, 0u) << each.Name << ": nothing red shows through";
                EXPECT_GT(At(shown, above) >> 8 & 0xFF, 0x60u) << each.Name << ": what lies above it is drawn";
            }
            canvas.Destroy();
            Run();
            return vertices;
        };
        const auto alone = verticesOfAFrame(false), overOthers = verticesOfAFrame(true);
        if (each.Hides) {
            EXPECT_EQ(overOthers, alone) << each.Name;
        } else {
            EXPECT_GT(overOthers, alone) << each.Name;
        }
    }
}

// Idle pictures are kept within the budget by what they hold: a page of small pictures that nobody draws any longer
// holds the whole page, and goes with them when the budget cannot take it; idle pictures in a page that is in use hold
// nothing more, and stay. Counted by their cells, the idle page stayed beside the larger idle picture.
TEST_F(Rendering, IdlePicturesInAPageCountTheWholePageUnlessItIsInUse) {
    // The smallest window's budget, which is one page.
    Screen::Resize({1280, 720});
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Frame(0.016s);
            Renderer::DrawScene();
            Painters::WaitForAll();
        }
    };
    const auto smallBoxes = [] {
        auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
        for (int i = 0; i < 20; ++i)
            AddBox(canvas, Color::Hex(0x100000 * (i % 16) + i), {100.0f + 60 * i, 300}, {50, 50});
        return &canvas;
    };
    for (const bool pageInUse : {false, true}) {
        SCOPED_TRACE(pageInUse ? "a picture of the page is in use" : "the page holds idle pictures alone");
        Renderer::GiveBackIdleTextures();
        frames(2);
        auto* inUse = NewObject()->Add<Canvas>(0)->Object();
        if (pageInUse) AddBox(*inUse, Color::Hex(0x00FF00), {1200, 650}, {50, 50});
        auto* small = smallBoxes();
        frames(60);
        ASSERT_EQ(Renderer::KeptTextureBytes().Pages, 1);
        small->Destroy();
        frames(5);
        auto* large = NewObject()->Add<Canvas>(0)->Object();
        AddBox(*large, Color::Hex(0x0000FF), {640, 360}, {900, 900});
        frames(30);
        large->Destroy();
        // Long enough for idle pictures to be swept.
        frames(70);

        const auto kept = Renderer::KeptTextureBytes();
        EXPECT_LE(kept.Idle, Renderer::IdleTextureBudget());
        EXPECT_EQ(kept.Pages, pageInUse ? 1 : 0);
        const int made = Renderer::TexturesMade();
        small = smallBoxes();
        frames(60);
        if (pageInUse) {
            EXPECT_EQ(Renderer::TexturesMade(), made) << "the small pictures were kept in the page in use";
        } else {
            EXPECT_GE(Renderer::TexturesMade() - made, 20) << "the small pictures went with their page";
        }
        small->Destroy();
        inUse->Destroy();
        frames(2);
    }
}

// The pictures of one screen may end up in two pages, beside the idle pictures of the screen before, which then keep
// both. Where those in use in one would fit in the other, it is emptied: they are painted again into the other, and
// show as they were meanwhile. Both pages had stayed.
TEST_F(Rendering, APageWhosePicturesInUseFitInAnotherIsEmptiedWithoutAGap) {
    Screen::Resize({1280, 720});
    bool isWhole = true;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Frame(0.016s);
            Renderer::DrawScene();
            isWhole &= Renderer::LastFrameFlaws().Count() == 0;
            Painters::WaitForAll();
        }
    };
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    std::vector<SceneObject*> boxes;
    // A box's picture takes a block of 2 by 3 cells, and 672 fill a page: the first 680 fill one and begin another,
    // which takes the 100 after them.
    for (const int count : {680, 100}) {
        for (int i = 0; i < count; ++i) {
            const int at = static_cast<int>(boxes.size());
            AddBox(canvas, Color::Hex(0x400000 + at), {26.0f + 32 * (at % 40), 26.0f + 34 * (at / 40)}, {50, 50});
            boxes.push_back(canvas.Children().back());
        }
        frames(40);
    }
    ASSERT_EQ(Renderer::KeptTextureBytes().Pages, 2);
    // Some of those in use are in either page.
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i % (i < 680 ? 25 : 5) != 0) boxes[i]->Destroy();
    }
    frames(2);
    isWhole = true;
    const Bitmap before = Renderer::Capture();

    frames(70);
    EXPECT_EQ(Renderer::KeptTextureBytes().Pages, 1);
    EXPECT_TRUE(isWhole) << "a picture went missing on its way to the other page";
    const Bitmap after = Renderer::Capture();
    EXPECT_TRUE(before.Pixels == after.Pixels);
}

// A looping emitter with gaps between its particles still needs its picture in them: given back as idle there, the
// next particle would fly without it.
TEST_F(Rendering, AnEmitterKeepsItsPictureBetweenParticles) {
    auto* object = NewObject()->Add<Canvas>(0)->Object()->AddChild("sparkles");
    object->SetSize({200, 200});
    auto* emitter = object->Add<ParticleEmitter>(ParticleSettings{
        .Sprite = "common/sparkle", .Rate = 4, .Loops = true, .Lifetime = {0.05f, 0.05f}, .Size = {40, 40}});
    emitter->Play();
    const auto frame = [] {
        Engine::Frame(0.01s);
        Renderer::DrawScene();
        return Renderer::LastFrameFlaws().Count();
    };
    int gaps = 0, flawed = 0;
    bool wasFlying = false;
    for (int i = 0; i < 200; ++i) {
        Painters::WaitForAll();
        flawed += frame();
        const bool isFlying = emitter->ParticleCount() > 0;
        if (wasFlying && !isFlying) {
            // A gap: what the last frame did not draw is given back, as the sweep does over time.
            Renderer::GiveBackIdleTextures();
            ++gaps;
        }
        wasFlying = isFlying;
    }
    EXPECT_GE(gaps, 4);
    EXPECT_EQ(flawed, 0) << "a particle flew without its picture";
}

// What an opening fades away as it opens, as the lucky wheel's top prize card when the mega wheel comes forward, is
// seen until it has faded, and the opening waits for its picture too. Passed over as already gone, it came into view
// held while the rest of the opening showed.
TEST_F(Rendering, WhatAnOpeningFadesAwayIsSeenUntilItHasFaded) {
    GoAhead page;
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup", false);
    popup->SetSize({600, 400});
    popup->Add<HeldPicture>(page.Future());
    auto* card = popup->AddChild("card");
    card->SetSize({300, 200});
    auto* group = card->Add<CanvasGroup>(1.0f);
    auto* picture = card->Add<HeldPicture>(page.Future());
    DrawAFrame(0.016s);

    popup->SetActive(true);
    Tween::Fade(group, 0, 0.25s);
    page.Give();
    bool seen = false;
    for (int i = 0; i < 30; ++i) {
        Painters::WaitForAll();
        const auto flaws = DrawAFrame(0.016s);
        EXPECT_TRUE(flaws.IsWhole()) << "frame " << i << ": " << fmt::format("{}", fmt::join(flaws.What, ", "));
        seen |= picture->IsShown && !popup->IsHeld() && group->Alpha() > 0;
    }
    EXPECT_TRUE(seen) << "it shows as it fades";
}

// What a sequence moves through a clip's sight and out again, as the lottery's announcement slides its line in and
// away, is painted with its opening, though the clip hides it where it rests. Passed over as out of sight, it came into
// view held as it slid in.
TEST_F(Rendering, WhatAMoveCarriesThroughAClipsSightIsPaintedWithItsOpening) {
    GoAhead page;
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup", false);
    popup->SetSize({600, 200});
    popup->Add<HeldPicture>(page.Future());
    auto* box = popup->AddChild("box");
    box->Add<ClipRect>();
    box->SetSize({400, 100});
    auto* line = box->AddChild("line");
    line->SetSize({300, 60});
    line->SetPosition({800, 0});
    auto* picture = line->Add<HeldPicture>(page.Future());
    DrawAFrame(0.016s);

    popup->SetActive(true);
    Tween::Sequence(line)
        .AppendInterval(0.1s)
        .Append(Tween::Move(line, {0, 0}, 0.2s))
        .AppendInterval(0.1s)
        .Append(Tween::Move(line, {-800, 0}, 0.2s));
    page.Give();
    bool seen = false;
    for (int i = 0; i < 45; ++i) {
        Painters::WaitForAll();
        const auto flaws = DrawAFrame(0.016s);
        EXPECT_TRUE(flaws.IsWhole()) << "frame " << i << ": " << fmt::format("{}", fmt::join(flaws.What, ", "));
        seen |= picture->IsShown;
    }
    EXPECT_TRUE(seen) << "it slid through sight";
}

// What opens with a picture yet to fill waits for it and keeps it while it shows nothing: when the fill begins, however
// long after, its picture is there. An empty fill's picture used to be given back as idle, as the piggy bank's was.
TEST_F(Rendering, AnEmptyFillKeepsItsPictureUntilItBeginsToFill) {
    auto* popup = NewObject()->Add<Canvas>(0)->Object()->AddChild("popup", false);
    popup->SetSize({600, 400});
    auto* fill = popup->AddChild("fill")->Add<Image>("common/sparkle");
    fill->Object()->SetSize({200, 200});
    fill->SetFillMethod(Image::FillMethod::FromBottom);
    fill->SetFillAmount(0);
    const auto frame = [] { return DrawAFrame(0.01s); };
    frame();
    popup->SetActive(true);
    for (int i = 0; i < 10 && (popup->IsHeld() || i < 2); ++i) {
        Painters::WaitForAll();
        ASSERT_TRUE(frame().IsWhole()) << "frame " << i;
    }
    ASSERT_FALSE(popup->IsHeld());
    for (int i = 0; i < 3; ++i) {
        // What the last frame did not draw is given back, as the sweep does over time.
        Renderer::GiveBackIdleTextures();
        EXPECT_TRUE(frame().IsWhole());
    }
    fill->SetFillAmount(0.5f);
    for (int i = 0; i < 3; ++i) {
        const auto flaws = frame();
        EXPECT_TRUE(flaws.IsWhole()) << "frame " << i << ": " << (flaws.What.empty() ? "" : flaws.What.front());
    }
}

/// Takes as long to draw as a large frame does on a slow machine.
class SlowToDraw : public Graphic {
public:
    std::chrono::milliseconds Takes{0};

protected:
    void Draw(const Painter& painter) override {
        if (!painter.IsProbing) std::this_thread::sleep_for(Takes);
    }
};

// Where frames are slow to draw, a frame that would show only what lies behind an opening held for its pictures is not
// shown, and the one before stays; where they are quick, or the player holds something down, it is drawn as ever.
TEST_F(Rendering, WhereFramesAreSlowTheFrameBeforeStaysWhileAnOpeningIsHeld) {
    struct Case {
        bool slow, holding;
    };
    for (const auto [slow, holding] : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(!slow ? "quick frames" : holding ? "slow frames, a finger down" : "slow frames");
        auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
        auto* behind = canvas.AddChild("behind");
        behind->SetSize({100, 100});
        behind->Add<SlowToDraw>()->Takes = slow ? 80ms : 0ms;
        const auto frame = [] {
            const auto began = std::chrono::steady_clock::now();
            Engine::Frame(0.01s);
            Renderer::DrawScene();
            Renderer::Present();
            return std::chrono::steady_clock::now() - began;
        };
        // What the player holds goes on following the finger, so those frames are drawn.
        if (holding) SyntheticInput::Press({5, 5});
        std::chrono::steady_clock::duration took{};
        for (int i = 0; i < 3; ++i) took = frame();
        // A machine too busy to draw an empty frame quickly makes every frame slow.
        if (!slow && took >= 30ms) {
            canvas.Destroy();
            continue;
        }

        std::promise<void> finish;
        std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> release(&finish,
                                                                                   [](auto* f) { f->set_value(); });
        auto* opening = canvas.AddChild("opening", false);
        opening->SetSize({300, 200});
        opening->SetKeepsInput(true);
        auto* picture = opening->Add<HeldPicture>(finish.get_future().share());
        opening->SetActive(true);
        for (int i = 0; i < 2; ++i) {
            frame();
            EXPECT_TRUE(opening->IsHeld());
            EXPECT_EQ(Renderer::IsFrameKept(), slow && !holding);
        }

        release.reset();
        for (int i = 0; i < 5 && !picture->IsShown; ++i) {
            Painters::WaitForAll();
            frame();
        }
        EXPECT_TRUE(picture->IsShown);
        EXPECT_FALSE(Renderer::IsFrameKept());
        EXPECT_EQ(Renderer::LastFrameFlaws().Count(), 0);
        if (holding) SyntheticInput::Release({5, 5});
        canvas.Destroy();
        frame();
    }
}

struct Tapped : Component, PointerHandler {
    void OnPointerClick(const PointerEvent&) override { ++Taps; }
    int Taps = 0;
};

// A popup that comes unasked slides in over a button. While it comes, a tap at the button, which the player sees and
// the popup does not yet cover, reaches the button, though the popup will lie there at rest; one at the popup as it
// comes reaches the popup.
TEST_F(Rendering, ATapWhileAnOpeningSlidesInReachesWhatThePlayerSeesThere) {
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    const auto tappable = [](SceneObject& object, Vec2 size) {
        object.Add<Shape>(ShapeStyle{.Top = Color::White, .Radius = 8});
        object.SetSize(size);
        object.Add<BoxCollider>();
        return object.Add<Tapped>();
    };
    auto* behind = tappable(*canvas.AddChild("behind"), {200, 200});
    behind->Object()->SetScreenPosition({300, 540});
    auto* opening = canvas.AddChild("opening", false);
    auto* popup = tappable(*opening, {600, 400});
    opening->SetKeepsInput(true);
    opening->SetScreenPosition({400, 540});
    const Vec2 rest = opening->Position();
    opening->SetPosition(rest + Vec2{1100, 0});
    Tween::Move(opening, rest, 1s);
    const auto frame = [] {
        Engine::Frame(0.01s);
        Renderer::DrawScene();
        Renderer::Present();
    };
    opening->SetActive(true);
    for (int i = 0; i < 24 && (i < 2 || opening->IsHeld()); ++i) {
        Painters::WaitForAll();
        frame();
    }
    ASSERT_FALSE(opening->IsHeld());
    ASSERT_TRUE(Tween::IsTweening(opening));
    const auto tap = [&](Vec2 at) {
        SyntheticInput::Press(at);
        SyntheticInput::Release(at);
        frame();
    };

    tap({300, 540});
    EXPECT_EQ(behind->Taps, 1);
    EXPECT_EQ(popup->Taps, 0);
    // Where the popup is now, and where it will still lie at rest.
    tap({opening->ScreenPosition().x - 250, 540});
    EXPECT_EQ(popup->Taps, 1);
    EXPECT_EQ(behind->Taps, 1);
}

}  // namespace
}  // namespace velmora
