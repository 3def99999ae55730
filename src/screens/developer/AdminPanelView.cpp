#include "core/VibrationManager.h"
#include "model/account/UserManager.h"
#include "model/admin/AdminServices.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

bool IsAdmin() {
    return UserManager::Instance()->IsAdmin();
}

/// Broadcasts its prepared announcement at a tap, without asking.
class AdminAnnouncementButton : public Component {
public:
    explicit AdminAnnouncementButton(std::string message, std::string title = "Announcement")
        : _title(std::move(title)), _message(std::move(message)) {}

protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Row{kit::Icon("campaign", 54, theme::color::Gold),
                                    kit::Paragraph(_message, theme::Body.Sized(30)).Align(Anchor::Left).Grow(),
                                    kit::Icon("send", 40, theme::color::Muted)}
                               .Background(theme::Card)
                               .Height(112)
                               .Wide()
                               .Pad({28, 0})
                               .OnTap([this] {
                                   if (IsAdmin()) AdminServices::SendAnnouncement(_title, _message);
                               }));
    }

private:
    std::string _title;
    std::string _message;
};

class AdminPanelView : public View {
protected:
    void Build(SceneObject& root) override {
        // Players read these as they stand, whatever the administrator's own language.
        const auto announcement = [](std::string name, std::string message) {
            return kit::Widget<AdminAnnouncementButton>(message, std::string("Duyuru")).Name(name);
        };
        kit::Popup(
            root, Localised("Admin.Title"), {1180, Auto},
            kit::Column{
                kit::Label(Localised("Admin.Announce"), theme::Caption),
                announcement("announce_maintenance", "Birazdan kısa bir bakıma gireceğiz. Lütfen yeni oyuna başlama."),
                announcement("announce_done", "Bakım tamamlandı. Sabrın için teşekkürler, iyi oyunlar!"),
                kit::Divider(),
                kit::Row{kit::Button(Localised("Admin.Pause"), theme::Red).Name("pause_server").Width(460).OnTap([] {
                             Confirm(Localised("Pause Server?"), Localised("PAUSE"), AdminServices::PauseServer);
                         }),
                         kit::Button(Localised("Admin.Update")).Name("update_server").Width(460).OnTap([] {
                             Confirm(Localised("Update Server?"), Localised("UPDATE"), AdminServices::UpdateServer);
                         })}});
    }

    void WhenAddedToScene() override { VibrationManager::Instance()->Rigid(); }

private:
    static void Confirm(std::string title, std::string verb, void (*send)()) {
        const auto accept = [send] {
            if (!IsAdmin()) return;
            VibrationManager::Instance()->Rigid();
            send();
        };
        ViewManager::Instance()->Alert(title, Localised("Are you sure?"), verb, accept, Localised("CANCEL"));
    }
};

const ViewRegistration<AdminPanelView> Registration(ViewKey::AdminPanel);

}  // namespace
}  // namespace velmora
