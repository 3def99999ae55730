#include "model/lobby/LobbyManager.h"
#include "net/NetworkManager.h"
#include "screens/lobby/LobbyFooter.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/lobby/LobbyTableScroller.h"
#include "screens/lobby/LobbyTableScrollerPopup.h"
#include "screens/lobby/NarrowSaloonList.h"
#include "screens/lobby/SaloonTableItem.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr Seconds DurationShow = 0.35s;
constexpr Seconds DurationHide = 0.25s;
constexpr Seconds FirstPopIn = 0.5s;
constexpr Seconds BetweenPopIns = 0.1s;
constexpr float SaloonListAway = 360;
constexpr float Margin = 40;
constexpr float StripGap = 14;
/// Felt that the tables give up above the footer while what passes over the list finds no room beside the footer's
/// buttons: a message of two lines at three quarters, and the gaps around it.
constexpr float RidersRoom = 100;

/// The lobby's second panel: the saloons, over the tables of the current one.
class LobbyChooseTableState : public LobbyPanel {
public:
    LobbyState State() const override { return LobbyState::ChooseTable; }

protected:
    void Build(SceneObject& root) override {
        constexpr float StripBottom = StripGap + NarrowSaloonList::Height;
        constexpr Color Shade = Color::Hex(0x030B14);
        LobbyFooter* footer = nullptr;
        const kit::Node enlarge =
            kit::IconButton("fullscreen", theme::Slate).Name("enlarge").OnTap([this] { Enlarge(); });
        const kit::Node footerShade = kit::Plate({Shade.WithAlpha(0.6f)}, Auto, LobbyFooter::Height);
        const kit::Node browser = kit::Box{kit::Plate({Shade.WithAlpha(0.1f), Shade.WithAlpha(0.45f)})
                                               .Fill()
                                               .Children({footerShade.At(Anchor::Bottom).Wide()})
                                               .Bind(_shade),
                                           kit::Widget<LobbyTableScroller>(std::vector{enlarge})
                                               .Fill(TablesPlace(LobbyFooter::Height))
                                               .Bind(_tables)
                                               .With<ProtectedPlace>(),
                                           kit::Plate({Shade.WithAlpha(0.5f), Shade.WithAlpha(0)}, Auto, 60)
                                               .At(Anchor::Top, {0, 44 - StripBottom})
                                               .Wide(Margin)
                                               .Bind(_saloonListShade),
                                           kit::Box{kit::Widget<NarrowSaloonList>()
                                                        .At(Anchor::Top, {0, -StripGap})
                                                        .Wide(Margin)
                                                        .Blocking()
                                                        .With<ProtectedPlace>()}
                                               .Fill()
                                               .Bind(_saloonList),
                                           kit::Widget(footer)};
        kit::BuildOn(root, kit::Box{browser.Fill().Bind(_browser), kit::Widget(_popup).Fill().Hidden()}.Fill());
        _scalingComponents = footer->Object()->Children();
        ListenUntilDestroyed(NetworkManager::OnAppRestarted, [this] {
            _popup->SetActive(false);
            _browser->SetActive(true);
        });
    }

    void WhenEnabled() override {
        Listen(_popup->OnClosed, [this] { _browser->SetActive(true); });
    }

    void WhenAddedToScene() override {
        _showSequence = Tween::Sequence(this)
                            .Append(Tween::Fade(_shade, 1, DurationShow).From(0))
                            .Join(Tween::MoveY(_saloonList, 0, DurationShow).From(SaloonListAway).Ease(Ease::OutBack))
                            .Join(Tween::Fade(_tables, 1, DurationShow).From(0))
                            .Join(Tween::Scale(_saloonListShade, 1, DurationShow).From(0));
        for (int i = 0; SceneObject * component : _scalingComponents) {
            _showSequence.Insert(FirstPopIn + BetweenPopIns * i++,
                                 Tween::Scale(component, 1, DurationShow).From(0).Ease(Ease::OutBack));
        }
    }

    void WhenDisabled() override {
        _showSequence.Kill();
        _isLifted = false;
        _foot = LobbyFooter::Height;
        _tables->Object()->Fill(TablesPlace(_foot));
    }

