/*
 * Keeps the gift catalogue and plays out gift messages against it. A message names its gift by id;
 * the gift found there supplies the price for GameManager and the name for the chat line, and
 * listeners hear of it last, when the rest is done. An id that is not in the catalogue is logged
 * and has no other effect. The last gift of each player is stored separately, by explicit calls.
 */
#include "model/gifts/GiftManager.h"

#include <algorithm>

#include "core/JsonExtensions.h"
#include "core/Localisation.h"
#include "core/StringExtensions.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/draw/Image.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"

namespace velmora {
namespace {

constexpr char GuestMark[] = "M-";

// The mark is added only when the id starts with g and the name is all digits: "1234" becomes
// "M-1234", while "Ada" stays as it is.
std::string NoticeName(const std::string& name, const std::string& fbUid) {
    return fbUid.starts_with('g') && StringExtensions::IsNumeric(name) ? GuestMark + name : name;
}

// A gift sent by someone else leaves the player's own balance alone, so no request is made for it.
void RefreshChipsIfMine(const std::string& sender) {
    if (sender == UserManager::Instance()->FbUid()) UserServices::RefreshChips();
}

}  // namespace

GiftData GiftData::FromJson(const Json& json) {
    return {GetInt(json, "id"), GetString(json, "name"), GetString(json, "sprite_name"), GetInt(json, "price"),
            GetString(json, "category", "")};
}

std::vector<GiftData> GiftData::FromJArray(const Json& array) {
    std::vector<GiftData> gifts;
    // One guard spans the whole loop, so a bad element ends the reading: if the third of five
    // fails, the first two are kept.
    Guarded("reading the gifts", [&] {
        for (const Json& element : AsArray(array)) gifts.push_back(FromJson(element));
    });
    return gifts;
}

std::string GiftData::AssetPath() const {
    constexpr std::size_t LongestName = 64;
    // Without slashes and dots a name cannot lead out of the gifts folder. The parameter is
    // unsigned because isalnum is undefined for negative values.
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '-'; };
    if (SpriteName.size() > LongestName || !std::ranges::all_of(SpriteName, isPlain)) return {};
    const std::string path = "gifts/items/" + SpriteName;
    // An empty path tells the caller that there is no picture to draw.
    return Image::Exists(path) ? path : "";
}

void GiftManager::Authorized(const Json& gifts) {
    // A filled catalogue is not replaced, so pointers from Find survive a later sign-in. An empty
    // one is read again.
    if (!_giftList.empty()) return;
    _giftList = GiftData::FromJArray(gifts);
    Log::Info("There are {0} gift list.", _giftList.size());
}

// The pointer leads into the catalogue itself and is null for an unknown id.
const GiftData* GiftManager::Find(int giftId) const {
    const auto gift = std::ranges::find(_giftList, giftId, &GiftData::Id);
    return gift == _giftList.end() ? nullptr : &*gift;
}

std::string GiftManager::GetSprite(int giftId) const {
    const GiftData* gift = Find(giftId);
    return gift ? gift->AssetPath() : "";
}

void GiftManager::GiftSent(const Json& message) {
    const GiftData* gift = Find(GetInt(message, "gift_id"));
    if (!gift) return Log::Error("Invalid gift sent!");
    const std::string sender = GetString(message, "send_fb_id"), receiver = GetString(message, "recv_fb_id");

    GameManager::Instance()->PlayerSentGift(sender, gift->Price);
    SoundManager::Play(SoundKey::GiftSent);
    // The chat line needs both names; without them the sound, the refresh and the event still
    // happen.
    if (HasKey(message, "send_name") && HasKey(message, "recv_name")) {
        const std::string from = NoticeName(GetString(message, "send_name"), sender);
        const std::string to = NoticeName(GetString(message, "recv_name"), receiver);
        const Localised what(gift->Name);
        // A gift to oneself gets the shorter sentence, which names the player once.
        ChatManager::Instance()->SystemMessage(sender == receiver
                                                   ? Localised("{0} {1} aldı.", from, what)
                                                   : Localised("{0}, {1} için {2} aldı.", from, to, what));
    }
    RefreshChipsIfMine(sender);
    OnGiftSent.Raise(*gift, receiver, sender);
}

void GiftManager::GiftSentToTable(const Json& message) {
    const GiftData* gift = Find(GetInt(message, "gift_id"));
    if (!gift) return Log::Error("Invalid gift sent!");
    const std::string sender = GetString(message, "send_fb_id");

    GameManager::Instance()->PlayerSentGiftToTable(sender, gift->Price);
    SoundManager::Play(SoundKey::GiftSent);
    if (HasKey(message, "send_name")) {
        const std::string from = (sender.starts_with('g') ? GuestMark : "") + GetString(message, "send_name");
        ChatManager::Instance()->SystemMessage(Localised("{0} masaya {1} aldı.", from, Localised(gift->Name)));
    }
    RefreshChipsIfMine(sender);
    OnGiftSentToTable.Raise(*gift, sender);
}

// Keeps one gift per player, a copy that the next one overwrites. The message handlers above do
// not call this.
void GiftManager::StoreLastGift(const std::string& playerFbUid, const GiftData& gift) {
    if (playerFbUid.empty()) return Log::Error("Invalid playerFbUid sent");
    _receivedGifts[playerFbUid] = gift;
}

// Answers a copy and leaves the stored gift in place, so it can be restored more than once.
std::optional<GiftData> GiftManager::TryRestoreLastGift(const std::string& playerFbUid) const {
    const auto gift = _receivedGifts.find(playerFbUid);
    return gift == _receivedGifts.end() ? std::nullopt : std::optional(gift->second);
}

}  // namespace velmora
