/*
 * Describes the game's standard interface pieces as nodes, from labels and buttons up to whole
 * popups. A node holds set-up steps that run on a scene object when it is built, and the small
 * pieces are nested to make the larger ones. Overloads that take a pointer by reference fill it
 * during that build, so the pointer must still exist then and is not to be used before. The popup
 * functions are the exception: they build at once under the given root and return the finished
 * parts.
 */
#include "ui/Kit.h"

#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/animation/ViewAnimation.h"
#include "ui/widgets/Dropdown.h"
#include "ui/widgets/SoundButton.h"

namespace velmora::kit {
namespace {

namespace color = theme::color;

/// Gives a button its face, and the grey one while it cannot be tapped.
class ButtonLook : public Component {
public:
    // Only stores the style. The face and label that the button starts with come from ButtonOf,
    // and this component repaints them on later changes.
    explicit ButtonLook(const theme::ButtonStyle& style) : _style(style) {}

    void SetStyle(const theme::ButtonStyle& style) {
        // The remembered ink is left alone here, because the labels still wear the old colour and
        // Refresh finds them by it.
        _style = style;
        Refresh();
    }

protected:
    void Build(SceneObject& root) override {
        // The class is written with its namespace because kit has a function of the same name,
        // which would hide it.
        _button = root.Get<velmora::Button>();
        // The grey look comes from the disabled style, so the button's own tint is made neutral
        // and does not darken it further.
        _button->SetDisabledTint(Color::White);
        _ink = _style.Label.Ink;
        ListenUntilDestroyed(_button->OnInteractableChanged, &ButtonLook::Refresh);
    }

private:
    void Refresh() {
        const auto& look = _button->IsInteractable() ? _style : theme::Disabled;
        // The corners stay those of the button's own style, so a round button is still round when
        // it is grey.
        Object()->Get<Shape>()->SetStyle(look.Face.Rounded(_style.Face.Radius));
        for (auto* text : Object()->GetAllInChildren<Text>()) {
            // A badge pinned to the button keeps its own colour.
            if (text->Style().Ink == _ink && text->Object()->Parent() == Object()) text->SetColor(look.Label.Ink);
        }
        // Updated after the loop, which needs the old colour to tell the button's labels from
        // other texts. The next change looks for this one.
        _ink = look.Label.Ink;
    }

