#pragma once

#include "core/Localisation.h"
#include "core/sound/SoundKey.h"
#include "engine/scene/Layout.h"
#include "engine/widgets/Button.h"
#include "ui/Theme.h"

namespace velmora::kit {

/// What a label says: a plain string, or a Localised text that follows the language.
class Words {
public:
    /// Written anew in each language, for words that no one Localised text gives.
    using InLanguage = std::function<std::string()>;

    Words() = default;
    Words(const char* text) : _plain(text) {}
    Words(std::string text) : _plain(std::move(text)) {}
    Words(Localised text) : _inLanguage([text = std::move(text)] { return text.Text(); }) {}
    static Words Written(InLanguage write) {
        Words words;
        words._inLanguage = std::move(write);
        return words;
    }

    /// A later SetText on the label wins over the language.
    void ShowOn(Text* label, bool asMarkup = false) const;

private:
    std::string _plain;
    InLanguage _inLanguage;
};

/// The description of an object and its children, which Build turns into the real thing. Every operation changes this
/// node and answers it, so that a layout reads as one expression. An object with no size takes its content's.
class Node {
public:
    using Step = std::function<void(SceneObject&)>;

    explicit Node(std::string name, Step setUp = nullptr);

    /// Also the name by which the driver taps a button: lower_snake_case.
    Node Name(std::string name) const;
    Node Children(std::vector<Node> children) const;
    Node Hidden() const;

    Node Size(float width, float height) const;
    Node Size(Vec2 size) const { return Size(size.x, size.y); }
    Node Width(float width) const;
    Node Height(float height) const;
    /// Pinned to that Anchor of the parent, outside any row or column that the parent is. y is up.
    Node At(Vec2 anchor, Vec2 offset = {}) const;
    /// Covers the parent, outside any row or column that the parent is.
    Node Fill(Insets margins = {}) const;
    /// As wide, or as tall, as the parent: in a column, a row or after At.
    Node Wide(float margin = 0) const;
    Node Tall(float margin = 0) const;
    /// Takes a share of the room left along a row or column.
    Node Grow(float weight = 1) const;
    /// From where it would otherwise be.
    Node Offset(Vec2 offset) const;
    Node Pivot(Vec2 pivot) const;
    Node Rotate(float degrees) const;
    Node Scale(float scale) const;

    /// For rows, columns, grids and scroll views.
    Node Gap(float gap) const;
    Node Pad(Insets padding) const;
    Node Columns(int columns) const;
    /// An Anchor: where a group's children, or a label's text, gather.
    Node Align(Vec2 alignment) const;

    Node Background(const ShapeStyle& style) const;
    /// Of the node's own picture, shape or text.
    Node Tint(Color tint) const;
    /// Of the node with all its children.
    Node Alpha(float alpha) const;
    /// Hides what lies outside; a round clip, outside the disc in the middle.
    Node Clip(bool round = false) const;
    /// Keeps touches from what lies behind.
    Node Blocking() const;

    /// Makes any node a button.
    Node Tappable(velmora::Button*& button) const;
    /// The same, for a button that needs no member; the action lasts as long as the button.
    Node OnTap(std::function<void()> action) const;
    /// In place of the click; std::nullopt for none.
    Node Sound(std::optional<SoundKey> sound) const;

    Node Bind(SceneObject*& object) const;
    /// Adds the group when the node has none.
    Node Bind(CanvasGroup*& group) const;
    template <class T>
    Node Bind(T*& component) const {
        return Then([&component](SceneObject& object) { component = object.Get<T>(); });
    }
    /// Adds a component, after the node's children are built. Arguments are copied now: pass a member that this same
    /// layout binds as std::ref(_member).
    template <class T, class... Args>
    Node With(Args... args) const {
        return Then([=](SceneObject& object) { object.Add<T>(args...); });
    }
    template <class T, class... Args>
    Node As(T*& component, Args... args) const {
        return Then([=, &component](SceneObject& object) { component = object.Add<T>(args...); });
    }

    /// Anything else, before or after the children are built.
    Node First(Step step) const;
    Node Then(Step step) const;

private:
    friend SceneObject* Build(SceneObject& parent, const Node& node);
    friend void BuildOn(SceneObject& object, const Node& node);

    struct Description;
    std::shared_ptr<Description> _description;
};

/// Adds the node under `parent`. Its components wake only when all of it stands.
SceneObject* Build(SceneObject& parent, const Node& node);
/// Makes `object` itself the node: for a widget's Build, so that the widget has the node's size and layout.
void BuildOn(SceneObject& object, const Node& node);

/// Children lie over one another, each centred or placed by At and Fill.
struct Box : Node {
    Box(std::initializer_list<Node> children = {});
};
struct Row : Node {
    Row(std::initializer_list<Node> children = {});
};
struct Column : Node {
    Column(std::initializer_list<Node> children = {});
};
struct Grid : Node {
    Grid(std::initializer_list<Node> children = {});
};

/// An object that carries one widget component, which builds its own parts.
template <class T, class... Args>
Node Widget(T*& component, Args... args) {
    return Node("widget", [=, &component](SceneObject& object) { component = object.Add<T>(args...); });
}
template <class T, class... Args>
Node Widget(Args... args) {
    return Node("widget", [=](SceneObject& object) { object.Add<T>(args...); });
}

}  // namespace velmora::kit
