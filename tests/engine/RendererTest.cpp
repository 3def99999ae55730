#include "engine/EngineTest.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Shape.h"
#include "engine/scene/Camera.h"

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

}  // namespace
}  // namespace velmora
