// The three cards that slide in over whatever the player is doing, and leave by themselves.

#include <deque>

#include "core/Helpers.h"
#include "core/Localisation.h"
#include "engine/scene/Layout.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "screens/account/AvatarPicture.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"
#include "ui/animation/AnimationHelpers.h"

namespace velmora {
namespace {

constexpr ShapeStyle CardStyle = theme::PopupPanel.Rounded(32);

/// Shows one item at a time; those that arrive meanwhile wait their turn. Over a page that lends a lane for cards, the
/// card stands in it, and waits there until the lane has room for it. Under a popup of the player's own it waits until
/// that closes, so that it hides nothing that the popup asks of them.
template <class Item>
class QueuedPopup : public View {
public:
    void Reopened() override {
        const Item* item = Extras<Item>();
        if (!item) return;
        _current ? _queue.push_back({*item, Whereabouts()}) : PresentOrLetGo(*item, Whereabouts());
    }
    bool HandleBack() override { return false; }
    bool PassesOver() const override { return true; }

protected:
    virtual void ShowExtras(const Item& item) = 0;
    /// Its words in the language now, which the player may switch while it is up.
    virtual void Relabel(const Item& /*item*/) {}
    virtual Tween Appear() = 0;
    virtual Tween Vanish() = 0;
    virtual LaneClaim Claim() const { return LaneClaim::Waits; }
    /// How long after its turn came an item may still be first shown, while it waits for room; past that, or once the
    /// player is elsewhere than when it came, even while it waited its turn behind another, it is let go unseen rather
    /// than shown late or out of place.
    virtual std::optional<Seconds> GoodFor() const { return std::nullopt; }
    virtual int Whereabouts() const { return 0; }
    /// Since the current item's turn came.
    Seconds Waited() const { return Clock::UnscaledTime() - _arrivedAt; }

    static bool RidesLane() { return OverlayLanes::IsOpen(OverlayLane::Cards); }
    /// In the lane the card only fades and grows in, since the lane decides where it stands; never past that place,
    /// over what the lane keeps clear.
    Tween AppearInLane() {
        _growth = 0.9f;
        return Tween::Sequence(this)
            .Append(Tween::Fade(_container, 1, LaneFade).Ease(Ease::OutQuart))
            .Join(Tween::Value(this, _growth, 1, LaneFade, [this](float growth) { _growth = growth; })
                      .Ease(Ease::OutQuart))
            .Unscaled();
    }
    Tween VanishInLane() { return Tween::Fade(_container, 0, LaneFade).Ease(Ease::OutQuart).Unscaled(); }
    /// Sets the card's width for where it stands: the lane's, up to its own. A lane narrower than its content, as in
    /// a window made narrower after joining, scales it down rather than squeeze it.
    void FitWidth() {
        SceneObject& card = *_container->Object();
        if (!RidesLane()) {
            card.SetWidth(_widest);
            return card.SetScale(1);
        }
        card.SetScale(OverlayLanes::Fit(OverlayLane::Cards, card, _widest, _narrowest) * _growth);
    }

    void LateUpdate() override {
        if (_current && !_isRevealed && IsSpent()) return LetGo();
        if (IsHeldBack()) {
            // One up when the player opens a popup steps out of sight, its time stopped, until that closes.
            if (_current && !_isWaiting) StepAside();
            if (_isWaiting) return OverlayLanes::Leave(this);
        }
        if (!RidesLane()) {
            OverlayLanes::Leave(this);
            if (_isWaiting) Reveal();
            return;
        }
        FitWidth();
        const bool placed = OverlayLanes::Place(OverlayLane::Cards, this, *_container->Object(), Claim());
        if (_isWaiting) {
            if (placed) Reveal();
            return;
        }
        // One shown that the lane no longer holds, as when the page protects more of it, is out of sight and out of
        // reach until it has room again, even while it is still growing in.
        if (!_current) return;
        if (!placed) {
            _animation.Kill();
            _growth = 1;
            _container->SetAlpha(0);
        } else if (!_animation.IsPlaying()) {
            _container->SetAlpha(1);
        }
    }

