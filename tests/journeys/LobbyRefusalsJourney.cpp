/*
 * Feeds refusals straight into the client's message event, with no request made, and checks the
 * text that each command and result code bring up. The code alone does not decide the text:
 * 80008003 has its own words under lo_3, but falls back to a general error with the number under
 * lo_12.
 */
#include "net/NetworkManager.h"
#include "support/Journey.h"

namespace velmora {
namespace {

struct LobbyRefusalsJourney : Journey {
    void Refuse(const char* command, int result, Json body = Json::object()) {
        // Called for its effect alone, so that the game exists before the message is raised.
        Game();
        body.update({{"_c", command}, {"result", result}});
        NetworkManager::OnReadMessage.RaiseUnguarded(body);
    }
};

TEST_F(LobbyRefusalsJourney, EachHasItsOwnMessage) {
    const std::tuple<const char*, int, const char*> refusals[] = {
        {"lo_3", 80008001, "Masa bulunamadı"},
        {"lo_3", 80008003, "Bu masada oyun başlamış."},
        {"lo_12", 80008002, "Etkinlik bulunamadı."},
        {"lo_12", 80008003, "Hata oluştu. E80008003"},
        {"lo_5", 80008001, "Bu masayı açmak için yeterli çipin yok."},
        {"lo_5", 80008002, "BAŞKA MASAYA AT"},
        {"lo_5", 80008004, "Yeni masa açılamadı. E: K80008004R"},
        {"lo_8", 80008001, "Oyun Bulunamadı"},
        {"lo_13", 80008004, "Masa için fazla zenginsin."},
    };
    for (const auto& [command, result, message] : refusals) {
        Refuse(command, result);
        Game().UntilText(message);
        Game().Wait(4s);
        // Not every refusal opens an alert; one that does is closed before the next.
        if (!Game().IsOpen(ViewKey::Alert)) continue;
        Game().Back();
        Game().UntilClosed(ViewKey::Alert);
    }

    Refuse("lo_8", 80008001, {{"range_min", 100}, {"range_max", 900}});
    Game().UntilText("Hesabındaki 0 Çip, seçtiğiniz aralıkta 100 - 900 oyunlar");
}

}  // namespace
}  // namespace velmora
