#pragma once

#include "engine/draw/Image.h"
#include "model/gifts/GiftManager.h"

namespace velmora {

class AvatarSprite;

/// The last gift that a seat's player received. It takes the gift button's place, and opens the gifts too.
class TableGiftSprite : public Component {
public:
    explicit TableGiftSprite(AvatarSprite* seat) : _seat(seat) {}

    /// With none, the seat's gift button is back.
    void SetData(const std::optional<GiftData>& gift);

protected:
    void Build(SceneObject& root) override;

private:
    AvatarSprite* _seat;
    Image* _sprite = nullptr;
};

/// A gift's picture for an ordinary screen.
class TableGift : public Image {
public:
    explicit TableGift(std::optional<GiftData> data) : _data(std::move(data)) {}

protected:
    void WhenStarted() override;

private:
    std::optional<GiftData> _data;
};

/// Flies each announced gift from its sender's seat to its receivers'.
class GiftAnimationHandler : public Component {
public:
    static constexpr Seconds Duration = 1s;
    static constexpr float MedianScale = 2;
    static constexpr float FinalScale = 1.25f;

    /// Either seat may be null.
    void ShowGiftAnimation(const GiftData& gift, const AvatarSprite* sender, AvatarSprite* receiver);
    void ClearGifts() { _holder->DestroyChildren(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override { ClearGifts(); }

private:
    /// Ends the flights at once; a gift that was paid for still reaches its seat.
    void LandGifts();
    SceneObject* CreateGift(const GiftData& gift);
    void OnGiftSent(const GiftData& gift, const std::string& receiver, const std::string& sender);
    void OnGiftSentToTable(const GiftData& gift, const std::string& sender);

    /// In the table's world.
    SceneObject* _holder = nullptr;
};

}  // namespace velmora
