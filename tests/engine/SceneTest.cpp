/*
 * Checks layout, text, drawing order, pointer input, cameras and particles on a live scene. The
 * layout tests build a tree of objects on a new canvas, change a size, a text or an active flag,
 * and read rectangles back with no frame run in between, so reading alone must bring the layout up
 * to date. Tests of input and time call Run first. Expected numbers assume a window of 1920 by
 * 1080 pixels, with y growing upwards in rectangles and downwards in pointer positions.
 */
#include "engine/EngineTest.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Markup.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Camera.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

class Scenes : public EngineTest {
protected:
    static SceneObject& NewCanvas(int order = 0) { return *NewObject()->Add<Canvas>(order)->Object(); }
};

// Compares corner and size as distances with a tolerance of 0.1, so a width of 460.05 passes for
// 460 and 460.2 does not. The listener prints the rectangle that was found.
MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << fmt::format("it is {} {} {} {}", arg.Min.x, arg.Min.y, arg.Size.x, arg.Size.y);
    return glm::distance(arg.Min, Vec2(x, y)) < 0.1f && glm::distance(arg.Size, Vec2(width, height)) < 0.1f;
}

TEST_F(Scenes, RowsAndColumnsSizeThemselvesAndFollowTheWindow) {
    // The column is as wide as its widest child plus padding, 400 + 2 * 30 = 460, and 30 + 100 +
    // 20 + 50 + 30 = 230 high. Anchored at the right, it starts at 1920 - 460 = 1460.
    auto* column = kit::Build(
        NewCanvas(),
        kit::Column{
            kit::Box{}.Name("top").Size(400, 100),
            kit::Row{kit::Box{}.Name("fixed").Size(100, 50), kit::Box{}.Name("rest").Grow().Tall()}.Gap(10).Wide()}
            .Gap(20)
            .Pad(30)
            .At(Anchor::BottomRight));
    EXPECT_THAT(column->ScreenRect(), IsRect(1460, 0, 460, 230));
    EXPECT_THAT(column->Find("top")->ScreenRect(), IsRect(1490, 100, 400, 100));
    // The growing box takes what the row has left, 400 - 100 - 10 = 290, from 1460 + 30 + 100 + 10
    // = 1600.
    EXPECT_THAT(column->Find("rest")->ScreenRect(), IsRect(1600, 30, 290, 50));

    // A hidden child takes no room, so the row falls to no height and the column becomes 600 + 60
    // = 660 by 30 + 100 + 20 + 0 + 30 = 180. At half the window's width all of it is halved, to
    // 330 by 90 from 960 - 330 = 630.
    column->Find("fixed")->SetActive(false);
    column->Find("top")->SetWidth(600);
    Screen::Resize({960, 720});
    EXPECT_THAT(column->ScreenRect(), IsRect(630, 0, 330, 90));
}

// Sizes are kept from one layout to the next, so a change deep inside must still reach every row above it.
TEST_F(Scenes, AChangeDeepInsideResizesEveryRowAboveItAndNothingElse) {
    Text* label = nullptr;
    auto* column = kit::Build(NewCanvas(), kit::Column{kit::Row{kit::Row{kit::Label(label, theme::Body, "a")},
                                                                kit::Box{}.Name("fixed").Size(100, 50)},
                                                       kit::Row{kit::Box{}.Name("other").Size(200, 40)}}
                                               .At(Anchor::BottomLeft));
    const float narrow = column->Size().x;
    const Rect other = column->Find("other")->ScreenRect();

    label->SetText(std::string(40, 'W'));
    const float wide = column->Size().x;
    EXPECT_GT(wide, narrow + 200);
    // Only the size is compared, since a wider column may move its rows.
    EXPECT_EQ(column->Find("other")->ScreenRect().Size, other.Size);

    column->Find("fixed")->SetActive(false);
    EXPECT_LE(column->Size().x, wide - 100 + 0.01f);
    label->SetText("a");
    column->Find("fixed")->SetActive(true);
    // Undoing both changes must give the first width back, so no widened size may be left over in
    // between.
    EXPECT_NEAR(column->Size().x, narrow, 0.01f);
}

