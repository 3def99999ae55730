/*
 * Holds every account, bots and people alike, in one container and keeps the people in a JSON
 * file. The constructor makes the bots first and then loads the people behind them; Find and
 * People rely on that order. Save writes the people, the next free id and the shared state, but no
 * bots, since the same seed makes them again. Searches pass over deleted accounts, which remain in
 * memory until the server ends.
 */
#include "local_server/base/AccountStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "local_server/base/Support.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;

constexpr int FirstBotId = 1001;
// Bot ids count up from 1001, so 99000 bots fit before they would run into the people.
constexpr int FirstPersonId = 100001;
constexpr int MutedStatus = 10;
constexpr int CityCount = 81;
// Not the server's seed: stored friendships and league groups name bots by id.
constexpr std::uint64_t PopulationSeed = 1453;

/// Names each stored field once, for both reading and writing.
template <class Record, class Visitor>
void VisitFields(Record& account, Visitor visit) {
    // The keys are the file format: after renaming one, old files silently load the default for
    // that field. Moments are handled apart because they need converting. IsDeleted is not stored,
    // as deleted people are not written at all.
    visit("id", account.Id);
    visit("user_id", account.UserId);
    visit("name", account.Name);
    visit("tag", account.Tag);
    visit("avatar_id", account.AvatarId);
    visit("city_id", account.CityId);
    visit("settings", account.Settings);
    visit("device_id", account.DeviceId);
    visit("facebook_id", account.FacebookId);
    visit("firebase_uid", account.FirebaseUid);
    visit("firebase_provider", account.FirebaseProvider);
    visit("chips", account.Chips);
    visit("gems", account.Gems);
    visit("reward_tokens", account.RewardTokens);
    visit("xp", account.Xp);
    visit("vip_points", account.VipPoints);
    visit("money_spent", account.MoneySpent);
    visit("streak", account.Streak);
    visit("renames", account.Renames);
    visit("played", account.Stats.Played);
    visit("won", account.Stats.Won);
    visit("canaks_broken", account.Stats.CanaksBroken);
    visit("friends", account.Stats.Friends);
    visit("max_chips_won", account.Stats.MaxChipsWon);
    visit("highest_chips", account.Stats.HighestChips);
    visit("admin", account.IsAdmin);
    visit("features", account.Features);
}

std::optional<DateTime> ReadMoment(const Json& json, const char* key) {
    if (!json.contains(key)) return std::nullopt;
    return FromUnixSeconds(json.at(key).get<std::int64_t>());
}

/// Six characters that look unrelated to the id, and differ for every id.
std::string TagFor(int id) {
    constexpr std::string_view Alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    constexpr int Length = 6;
    // The multiplier is odd, so different ids stay different modulo any power of two. The alphabet
    // has 32 characters, five bits each, so a tag holds the low 30 bits and repeats only for ids
    // 2^30 apart. Id 1001 gives 2800407833, whose remainders 25, 8, 21, 21, 14 and 19 spell
    // "TAPPGM".
    std::uint32_t bits = static_cast<std::uint32_t>(id) * 2654435761U;
    std::string tag;
    for (int i = 0; i < Length; ++i, bits /= Alphabet.size()) tag += Alphabet[bits % Alphabet.size()];
    return tag;
}