    void WhenEnabled() override {
        Listen(Localisation::OnLanguageChanged, [this] {
            if (_current && _isRevealed) Relabel(*_current);
        });
        if (const Item* item = Extras<Item>()) return PresentOrLetGo(*item, Whereabouts());
        _animation = Tween::Sequence(this).AppendCallback([this] { Hide(); });
    }
    void WhenDisabled() override {
        Stop();
        _queue.clear();
        OverlayLanes::Leave(this);
    }

    /// While the card leaves nothing is current, so a newcomer is shown at once.
    void Fade() {
        if (!_current) return;
        Stop();
        if (_queue.empty()) {
            _animation = Vanish().OnComplete([this] { Hide(); });
            return;
        }
        Waiting next = std::move(_queue.front());
        _queue.pop_front();
        PresentOrLetGo(std::move(next.Entry), next.CameWhere);
    }
    /// Fades it once it has been in sight that long: a card that gives its place in the lane to one that must be read
    /// at once has its time back when it returns.
    void FadeAfter(Seconds delay, bool isUnscaled = false) {
        _closeIn = delay;
        _isCloseUnscaled = isUnscaled;
    }
    void Update() override {
        if (!_closeIn || !_current || _isWaiting || _container->Alpha() <= 0) return;
        *_closeIn -= Seconds(_isCloseUnscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
        if (*_closeIn > 0s) return;
        _closeIn.reset();
        Fade();
    }

    std::optional<Item> _current;
    /// Counts the items shown, so that a late answer can tell whether its own is still up.
    int _turn = 0;
    Tween _closeDelay;
    CanvasGroup* _container = nullptr;
    float _widest = 0;
    /// The least width that the card's content fits.
    float _narrowest = 0;

private:
    static constexpr Seconds LaneFade = 0.3s;

    static bool IsHeldBack() { return ViewManager::Instance()->TopPopup() != nullptr; }

    bool IsSpent() const { return Whereabouts() != _cameWhere || (GoodFor() && Waited() >= *GoodFor()); }
    /// The item was never shown: the next comes, or the card closes unseen.
    void LetGo() {
        Stop();
        while (!_queue.empty()) {
            Waiting next = std::move(_queue.front());
            _queue.pop_front();
            Present(std::move(next.Entry), next.CameWhere);
            if (_current) return;
        }
        _container->SetAlpha(0);
        Hide();
    }
    void PresentOrLetGo(Item item, int cameWhere) {
        Present(std::move(item), cameWhere);
        if (!_current) LetGo();
    }
    /// Nothing is current after it where the item is spent.
    void Present(Item item, int cameWhere) {
        Stop();
        _arrivedAt = Clock::UnscaledTime();
        _cameWhere = cameWhere;
        _current = std::move(item);
        if (IsSpent()) return _current.reset();
        ++_turn;
        if (!RidesLane() && !IsHeldBack()) return Reveal();
        // Out of sight, and its time does not run, until the popup closes and the lane has room for it.
        _container->SetAlpha(0);
        _isWaiting = true;
        LateUpdate();
    }
    void Reveal() {
        _isWaiting = false;
        if (!std::exchange(_isRevealed, true)) ShowExtras(*_current);
        _animation = Appear();
    }
    void StepAside() {
        _animation.Kill();
        _growth = 1;
        _container->SetAlpha(0);
        _isWaiting = true;
    }
    void Stop() {
        _current.reset();
        _isWaiting = false;
        _isRevealed = false;
        _closeDelay.Kill();
        _closeIn.reset();
        _animation.Kill();
    }

    struct Waiting {
        Item Entry;
        int CameWhere = 0;
    };
    std::deque<Waiting> _queue;
    /// When the current item's turn came, and where the player was as it came.
    Seconds _arrivedAt{};
    int _cameWhere = 0;
    std::optional<Seconds> _closeIn;
    bool _isCloseUnscaled = false;
    Tween _animation;
    bool _isWaiting = false;
    /// Whether the current item has been shown, so that one that steps aside comes back as it was.
    bool _isRevealed = false;
    /// Of the card as it appears in the lane.
    float _growth = 1;
};

/// The cards that drop in from the top edge, and how far below it they rest.
constexpr Vec2 RequestCardSize{560, 150}, InvitationCardSize{560, 154};
/// The least widths that their buttons' words fit, in both languages.
constexpr float NarrowestRequestCard = 380, NarrowestInvitationCard = 380, NarrowestNewsCard = 340;
constexpr float DropMargin = 12, StackGap = 16;
/// The top right corner holds the lobby's and the table's round buttons; a card that drops in stays clear of it.
constexpr float CornerButtonsWidth = 440;

/// How far a friend request steps down to rest under an invitation that is up.
float RequestDrop() {
    return ViewManager::Instance()->IsOpen(ViewKey::IncomingInvitation) ? InvitationCardSize.y + StackGap : 0;
}

/// Where the cards that are up across the top end, the request resting under the invitation.
float DroppedCardsBottom() {
    const auto* views = ViewManager::Instance();
    if (views->IsOpen(ViewKey::FriendRequest)) return DropMargin + RequestDrop() + RequestCardSize.y;
    return views->IsOpen(ViewKey::IncomingInvitation) ? DropMargin + InvitationCardSize.y : 0;
}

/// Eases an object's height towards a place, a little each frame.
void EaseY(SceneObject& object, float y) {
    const Vec2 place = object.Position();
    const float step = std::min(1.0f, Clock::UnscaledDeltaTime() * 12);
    if (std::abs(place.y - y) > 0.5f) object.SetPosition({place.x, glm::mix(place.y, y, step)});
}

/// A queued card that drops in from the top edge.
template <class Item>
class DroppingPopup : public QueuedPopup<Item> {
protected:
    DroppingPopup(Vec2 size, float narrowest, Ease ease) : _size(size), _ease(ease) {
        this->_widest = size.x;
        this->_narrowest = narrowest;
    }

