/*
 * Draws the saloons' pictures and the page of big saloon cards. LobbySaloonState rebuilds its
 * cards when a saloon list arrives, SaloonItem fills in the texts, and SaloonScene sets the
 * picture and swaps in the decorations that DecorationsOf picks for the id. A decoration is a box
 * of small pictures plus a SaloonDecoration subclass that moves them in an endless loop. Tapping a
 * card raises a static event, which LobbySaloonState answers by joining that saloon.
 */
#include "screens/lobby/SaloonScene.h"

#include "core/Helpers.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/LobbyPlaces.h"

namespace velmora {
namespace {

/// The pictures' own size, in which the decorations are placed.
constexpr Vec2 SceneSize{640, 400};

/// Plays one step on each of its children, all together, then rests; over and over.
class SaloonDecoration : public Component {
protected:
    // Called once per child when the loop is built, not once per round, so the tween itself has to
    // be repeatable.
    virtual Tween Step(SceneObject* piece, int index) const = 0;
    virtual Seconds Rest() const { return 3s; }

    void WhenAddedToScene() override {
        // A round lasts as long as the longest step plus the rest. The last of four glints takes 2
        // * (0.5 + 0.2 * 3) = 2.2 seconds, so with 3 seconds of rest they start again after 5.2.
        _sequence = Tween::Sequence(this).Loops(Tween::Forever);
        for (int i = 0; i < Object()->ChildCount(); ++i) _sequence.Insert(0s, Step(Object()->Child(i), i));
        _sequence.AppendInterval(Rest());
    }
    void WhenDisabled() override { _sequence.Kill(); }

private:
    Tween _sequence;
};

/// The tea garden's lanterns swing.
class LobbySaloonAnimation2 : public SaloonDecoration {
    Tween Step(SceneObject* lantern, int index) const override {
        // A swing killed halfway can leave the lantern tilted, so it is set upright before the
        // next loop is built.
        lantern->SetRotation(0);
        return Tween::PunchRotation(lantern, index % 2 == 0 ? 16 : -16, 3s, 2);
    }
};

/// Gulls ride the wind over the strait.
class LobbySaloonAnimation3 : public SaloonDecoration {
    Seconds Rest() const override { return 3.2s; }
    Tween Step(SceneObject* gull, int index) const override {
        // Later gulls glide further: 26, 36 and 46 across for the three of them. Yoyo makes the
        // second of the two loops the way back.
        const Vec2 glide{26.0f + 10 * index, 14};
        return Tween::Move(gull, glide, 1.6s).From(Vec2{}).Ease(Ease::InOutSine).Loops(2, LoopType::Yoyo);
    }
};

/// The palace's gilding glints.
class LobbySaloonAnimation4 : public SaloonDecoration {
    Tween Step(SceneObject* glint, int index) const override {
        return Tween::Scale(glint, 1, 0.5s + 0.2s * index).From(0).Loops(2, LoopType::Yoyo);
    }
};

// Places are in SceneSize units counted down from the top, while anchors run from 0 to 1 upwards.
// So {190, 72} becomes 190 / 640 = 0.297 and 1 - 72 / 400 = 0.82.
kit::Node Pieces(const char* sprite, float width, Vec2 pivot, std::vector<Vec2> places) {
    kit::Box pieces;
    for (const Vec2 place : places) {
        // Placed by anchor, which leaves the position free for the animation.
        pieces.Children(
            {kit::Picture(sprite, width).At({place.x / SceneSize.x, 1 - place.y / SceneSize.y}).Pivot(pivot)});
    }
    return pieces.Fill();
}

kit::Node DecorationsOf(int saloonId) {
    switch (saloonId) {
        case 2:
            return Pieces("lobby/lantern", 36, Anchor::Top, {{190, 72}, {320, 88}, {450, 72}})
                .With<LobbySaloonAnimation2>();
        case 3:
            return Pieces("lobby/gull", 44, Anchor::Centre, {{70, 84}, {170, 52}, {262, 104}})
                .With<LobbySaloonAnimation3>();
        case 4:
            return Pieces("common/sparkle", 54, Anchor::Centre, {{320, 70}, {148, 150}, {492, 150}, {356, 140}})
                .With<LobbySaloonAnimation4>();
        default: return kit::Widget<LobbySaloonLoader>();
    }
}

const LobbyWidget SaloonCards(LobbyPlace::WholeLobby, -4,
                              [] { return kit::Widget<LobbySaloonState>().Fill().Hidden(); });

}  // namespace

std::string SaloonSprite(int saloonId) {
    return fmt::format("lobby/saloon_{}", saloonId >= 1 && saloonId <= DrawnSaloons ? saloonId : 1);
}

std::string StakeRangeOf(const SaloonData& saloon) {
    return Helpers::ToCurrencyWithK(saloon.TableMin) + " - " + Helpers::ToCurrencyWithK(saloon.TableMax);
}

kit::Node kit::SaloonPicture(Image*& image, float cornerRadius) {
    return Widget(image, "", Image::Mode::Cover).Then([=](SceneObject& object) {
        object.Get<Image>()->SetCornerRadius(cornerRadius);
    });
}

void SaloonScene::Build(SceneObject& root) {
    constexpr float Radius = 24;
    // At a width of 380 the scale is about 0.594 and the scene 380 by 237.5. The decorations keep
    // their 640 by 400 box and are scaled as one, so their places and sizes need no conversion.
    const float scale = _width / SceneSize.x;
    kit::BuildOn(root, kit::Box{kit::SaloonPicture(_image, Radius).Fill(),
                                kit::Box{}.Size(SceneSize).At(Anchor::Centre).Scale(scale).Bind(_decorations),
                                kit::Plate(ShapeStyle{.Radius = Radius}.Bordered(theme::color::Gold, 3)).Fill()}
                           .Size(SceneSize * scale));
}

void SaloonScene::SetSaloon(int saloonId) {
    _image->SetSprite(SaloonSprite(saloonId));
    // A scene may be given another saloon, whose decorations must not pile up on the old ones.
    _decorations->DestroyChildren();
    kit::Build(*_decorations, DecorationsOf(saloonId));
}

void SaloonItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Panel({kit::Widget(_scene, 380.0f), kit::Label(_textName, theme::Title).Width(380),
                                   kit::Row{kit::Label(Localised("Lobby.Saloon.Entry"), theme::Caption),
                                            kit::Picture("common/chip", 40), kit::Label(_textTableRange, theme::Amount)}
                                       .Gap(10)})
                           .OnTap([this] { OnTryJoinSaloon.Raise(_saloonData, Object()->WorldPosition()); }));
}

