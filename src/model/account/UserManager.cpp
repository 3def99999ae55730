/*
 * Changes the signed-in player's model and tells the rest of the program about it. A setter stores
 * the new value first and raises its event afterwards, so a listener that reads the model back
 * finds the new value there. Experience and VIP points also derive a level, through lookups that
 * other code installs. Where the server decides a balance, as after a rename or a claimed play
 * reward, the code asks for it again instead of working it out here.
 */
#include "model/account/UserManager.h"

#include "core/AnalyticsManager.h"
#include "core/DeviceServices.h"
#include "core/ErrorManager.h"
#include "core/JsonExtensions.h"
#include "core/StringExtensions.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserServices.h"
#include "model/levels/Level.h"
#include "model/levels/LevelServices.h"
#include "model/playreward/PlayRewardProgress.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr TimeSpan FeedbackInterval = 1min;

}  // namespace

void UserManager::WhenAwake() {
    _deviceId = DeviceServices::DeviceId();
    // The Instance() test makes these callbacks answer false, not fail, while there is no manager.
    NetworkManager::IsUserAuthorized = [] { return Instance() && Instance()->IsAuthorized(); };
    NetworkManager::IsTester = ViewManager::Ask.IsTester = [] { return Instance() && Instance()->IsTester(); };
    ViewManager::Ask.IsAdmin = [] { return Instance() && Instance()->IsAdmin(); };
}

void UserManager::WhenEnabled() {
    Listen(NetworkManager::OnLogoutRequired, &UserManager::Logout);
    // The answer will not come over another connection, and what the player taps on the popup that tells them of the
    // loss is theirs at once.
    Listen(NetworkManager::OnConnectionDown, [this] { ProfileReply.Forget(); });
    // The id and tag are read when the event fires, not when the listener is set up, so they
    // belong to the account that has just been authorised.
    Listen(UserActionEvents::WhenUserAuthorized, [this] { ErrorManager::Instance()->SetUser(_fbUid, _userTag); });
    // The second argument is the number of tokens left, a total, so it replaces the balance and
    // nothing is subtracted.
    Listen(UserActionEvents::WhenVaultUnlocked, [this](int, int tokens) { SetRewardTokens(tokens); });
}

void UserManager::SetChips(std::int64_t chips) {
    // Going from 500 to 800 raises the event with 800 and 500, while Chips() already returns 800.
    const std::int64_t old = std::exchange(_chips, chips);
    OnChipsUpdated.Raise(chips, old);
}

void UserManager::ReduceChips(std::int64_t amount) {
    std::int64_t left = 0;
    // The throw comes before SetChips, so on overflow the balance stays as it was and no event
    // goes out.
    if (__builtin_sub_overflow(_chips, amount, &left)) throw std::overflow_error("The chip balance is out of range");
    SetChips(left);
}

void UserManager::SetGems(int gems) {
    _gems = gems;
    OnGemsUpdated.Raise(gems);
}

void UserManager::SetRewardTokens(int tokens) {
    _rewardTokens = tokens;
    OnRewardTokensUpdated.Raise();
}

void UserManager::SetXp(int xp) {
    _xp = xp;
    OnXpUpdated.Raise();
    // Runs after the xp event. Without a lookup the level becomes null.
    SetCurrentLevel(LevelByXp ? LevelByXp(_xp) : nullptr);
}

void UserManager::SetCurrentLevel(std::shared_ptr<const Level> level) {
    const auto previous = std::exchange(_currentLevel, level);
    // Needs two known levels and a higher id, so gaining a first level or falling back is silent.
    // A jump from id 3 to id 5 raises one event, carrying level 3.
    if (!previous || !level || level->Id <= previous->Id) return;
    OnLevelUpdated.Raise(previous);
    if (_isAuthorized) LevelServices::GetUnclaimedLevelRewards();
}

std::shared_ptr<const Level> UserManager::NextLevel() const {
    return _currentLevel ? _currentLevel->NextLevel : nullptr;
}

void UserManager::SetVipPoints(int points) {
    _vipPoints = points;
    // Looked up before the event, so its listeners can read the new VIP level at once.
    _currentVipLevelData = VipLevelByPoints ? VipLevelByPoints(points) : nullptr;
    OnVipLevelUpdated.Raise();
}