    void BuildCard(SceneObject& root, const kit::Node& card) {
        kit::Build(root, card.Background(CardStyle).Size(_size).At(Anchor::Top).Blocking().Bind(this->_container));
    }
    Tween Appear() override {
        this->FitWidth();
        if (this->RidesLane()) return this->AppearInLane();
        this->_container->SetAlpha(0);
        this->_container->Object()->Pin(Anchor::Top, {CardX(), _size.y});
        return MoveTo(-DropMargin, 1, ShowDuration);
    }
    Tween Vanish() override { return this->RidesLane() ? this->VanishInLane() : MoveTo(_size.y, 0, HideDuration); }

    // Centred where the window is wide enough, otherwise stepped left of the corner's buttons, also after a resize.
    void LateUpdate() override {
        QueuedPopup<Item>::LateUpdate();
        if (this->RidesLane()) return;
        SceneObject& card = *this->_container->Object();
        card.SetPosition({CardX(), card.Position().y});
    }

private:
    static constexpr Seconds ShowDuration = 0.5s, HideDuration = 1s;

    float CardX() const { return std::min(0.0f, this->Object()->Size().x / 2 - CornerButtonsWidth - _size.x / 2); }

    Tween MoveTo(float y, float alpha, Seconds duration) {
        return Tween::Sequence(this)
            .Append(Tween::MoveY(this->_container->Object(), y, duration).Ease(_ease))
            .Join(Tween::Fade(this->_container, alpha, duration).Ease(_ease));
    }

