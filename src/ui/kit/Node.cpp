/*
 * Records a layout as lists of steps and later plays them on real scene objects. Copies of a node
 * share one description, so the chained calls, though const, alter the node they are called on.
 * Building adds the background, runs the first steps, builds the children and then runs the
 * closing steps; within each list, call order holds. A setter that needs a component, such as a
 * row's group, relies on an earlier step having added it.
 */
#include "ui/kit/Node.h"

#include "engine/widgets/ScrollView.h"
#include "ui/widgets/SoundButton.h"

namespace velmora::kit {
namespace {

class LocalisedLabel : public Component {
public:
    void Show(Text* label, Words::InLanguage text, bool asMarkup) {
        _label = label;
        _text = std::move(text);
        _asMarkup = asMarkup;
        Apply();
    }

protected:
    void Build(SceneObject&) override {
        ListenUntilDestroyed(Localisation::OnLanguageChanged, [this] {
            // Compared before Apply replaces _shown. If "Yes" was written here and other code has
            // since set "Wait", the two differ and the label is left alone.
            if (_label->Source() == _shown) Apply();
        });
    }

private:
    void Apply() {
        _shown = _text();
        _asMarkup ? _label->SetMarkup(_shown) : _label->SetText(_shown);
    }

    Text* _label = nullptr;
    Words::InLanguage _text;
    std::string _shown;
    bool _asMarkup = false;
};

// A scroll view's content group goes before a group on the object itself. With neither it throws,
// and does so during the build, not when Gap or Pad is called.
LayoutGroup& GroupOf(SceneObject& object) {
    auto* scroll = object.Get<ScrollView>();
    auto* group = scroll ? scroll->ContentLayout() : object.Get<LayoutGroup>();
    if (!group) throw std::logic_error(object.Name() + " is no row, column or grid");
    return *group;
}

Node::Step AddGroup(LayoutGroup::Direction direction) {
    return [=](SceneObject& object) { object.Add<LayoutGroup>(direction, theme::Gap); };
}

// With anchors at 0 and 1 the size on this axis is added to the parent's: a margin of 24 sets -48,
// so a parent of 500 gives 452. The other axis keeps its values.
void Stretch(SceneObject& object, int axis, float margin) {
    Vec2 min = object.AnchorMin(), max = object.AnchorMax(), size = object.SizeSetting(), pivot = object.Pivot();
    min[axis] = 0;
    max[axis] = 1;
    size[axis] = -2 * margin;
    pivot[axis] = 0.5f;
    object.SetAnchors(min, max);
    object.SetSize(size);
    object.SetPivot(pivot);
}

// Gets before it adds, so Tappable and OnTap on one node share one button, and Sound finds the
// same SoundButton.
velmora::Button* MakeButton(SceneObject& object) {
    auto* button = object.GetOrAdd<velmora::Button>();
    object.GetOrAdd<SoundButton>();
    return button;
}

}  // namespace

void Words::ShowOn(Text* label, bool asMarkup) const {
    if (_inLanguage) {
        label->Object()->GetOrAdd<LocalisedLabel>()->Show(label, _inLanguage, asMarkup);
    } else {
        asMarkup ? label->SetMarkup(_plain) : label->SetText(_plain);
    }
}

struct Node::Description {
    std::string name;
    std::optional<ShapeStyle> background;
    std::vector<Step> first;
    std::vector<Node> children;
    std::vector<Step> then;
    bool hidden = false;
};

// make_shared fills Description as an aggregate, so name must stay its first member. The set-up
// step heads the list, which lets later steps such as Gap find the group it adds.
Node::Node(std::string name, Step setUp) : _description(std::make_shared<Description>(std::move(name))) {
    if (setUp) _description->first.push_back(std::move(setUp));
}

// Kept for Build, which names the child as it creates it, and also set by a step, because BuildOn
// is given an object that already exists.
Node Node::Name(std::string name) const {
    _description->name = name;
    return First([name](SceneObject& object) { object.SetName(name); });
}

Node Node::Children(std::vector<Node> children) const {
    std::ranges::move(children, std::back_inserter(_description->children));
    return *this;
}

Node Node::Hidden() const {
    _description->hidden = true;
    return *this;
}

Node Node::Background(const ShapeStyle& style) const {
    _description->background = style;
    return *this;
}

Node Node::First(Step step) const {
    _description->first.push_back(std::move(step));
    return *this;
}

Node Node::Then(Step step) const {
    _description->then.push_back(std::move(step));
    return *this;
}

Node Node::Size(float width, float height) const {
    return First([=](SceneObject& object) { object.SetSize({width, height}); });
}
Node Node::Width(float width) const {
    return First([=](SceneObject& object) { object.SetWidth(width); });
}
Node Node::Height(float height) const {
    return First([=](SceneObject& object) { object.SetHeight(height); });
}

Node Node::At(Vec2 anchor, Vec2 offset) const {
    return First([=](SceneObject& object) {
        object.Pin(anchor, offset);
        object.SetIgnoresLayout(true);
    });
}

Node Node::Fill(Insets margins) const {
    return First([=](SceneObject& object) {
        object.Fill(margins);
        // In a plain box it still counts toward the box's own size.
        if (object.Parent()->Get<LayoutGroup>()) object.SetIgnoresLayout(true);
    });
}

Node Node::Wide(float margin) const {
    return First([=](SceneObject& object) { Stretch(object, 0, margin); });
}
Node Node::Tall(float margin) const {
    return First([=](SceneObject& object) { Stretch(object, 1, margin); });
}
Node Node::Grow(float weight) const {
    return First([=](SceneObject& object) { object.SetGrow(weight); });
}
Node Node::Offset(Vec2 offset) const {
    // Adds to the position left by the steps before it, so two calls with {10, 0} move the object
    // by 20.
    return First([=](SceneObject& object) { object.SetPosition(object.Position() + offset); });
}
Node Node::Pivot(Vec2 pivot) const {
    return First([=](SceneObject& object) { object.SetPivot(pivot); });
}
Node Node::Rotate(float degrees) const {
    return First([=](SceneObject& object) { object.SetRotation(degrees); });
}
Node Node::Scale(float scale) const {
    return First([=](SceneObject& object) { object.SetScale(scale); });
}

Node Node::Gap(float gap) const {
    return First([=](SceneObject& object) {
        auto* list = object.Get<RecyclingList>();
        list ? list->SetGap(gap) : GroupOf(object).SetGap(gap);
    });
}

Node Node::Pad(Insets padding) const {
    return First([=](SceneObject& object) { GroupOf(object).SetPadding(padding); });
}
Node Node::Columns(int columns) const {
    return First([=](SceneObject& object) { GroupOf(object).SetColumns(columns); });
}

Node Node::Align(Vec2 alignment) const {
    return First([=](SceneObject& object) {
        auto* text = object.Get<Text>();
        text ? text->SetAlignment(alignment) : GroupOf(object).SetAlignment(alignment);
    });
}

// Reaches only graphics already on the object when this step runs. The background is there before
// any step, so it is tinted whichever was called first; a graphic added by With comes too late.
Node Node::Tint(Color tint) const {
    return First([=](SceneObject& object) {
        for (auto* component : object.Components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component)) graphic->SetTint(tint);
        }
    });
}