void UserManager::SetStreak(int streak) {
    const int old = std::exchange(_streak, streak);
    OnStreakUpdated.Raise(old, streak);
}

void UserManager::SetTablesPlayed(int count) {
    _tablesPlayed = count;
    OnTablesPlayedUpdated.Raise(count);
}

void UserManager::PlayedTable() {
    // At the largest int the count stays put, since adding one would overflow. The event and the
    // analytics call still follow.
    SetTablesPlayed(_tablesPlayed == std::numeric_limits<int>::max() ? _tablesPlayed : _tablesPlayed + 1);
    AnalyticsManager::Instance()->TrackGameFinished(_tablesPlayed);
}

void UserManager::DailyBonusClaimed() {
    // Without a daily bonus there is nothing to mark and no event. Otherwise the shared object is
    // changed in place, and whoever holds the pointer sees it.
    if (!_dailyBonusProgress) return;
    _dailyBonusProgress->IsRewardReady = false;
    OnDailyBonusProgressUpdated.Raise();
}

void UserManager::SyncPlayRewardProgress(const Json& json) {
    _playRewardProgress = std::make_shared<PlayRewardProgress>(PlayRewardProgress::FromJson(json));
    OnPlayNowProgressUpdated.Raise();
}

void UserManager::UpdatePlayRewardProgressSecondsLeft(int secondsLeft) {
    if (!_playRewardProgress) return;
    _playRewardProgress->SecondsLeft = secondsLeft;
    OnPlayNowProgressUpdated.Raise();
}

void UserManager::ClaimPlayRewardProgress(std::int64_t rewardChips, const Json& json) {
    // The table and the listeners hear of the reward while the old progress is still in place.
    // Then the reply replaces it, and the chip balance is fetched instead of being added up here.
    GameManager::Instance()->PlayRewardClaimed(rewardChips);
    OnPlayNowProgressRewarded.Raise(rewardChips);
    SyncPlayRewardProgress(json);
    UserServices::RefreshChips();
}

std::string UserManager::DisplayName() const {
    // A guest called "48213" is shown as "M-48213", while a registered player with that name keeps
    // it bare.
    return _isGuest && StringExtensions::IsNumeric(_username) ? "M-" + _username : _username;
}

void UserManager::UsernameUpdated(std::string username, int usernameUpdateCost) {
    _username = _fullName = std::move(username);
    // Closed here until an authorise reply says otherwise.
    _canChangeUsername = false;
    _usernameUpdateCost = usernameUpdateCost;
    OnUsernameUpdated.Raise();
    UserServices::RefreshGems();
}

void UserManager::SetAvatarId(int avatarId) {
    _avatarId = avatarId;
    OnAvatarUpdated.Raise();
}

void UserManager::SetCityId(int cityId) {
    _cityId = cityId;
    _currentCity = Cities::GetCity(cityId);
}

void UserManager::CityUpdated(const Json& reply) {
    // A reply without the id falls back to -1, the value ResetCity sends. Which message is shown
    // depends on whether the lookup found a city.
    SetCityId(GetInt(reply, "city_id", -1));
    ViewManager::Instance()->Alert(Localised("Şehir Güncellendi"),
                                   _currentCity
                                       ? Localised("Tebrikler, şehrini {0} olarak güncelledin.", _currentCity->Name)
                                       : Localised("Şehir bilgin sıfırlandı."));
    OnCityUpdated.Raise();
}

void UserManager::SetSettings(int settings) {
    _settings = settings;
    OnSettingsUpdated.Raise();
}

bool UserManager::IsTester() const {
    return _isAdmin || std::ranges::count(BuildSettings::TestDeviceIds(), _deviceId) > 0;
}

bool UserManager::CanSendFeedback() const {
    // The first feedback has no earlier moment to wait for. The comparison is strict: after one
    // sent at 12:00:00, another is still refused at exactly 12:01:00.
    return !_lastFeedbackSentAt || Clock::UtcNow() - *_lastFeedbackSentAt > FeedbackInterval;
}

}  // namespace velmora
