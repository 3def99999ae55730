#pragma once

#include "ui/Kit.h"

namespace velmora {

struct SaloonData;

/// Saloons 1 to this have pictures of their own; any other wears the first's.
constexpr int DrawnSaloons = 4;
std::string SaloonSprite(int saloonId);
/// "500 - 5B".
std::string StakeRangeOf(const SaloonData& saloon);

namespace kit {
/// A saloon's picture, cut to its rectangle.
Node SaloonPicture(Image*& image, float cornerRadius);
}  // namespace kit

/// A saloon's whole picture, with its moving decorations.
class SaloonScene : public Component {
public:
    explicit SaloonScene(float width) : _width(width) {}

    void SetSaloon(int saloonId);

protected:
    void Build(SceneObject& root) override;

private:
    float _width;
    Image* _image = nullptr;
    SceneObject* _decorations = nullptr;
};

/// The big card of a saloon.
class SaloonItem : public Component {
public:
    /// With the card's world position.
    static inline Event<std::shared_ptr<const SaloonData>, Vec2> OnTryJoinSaloon;

    void SetSaloonData(std::shared_ptr<const SaloonData> saloon);

protected:
    void Build(SceneObject& root) override;

private:
    std::shared_ptr<const SaloonData> _saloonData;
    SaloonScene* _scene = nullptr;
    Text* _textName = nullptr;
    Text* _textTableRange = nullptr;
};

/// A card for each saloon, dealt anew with every saloon list.
class LobbySaloonState : public Component {
public:
    static constexpr Seconds SaloonScaleDuration = 0.25s;
    static constexpr Seconds DelayBetweenSaloons = 0.1s;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override { _container->DestroyChildren(); }

private:
    void OnSaloonsUpdated();

    SceneObject* _container = nullptr;
};

/// Marks the saloon that has no decorations.
class LobbySaloonLoader : public Component {};

}  // namespace velmora