    Vec2 _size;
    Ease _ease;
};

/// What the banner says about a piece of news.
struct News {
    std::string Line;
    const char* Icon = "notifications";
    /// Null when there is nothing to answer.
    const char* Answer = nullptr;
};

News Describe(const FriendNotificationExtras& item) {
    constexpr std::int64_t ShortestStreak = 3;
    switch (item.NotificationType) {
        case FriendFeedType::BecameOnline: return {Localised("Velmora'e giriş yaptı."), "login", "HOŞGELDİN!"};
        case FriendFeedType::Streak:
            return {Localised("üst üste {0} oyun kazandı!.", std::max(item.Extras.value_or(0), ShortestStreak)),
                    "whatshot", "TEBRİK ET!"};
        case FriendFeedType::GameCreated: return {Localised("Friends.Feed.GameCreated")};
        case FriendFeedType::CanakOpened:
            return {item.Extras ? Localised("{0} Çip'lik çanak kırdı.", Helpers::ToCurrency(*item.Extras))
                                : Localised("çanak kırdı."),
                    "emoji_events", "TEBRİK ET!"};
        case FriendFeedType::Congrats:
            return {Localised(item.ReplyingTo == FriendFeedType::CanakOpened ? "çanak kırmanı tebrik etti."
                                                                             : "üst üste kazanmanı tebrik etti."),
                    "thumb_up", "TEŞEKKÜR ET!"};
        case FriendFeedType::Thanks: return {Localised("sana teşekkür etti."), "favorite"};
        case FriendFeedType::Welcome: return {Localised("hoşgeldin dedi."), "mood", "HOŞBULDUK!"};
        case FriendFeedType::WelcomeBack: return {Localised("hoşbulduk dedi."), "mood"};
        case FriendFeedType::JoinedTable: return {Localised("masana katıldı."), "event_seat"};
        case FriendFeedType::BecameOffline: return {Localised("Çevrimdışı oldu."), "bedtime"};
        default: return {};
    }
}

/// One line about a friend, with an answer for some kinds of news.
class FriendNotificationView : public QueuedPopup<FriendNotificationExtras> {
protected:
    void Build(SceneObject& root) override {
        _widest = Width;
        _narrowest = NarrowestNewsCard;
        const kit::Node mark = kit::Plate(theme::GreenFill.Bordered(theme::color::PanelDark, 3), 34, 34)
                                   .Children({kit::Icon("login", 20).Bind(_icon)});
        const kit::Node words =
            kit::Column{kit::Label(_textPlayer, theme::Amount.Sized(28)).Align(Anchor::Left).Wide().Height(34),
                        kit::Label(_textNotificationType, theme::Body.Sized(22)).Align(Anchor::Left).Wide().Height(28)};
        const kit::Node top = kit::Row{
            kit::Box{kit::Widget(_picture, 60.0f), mark.At(Anchor::BottomRight, {8, -6})}.Size(60, 60),
            words.Gap(0).Width(0).Grow(),
            kit::Icon("close", 36, theme::color::Muted).Size(44, 60).Name("close_news").OnTap([this] { Fade(); })};
        const kit::Node answer =
            kit::Button(_buttonAction, {}, theme::Green.Sized(24)).Name("answer_news").Wide().Height(56).OnTap([this] {
                OnClickAction();
            });
        kit::Build(root, kit::Column{top.Gap(14).Wide(), answer}
                             .Background(CardStyle)
                             .Gap(10)
                             .Pad({16, 12})
                             .Width(Width)
                             .At(Anchor::TopLeft, {Margin, -Top})
                             .Blocking()
                             .Bind(_container));
    }

    /// A few seconds of news go before a card that waits for an answer; that one is back once they are gone.
    LaneClaim Claim() const override { return LaneClaim::AtOnce; }

