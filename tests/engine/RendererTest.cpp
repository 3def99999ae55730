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

    static void AddSquare(SceneObject& canvas, Color color, Vec2 centre) {
        auto* square = canvas.AddChild("square");
        square->Add<Shape>(ShapeStyle{.Top = color, .Radius = 8});
        square->SetSize({100, 100});
        square->SetScreenPosition(centre);
    }
    static std::uint32_t At(const Bitmap& picture, Vec2 point) {
        const int row = picture.Height - 1 - static_cast<int>(point.y);
        return picture.Pixels.at(static_cast<size_t>(row) * picture.Width + static_cast<int>(point.x)) & 0xFFFFFF;
    }
};

// Graphics of one picture are drawn together where nothing between them lies under them.
TEST_F(Rendering, LikePicturesAreDrawnTogetherButNeverUnderWhatCameBetween) {
    auto& canvas = *NewObject()->Add<Canvas>(0)->Object();
    const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF);
    AddSquare(canvas, red, {250, 250});
    AddSquare(canvas, blue, {300, 300});
    AddSquare(canvas, red, {350, 350});
    AddSquare(canvas, blue, {800, 300});
    AddSquare(canvas, red, {800, 800});
    Run();

    const Bitmap picture = Renderer::Capture();
    EXPECT_EQ(At(picture, {275, 275}), 0x0000FFu);
    EXPECT_EQ(At(picture, {325, 325}), 0xFF0000u);
    EXPECT_EQ(At(picture, {380, 380}), 0xFF0000u);
    EXPECT_EQ(At(picture, {800, 300}), 0x0000FFu);
    EXPECT_EQ(At(picture, {800, 800}), 0xFF0000u);
}

}  // namespace
}  // namespace velmora
