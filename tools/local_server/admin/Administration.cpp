#include "local_server/Feature.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr int Refused = 8001;

/// What an administrator can do to the whole server.
class Administration : public Feature {
    void Start() override {
        Handle("ad_1", &Administration::Broadcast);
        Handle("daf", &Administration::Pause);
        Handle("ad_2", &Administration::Update);
    }

    static bool Admits(Request& request) {
        if (!request.Player().IsAdmin) request.Fail(Refused);
        return request.Player().IsAdmin;
    }

    void Broadcast(Request& request) {
        if (Admits(request))
            Server().PushToAll("ad_1", {{"title", request.Text("title")}, {"message", request.Text("message")}});
    }

    /// Calls off every game, and lets only administrators in until the update.
    void Pause(Request& request) {
        if (!Admits(request)) return;
        Server().Options().IsInMaintenance = true;
        for (Table* table : Server().Get<Tables>().All()) {
            const auto people = table->People();
            const std::int64_t refund = table->CallOffGame();
            for (Account* person : people) {
                Server().Push(*person, "sy_5", {{"chips", table->SeatOf(*person) == NoSeat ? 0 : refund}});
                table->Dismiss(*person, LeaveReason::Remove);
            }
        }
        request.Reply();
    }

    /// There is nothing to install here, so an update just ends the pause.
    void Update(Request& request) {
        if (!Admits(request)) return;
        Server().Options().IsInMaintenance = false;
        request.Reply();
    }
};

const Registration<Administration> registration("admin");

}  // namespace
}  // namespace velmora::server