    void ShowExtras(const FriendNotificationExtras& item) override {
        const News news = Describe(item);
        _textPlayer->SetText(item.Friend ? item.Friend->DisplayName() : "-");
        item.Friend ? _picture->Load(item.Friend->FbUid, item.Friend->AvatarId) : _picture->Reset();
        Relabel(item);
        _icon->SetText(news.Icon);
        _buttonAction->SetActive(news.Answer != nullptr);
        FadeAfter(news.Answer ? DelayWithAction : DelayWithNoAction, true);
    }
    void Relabel(const FriendNotificationExtras& item) override {
        const News news = Describe(item);
        if (!news.Line.empty()) _textNotificationType->SetText(news.Line);
        // Never narrower than its line of news needs, which would cut it short: a narrow lane scales it down instead.
        const float line = Layout::Measure(*_textNotificationType->Object(), Width * 4).x;
        _narrowest = std::clamp(line + BesideWords, NarrowestNewsCard, Width);
        if (news.Answer) _buttonAction->Label()->SetText(Localised(news.Answer));
    }
    Tween Appear() override {
        FitWidth();
        if (RidesLane()) return AppearInLane();
        _container->Object()->Pin(Anchor::TopLeft, {Margin, -Top});
        return Tween::Sequence(this)
            .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutQuart))
            .Join(Tween::MoveX(_container->Object(), Margin, ShowDuration).From(-Width).Ease(Ease::OutQuart))
            .Unscaled();
    }
    Tween Vanish() override {
        return RidesLane() ? VanishInLane() : Tween::Fade(_container, 0, HideDuration).Ease(Ease::OutQuart).Unscaled();
    }

    // A request or an invitation drops in across the top; the news steps down out of its way rather than lie under it.
    void LateUpdate() override {
        QueuedPopup::LateUpdate();
        if (!RidesLane()) EaseY(*_container->Object(), -std::max(Top, DroppedCardsBottom() + StackGap));
    }

private:
    static constexpr Seconds ShowDuration = 0.25s, HideDuration = 0.25s, DelayWithNoAction = 3s, DelayWithAction = 5s;
    static constexpr float Width = 560, Margin = 20, Top = 140;
    /// What stands beside the words across the card: its padding, the picture, the close button and the gaps.
    static constexpr float BesideWords = 2 * 16 + 60 + 44 + 2 * 14;

    void OnClickAction() {
        if (_current && _current->Friend) {
            const int kind = _current->NotificationType;
            FriendServices::FriendFeed(_current->Friend->FbUid, FriendManager::Instance()->GetReplyFeedAction(kind),
                                       kind);
        }
        Fade();
    }

    AvatarPicture* _picture = nullptr;
    Text* _icon = nullptr;
    Text* _textPlayer = nullptr;
    Text* _textNotificationType = nullptr;
    Button* _buttonAction = nullptr;
};

/// A friend request that has just arrived.
class FriendRequestView : public DroppingPopup<FriendRequestData> {
public:
    FriendRequestView() : DroppingPopup(RequestCardSize, NarrowestRequestCard, Ease::OutExpo) {}

    void Reopened() override {
        Log::Info("Reopened friend request data!");
        DroppingPopup::Reopened();
    }

protected:
    // Its card drops to the same place as an invitation's, so while one is up it rests under it.
    void LateUpdate() override {
        DroppingPopup::LateUpdate();
        EaseY(*Object(), RidesLane() ? 0 : -RequestDrop());
    }

protected:
    void Build(SceneObject& root) override {
        const kit::Node words =
            kit::Column{kit::Label(_textMessage, theme::Amount.Sized(30)).Align(Anchor::Left).Wide().Height(36),
                        kit::Label(Localised("FriendRequest.WantsToBeFriends"), theme::Caption.Sized(22))
                            .Align(Anchor::Left)
                            .Wide()
                            .Height(28)};
        const kit::Node profile = kit::IconButton("person", theme::Teal, 56).OnTap([this] { OnClickProfile(); });
        const kit::Node deny = kit::Button(Localised("FriendRequest.Deny"), theme::Slate.Sized(24)).OnTap([this] {
            Answer(UserServices::DenyFriendRequest);
        });
        const kit::Node confirm = kit::Button(Localised("FriendRequest.Accept"), theme::Gold.Sized(24)).OnTap([this] {
            Answer(UserServices::ConfirmFriendRequest);
        });
        // Two rows, so that it fits beside the table's middle as well as across the lobby's top.
        BuildCard(root, kit::Column{kit::Row{kit::Widget(_picture, 60.0f), words.Gap(0).Width(0).Grow()}.Gap(14).Wide(),
                                    kit::Row{profile.Name("sender_profile"),
                                             deny.Name("deny_friend").Width(0).Grow().Height(56),
                                             confirm.Name("confirm_friend").Width(0).Grow().Height(56)}
                                        .Gap(10)
                                        .Wide()
                                        .Height(56)}
                            .Gap(10)
                            .Pad({16, 12}));
    }