// Only what changed is arranged again, so changes made one at a time, between layouts, must end where the same
// scene built afresh does.
TEST_F(Scenes, ALayoutChangedPieceByPieceEndsWhereAFreshOneDoes) {
    struct Built {
        SceneObject* root;
        Text* label;
    };
    const auto build = [](std::string text, bool withFixed, float otherWidth) {
        Text* label = nullptr;
        SceneObject* root = kit::Build(
            NewCanvas(),
            kit::Column{
                kit::Row{kit::Column{kit::Label(label, theme::Body, std::move(text)).Name("label")},
                         kit::Box{}.Name("fixed").Size(100, 50)}
                    .Gap(8),
                kit::Row{kit::Box{}.Name("other").Size(otherWidth, 40),
                         kit::Row{kit::Box{}.Name("inner").Size(20, 20)}.Name("rest").Align(Anchor::Left).Grow().Tall()}
                    .Wide(),
                kit::Row{kit::Box{}.Name("untouched").Size(60, 30)}}
                .Gap(12)
                .At(Anchor::TopLeft));
        root->Find("fixed")->SetActive(withFixed);
        return Built{root, label};
    };
    // A hidden object keeps its last place, which means nothing.
    const std::vector<std::string> names{"label", "other", "rest", "inner", "untouched"};
    const auto rects = [&](SceneObject* root) {
        std::vector<Rect> all;
        for (const auto& name : names) all.push_back(root->Find(name)->ScreenRect());

        return all;
    };

    const Built changed = build("a", true, 200);
    // The rectangles are dropped; reading them forces a layout here. Without these reads all the
    // changes would fall into a single layout.
    std::ignore = rects(changed.root);
    changed.label->SetText(std::string(30, 'W'));
    std::ignore = rects(changed.root);
    changed.root->Find("fixed")->SetActive(false);
    std::ignore = rects(changed.root);
    // Only a sibling's size changes, and with it the room left to the growing row.
    changed.root->Find("other")->SetWidth(320);
    const std::vector<Rect> pieceByPiece = rects(changed.root);
    changed.root->SetActive(false);

    // The arguments are the sum of the changes above: 30 letters, the box hidden, 320 wide. Both
    // scenes hang at the top left of the same window, so their rectangles compare directly.
    const std::vector<Rect> fresh = rects(build(std::string(30, 'W'), false, 320).root);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_THAT(pieceByPiece[i], IsRect(fresh[i].Min.x, fresh[i].Min.y, fresh[i].Size.x, fresh[i].Size.y))
            << names[i];
    }
}