    /// The tables reach the footer, whole, while nothing passes over them; once a rider finds no room beside the
    /// footer's buttons, they end higher, for as long as riders ride, at the foot of a row or of the names beside its
    /// tables, so that no name is cut short and the riders show at once.
    void LateUpdate() override {
        const bool rides = OverlayLanes::IsRidden(OverlayLane::Cards) || OverlayLanes::IsRidden(OverlayLane::Messages);
        const bool waits =
            OverlayLanes::IsWaitedFor(OverlayLane::Cards) || OverlayLanes::IsWaitedFor(OverlayLane::Messages);
        _isLifted = rides && (_isLifted || waits);
        const float foot = _isLifted ? LiftedFoot() : LobbyFooter::Height;
        if (std::abs(foot - _foot) < 0.5f) return;
        _foot = foot;
        _tables->Object()->Fill(TablesPlace(foot));
    }

    Tween AnimateHide() override {
        _showSequence.Kill();
        const Tween exit = Tween::Sequence(this);
        for (int i = 0; SceneObject * component : _scalingComponents) {
            exit.Insert(BetweenPopIns * i++, Tween::Scale(component, 0, DurationHide).Ease(Ease::InBack));
        }
        return exit.Insert(DurationShow, Tween::Fade(_shade, 0, DurationHide))
            .Insert(DurationShow, Tween::MoveY(_saloonList, SaloonListAway, DurationHide))
            .Insert(DurationShow, Tween::Fade(_tables, 0, DurationHide))
            .Insert(DurationShow, Tween::Scale(_saloonListShade, Vec2{0, 1}, DurationHide));
    }

private:
    static Insets TablesPlace(float foot) {
        constexpr float StripBottom = StripGap + NarrowSaloonList::Height;
        return {22, StripBottom - 24, 28, foot};
    }

    /// In canvas units from the panel's foot: the lowest foot of a row, or of the names beside its tables, that
    /// leaves the riders their room above the footer.
    float LiftedFoot() const {
        const SceneObject& panel = *Object();
        const float perPixel = panel.Size().y / std::max(1.0f, panel.ScreenRect().Size.y);
        const float bottom = panel.ScreenRect().Min.y;
        const float least = bottom + (LobbyFooter::Height + RidersRoom) / perPixel;
        float foot = std::numeric_limits<float>::max();
        const auto consider = [&](float line) {
            if (line >= least) foot = std::min(foot, line);
        };
        const auto rows = [&](const auto& found) {
            for (const auto* row : found) {
                if (!row->Object()->IsActive()) continue;
                const Rect rect = row->Object()->ScreenRect();
                consider(rect.Min.y);
                consider(rect.Max().y - SaloonTableItem::SideNamesFoot * rect.Size.y / SaloonTableItem::Height);
            }
        };
        rows(_tables->Object()->GetAllInChildren<SaloonTableItemTriple>());
        rows(_tables->Object()->GetAllInChildren<SaloonTableItemPair>());
        if (foot == std::numeric_limits<float>::max()) foot = least;
        return (foot - bottom) * perPixel;
    }

    /// Only one of the two lists is ever up, and polling.
    void Enlarge() const {
        if (!LobbyManager::Instance()->CurrentSaloon()) return;
        _browser->SetActive(false);
        _popup->SetActive(true);
    }

    SceneObject* _browser = nullptr;
    LobbyTableScrollerPopup* _popup = nullptr;
    CanvasGroup* _shade = nullptr;
    CanvasGroup* _tables = nullptr;
    SceneObject* _saloonList = nullptr;
    SceneObject* _saloonListShade = nullptr;
    std::vector<SceneObject*> _scalingComponents;
    Tween _showSequence;
    bool _isLifted = false;
    /// Where the tables end, in canvas units from the panel's foot.
    float _foot = LobbyFooter::Height;
};

const LobbyWidget Registration(LobbyPlace::Panels, 10, [] { return kit::Widget<LobbyChooseTableState>(); });

}  // namespace
}  // namespace velmora
