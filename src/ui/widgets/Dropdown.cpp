/*
 * Builds a box that shows the chosen option, and a list of options that opens on the canvas. A tap
 * on the box runs OpenList. A tap on a row closes the list and passes its index to SetValue, while
 * a tap beside the list only closes it. Changes of the value go through SetValueWithoutNotify,
 * which keeps the index in range and the caption in step.
 */
#include "ui/widgets/Dropdown.h"

#include "engine/scene/Camera.h"
#include "engine/widgets/ScrollView.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr float OptionHeight = 72;
constexpr float OptionGap = 6;
constexpr float ListPadding = 12;
constexpr int MostInSight = 6;

}  // namespace

void Dropdown::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Label(_caption).Align(Anchor::Left).Grow(),
                                kit::Icon("expand_more", 48, theme::color::Gold)}
                           .Background(theme::Well.Bordered(theme::color::Muted.WithAlpha(0.35f), 2))
                           .Size(480, 88)
                           .Gap(8)
                           .Pad({28, 0, 16, 0})
                           .Tappable(_button));
    ListenUntilDestroyed(_button->OnClick, &Dropdown::OpenList);
    SetValueWithoutNotify(0);
}

// Compares the values after clamping: with three options and 2 chosen, asking for 9 gives 2 again
// and raises nothing.
void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The outer max matters when there are no options: the upper bound is then -1, and the value
    // still becomes 0. The caption is then empty, as there is nothing to index.
    _value = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
    (_options.empty() ? kit::Words{} : _options[_value]).ShowOn(_caption);
}

void Dropdown::SetOptions(std::vector<kit::Words> options) {
    // The open rows carry indices into the old options, so they go first. A value of 4 becomes 2
    // if only three options follow, and OnValueChanged stays silent.
    CloseList();
    _options = std::move(options);
    SetValueWithoutNotify(_value);
}

kit::Node Dropdown::Option(int index) {
    return kit::Row{kit::Label(_options[index]).Align(Anchor::Left).Grow()}
        .Name(fmt::format("option_{}", index))
        .Background((index == _value ? theme::ChosenCard : theme::Card).Rounded(14))
        .Height(OptionHeight)
        .Wide()
        .Pad({18, 0})
        .OnTap([this, index] {
            // The list is already let go when the listeners of OnValueChanged run.
            CloseList();
            SetValue(index);
        });
}

// The list hangs on the canvas itself, clear of whatever clips or covers the box.
void Dropdown::OpenList() {
    std::vector<kit::Node> options;
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) options.push_back(Option(i));
    auto& canvas = *Object()->GetInParent<Canvas>()->Object();
    // The box's place on the screen, converted into the canvas's own units, in which the list is
    // laid out.
    const Rect box = canvas.LocalToScreen().Inverse().Bounds(Object()->ScreenRect());
    // Four options need 4 * 78 - 6 + 24 = 330. From six on the height stays at 486 and the rest is
    // scrolled to.
    const float height =
        std::min<int>(options.size(), MostInSight) * (OptionHeight + OptionGap) - OptionGap + 2 * ListPadding;
    const bool fitsBelow = box.Min.y - height > canvas.LocalRect().Min.y + ListPadding;
    // Half of both heights and the padding lies between the centres: a box of 88 and a list of 330
    // are 215 apart, which leaves a gap of 6. The list goes above the box when it doesn't fit
    // below.
    const Vec2 centre = box.Centre() + Vec2{0, (box.Size.y + height + ListPadding) / (fitsBelow ? -2 : 2)};

    ScrollView* scroll = nullptr;
    _list = kit::Build(canvas, kit::Box{kit::Box{}.Name("dismiss").Fill().OnTap([this] { CloseList(); }),
                                        kit::Box{kit::Scroll(scroll, options).Gap(OptionGap).Fill(ListPadding)}
                                            .Background(theme::Panel)
                                            .Size(box.Size.x, height)
                                            .Offset(centre)}
                                   .Fill());
    // The rows stand in the order of the options, so the value is also the index of its row.
    if (!options.empty()) scroll->CentreOn(scroll->Content()->Child(_value));
}

void Dropdown::CloseList() {
    if (SceneObject* list = std::exchange(_list, nullptr)) list->Destroy();
}

}  // namespace velmora
