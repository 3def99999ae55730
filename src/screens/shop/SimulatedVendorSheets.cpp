/*
 * Draws a payment sheet and an advertisement as overlays, and reports what the user chose through
 * the request that asked for them. Both wait for an event of their simulated vendor, build their
 * overlay under their own object and end in one method, Answer or End, which destroys the overlay
 * before it reports. The overlay's pointer doubles as the open flag: it is null while nothing
 * shows, and an answer that comes then is ignored. Payments queue behind the open sheet, while an
 * advertisement asked for during another is failed at once.
 */
#include "screens/shop/SimulatedVendorSheets.h"

#include "screens/shop/ProductCards.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

using Ending = SimulatedAdNetwork::Ending;
using Outcome = SimulatedStore::Outcome;

kit::Node SimulatedBadge(const char* key) {
    return kit::Row{kit::Icon("science", 34), kit::Label(Localised(key), theme::Strong.Sized(26))}
        .Gap(8)
        .Pad({24, 10})
        .Background(ShapeStyle{theme::color::PlumLight, theme::color::PlumDark, ShapeStyle::Round});
}

}  // namespace

void SimulatedStoreSheet::WhenEnabled() {
    // The prompt is queued whether or not a sheet is up. With one up it only waits, and Answer
    // opens it in its turn.
    Listen(SimulatedStore::OnPrompt, [this](const SimulatedStore::Prompt& prompt) {
        _prompts.push_back(prompt);
        if (!_sheet) Open();
    });
    Listen(Input::OnBack, [this] { Answer(Outcome::Cancel); });
}

// Needs a queue that is not empty. The front prompt stays queued while its sheet is up, since
// Answer takes the callback from it.
void SimulatedStoreSheet::Open() {
    const StoreProduct& product = _prompts.front().Product;
    // The tap handlers outlive this call, so they copy the outcome instead of referring to locals.
    const auto choice = [this](const char* name, const char* key, const theme::ButtonStyle& style, Outcome outcome) {
        return kit::Button(Localised(key), style).Name(name).OnTap([this, outcome] { Answer(outcome); });
    };
    const auto other = [&](const char* name, const char* key, Outcome outcome) {
        return choice(name, key, theme::Slate.Sized(28), outcome).Size(270, 80);
    };
    // A product without a price label gets a blank amount, and PriceText is not called for it.
    const kit::Node item =
        kit::Row{kit::Picture("shop/stall", 120),
                 kit::Label(Localised(product.Title), theme::Heading).Align(Anchor::Left).Grow(),
                 kit::Label(product.PriceLabel.empty() ? "" : PriceText(product.PriceLabel), theme::Amount)};
    _sheet = kit::Build(*Object(), kit::Box{}.Fill());
    const auto popup =
        kit::PopupFrame(*_sheet, Localised("Store.Title"), {980, Auto},
                        kit::Column{SimulatedBadge("Store.Simulated"),
                                    item.Gap(theme::Gap).Pad({28, 18}).Background(theme::Card).Wide(),
                                    kit::Paragraph(Localised("Store.Hint"), theme::Caption).Wide(),
                                    choice("store_pay", "Store.Pay", theme::Gold, Outcome::Pay).Width(460),
                                    kit::Row{other("store_defer", "Store.Defer", Outcome::Defer),
                                             other("store_fail", "Store.Fail", Outcome::Fail),
                                             other("store_cancel", "Store.Cancel", Outcome::Cancel)}
                                        .Gap(18)}
                            .Gap(26));
    Listen(popup.Close->OnClick, [this] { Answer(Outcome::Cancel); });
}

// With two payments queued, paying the first destroys its sheet, reports Pay to its prompt and
// drops it; one is left, so its sheet opens. Back also leads here when no sheet is up, hence the
// check.
void SimulatedStoreSheet::Answer(Outcome outcome) {
    if (!_sheet) return;
    std::exchange(_sheet, nullptr)->Destroy();
    _prompts.front().Answer(outcome);
    _prompts.pop_front();
    if (!_prompts.empty()) Open();
}