    void ShowExtras(const FriendRequestData& request) override {
        _textMessage->SetText(request.FromName);
        _picture->Load(request.FromFbUid, request.FromAvatarId);
        FadeAfter(DelayClose);
    }

private:
    static constexpr Seconds DelayClose = 10s;

    void Answer(void (*send)(int requestId)) {
        if (_current) send(_current->RequestId);
        Fade();
    }
    void OnClickProfile() {
        if (_current) UserServices::GetProfile(_current->FromFbUid);
    }

    AvatarPicture* _picture = nullptr;
    Text* _textMessage = nullptr;
};

/// An invitation to a table, good for a few seconds.
class IncomingInvitationView : public DroppingPopup<IncomingInvitation> {
public:
    IncomingInvitationView() : DroppingPopup(InvitationCardSize, NarrowestInvitationCard, Ease::OutQuint) {}

protected:
    void Build(SceneObject& root) override {
        // The table's rules take a line of their own, so that neither they nor the amounts are cut short; the card
        // stays as low as the table's lane for cards.
        const kit::Node facts =
            kit::Row{Fact("table/pot", _textGameCost), Fact("ending/canak", _textCanak)}.Gap(16).Align(Anchor::Left);
        const kit::Node words =
            kit::Column{kit::Label(_textInviterName, theme::Amount.Sized(26)).Align(Anchor::Left).Wide().Height(30),
                        facts.Wide().Height(24),
                        kit::Label(_textSettings, theme::Caption.Sized(18)).Align(Anchor::Left).Wide().Height(22)};
        const kit::Node confirm = kit::ButtonOf({kit::Label(Localised("Friends.Join"), theme::Gold.Sized(24).Label),
                                                 kit::Label(_textCountdown, theme::Gold.Sized(24).Label)},
                                                theme::Gold.Sized(24))
                                      .OnTap([this] { OnClickConfirm(); });
        const kit::Node deny =
            kit::Button(Localised("FriendRequest.Deny"), theme::Slate.Sized(24)).OnTap([this] { Fade(); });
        // Lower buttons than the other cards', so that a gap as wide as the row's keeps the rules off them.
        constexpr float ButtonHeight = 46;
        BuildCard(root,
                  kit::Column{kit::Row{kit::Picture("friends/recent", 60), words.Gap(0).Width(0).Grow()}.Gap(14).Wide(),
                              kit::Row{deny.Name("deny_invitation").Width(0).Grow().Height(ButtonHeight),
                                       confirm.Name("accept_invitation").Width(0).Grow(1.4f).Height(ButtonHeight)}
                                  .Gap(10)
                                  .Wide()
                                  .Height(ButtonHeight)}
                      .Gap(12)
                      .Pad({16, 10}));
    }

    void Relabel(const IncomingInvitation& request) override {
        _textGameCost->SetText(Helpers::ToCurrencyWithM(request.Cost));
        _textCanak->SetText(Helpers::ToCurrencyWithM(request.Canak));
        FillSettings(request);
    }