void SaloonItem::SetSaloonData(SaloonPtr saloon) {
    _saloonData = std::move(saloon);
    _scene->SetSaloon(_saloonData->Id);
    _textName->SetText(Localised(_saloonData->Name));
    _textTableRange->SetText(Helpers::ToCurrencyWithK(_saloonData->MinEntry));
}

void LobbySaloonState::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::NightBackdrop().Blocking(), kit::Row{}.Bind(_container)});
}

void LobbySaloonState::WhenEnabled() {
    Listen(LobbyManager::OnSaloonsUpdated, &LobbySaloonState::OnSaloonsUpdated);
    // One listener on the static event serves all the cards, so rebuilding them needs no new
    // listeners.
    Listen(SaloonItem::OnTryJoinSaloon, [](const SaloonPtr& saloon, Vec2) { LobbyServices::JoinSaloon(saloon->Id); });
}

void LobbySaloonState::OnSaloonsUpdated() {
    _container->DestroyChildren();
    Seconds delay = 0s;
    for (const SaloonPtr& saloon : LobbyManager::Instance()->Saloons()) {
        SaloonItem* card = nullptr;
        kit::Build(*_container, kit::Widget(card).Name(saloon->Name));
        card->SetSaloonData(saloon);
        // Cards pop up in turn: the third waits 0.2 seconds and is full size at 0.45.
        Tween::Scale(card->Object(), 1, SaloonScaleDuration).From(0).Delay(delay);
        delay += DelayBetweenSaloons;
    }
}

}  // namespace velmora
