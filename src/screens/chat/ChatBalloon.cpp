/*
 * Builds a speech bubble with a tail and plays one pop-up for each message. Build leaves it
 * hidden; Show shortens the text, grows the bubble from nothing, holds it and shrinks it, and Hide
 * puts it away until the next Show.
 */
#include "screens/chat/ChatBalloon.h"

#include "core/StringExtensions.h"
#include "core/sound/SoundManager.h"

namespace velmora {
namespace {

constexpr float MaxWidth = 520;
// Turned by 45 degrees, a square of side 26 reaches half its diagonal, about 18.4, from its
// centre; TailLength rounds that to 18.
constexpr float TailSize = 26;
/// How far the turned square stands out from the bubble.
constexpr float TailLength = 18;
constexpr ShapeStyle Bubble =
    ShapeStyle{theme::color::Ivory, theme::color::Ivory, 26}.Shadowed(theme::color::Shadow, 12, 5);

}  // namespace

std::string ChatExcerpt(std::string_view text, int maxChars) {
    constexpr std::string_view Ellipsis = "...";
    const bool isCut = StringExtensions::CharacterCount(text) > maxChars;
    int room = isCut ? maxChars - static_cast<int>(Ellipsis.size()) : maxChars;
    std::string excerpt;
    for (const unsigned char byte : text) {
        // Bytes that continue a UTF-8 character use up no room, so a cut never splits one: of 60
        // characters with a limit of 50, 47 are kept and the dots make 50.
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && room-- == 0) break;
        excerpt += byte < ' ' ? ' ' : static_cast<char>(byte);
    }
    for (const std::string_view lineBreak : {"\u2028", "\u2029"}) {
        for (auto at = excerpt.find(lineBreak); at != excerpt.npos; at = excerpt.find(lineBreak, at)) {
            excerpt.replace(at, lineBreak.size(), " ");
        }
    }
    return isCut ? excerpt.append(Ellipsis) : excerpt;
}

void ChatBalloon::Build(SceneObject& root) {
    const kit::Node tail = kit::Plate({theme::color::Ivory, theme::color::Ivory, 4}, TailSize, TailSize)
                               .At(_tail)
                               .Pivot(Anchor::Centre)
                               .Rotate(45);
    const kit::Node bubble =
        kit::Column{tail, kit::Paragraph(_text, theme::Strong.Sized(32).Inked(theme::color::InkBlack))}
            .Background(Bubble)
            .Pad({28, 16});
    // The padding makes room for the tail, so the pivot falls on its tip and the bubble grows out
    // of that point.
    kit::BuildOn(root, kit::Column{bubble}.Name("balloon").Width(MaxWidth).Pad(TailLength).Align(_tail).Pivot(_tail));
    Hide();
}

void ChatBalloon::Show(std::string_view text) {
    SoundManager::Play(_sound);
    // A run still going would otherwise reach its OnComplete and hide the new text early.
    Tween::Kill(this);
    SetActive(true);
    _text->SetText(ChatExcerpt(text, MaxChars));
    Tween::Sequence(this)
        .Append(Tween::Scale(Object(), 1, 0.5s).From(0).Ease(Ease::OutBack))
        .AppendInterval(2s)
        .Append(Tween::Scale(Object(), 0, 0.25s))
        .OnComplete([this] { Hide(); });
}

void ChatBalloon::Hide() {
    Object()->SetScale(0);
    SetActive(false);
}

}  // namespace velmora