    /// Good for a few seconds only, whether seen or not, so once up it keeps its place.
    LaneClaim Claim() const override { return LaneClaim::Keeps; }
    /// The table keeps the seat that long; one that waited while the player sat down elsewhere is no longer theirs.
    std::optional<Seconds> GoodFor() const override { return Seconds(DelayClose); }
    int Whereabouts() const override {
        const auto* game = GameManager::Instance();
        const bool isSeated = ViewManager::Instance()->IsOpen(ViewKey::Table) && !game->IsSpectating();
        return isSeated ? game->TableId() : NotSeated;
    }

    void ShowExtras(const IncomingInvitation& request) override {
        _textInviterName->SetText(request.InviterName);
        Relabel(request);
        _secondsLeft = 0;
        // Counted from when it came, which a wait for room takes from.
        const float left = std::max(0.0f, DelayClose - static_cast<float>(Waited().count()));
        OnTimerVirtualUpdate(left);
        _closeDelay = Tween::Value(this, left, 0, Seconds(left), [this](float now) { OnTimerVirtualUpdate(now); })
                          .Ease(Ease::Linear)
                          .OnComplete([this] { Fade(); });
    }
    Tween Vanish() override {
        _textCountdown->SetText("");
        return DroppingPopup::Vanish();
    }

private:
    static constexpr float DelayClose = 5;
    static constexpr int NotSeated = -1;

    /// An amount behind the picture of what it is.
    static kit::Node Fact(const char* picture, Text*& value) {
        return kit::Row{kit::Picture(picture, 22, 22), kit::Label(value, theme::Amount.Sized(20))}.Gap(4);
    }

    void FillSettings(const IncomingInvitation& request) {
        std::string settings = Localised(request.IsTeamed ? "EŞLİ" : request.IsDuel ? "TEKE TEK" : "TEK");
        if (request.IsColored) settings += " - " + Localised("RENKLİ").Text();
        _textSettings->SetText(std::move(settings));
    }

    void OnTimerVirtualUpdate(float left) {
        const int seconds = static_cast<int>(std::ceil(left));
        if (std::exchange(_secondsLeft, seconds) == seconds) return;
        _textCountdown->SetText(fmt::format("({})", seconds));
        AnimationHelpers::BouncePrime(_textCountdown->Object(), 1, 1.2f);
    }

    void OnClickConfirm() {
        if (!_current) return;
        // The countdown runs on behind the alert, so by the answer another request may be up, or none.
        const Action dismiss = [this, turn = _turn] {
            if (turn == _turn) Fade();
        };
        const Action join = [dismiss, tableId = _current->Id] {
            LobbyServices::JoinTable(tableId, true);
            dismiss();
        };
        ViewManager* views = ViewManager::Instance();
        if (!views->IsOpen(ViewKey::Table)) return join();
        views->Alert(Localised("MASA DEĞİŞTİR"),
                     Localised("Masa değiştirmek için önce mevcut masadan kalkmalısın. Devam etmek istiyor musun?"),
                     Localised("HAYIR"), dismiss, Localised("EVET").Text(), join);
    }

    Text* _textInviterName = nullptr;
    Text* _textGameCost = nullptr;
    Text* _textCanak = nullptr;
    Text* _textSettings = nullptr;
    Text* _textCountdown = nullptr;
    int _secondsLeft = 0;
};

const ViewRegistration<FriendNotificationView> Notification(ViewKey::FriendNotification, [] {
    const FriendData person{.AvatarId = 2, .FbUid = "g2", .Name = "Zeynep Şahin"};
    return FriendNotificationExtras{std::make_shared<FriendData>(person), FriendFeedType::CanakOpened, -1, 1'250'000};
});
const ViewRegistration<FriendRequestView> Request(ViewKey::FriendRequest,
                                                  [] { return FriendRequestData{6, "Ebru Koç", "g6", 1}; });
const ViewRegistration<IncomingInvitationView> Invitation(ViewKey::IncomingInvitation, [] {
    return IncomingInvitation{
        .Cost = 5000, .InviterName = "Kemal Aydın", .IsColored = true, .Canak = 84'000, .IsDuel = true};
});

}  // namespace
}  // namespace velmora
