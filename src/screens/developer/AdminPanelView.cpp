/*
 * Gives administrators a popup from which they broadcast prepared announcements and pause or
 * update the server. An announcement goes out at the tap itself, while the server commands pass
 * through Confirm, which opens an alert and sends on acceptance. Both roads ask IsAdmin just
 * before they call AdminServices, so what counts is the role at that moment and not the one held
 * when the panel was opened.
 */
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
    /// Both are keys of texts: the panel shows, and sends, them in the administrator's language.
    explicit AdminAnnouncementButton(std::string messageKey, std::string titleKey = "Admin.AnnouncementTitle")
        : _titleKey(std::move(titleKey)), _messageKey(std::move(messageKey)) {}

protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(
            root, kit::Row{kit::Icon("campaign", 54, theme::color::Gold),
                           kit::Paragraph(Localised(_messageKey), theme::Body.Sized(30)).Align(Anchor::Left).Grow(),
                           kit::Icon("send", 40, theme::color::Muted)}
                      .Background(theme::Card)
                      .Height(112)
                      .Wide()
                      .Pad({28, 0})
                      .OnTap([this] {
                          if (!IsAdmin()) return;
                          // Title and message are resolved at the tap. The title is not shown on
                          // the button, and both buttons of this panel leave it at the
                          // constructor's default.
                          AdminServices::SendAnnouncement(Localised(_titleKey).Text(), Localised(_messageKey).Text());
                      }));
    }

private:
    std::string _titleKey;
    std::string _messageKey;
};

class AdminPanelView : public View {
protected:
    void Build(SceneObject& root) override {
        // Players read these as they are sent, in the language the administrator reads them in.
        const auto announcement = [](std::string name, std::string messageKey) {
            return kit::Widget<AdminAnnouncementButton>(std::move(messageKey)).Name(name);
        };
        kit::Popup(
            root, Localised("Admin.Title"), {1180, Auto},
            kit::Column{
                kit::Label(Localised("Admin.Announce"), theme::Caption),
                announcement("announce_maintenance", "Admin.Maintenance"),
                announcement("announce_done", "Admin.MaintenanceDone"), kit::Divider(),
                kit::Row{kit::Button(Localised("Admin.Pause"), theme::Red).Name("pause_server").Width(460).OnTap([] {
                             Confirm(Localised("Pause Server?"), Localised("PAUSE"), AdminServices::PauseServer);
                         }),
                         kit::Button(Localised("Admin.Update")).Name("update_server").Width(460).OnTap([] {
                             Confirm(Localised("Update Server?"), Localised("UPDATE"), AdminServices::UpdateServer);
                         })}});
    }

    void WhenAddedToScene() override { VibrationManager::Instance()->Rigid(); }

private:
    // Static, and accept copies the function pointer, so the answer needs nothing from the panel,
    // even if that is gone when it comes. The pointer type admits only commands without arguments
    // or result.
    static void Confirm(std::string title, std::string verb, void (*send)()) {
        const auto accept = [send] {
            // The role is asked at acceptance, because it may have changed while the alert was
            // open; without it there is neither vibration nor command.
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
