#pragma once

#include "engine/draw/Image.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Node.h"

namespace velmora {
class Carousel;
class Dropdown;
class InputField;
class PanelAnimation;
class RecyclingList;
class ScrollView;
class Slider;
class ViewAnimation;
}  // namespace velmora

/// The pieces that screens are made of. Where one takes a pointer, that pointer is set when the layout is built.
namespace velmora::kit {

// Text and pictures

/// One line, which shrinks to fit the width it is given.
Node Label(Words words, const TextStyle& style = theme::Body);
Node Label(Text*& label, const TextStyle& style = theme::Body, Words words = {});
/// Wraps to the width it is given.
Node Paragraph(Words words, const TextStyle& style = theme::Body);
Node Paragraph(Text*& label, const TextStyle& style = theme::Body, Words words = {});
/// A paragraph of our own, with tags.
Node RichParagraph(Words words, const TextStyle& style = theme::Body);
/// A Material icon by its name, such as "settings"; Bind a Text to change it.
Node Icon(std::string name, float size = 48, Color color = theme::color::Ivory);
/// Give it one length, or none, and it keeps its proportions.
Node Picture(std::string sprite, float width = Auto, float height = Auto);
Node Picture(Image*& image, std::string sprite, float width = Auto, float height = Auto);
/// A soft round light, to put behind something.
Node Glow(float size, Color color = theme::color::Gold);

// Surfaces

/// A padded column on a background.
Node Panel(std::vector<Node> children, const ShapeStyle& style = theme::Panel);
Node Plate(const ShapeStyle& style, float width = Auto, float height = Auto);
/// Takes up the room left in a row or column.
Node Spacer();
Node Divider();
/// Fills the parent with the patterned ground of the pages.
Node NightBackdrop();
Node FeltBackdrop();
/// What an empty list shows: it fills the parent with an icon and a word of explanation.
Node EmptyNote(std::string icon, Words words);

// Controls

Node Button(velmora::Button*& button, Words words, const theme::ButtonStyle& style = theme::Teal);
/// For use with OnTap.
Node Button(Words words, const theme::ButtonStyle& style = theme::Teal);
/// A button whose face is a row of any content, such as an icon, a price and a chip.
Node ButtonOf(std::vector<Node> content, const theme::ButtonStyle& style = theme::Teal);
Node IconButton(velmora::Button*& button, std::string icon, const theme::ButtonStyle& style = theme::Teal,
                float size = 88);
Node IconButton(std::string icon, const theme::ButtonStyle& style = theme::Teal, float size = 88);
/// Gives a kit button another look.
void Restyle(velmora::Button* button, const theme::ButtonStyle& style);
/// Named `close`, which is also what the back key taps.
Node CloseButton(velmora::Button*& button);
Node Checkbox(Toggle*& toggle, Words words);
Node Input(InputField*& field, Words placeholder = {});
Node SliderBar(Slider*& slider);
Node DropdownBox(Dropdown*& dropdown, std::vector<Words> options = {});

// Lists. They have no length of their own: give them a size, or Grow or Fill. For a well behind one, put it in a Box.

/// The children go in a scrolling column, or row; add to it later under ScrollView::Content.
Node Scroll(std::vector<Node> children);
Node Scroll(ScrollView*& view, std::vector<Node> children = {});
Node ScrollRow(ScrollView*& view, std::vector<Node> children = {});
Node List(RecyclingList*& list, bool horizontal = false);
Node Pages(Carousel*& carousel, std::vector<Node> pages = {});

// Popups

struct PopupParts {
    /// The dark ground, which keeps touches from the screens below.
    CanvasGroup* Backdrop = nullptr;
    CanvasGroup* Frame = nullptr;
    SceneObject* TitlePlate = nullptr;
    Text* Title = nullptr;
    velmora::Button* Close = nullptr;
    /// The one that the popup was made with.
    ViewAnimation* Animation = nullptr;
    PanelAnimation* Panel = nullptr;
};

/// The standard frame around `content`, which fills it; at most 1840x940, and the height may be Auto. It fades in and
/// out with a ViewAnimation, and its close button hides the view.
PopupParts Popup(SceneObject& root, Words title, Vec2 size, Node content);
/// The same, springing in and out with a PanelAnimation; `root` need not be a view.
PopupParts PanelPopup(SceneObject& root, Words title, Vec2 size, Node content);
/// The frame alone, for a screen that animates and closes itself.
PopupParts PopupFrame(SceneObject& root, Words title, Vec2 size, Node content);

/// The dark ground of a popup with a look of its own.
Node Scrim();

}  // namespace velmora::kit
