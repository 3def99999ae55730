/*
 * Builds a popup over the overlay that shows the kit's widgets together and leaves them ready to
 * be worked by hand or by a test. Build lays out the two halves from Controls and Lists, and doing
 * so fills the public pointers to the widgets. Only after that can it set their states and have
 * FillRows stock the long list. A tap on a row travels back through the tag of its slot into
 * TappedRow.
 */
#include "drive/Gallery.h"

#include "engine/effects/ParticleEmitter.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "ui/ViewManager.h"
#include "ui/kit/Loader.h"

namespace velmora {

// The local pointer is filled by As while the node is built, so the caller gets the component that
// now lives in the overlay. It goes away by its own Close button, after which the returned pointer
// must not be used.
Gallery* Gallery::Open() {
    Gallery* gallery = nullptr;
    kit::Build(*ViewManager::Instance()->Overlay(), kit::Box{}.Name("gallery").Fill().As(gallery));
    return gallery;
}

void Gallery::Build(SceneObject& root) {
    kit::Build(root, kit::NightBackdrop());
    // Controls and Lists run here, and the pointers used below, such as Locked and Stake, are null
    // until this build is done.
    const auto popup =
        kit::PanelPopup(root, "Galeri", {1760, 900}, kit::Row{Controls(), Lists().Grow().Tall()}.Gap(48));
    // The sheet outlives the click by 0.3 seconds, so a test has to run frames for that long
    // before it finds the gallery gone.
    ListenUntilDestroyed(popup.Close->OnClick, [this] { After(0.3s, [this] { Destroy(); }); });
    Locked->SetInteractable(false);
    Password->SetPassword(true);
    // The range goes in before the value, so that 400 is set on a slider that already reaches from
    // 0 to 1000.
    Stake->SetRange(0, 1000, 50);
    Stake->SetValue(400);
    FillRows();
}

kit::Node Gallery::Controls() {
    return kit::Column{
        kit::Row{kit::Button(Primary, "HEMEN OYNA", theme::Gold).Name("primary"), kit::Button("MASA SEÇ").Width(260),
                 kit::Button("ÇİFTE GİT", theme::Plum).Width(240)},
        kit::Row{kit::Button(Locked, "KİLİTLİ").Name("locked").Width(240),
                 kit::ButtonOf({kit::Picture("common/gem", 52), kit::Label("48", theme::Green.Label)}, theme::Green)
                     .Width(200),
                 kit::IconButton("menu"), kit::IconButton("chat", theme::Slate),
                 kit::Checkbox(Check, "Eşli").Name("check")},
        kit::Row{kit::Input(Name, "Adın").Name("name").Grow(), kit::Input(Password, "Şifre").Name("password").Grow()}
            .Wide(),
        kit::Row{kit::SliderBar(Stake).Grow(), kit::DropdownBox(City, {"İstanbul", "Iğdır", "Şanlıurfa"}).Width(320)}
            .Gap(56)
            .Pad({30, 0, 0, 0})
            .Wide(),
        kit::RichParagraph(
            "<b>Pijamalı</b> hasta <i>yağız</i> şoföre <color=#FFD66E>çabucak</color> <size=130%>güvendi</size> 🎉😀. "
            "Ayrıntılar <link=terms>koşullarda</link>, fiyatlar mağazada yazar.")
            .Bind(Rich),
        Effects()}
        .Width(890);
}

// Static, as these pictures need no pointer in the gallery: whatever has to be set on them is set
// by the Then callbacks as they are built.
kit::Node Gallery::Effects() {
    const ParticleSettings fountain{.Sprite = "common/chip",
                                    .Rate = 14,
                                    .Loops = true,
                                    .PlaysOnEnable = true,
                                    .Size = {26, 40},
                                    .Speed = {200, 320},
                                    .Direction = {65, 115},
                                    .Gravity = {0, -620},
                                    .Spin = {-200, 200}};
    const auto shine = [](SceneObject& object) { object.Get<Image>()->SetShineLocation(0.5f); };
    // Seven tenths of the chip is drawn, clockwise, which shows a partly filled image.
    const auto sweep = [](SceneObject& object) {
        object.Get<Image>()->SetFillMethod(Image::FillMethod::Clockwise);
        object.Get<Image>()->SetFillAmount(0.7f);
    };
    return kit::Row{kit::Picture("common/chip", 110).Then(shine),
                    kit::Picture("common/chip", 110).Then(sweep),
                    kit::Box{kit::Glow(220), kit::Picture("common/key", 110).Rotate(20)},
                    kit::Picture("common/star", 110),
                    kit::Loader(),
                    kit::Label("x2", theme::Display.Outlined(5, theme::color::OnGold)),
                    kit::Widget<ParticleEmitter>(fountain).Size(90, 10)};
}

kit::Node Gallery::Lists() {
    std::vector<kit::Node> cards;
    // The last name is far longer than the others, to show what a card of the same fixed size does
    // with it.
    for (const char* name : {"Mahalle", "Çarşı", "Sahil", "Köşk", "Çok uzun adlı büyük bir saray salonu"}) {
        cards.push_back(kit::Panel({kit::Label(name, theme::Heading)}, theme::ChosenCard).Size(320, 130));
    }
    return kit::Column{kit::Box{kit::List(Rows).Fill(14)}.Background(theme::Well).Wide().Grow(),
                       kit::Pages(Cards, cards).Wide()};
}

// Needs Rows, so it can only run once the popup is built. The first callback furnishes a slot, the
// second writes one index into it.
void Gallery::FillRows() {
    Rows->SetCells<Text>(
        96,
        [this](SceneObject& slot) {
            Text* label = nullptr;
            // The tap handler reads the tag when the tap comes instead of keeping an index,
            // because a slot is given other rows as the list scrolls. It holds the slot by
            // reference, which works as the row is the slot's own child.
            kit::Build(slot, kit::Row{kit::Label(label).Align(Anchor::Left).Grow(), kit::Picture("common/chip", 48),
                                      kit::Label("1.250.000", theme::Amount)}
                                 .Name("row")
                                 .Background(theme::Card)
                                 .Pad({24, 0})
                                 .Fill()
                                 .OnTap([this, &slot] { TappedRow = std::stoi(slot.Tag()); }));
            return label;
        },
        [](Text& label, int index) {
            label.SetText(fmt::format("Masa {}", index + 1));
            // Two parents up from the label is the slot: label, row, slot. Another box around the
            // label would put the tag on the wrong object. Index 41 reads "Masa 42" but is tagged
            // "41", so a tap sets TappedRow to 41.
            label.Object()->Parent()->Parent()->SetTag(std::to_string(index));
        });
    Rows->Reload(1000);
}

}  // namespace velmora