Node Node::Alpha(float alpha) const {
    return First([=](SceneObject& object) { object.GetOrAdd<CanvasGroup>()->SetAlpha(alpha); });
}
Node Node::Clip(bool round) const {
    return With<ClipRect>(round);
}
Node Node::Blocking() const {
    return First([](SceneObject& object) { object.GetOrAdd<BoxCollider>(); });
}
// The step keeps a reference and writes to it during the build, so the variable must still exist
// then.
Node Node::Tappable(velmora::Button*& button) const {
    return First([&button](SceneObject& object) { button = MakeButton(object); });
}

Node Node::OnTap(std::function<void()> action) const {
    return First([=](SceneObject& object) { MakeButton(object)->OnClick.Subscribe(action).Detach(); });
}

Node Node::Sound(std::optional<SoundKey> sound) const {
    return Then([=](SceneObject& object) { object.GetOrAdd<SoundButton>()->SetSound(sound); });
}

Node Node::Bind(SceneObject*& bound) const {
    return First([&bound](SceneObject& object) { bound = &object; });
}
Node Node::Bind(CanvasGroup*& group) const {
    return First([&group](SceneObject& object) { group = object.GetOrAdd<CanvasGroup>(); });
}

void BuildOn(SceneObject& object, const Node& node) {
    const auto& description = *node._description;
    if (description.background) object.Add<Shape>(*description.background);
    for (const auto& step : description.first) step(object);
    // Looked up after the first steps, since one of them may add the scroll view; the children
    // then go into its content.
    auto* scroll = object.Get<ScrollView>();
    for (const auto& child : description.children) Build(scroll ? *scroll->Content() : object, child);
    for (const auto& step : description.then) step(object);
    if (description.hidden) object.SetActive(false);
}

SceneObject* Build(SceneObject& parent, const Node& node) {
    auto* object = parent.AddChild(node._description->name, false);
    BuildOn(*object, node);
    object->SetActive(!node._description->hidden);
    return object;
}

// Children writes to the shared description, so its result can be dropped. The struct adds no
// data, so a Box copied into a plain Node loses nothing.
Box::Box(std::initializer_list<Node> children) : Node("box") {
    Children(children);
}
Row::Row(std::initializer_list<Node> children) : Node("row", AddGroup(LayoutGroup::Direction::Row)) {
    Children(children);
}
Column::Column(std::initializer_list<Node> children) : Node("column", AddGroup(LayoutGroup::Direction::Column)) {
    Children(children);
}
Grid::Grid(std::initializer_list<Node> children) : Node("grid", AddGroup(LayoutGroup::Direction::Grid)) {
    Children(children);
}

}  // namespace velmora::kit