    theme::ButtonStyle _style;
    velmora::Button* _button = nullptr;
    // The ink that the button's labels wear at present, which is the disabled one while it cannot
    // be tapped.
    Color _ink;
};

// The common base of labels, paragraphs and icons. Words are raised to the least text size, while
// glyphs of the icon font keep the size asked for.
Node TextNode(Words words, const TextStyle& style, bool wraps, bool isMarkup) {
    return Node("label", [=](SceneObject& object) {
        const bool isWord = style.Face != Font::Icons;
        const float size = isWord ? std::max(style.Size, theme::LeastTextSize) : style.Size;
        auto* text = object.Add<Text>(style.Sized(size));
        text->SetWrap(wraps);
        // Shrinking to fit stops at 0.6 or at the least text size, whichever comes first. A style
        // at the least size gets 1 and cannot shrink; one at twice that size would reach it at
        // 0.5, so 0.6 applies.
        if (isWord) text->SetMinScale(std::max(0.6f, theme::LeastTextSize / size));
        words.ShowOn(text, isMarkup);
    });
}

Node Backdrop(std::string light) {
    const auto wash = [=](SceneObject& object) { object.Add<Image>(light, Image::Mode::Stretch)->SetMaxPixels(320); };
    const auto pattern = [](SceneObject& object) { object.Add<Image>("common/pattern", Image::Mode::Tiled); };
    return Box{Node("wash", wash).Fill(), Node("pattern", pattern).Fill()}.Name("backdrop").Fill();
}

Node ScrollNode(ScrollView::Axis axis, std::vector<Node> children) {
    return Widget<ScrollView>(axis).Name("scroll").Gap(16).Children(std::move(children));
}

}  // namespace

Node Label(Words words, const TextStyle& style) {
    return TextNode(words, style, false, false);
}
Node Label(Text*& label, const TextStyle& style, Words words) {
    return Label(words, style).Bind(label);
}
Node Paragraph(Words words, const TextStyle& style) {
    return TextNode(words, style, true, false);
}
Node Paragraph(Text*& label, const TextStyle& style, Words words) {
    return Paragraph(words, style).Bind(label);
}
Node RichParagraph(Words words, const TextStyle& style) {
    return TextNode(words, style, true, true);
}

Node Icon(std::string name, float size, Color color) {
    // An icon is a label in the icon font, in a square box as wide as its font size.
    return Label(std::move(name), {size, Font::Icons, color}).Size(size, size);
}

Node Picture(std::string sprite, float width, float height) {
    return Widget<Image>(sprite).Size(width, height);
}
Node Picture(Image*& image, std::string sprite, float width, float height) {
    return Picture(sprite, width, height).Bind(image);
}

Node Glow(float size, Color color) {
    return Picture("common/glow", size, size).Tint(color).First([](SceneObject& object) {
        object.Get<Image>()->SetMaxPixels(128);
        // A glow is decoration, and takes no room among its neighbours in a row or column.
        object.SetIgnoresLayout(true);
    });
}

Node Panel(std::vector<Node> children, const ShapeStyle& style) {
    return Column{}.Background(style).Pad(theme::Gap).Children(std::move(children));
}

Node Plate(const ShapeStyle& style, float width, float height) {
    return Box{}.Background(style).Size(width, height);
}
Node Spacer() {
    return Box{}.Grow();
}
Node Divider() {
    // The width is left to the parent by Wide; only the height of 2 is set.
    return Plate({Color::White.WithAlpha(0.12f)}, Auto, 2).Wide();
}
Node NightBackdrop() {
    return Backdrop("common/night");
}
Node FeltBackdrop() {
    return Backdrop("common/felt");
}
Node Scrim() {
    // Fills its parent and blocks touches, so that what lies behind a popup cannot be tapped.
    return Plate({color::Scrim}).Name("scrim").Fill().Blocking();
}

Node EmptyNote(std::string icon, Words words) {
    return Column{Icon(std::move(icon), 110, color::Muted.WithAlpha(0.55f)),
                  Paragraph(words, theme::Body.Inked(color::Muted))}
        .Gap(12)
        .Pad({60, 0})
        .Fill();
}

// The base of text and icon buttons. ButtonLook fetches the button component when it is built, so
// that component is added in the First step. The bottom padding equals the lip's height, which
// centres the content on the face above the lip.
Node ButtonOf(std::vector<Node> content, const theme::ButtonStyle& style) {
    return Row{}
        .Name("button")
        .Background(style.Face)
        .Size(theme::ButtonSize)
        .Gap(12)
        .Pad({18, 0, 18, style.Face.LipHeight})
        .Children(std::move(content))
        .First([](SceneObject& object) { object.Add<velmora::Button>(); })
        .Sound(SoundKey::Click)
        .With<ButtonLook>(style);
}

Node Button(Words words, const theme::ButtonStyle& style) {
    return ButtonOf({Label(words, style.Label)}, style);
}
Node Button(velmora::Button*& button, Words words, const theme::ButtonStyle& style) {
    return Button(words, style).Tappable(button);
}

// Starts from ButtonOf and then sets name, size and padding anew. The glyph takes 0.58 of the
// size, so a button of 80 has an icon of 46.4, and the height grows by half the lip. The node is
// named after its icon, so two buttons with the same icon under one parent share a name.
Node IconButton(std::string icon, const theme::ButtonStyle& style, float size) {
    return ButtonOf({Icon(icon, size * 0.58f, style.Label.Ink)}, style)
        .Name(icon)
        .Size(size, size + style.Face.LipHeight / 2)
        .Pad({0, 0, 0, style.Face.LipHeight});
}

Node IconButton(velmora::Button*& button, std::string icon, const theme::ButtonStyle& style, float size) {
    return IconButton(std::move(icon), style, size).Tappable(button);
}

void Restyle(velmora::Button* button, const theme::ButtonStyle& style) {
    // A button that was not made by ButtonOf has no such component and is left unchanged.
    if (auto* look = button->Object()->Get<ButtonLook>()) look->SetStyle(style);
}

Node CloseButton(velmora::Button*& button) {
    return IconButton(button, "close", theme::Red.Rounded(ShapeStyle::Round), 80).Sound(SoundKey::CloseScreen);
}

Node Checkbox(Toggle*& toggle, Words words) {
    const Node tick = Icon("check", 46, color::Gold).Name("tick").Hidden();
    return Row{Plate(theme::Well.Rounded(14).Bordered(color::Hairline, 2), 58, 58).Children({tick}), Label(words)}
        .Gap(18)
        .Then([&toggle](SceneObject& object) {
            // Done in Then, when the children exist, as the tick is looked up by its name.
            toggle = object.Add<Toggle>();
            // The tick starts hidden and follows the toggle through this event. Detaching lets the
            // subscription go on without a handle being kept for it.
            toggle->OnShown.Subscribe([tick = object.Find("tick")](bool isOn) { tick->SetActive(isOn); }).Detach();
        })
        .Sound(SoundKey::SwitchToggle);
}

Node Input(InputField*& field, Words placeholder) {
    constexpr ShapeStyle Resting = theme::Well.Bordered(color::Muted.WithAlpha(0.35f), 2);
    return Plate(Resting, 640, 92).Name("input").First([=, &field](SceneObject& object) {
        // The caller's pointer is captured by reference and set only when the node is built,
        // whereas the placeholder is captured as a copy.
        field = object.Add<InputField>(theme::Body, color::Gold, Insets{28, 14});
        placeholder.ShowOn(field->Placeholder());
        // Both looks derive from the one resting style, so losing focus restores the thin muted
        // border exactly.
        const auto showFocus = [=, frame = object.Get<Shape>()](bool hasFocus) {
            frame->SetStyle(hasFocus ? Resting.Bordered(color::Gold, 3) : Resting);
        };
        field->OnFocusChanged.Subscribe(showFocus).Detach();
    });
}

Node SliderBar(Slider*& slider) {
    constexpr float Track = 24;
    // Track, fill and handle are listed from back to front. The last two are named because the
    // slider is given them by name once they exist.
    return Box{Plate(theme::Well.Rounded(ShapeStyle::Round), Auto, Track).Wide(),
               Plate(theme::GoldFill, Auto, Track).Name("fill"),
               Plate(theme::Gold.Face.Rounded(ShapeStyle::Round).Bordered(color::Ivory, 4), 60, 66).Name("handle")}
        .Name("slider")
        .Size(640, 72)
        .Then([&slider](SceneObject& object) {
            slider = object.Add<Slider>(object.Find("fill"), object.Find("handle"));
        });
}

Node DropdownBox(Dropdown*& dropdown, std::vector<Words> options) {
    return Widget(dropdown, std::move(options)).Name("dropdown");
}

Node Scroll(std::vector<Node> children) {
    return ScrollNode(ScrollView::Axis::Vertical, std::move(children));
}
Node Scroll(ScrollView*& view, std::vector<Node> children) {
    return Scroll(std::move(children)).Bind(view);
}
Node ScrollRow(ScrollView*& view, std::vector<Node> children) {
    return ScrollNode(ScrollView::Axis::Horizontal, std::move(children)).Bind(view);
}

Node List(RecyclingList*& list, bool horizontal) {
    return Widget(list, horizontal ? ScrollView::Axis::Horizontal : ScrollView::Axis::Vertical).Name("list").Gap(12);
}

Node Pages(Carousel*& carousel, std::vector<Node> pages) {
    return Widget(carousel).Gap(theme::Gap).Children(std::move(pages));
}

// Builds the scrim and frame shared by both kinds of popup, and leaves the animation to the
// caller. The nodes bind to members of a local variable, so they have to be built before this
// function returns.
PopupParts PopupFrame(SceneObject& root, Words title, Vec2 size, Node content) {
    constexpr float PlateHeight = 96;
    constexpr auto PlateStyle = theme::Teal.Face.Rounded(30).Bordered(color::Gold, 3);
    PopupParts parts;
    const Node plate = Row{Label(parts.Title, theme::Title, title)}
                           .Background(PlateStyle)
                           .Size(std::min(size.x - 240, 760.0f), PlateHeight)
                           .Pad({36, 0, 36, PlateStyle.LipHeight})
                           .At(Anchor::Top)
                           .Pivot(Anchor::Centre)
                           .Name("title_plate")
                           .Bind(parts.TitlePlate);
    // A set height is filled; an Auto one fits the content at the content's own size, so that a list given a
    // height keeps it.
    constexpr Insets Margins{48, 80, 48, 44};
    const Node inside = size.y == Auto ? Column{content.Wide()}.Fill(Margins) : content.Fill(Margins);
    // Built before the frame, so that it lies behind it.
    Build(root, Scrim().Bind(parts.Backdrop));
    // Half the plate, 48, stands out above the frame's top edge. The frame is moved down by 96 / 5
    // = 19.2 to make up for part of that.
    Build(root, Box{inside, plate, CloseButton(parts.Close).At(Anchor::TopRight, {22, 24})}
                    .Name("frame")
                    .Background(theme::PopupPanel)
                    .Size(size)
                    .Offset({0, -PlateHeight / 5})
                    .Blocking()
                    .Bind(parts.Frame));
    return parts;
}

PopupParts Popup(SceneObject& root, Words title, Vec2 size, Node content) {
    auto parts = PopupFrame(root, std::move(title), size, std::move(content));
    // The animation copies these pointers, so it can be added only after PopupFrame has filled
    // them. The whole frame serves as its content, and the title plate, which is the frame's
    // child, is passed as well.
    parts.Animation =
        root.Add<ViewAnimation>(ViewAnimation::Parts{parts.Backdrop, parts.TitlePlate, parts.Frame, {parts.Close}});
    return parts;
}

PopupParts PanelPopup(SceneObject& root, Words title, Vec2 size, Node content) {
    auto parts = PopupFrame(root, std::move(title), size, std::move(content));
    // Sets Panel where Popup sets Animation, so a caller must use the member that matches the
    // function it called. The content is handed over as a scene object here, not as a canvas
    // group.
    parts.Panel = root.Add<PanelAnimation>(PanelAnimation::Parts{.Modal = parts.Backdrop,
                                                                 .Content = parts.Frame->Object(),
                                                                 .CloseButtons = {parts.Close},
                                                                 .ModalFadeDuration = 0.5s,
                                                                 .ContentScaleDuration = 0.35s,
                                                                 .HideDuration = 0.28s});
    return parts;
}

}  // namespace velmora::kit
