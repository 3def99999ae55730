#pragma once

#include "ui/Kit.h"

namespace velmora {

/// The places of the lobby that features fill.
enum class LobbyPlace {
    /// In a row under the player's name, 44 high: the experience and VIP bars.
    UnderName,
    /// Icon buttons at the header's right, before the menu button.
    HeaderButtons,
    /// Pills of what holds for the player now (a break, a boost), at most 44 high, in the line of the player count
    /// under the header, after the count. The lobby lays the line out and keeps overlays off it. A pill with nothing
    /// to say hides a part of itself, not its own object, which would stop hearing and start afresh as it came back.
    /// They stand on the lobby's first panel, not over the table choice or an event.
    StatusPills,
    /// Up to six kit::Shortcut tiles on each side.
    LeftColumn,
    RightColumn,
    /// Cards after play-now and choose-table, 500 high. Past 330 of width in all, they scroll.
    MainCards,
    /// The strip under the cards, 230 high: the chest slots.
    Footer,
    /// Panels that fill the screen under the header, in place of the intro.
    Panels,
    /// LobbyMenuButton::Item entries of the side menu; there is room for four.
    Menu,
    /// The whole lobby, header and panels, for a layer or panel that places itself; never for a small widget.
    WholeLobby,
};

/// Puts a feature's widget in the lobby, from the feature's own source file. Lower orders come first.
///
///     const LobbyWidget Registration(LobbyPlace::LeftColumn, 20, [] { return kit::Widget<LobbyQuestsButton>(); });
class LobbyWidget {
public:
    LobbyWidget(LobbyPlace place, int order, kit::Node (*describe)());
    static std::vector<kit::Node> At(LobbyPlace place);
};

enum class LobbyState { Intro, ChooseTable, Event };

/// One of the panels between which the lobby switches. Show only activates it.
class LobbyPanel : public Component {
public:
    virtual LobbyState State() const = 0;
    bool IsHiding() const { return _exit.IsPlaying(); }
    void Show() const { SetActive(true); }
    /// Plays the exit and deactivates the panel; done at once when it is not showing.
    Task<> Hide();

protected:
    virtual Tween AnimateHide() = 0;

private:
    Tween _exit;
};

namespace kit {

/// A tile of the side columns: `picture`, at most 84 high, over a caption. Make it tappable and add badges as usual.
Node Shortcut(Node picture, Words caption);
/// One of the big cards: `picture` in the middle and `action` at its foot.
Node MainCard(Color top, Color bottom, float width, Node picture, Node action);

}  // namespace kit
}  // namespace velmora