/// `wealth` runs from 0 for the poorest bot to 1 for the richest.
Account MakeBot(int id, double wealth, const Json& catalogue, Dice& dice) {
    // Every draw moves the shared dice on, so adding, removing or reordering one changes this bot
    // and all later ones, while stored data still refers to their ids.
    const bool isWoman = dice.Chance(0.5);
    const Json& kind = catalogue.at(isWoman ? "women" : "men");
    const auto poorest = catalogue.at("min_chips").get<double>();
    const auto richest = catalogue.at("max_chips").get<double>();

    Account bot;
    bot.Id = id;
    bot.IsBot = true;
    bot.UserId = fmt::format("b{}", id);
    bot.Tag = TagFor(id);
    bot.Name = dice.Pick(kind.at("names")).get<std::string>();
    bot.Name += fmt::format(" {}.", dice.Pick(catalogue.at("initials")).get<std::string>());
    bot.AvatarId = dice.Pick(kind.at("avatars"));
    bot.CityId = dice.Chance(0.5) ? dice.Pick(catalogue.at("big_cities")).get<int>() : dice.Between(1, CityCount);
    // Wealth grows by ratio, not by equal steps, and is rounded to 50 chips. Between 1000 and
    // 1000000, a wealth of 0.5 gives about 31623, rounded to 31600. The poorest amount must be
    // above zero.
    bot.Chips = std::llround(poorest * std::pow(richest / poorest, wealth) / 50) * 50;
    bot.Gems = dice.Between(0, 200);
    // Squaring favours the rich: at a wealth of 0.5 only a quarter of the second draw counts.
    bot.Stats.Played = dice.Between(5, 60) + static_cast<int>(wealth * wealth * dice.Between(500, 4000));
    bot.Stats.Won = bot.Stats.Played * dice.Between(18, 38) / 100;
    bot.Stats.CanaksBroken = bot.Stats.Won / dice.Between(15, 40);
    bot.Stats.Friends = dice.Between(0, 60);
    // 110 to 250 percent of the present chips, so the record is never below the balance. Chips are
    // multiples of 50, so the division is exact.
    bot.Stats.HighestChips = bot.Chips / 10 * dice.Between(11, 25);
    bot.Stats.MaxChipsWon = bot.Chips / 100 * dice.Between(15, 60);
    bot.Xp = bot.Stats.Played * 10 + bot.Stats.Won * 20;
    bot.VipPoints = dice.Chance(wealth * 0.7) ? static_cast<int>(wealth * dice.Between(100, 12000)) : 0;
    bot.CreatedAt = Clock::UtcNow() - std::chrono::days(dice.Between(30, 900));
    // At most 4000 minutes, under three days, so never before CreatedAt, which is at least 30 days
    // back.
    bot.LastSeenAt = Clock::UtcNow() - std::chrono::minutes(dice.Between(5, 4000));
    return bot;
}

void ReplaceFile(const fs::path& file, std::string_view text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The draft lies beside the target, so the rename stays on one file system and replaces the
    // old file in one step. A process that dies while writing leaves the old file whole.
    const fs::path draft = file.string() + ".new";
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), draft.string());
    const bool isWhole = write(descriptor, text.data(), text.size()) == std::ssize(text);
    // close stands first so that it also runs after a short write. A draft that failed is never
    // renamed over the good file.
    if (close(descriptor) != 0 || !isWhole) throw std::runtime_error(fmt::format("cannot write {}", draft.string()));
    fs::rename(draft, file);
}

}  // namespace

int Account::Status() const {
    return IsMuted() ? MutedStatus : 0;
}

Json Account::ToJson() const {
    Json json;
    VisitFields(*this, [&](const char* key, const auto& field) { json[key] = field; });
    json["created_at"] = UnixSeconds(CreatedAt);
    json["last_seen_at"] = UnixSeconds(LastSeenAt);
    if (BannedUntil) json["banned_until"] = UnixSeconds(*BannedUntil);
    if (MutedUntil) json["muted_until"] = UnixSeconds(*MutedUntil);
    return json;
}

Account Account::FromJson(const Json& json) {
    Account account;
    account.Id = json.at("id");
    // The id is required, but any other missing key keeps the field's initial value, so a file
    // from before a field was added still loads.
    VisitFields(account, [&](const char* key, auto& field) { field = json.value(key, field); });
    account.CreatedAt = ReadMoment(json, "created_at").value_or(Clock::UtcNow());
    account.LastSeenAt = ReadMoment(json, "last_seen_at").value_or(Clock::UtcNow());
    account.BannedUntil = ReadMoment(json, "banned_until");
    account.MutedUntil = ReadMoment(json, "muted_until");
    return account;
}

AccountStore::AccountStore(fs::path file) : _file(std::move(file)), _nextId(FirstPersonId) {
    AddBots();
    // An empty path means a store that is never written; a missing file is simply a first start.
    if (_file.empty() || !fs::exists(_file)) return;
    try {
        Load();
    } catch (const Json::exception& failure) {
        // Covers broken JSON, missing keys and wrong types alike. Throwing stops construction, so
        // a later Save cannot overwrite the damaged file.
        throw std::runtime_error(fmt::format("{} is damaged: {}", _file.string(), failure.what()));
    }
}