void SimulatedAdScreen::WhenEnabled() {
    Listen(SimulatedAdNetwork::OnShow, &SimulatedAdScreen::Open);
}

void SimulatedAdScreen::Open(const SimulatedAdNetwork::Showing& showing) {
    // The refused showing is answered without being stored, so the running one keeps its own
    // callback.
    if (_screen) return showing.End(Ending::Failed);
    _showing = showing;
    // Whether the advertisement was watched is read from the task, which Play empties after
    // Length: a tap after 3 s ends as ClosedEarly, one after 6 s as WatchedOut.
    const auto close = [this] { End(_playing.IsRunning() ? Ending::ClosedEarly : Ending::WatchedOut); };
    const kit::Node bar =
        kit::Row{SimulatedBadge("Ad.Simulated"), kit::Spacer(),
                 kit::Row{kit::Label(_textStatus, theme::Strong)}.Pad({28, 14}).Background(theme::Pill),
                 kit::IconButton("close", theme::Slate).Name("ad_close").OnTap(close)};
    const kit::Node poster = kit::Row{
        kit::Showcase(kit::Picture("shop/television", 520).With<RotatingInPath>(std::vector{4.0f, -4.0f}, 0.6s, 0.3s),
                      {760, 700}),
        kit::Column{kit::Paragraph(Localised("Ad.Headline"), theme::Display).Wide(),
                    kit::Paragraph(Localised("Ad.Body")).Wide()}
            .Gap(30)
            .Width(760)};
    _screen = kit::Build(
        *Object(),
        kit::Box{
            poster.Gap(40), bar.Gap(20).At(Anchor::Top, {0, -32}).Wide(40),
            kit::Button(Localised("Ad.Fail"), theme::Slate.Sized(26))
                .Name("ad_fail")
                .Size(260, 72)
                .At(Anchor::BottomRight, {-40, 84})
                .OnTap([this] { End(Ending::Failed); }),
            kit::Progress(_progress, ProgressBar::Caption::None, theme::GoldFill).At(Anchor::Bottom, {0, 36}).Wide(40)}
            .Background(ShapeStyle{Color::Hex(0x3B2470), Color::Hex(0x120B2B)})
            .Fill()
            .Blocking());
    // Comes after the build, because Play writes to the label and the bar of the new screen.
    _playing = Play();
}

Task<> SimulatedAdScreen::Play() {
    const bool isRewarded = _showing.Format == AdFormat::Rewarded;
    const Seconds began = Clock::UnscaledTime();
    // Time played is measured from the start, not summed by frame, so errors do not add up.
    for (Seconds played{}; played < Length; played = Clock::UnscaledTime() - began) {
        // Rounded up, so the count does not reach 0 inside the loop: 0.8 s played leaves 4.2 s and
        // shows 5.
        const auto left = std::chrono::ceil<std::chrono::seconds>(Length - played).count();
        _textStatus->SetText(Localised(isRewarded ? "Ad.RewardIn" : "Ad.EndsIn", left));
        _progress->SetValues(static_cast<std::int64_t>(played / 1ms), static_cast<std::int64_t>(Length / 1ms), false);
        co_await NextFrame();
    }
    _progress->SetValues(1, 1, false);
    _textStatus->SetText(Localised("Ad.Earned"));
    // From here the close button counts as watched out.
    _playing = {};
    if (!isRewarded) End(Ending::WatchedOut);
}

void SimulatedAdScreen::End(Ending ending) {
    if (!_screen) return;
    // Play has to stop before the screen goes, as it writes to its label and bar in each frame.
    _playing.Cancel();
    std::exchange(_screen, nullptr)->Destroy();
    // _showing is emptied before the callback runs, so a callback that opens the next
    // advertisement at once does not have its new showing wiped afterwards.
    std::exchange(_showing, {}).End(ending);
}

}  // namespace velmora
