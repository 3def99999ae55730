#pragma once

#include <map>

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

/// One gift of the catalogue.
struct GiftData {
    int Id = 0;
    std::string Name;
    std::string SpriteName;
    /// Chips for each receiver.
    int Price = 0;
    std::string Category;

    static GiftData FromJson(const Json& json);
    /// An element that cannot be read is logged and ends the list.
    static std::vector<GiftData> FromJArray(const Json& array);

    /// Empty unless the server named one of the bundled gift pictures.
    std::string AssetPath() const;
};

/// The gift catalogue, the server's announcements of gifts, and what each seat last received.
class GiftManager : public MonoSingleton<GiftManager> {
public:
    /// The gift, its receiver and its sender.
    static inline Event<GiftData, std::string, std::string> OnGiftSent;
    /// The gift and its sender.
    static inline Event<GiftData, std::string> OnGiftSentToTable;

    /// The first catalogue is kept for the whole process.
    void Authorized(const Json& gifts);
    const std::vector<GiftData>& GiftList() const { return _giftList; }
    /// Empty for a gift without a picture.
    std::string GetSprite(int giftId) const;

    void GiftSent(const Json& message);
    void GiftSentToTable(const Json& message);

    void StoreLastGift(const std::string& playerFbUid, const GiftData& gift);
    std::optional<GiftData> TryRestoreLastGift(const std::string& playerFbUid) const;
    void ForgetReceivedGifts() { _receivedGifts.clear(); }

private:
    const GiftData* Find(int giftId) const;

    std::vector<GiftData> _giftList;
    std::map<std::string, GiftData> _receivedGifts;
};

}  // namespace velmora
