/*
 * Lists every manager and dispatcher that lives under the Systems node. Position matters: device
 * services come first, then the connection, the features, and last the dispatchers that turn
 * server messages into calls on those features. Bootstrapper runs this while the node is inactive
 * and calls the first Init methods only after switching it on, so waking and Init are separate
 * steps.
 */
#include "app/Application.h"
#include "app/DeviceBridge.h"
#include "app/dispatch/ActionDispatcher.h"
#include "app/dispatch/ChestActionDispatcher.h"
#include "app/dispatch/LobbyActionDispatcher.h"
#include "app/dispatch/LotteryActionDispatcher.h"
#include "app/dispatch/ProgressDispatchers.h"
#include "app/dispatch/SocialDispatchers.h"
#include "app/dispatch/UserActionDispatcher.h"
#include "core/AnalyticsManager.h"
#include "core/ErrorManager.h"
#include "core/LocaleManager.h"
#include "core/NotificationManager.h"
#include "core/RatingManager.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "model/account/AvatarManager.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/ads/AdsManager.h"
#include "model/ads/WatchWinManager.h"
#include "model/app/DeepLinkManager.h"
#include "model/app/VersionManager.h"
#include "model/challenges/ChallengeManager.h"
#include "model/chat/ChatManager.h"
#include "model/chat/EmojiManager.h"
#include "model/chests/ChestManager.h"
#include "model/friends/FriendManager.h"
#include "model/gifts/GiftManager.h"
#include "model/inbox/InboxManager.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "model/leagues/LeagueManager.h"
#include "model/levels/LevelManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lottery/LotteryManager.h"
#include "model/radio/RadioManager.h"
#include "model/ramadan/RamadanManager.h"
#include "model/rewards/RewardManager.h"
#include "model/shop/ShopManager.h"
#include "model/table/GameManager.h"
#include "model/tutorial/TutorialManager.h"
#include "model/vip/VipManager.h"
#include "model/wheel/LuckyWheelManager.h"
#include "net/NetworkManager.h"
#include "net/RequestDebouncer.h"

namespace velmora {

// All of these exist before the first of them wakes; they wake, and hear events, in this order.
void Systems::Build(SceneObject& root) {
    // Device
    root.Add<ErrorManager>();
    root.Add<AnalyticsManager>();
    // Bootstrapper calls its Init before LocaleManager's, and its InitShared only after the scene
    // has loaded.
    root.Add<StorageManager>();
    root.Add<LocaleManager>();
    root.Add<SoundManager>();
    root.Add<VibrationManager>();
    // Its Init waits until the scene is loaded, by which time DeviceBridge has supplied the
    // callbacks it asks about the player.
    root.Add<NotificationManager>();
    root.Add<RatingManager>();
    // Placed after the services whose callbacks it fills and before UserManager. It therefore
    // hears OnUserAuthorized ahead of the features below that listen for it, and passes the login
    // on to NotificationManager first.
    root.Add<DeviceBridge>();

    // Connection
    root.Add<RequestDebouncer>();
    root.Add<NetworkManager>();

    // Features
    root.Add<VersionManager>();
    root.Add<DeepLinkManager>();
    root.Add<UserManager>();
    root.Add<LoginManager>();
    root.Add<AvatarManager>();
    root.Add<LevelManager>();
    root.Add<VipManager>();
    root.Add<LeagueManager>();
    root.Add<ChallengeManager>();
    root.Add<FriendManager>();
    root.Add<ChatManager>();
    root.Add<EmojiManager>();
    root.Add<GiftManager>();
    root.Add<InboxManager>();
    root.Add<LeaderboardManager>();
    root.Add<GameManager>();
    root.Add<LobbyManager>();
    root.Add<ChestManager>();
    root.Add<RewardManager>();
    root.Add<TutorialManager>();
    root.Add<LotteryManager>();
    root.Add<RamadanManager>();
    root.Add<RadioManager>();
    root.Add<LuckyWheelManager>();
    root.Add<ShopManager>();
    // Although near the end here, it is the first to have Init called in Bootstrapper.
    root.Add<AdsManager>();
    root.Add<WatchWinManager>();

    // Dispatchers
    root.Add<UserActionDispatcher>();
    root.Add<LeagueActionDispatcher>();
    root.Add<ChallengeActionDispatcher>();
    root.Add<LobbyActionDispatcher>();
    root.Add<LotteryActionDispatcher>();
    root.Add<ChestActionDispatcher>();
    root.Add<InboxActionDispatcher>();
    root.Add<LeaderboardActionDispatcher>();
    // Registers its routes in its constructor, so they are set while this list is being built,
    // before anything has woken.
    root.Add<ActionDispatcher>();
}

}  // namespace velmora