TEST_F(Scenes, TextWrapsToItsColumnAndTakesOutsideTextLiterally) {
    Text* paragraph = nullptr;
    kit::Build(NewCanvas(), kit::Column{kit::Paragraph(paragraph, theme::Body, "kısa")}.Width(300));
    const float oneLine = paragraph->Object()->Size().y;
    // One unbroken word far wider than the column, which fits only if it is broken inside. The
    // last byte is never valid in UTF-8, and SetText must keep the tag as plain characters.
    paragraph->SetText("<b>" + std::string(10'000, 'W') + "\xff");
    EXPECT_LE(paragraph->Object()->Size().x, 300);
    EXPECT_GT(paragraph->Object()->Size().y, 10 * oneLine);
    EXPECT_TRUE(paragraph->Plain().starts_with("<b>"));

    // What Escape returns comes out of Parse letter for letter, even an entity written in it. The
    // unknown tag x stays as text, and the link, never closed, runs to the end as the second span
    // after the bold one.
    const auto markup = Markup::Parse("a <b>" + Text::Escape("<i>&lt;") + "</b> <x> <link=\"terms\">c");
    EXPECT_EQ(markup.Plain, "a <i>&lt; <x> c");
    ASSERT_EQ(markup.Spans.size(), 2u);
    EXPECT_EQ(markup.Spans[1].Value, "terms");
    EXPECT_EQ(markup.Spans[1].End, markup.Plain.size());
}

// Plain lines are measured from learnt advances and kerning; the markup path shapes the whole line, so both must agree.
TEST_F(Scenes, APlainLineMeasuresWhatItsShapedLineDoes) {
    for (const Font face : {Font::Regular, Font::Bold, Font::Black}) {
        for (const std::string line : {"0", "+1,250,000", "-37.5K", "AVATAR WAVE", "To Ty Yo", "  a  ", "1/2 = 50%",
                                       "LV.15", "x~{}|", "Wolf & \"Fox\""}) {
            auto* quick = NewObject()->Add<Text>(TextStyle{.Size = 28, .Face = face}, line);
            auto* shaped = NewObject()->Add<Text>(TextStyle{.Size = 28, .Face = face});
            shaped->SetMarkup(Text::Escape(line));
            const Vec2 expected = Layout::Measure(*shaped->Object(), Layout::Unbounded);
            const Vec2 measured = Layout::Measure(*quick->Object(), Layout::Unbounded);
            EXPECT_NEAR(measured.x, expected.x, 1e-3) << line;
            EXPECT_NEAR(measured.y, expected.y, 1e-3) << line;
        }
    }
}

TEST_F(Scenes, TheWorldIsDrawnBySortingOrderWithGroupsKeptTogether) {
    const auto add = [](SceneObject& parent, std::string name, int order, int layer = 0) {
        auto* shape = parent.AddChild(name)->Add<Shape>();
        shape->SetSortingOrder(order);
        shape->SetSortingLayer(layer);
    };
    add(NewCanvas(1), "popup", 0);
    add(NewCanvas(0), "page", 0);
    add(*Scene::Root(), "held", 0, Sortable::OverPagesLayer);
    // The layer counts before the order: with order -5 this one is still drawn last.
    add(*Scene::Root(), "in_hand", -5, Sortable::InHandLayer);
    add(NewCanvas(2), "overlay", 0);
    add(*Scene::Root(), "shade", 5);
    // The group is placed as one by its order 2, between felt at 0 and shade at 5. The -100 and
    // 100 count only inside it; alone, back would fall below felt and face above shade.
    auto& tile = *NewObject()->Add<SortingGroup>(2)->Object();
    add(tile, "face", 100);
    add(tile, "back", -100);
    add(*Scene::Root(), "felt", 0);

    std::string order;
    for (const auto& item : DrawList::Graphics()) order += item.Part->Object()->Name() + " ";
    EXPECT_EQ(order, "felt back face shade page held popup overlay in_hand ");
}

struct Grabbable : Component, PointerHandler {
    void OnDrag(const PointerEvent& event) override { Object()->SetWorldPosition(event.WorldPosition()); }
    void OnPointerUp(const PointerEvent&) override { ++Releases; }
    int Releases = 0;
};

TEST_F(Scenes, APressCapturesTheTopWorldObjectUnlessTheInterfaceCoversIt) {
    NewObject()->Add<Camera>(5.4f);
    const auto addTile = [](int order) {
        auto* object = NewObject();
        object->Add<SortingGroup>(order);
        object->Add<BoxCollider>(Vec2{1, 1});
        return object->Add<Grabbable>();
    };
    auto* top = addTile(1);
    auto* under = addTile(0);
    const auto drag = [](Vec2 from, Vec2 to) {
        SyntheticInput::Press(from);
        SyntheticInput::Move(to);
        SyntheticInput::Release(to);
        Run();
    };

    // A camera of 5.4 shows 10.8 units over 1080 pixels, 100 pixels a unit. The drag goes 300
    // pixels right and 200 up, so the tile of order 1 ends at (3, 2).
    drag({960, 540}, {1260, 340});
    EXPECT_LT(glm::distance(top->Object()->WorldPosition(), Vec2{3, 2}), 1e-3);
    EXPECT_EQ(top->Releases, 1);

    CanvasGroup* cover = nullptr;
    kit::Build(NewCanvas(), kit::Scrim().Bind(cover));
    // The top tile has moved away, so the other one now lies under the press, and the scrim keeps
    // it from getting any event until it stops blocking raycasts.
    drag({960, 540}, {0, 0});
    EXPECT_EQ(under->Releases, 0);
    cover->SetBlocksRaycasts(false);
    drag({960, 540}, {0, 0});
    EXPECT_EQ(under->Releases, 1);
}

// A branch that holds a canvas, as the whole scene does when it is first shown, sees the canvas's graphics as the
// frame draws them, in the window's pixels rather than in the world under the camera: probed so, the login screen's
// first pictures were painted at the largest size a texture takes, 144 times too large at 2560x1440.
TEST_F(Scenes, ABranchAboveACanvasSeesItsGraphicsAsTheFrameDoes) {
    NewObject()->Add<Camera>(5.4f);
    SceneObject* world = NewObject();
    SceneObject* canvas = world->AddChild("canvas");
    canvas->Add<Canvas>(0);
    SceneObject* box = canvas->AddChild("box");
    box->SetSize({100, 50});
    box->Add<Shape>(ShapeStyle{.Top = Color::White});
    Run();
    const auto drawn = DrawList::Graphics();
    ASSERT_EQ(drawn.size(), 1u);
    for (const bool resting : {false, true}) {
        const auto probed = DrawList::Branch(*world, resting, true);
        ASSERT_EQ(probed.size(), 1u);
        EXPECT_NEAR(probed[0].ToScreen.Scale().x, drawn[0].ToScreen.Scale().x, 1e-4) << resting;
        EXPECT_NEAR(probed[0].RestingPixelScale, drawn[0].RestingPixelScale, 1e-4) << resting;
    }
}

TEST_F(Scenes, CamerasBlendToTheHigherPriority) {
    NewObject()->Add<Camera>(5.0f);
    auto* closeUp = NewObject()->Add<Camera>(1.0f, -1);
    closeUp->SetBlendTime(1s);
    // Raising the priority starts the blend. Halfway, the half-height is (5 + 1) / 2 = 3, so 6
    // units are visible; at the end 2 * 1 = 2.
    closeUp->SetPriority(1);
    Run(0.5s);
    EXPECT_NEAR(Camera::VisibleRect().Size.y, 6, 0.01);
    Run(0.5s);
    EXPECT_NEAR(Camera::VisibleRect().Size.y, 2, 0.01);
}

TEST_F(Scenes, AnEmitterAnnouncesEveryParticleAndTheLastOnce) {
    // Five come at once and five more at steps of 0.1 s before 0.55 s is up, ten in all. The last
    // must outlive 1.2 s and be gone by 2.2 s.
    auto* emitter = NewObject()->Add<ParticleEmitter>(ParticleSettings{.Burst = 5, .Rate = 10, .Duration = 0.55s});
    int finished = 0, last = 0;
    const auto each = emitter->OnParticleFinished.Subscribe([&] { ++finished; });
    const auto end = emitter->OnLastParticleFinished.Subscribe([&] { ++last; });
    emitter->Play();
    Run(1.2s);
    EXPECT_EQ(last, 0);
    Run(1s);
    EXPECT_EQ(finished, 10);
    EXPECT_EQ(last, 1);
}

}  // namespace
}  // namespace velmora
