/*
 * Lays out one template card, fills it from data and reports a tap on its play button. Build comes
 * first, because it sets the widget pointers that the other methods write through.
 * UpdateGameTemplateData then keeps a copy of the data and shows it, and OnClickJoin raises that
 * same copy. The chest icons are made anew on each update, while the chest display they all share
 * is built once.
 */
#include "screens/lobby/GameTemplateItem.h"

#include "core/Helpers.h"
#include "model/chests/ChestManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/table/GameManager.h"
#include "screens/chests/LockedChest.h"
#include "screens/lobby/SaloonScene.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float ChestSize = 64;

// Takes the pointer by reference, so that building the label can set the caller's member.
kit::Node Detail(Localised title, Text*& value) {
    return kit::Row{kit::Label(title, theme::Caption).Align(Anchor::Left).Grow(), kit::Label(value, theme::Strong)}
        .Wide();
}

}  // namespace

void GameTemplateItem::Build(SceneObject& root) {
    const kit::Node jokers =
        kit::Row{kit::Picture("common/star", 30), kit::Label(Localised("Lobby.Template.Jokers"), theme::Small)};
    const kit::Node banner =
        kit::SaloonPicture(_imageBg, 16)
            .Height(130)
            .Wide()
            .Children(
                {kit::Picture(_tierImage, "", 56, 56).At(Anchor::TopLeft, {8, -8}),
                 jokers.Background(theme::Pill).Gap(6).Pad({12, 4}).At(Anchor::BottomRight, {-8, 8}).Bind(_jokers)});
    kit::BuildOn(
        root,
        kit::Panel(
            {banner, kit::Row{kit::Picture("common/chip", 52), kit::Label(_textCost, theme::Amount.Sized(52))}.Gap(10),
             Detail(Localised("Lobby.Template.Target"), _textTargetScore),
             Detail(Localised("Lobby.Template.Multiplier"), _textMaxPointGapMultiplier),
             kit::Box{kit::Row{}.Gap(2).Bind(_chestHolder),
                      kit::Widget(_chestContentDisplayer).At(Anchor::Bottom, {0, ChestSize})}
                 .Height(ChestSize),
             kit::Button(Localised("Lobby.Template.Play"), theme::Green).Name("play_template").Wide().OnTap([this] {
                 OnClickJoin();
             })})
            .Gap(12)
            .Width(380));
}

void GameTemplateItem::WhenStarted() {
    const SaloonPtr& saloon = LobbyManager::Instance()->CurrentSaloon();
    // With no current saloon, the card falls back to the picture of saloon 1.
    _imageBg->SetSprite(SaloonSprite(saloon ? saloon->Id : 1));
    _chestContentDisplayer->Hide(0s);
}

void GameTemplateItem::UpdateGameTemplateData(const GameTemplateData& data) {
    _gameTemplateData = data;
    _textCost->SetText(Helpers::ToCurrencyWithK(data.Cost));
    _textTargetScore->SetText(Helpers::ToCurrency(data.TargetPoints));
    _jokers->SetActive(data.HasJokers);
    const std::string tier = fmt::format("lobby/gem_{}", data.Tier);
    // Tier 3, for instance, asks for "lobby/gem_3"; the name is checked first, so a tier without a
    // picture never has its name set as a sprite.
    _tierImage->SetSprite(Image::Exists(tier) ? tier : "");
    _textMaxPointGapMultiplier->SetText(
        fmt::format("{}x", GameManager::Instance()->GetMaxMultiplierForPointGapModifier(data.PointGapModifierId)));
    // Without this, a second update would add its chests after those of the first.
    _chestHolder->DestroyChildren();
    for (const ChestPtr& chest : ChestManager::Instance()->GetChestsAvailableForGameTemplate(data)) {
        LockedChest* icon = nullptr;
        kit::Build(*_chestHolder, kit::Widget(icon, ChestSize));
        // The icon passes on its chest and a horizontal position, so that the one display can open
        // for whichever chest was picked.
        ListenUntilDestroyed(icon->OnChestSelected,
                             [this](const ChestPtr& selected, float x) { _chestContentDisplayer->Show(selected, x); });
        icon->UpdateData(chest);
    }
}

void GameTemplateItem::OnClickJoker() {
    ViewManager::Instance()->Toast(Localised("This game has jokers shuffled in it's deck!"));
}

}  // namespace velmora
