#include "engine/EngineTest.h"
#include "engine/HeldPicture.h"
#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Shape.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Modifiers.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

struct Tapped : Component, PointerHandler {
    void OnPointerClick(const PointerEvent&) override { ++Taps; }
    int Taps = 0;
};

/// A popup that opens over the whole screen, as the game's do: a backdrop, and a panel with a button in its corner.
class OpeningTaps : public EngineTest {
protected:
    OpeningTaps() {
        Renderer::Open("", Renderer::Mode::Unwatched);
        _canvas = NewObject()->Add<Canvas>(0)->Object();
        _popup = _canvas->AddChild("popup", false);
        _popup->Fill();
        _popup->SetKeepsInput(true);
        _backdrop = Tappable(*_popup->AddChild("backdrop"), {1920, 1080});
        _backdrop->Object()->Fill();
        _panel = _popup->AddChild("panel");
        // Wide, with a small button far from its middle, as at a large window, where an overshoot throws it furthest.
        _panel->SetSize({1800, 1000});
        _close = Tappable(*_panel->AddChild("close"), {40, 40});
        _close->Object()->Pin({1, 1}, {-10, -10});
    }
    ~OpeningTaps() override { Renderer::Close(); }

    static Tapped* Tappable(SceneObject& object, Vec2 size) {
        object.Add<Shape>(ShapeStyle{.Top = Color::White, .Radius = 8});
        object.SetSize(size);
        object.Add<BoxCollider>();
        return object.Add<Tapped>();
    }
    static void Frame() {
        Engine::Frame(1s / 60.0);
        Renderer::DrawScene();
        Renderer::Present();
    }
    /// Opens the popup and draws frames until it shows, its pictures painted.
    void Open() {
        _popup->SetActive(true);
        for (int i = 0; i < Renderer::LongestHold.count() * 60 && (i < 2 || _popup->IsHeld()); ++i) {
            Painters::WaitForAll();
            Frame();
        }
        ASSERT_FALSE(_popup->IsHeld());
    }
    /// A tap at that point of the screen, held for that many frames.
    static void Tap(Vec2 point, int frames) {
        const Vec2 window{point.x, Screen::Size().y - point.y};
        SyntheticInput::Press(window);
        for (int i = 0; i < frames; ++i) Frame();
        SyntheticInput::Release(window);
        Frame();
    }
    Vec2 CloseAtRest() const {
        const SceneObject& close = *_close->Object();
        return close.RestingToScreen() * close.LocalRect().Centre();
    }

    SceneObject* _canvas = nullptr;
    SceneObject* _popup = nullptr;
    SceneObject* _panel = nullptr;
    Tapped* _backdrop = nullptr;
    Tapped* _close = nullptr;
};

// The panel springs in past its size before it settles. A tap begun on its close button as it starts, and let go
// while the spring is at its widest, lands on the button where it rests, not where the overshoot has thrown it.
TEST_F(OpeningTaps, ATapLetGoWhileAPanelSpringsPastItsSizeLandsWhereItRests) {
    for (const int held : {0, 6, 9}) {
        SCOPED_TRACE(held);
        _panel->SetScale(0);
        Tween::Scale(_panel, 1, 0.3s).Ease(Ease::OutBack);
        Open();
        Frame();
        Tap(CloseAtRest(), held);
        EXPECT_EQ(_close->Taps, 1);
        EXPECT_EQ(_backdrop->Taps, 0);
        if (held > 0) EXPECT_GT(_panel->Scale().x, 1.02f) << "let go as it overshoots";
        _close->Taps = 0;
        _popup->SetActive(false);
        for (int i = 0; i < 60; ++i) Frame();
    }
}

// What was shown within the popup, and fades out as it opens again, is gone at rest: a tap begun where it lay reaches
// the button beneath, as it will once the fade has ended.
TEST_F(OpeningTaps, WhatFadesOutAsAPopupOpensTakesNoTapAimedAtWhatItLeaves) {
    auto* leftover = _popup->AddChild("leftover");
    leftover->SetSize({400, 400});
    // Over where the close button rests in the panel, which stands in the popup's middle.
    leftover->SetPosition({870, 470});
    leftover->Add<Shape>(ShapeStyle{.Top = Color::White});
    leftover->Add<BoxCollider>();
    auto* fade = leftover->Add<CanvasGroup>();
    Tween::Fade(fade, 0, 0.5s);
    _panel->SetScale(0);
    Tween::Scale(_panel, 1, 0.3s);
    Open();
    Tap(CloseAtRest(), 0);
    EXPECT_EQ(_close->Taps, 1);
    ASSERT_GT(fade->Alpha(), 0) << "still fading";
}

// A row that comes into the popup after it shows, as a list filled as it opens, waits for its picture while the rest
// of the popup is drawn: a tap on it meanwhile is kept for it, and lands once it shows, not on the backdrop beneath.
TEST_F(OpeningTaps, ATapOnAPartOfAnOpeningThatWaitsForItsPictureIsKeptForIt) {
    Open();
    GoAhead painted;
    SceneObject* object = _panel->AddChild("row");
    object->SetSize({300, 90});
    object->Pin({0.5f, 0.5f}, {});
    object->Add<HeldPicture>(painted.Future());
    object->Add<BoxCollider>();
    auto* row = object->Add<Tapped>();
    Frame();
    ASSERT_TRUE(object->IsHeld()) << "the row waits for its picture";
    Tap(object->RestingToScreen() * object->LocalRect().Centre(), 0);
    EXPECT_EQ(_backdrop->Taps, 0);
    painted.Give();
    for (int i = 0; i < Renderer::LongestHold.count() * 60 && row->Taps == 0; ++i) {
        Painters::WaitForAll();
        Frame();
    }
    EXPECT_EQ(row->Taps, 1);
    EXPECT_EQ(_backdrop->Taps, 0);
}

}  // namespace
}  // namespace velmora
