/*
 * Flies gift pictures across the table and leaves the latest one at its receiver's seat.
 * GiftAnimationHandler listens to GiftManager's events and moves a sprite from the sender to each
 * receiver. When a flight completes, GiftAdded checks who sits there now, stores the gift under
 * the receiver's id and passes it to the seat's TableGiftSprite. That sprite asks GiftManager
 * again whenever the seat's player changes, so the picture follows the player and not the seat.
 */
#include "screens/gifts/TableGifts.h"

#include "engine/base/Log.h"
#include "model/account/UserManager.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// In reference units; a flying gift ends at this size.
constexpr float SeatGiftSize = 84;

const TableAttachment Flights(TablePlace::Layer, 0, [] { return kit::Widget<GiftAnimationHandler>(); });
const SeatAttachment SeatGift(SeatPlace::Gift, [](AvatarSprite& seat) { return kit::Widget<TableGiftSprite>(&seat); });

void GiftAdded(AvatarSprite& seat, const std::string& receiver, const GiftData& gift) {
    // Somebody else may have taken the seat during the flight.
    if (!seat.HasFbUid(receiver)) return;
    GiftManager::Instance()->StoreLastGift(receiver, gift);
    seat.Object()->GetInChildren<TableGiftSprite>()->SetData(gift);
}

}  // namespace

void TableGiftSprite::Build(SceneObject& root) {
    // The player is read from the seat at the tap, so the gifts open for whoever is sitting there
    // by then. The picture stays hidden until SetData gives it a sprite.
    kit::Build(root, kit::Picture(_sprite, "", SeatGiftSize, SeatGiftSize)
                         .Name(fmt::format("seat_gift_{}", _seat->UIPosition()))
                         .OnTap([this] { ViewManager::Instance()->Show(ViewKey::Gifts, _seat->Player()); })
                         .Hidden());
    Listen(_seat->OnPlayerChanged, [this] { SetData(GiftManager::Instance()->TryRestoreLastGift(_seat->FbUid())); });
}

void TableGiftSprite::SetData(const std::optional<GiftData>& gift) {
    _sprite->SetSprite(gift ? GiftManager::Instance()->GetSprite(gift->Id) : "");
    // Decided by the sprite's name and not by the gift, so a gift for which GetSprite gives no
    // name also leaves the gift button in place. The picture and the button are never both shown.
    const bool isShown = !_sprite->Sprite().empty();
    _sprite->SetActive(isShown);
    _seat->ShowGiftButton(!isShown);
}

void TableGift::WhenStarted() {
    if (!_data) return Log::Error("Null gift!");
    SetSprite(_data->AssetPath());
}

void GiftAnimationHandler::Build(SceneObject&) {
    // The flights hang under the game container and not under this component, so WhenDisabled has
    // to clear them itself.
    _holder = ViewManager::Instance()->GameContainer()->AddChild("flyingGifts");
    Listen(TableView::OnTableViewRemoved, [] { GiftManager::Instance()->ForgetReceivedGifts(); });
}

void GiftAnimationHandler::WhenEnabled() {
    Listen(GiftManager::OnGiftSent, &GiftAnimationHandler::OnGiftSent);
    Listen(GiftManager::OnGiftSentToTable, &GiftAnimationHandler::OnGiftSentToTable);
    // The start of a game completes the flights first, whereas a new table view just clears them
    // away.
    Listen(GameManager::OnGameStarted, &GiftAnimationHandler::LandGifts);
    Listen(TableView::OnTableViewAdded, &GiftAnimationHandler::ClearGifts);
}

void GiftAnimationHandler::LandGifts() {
    // A copy of the list, because completing a flight destroys its sprite and so changes the
    // holder's children during the loop.
    const std::vector<SceneObject*> flights = _holder->Children();
    for (SceneObject* flying : flights) Tween::Complete(flying);
    ClearGifts();
}

void GiftAnimationHandler::OnGiftSent(const GiftData& gift, const std::string& receiver, const std::string& sender) {
    const GameManager& game = *GameManager::Instance();
    // A blocked sender's gift is held back just when this user is the receiver; the same sender's
    // gifts to other players still fly.
    const bool isUnwanted = receiver == UserManager::Instance()->FbUid() && ChatManager::IsBlocked(sender);
    AvatarSprite* receiverSeat = game.GetAvatarWithFbUid(receiver);
    // The sender may have no seat; the flight then starts from the centre of the table.
    if (receiverSeat && !isUnwanted) ShowGiftAnimation(gift, game.GetAvatarWithFbUid(sender), receiverSeat);
}

void GiftAnimationHandler::OnGiftSentToTable(const GiftData& gift, const std::string& sender) {
    const GameManager& game = *GameManager::Instance();
    const AvatarSprite* senderSeat = game.GetAvatarWithFbUid(sender);
    if (!senderSeat) return;
    // Unlike a single gift, this one needs a seated sender. A sender who is in Players gets a
    // flight too.
    for (const PlayerPtr& player : game.Players())
        ShowGiftAnimation(gift, senderSeat, game.GetAvatarAtPos(player->Pos));
}

SceneObject* GiftAnimationHandler::CreateGift(const GiftData& gift) {
    // Divided by the last scale, so that the gift lands at SeatGiftSize: 84 / 1.25 is 67.2 units
    // at scale 1, about 134 at the middle scale of 2, and 84 again at the end.
    const Vec2 size(SeatGiftSize * TableUnit / FinalScale);
    return AddSprite(*_holder, GiftManager::Instance()->GetSprite(gift.Id), size, TableOrder::FlyingTiles)->Object();
}

void GiftAnimationHandler::ShowGiftAnimation(const GiftData& gift, const AvatarSprite* sender, AvatarSprite* receiver) {
    SceneObject* flying = CreateGift(gift);
    flying->SetWorldPosition(sender ? sender->Object()->WorldPosition() : TableGeometry::Current().Centre());
    if (!receiver) return;

    // The sequence belongs to the sprite, which is how LandGifts can complete it. Insert places
    // the two scalings beside the move: up to 2 in the first half second, down to 1.25 in the
    // second. The receiver's id is captured at the start, so that GiftAdded can tell whether the
    // seat has changed hands.
    Tween::Sequence(flying)
        .Append(Tween::MoveWorld(flying, receiver->GetGiftContainerPosition(), Duration).Ease(Ease::OutExpo))
        .Insert(0s, Tween::Scale(flying, MedianScale, Duration / 2).Ease(Ease::OutExpo))
        .Insert(Duration / 2, Tween::Scale(flying, FinalScale, Duration / 2).Ease(Ease::InExpo))
        .BoundTo(receiver)
        .OnComplete([flying, gift, receiver, fbUid = receiver->FbUid()] {
            flying->Destroy();
            GiftAdded(*receiver, fbUid, gift);
        });
}

}  // namespace velmora
