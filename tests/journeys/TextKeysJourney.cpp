#include <regex>

#include "core/Localisation.h"
#include "core/TextChecks.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// "Settings.Tutorial": a dotted key's shape, which no text of ours has.
bool LooksLikeKey(const std::string& text) {
    static const std::regex shape(R"([A-Z][A-Za-z]*\.[A-Z][A-Za-z0-9.]*)");
    return std::regex_match(text, shape);
}

class TextKeys : public Journey {
protected:
    /// Each open screen's shown texts that look like a key.
    void NoteKeyShapedTexts(std::string_view where) {
        for (const auto& text : Game().Texts()) {
            if (LooksLikeKey(text)) KeyShaped.push_back(fmt::format("{}: {}", where, text));
        }
    }

    std::vector<std::string> KeyShaped;
};

// Whichever helper a key goes through, the texts are looked up when a screen shows them, so every screen is opened in
// both languages with its sample, and the table is played into.
TEST_F(TextKeys, NoScreenShowsARawKeyInEitherLanguage) {
    Game().EnterLobby();
    auto* views = ViewManager::Instance();
    for (const char* language : {"Turkish", "English"}) {
        Localisation::SetLanguage(language);
        Game().Wait(0.5s);
        NoteKeyShapedTexts(fmt::format("Lobby in {}", language));
        for (const auto& [key, entry] : ViewEntry::All()) {
            if (views->GetView(key)->LayerId() == ViewLayer::Page) continue;
            Game().Show(key);
            Game().Wait(1s);
            NoteKeyShapedTexts(fmt::format("{} in {}", ToString(key), language));
            for (auto* view : views->OpenViews()) {
                if (view->LayerId() == ViewLayer::Popup) view->Hide();
            }
            if (!views->IsOpen(ViewKey::Lobby)) views->Show(ViewKey::Lobby);
        }
    }
    Game().Tap("play_now");
    Game().Until(ViewKey::Table);
    for (const char* language : {"English", "Turkish"}) {
        Localisation::SetLanguage(language);
        Game().Wait(2s);
        NoteKeyShapedTexts(fmt::format("Table in {}", language));
    }
    EXPECT_THAT(TextChecks::Missing(), testing::IsEmpty());
    EXPECT_THAT(KeyShaped, testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