void AccountStore::AddBots() {
    const Json catalogue = ReadCatalogue("bots");
    const int count = catalogue.at("count");
    Dice dice(PopulationSeed);
    for (int i = 0; i < count; ++i) {
        // Each bot draws within its own slice: of 100 bots, the first lies between 0 and 0.01, the
        // last between 0.99 and 1. Wealth thus rises with the id and leaves no large gaps.
        const double wealth = (i + dice.Fraction()) / count;
        // Keeping the address requires a container that does not move its elements when it grows.
        _bots.push_back(&_accounts.emplace_back(MakeBot(FirstBotId + i, wealth, catalogue, dice)));
    }
}

void AccountStore::Load() {
    const Json stored = Json::parse(std::ifstream(_file));
    _nextId = stored.at("next_id");
    stored.at("shared").get_to(_shared);
    for (const Json& account : stored.at("accounts")) _accounts.push_back(Account::FromJson(account));
}

void AccountStore::Save() {
    if (_file.empty()) return;
    Json people = Json::array();
    for (const Account* person : People()) people.push_back(person->ToJson());
    std::string text = Json{{"next_id", _nextId}, {"accounts", std::move(people)}, {"shared", _shared}}.dump(1);
    // Unchanged state costs no disk write, so saving often is cheap.
    if (text == _saved) return;
    ReplaceFile(_file, text);
    // Only after ReplaceFile has returned: if it throws, the next Save tries again.
    _saved = std::move(text);
}

Account& AccountStore::Create() {
    Account& account = _accounts.emplace_back();
    // The counter is stored and never goes back, so a deleted person's id is not given out again.
    account.Id = _nextId++;
    account.Tag = TagFor(account.Id);
    account.CreatedAt = account.LastSeenAt = Clock::UtcNow();
    return account;
}

Account* AccountStore::Find(int id) {
    // Bot ids have no gaps, so the id gives the index: 1003 is _bots[2].
    if (id >= FirstBotId && id < FirstBotId + std::ssize(_bots)) return _bots[id - FirstBotId];
    return FindIf([id](const Account& account) { return account.Id == id; });
}

Account* AccountStore::FindByUserId(std::string_view userId) {
    // A newly created account has an empty UserId until its creator fills it in, and would match.
    if (userId.empty()) return nullptr;
    return FindIf([userId](const Account& account) { return account.UserId == userId; });
}

Account* AccountStore::FindIf(const std::function<bool(const Account&)>& matches) {
    // From the back, where the people are.
    for (auto account = _accounts.rbegin(); account != _accounts.rend(); ++account) {
        if (!account->IsDeleted && matches(*account)) return &*account;
    }
    return nullptr;
}

std::vector<Account*> AccountStore::People() {
    std::vector<Account*> people;
    // The bots fill the first places, so the people start right after them.
    for (std::size_t i = _bots.size(); i < _accounts.size(); ++i) {
        if (!_accounts[i].IsDeleted) people.push_back(&_accounts[i]);
    }
    return people;
}

std::vector<Account*> AccountStore::All() {
    std::vector<Account*> all = People();
    all.insert(all.end(), _bots.begin(), _bots.end());
    return all;
}

int AccountStore::GlobalRank(const Account& account) const {
    const auto isRicher = [&](const Account& other) { return !other.IsDeleted && other.Chips > account.Chips; };
    // Equal balances share a rank: 500, 300 and 300 chips rank 1, 2 and 2. Bots count too.
    return 1 + static_cast<int>(std::ranges::count_if(_accounts, isRicher));
}

int AccountStore::CityRank(const Account& account) const {
    if (account.CityId <= 0) return -1;
    const auto isRicherNeighbour = [&](const Account& other) {
        return !other.IsDeleted && other.CityId == account.CityId && other.Chips > account.Chips;
    };
    return 1 + static_cast<int>(std::ranges::count_if(_accounts, isRicherNeighbour));
}

}  // namespace velmora::server
