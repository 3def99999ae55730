#include <gtest/gtest.h>
#include <httplib.h>

#include "core/Configuration.h"
#include "core/Counters.h"
#include "core/RemoteTexture.h"
#include "engine/draw/Text.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

void RunFor(Seconds time) {
    Clock::Advance(time);
    Scene::Step();
}

TEST(Counters, EndOnTheExactAmountInTheirOwnFormat) {
    Configuration::Current().Locale = "tr-TR";
    auto* full = Scene::Root()->AddChild("full")->Add<Text>();
    auto* medium = Scene::Root()->AddChild("medium")->Add<Text>();
    Helpers::DOCounter(full, 0, 9'007'199'254'740'993, 1s);
    Helpers::DOCounterWithM(medium, 0, 1'234'567, 1s);
    for (int frame = 0; frame < 3; ++frame) RunFor(0.6s);
    EXPECT_EQ(full->Source(), "9,007,199,254,740,993");
    EXPECT_EQ(medium->Source(), "1,23Mn");
}

TEST(RemoteTextures, AreNullUnlessAPictureArrives) {
    const TempFolder folder;
    Bitmap(3, 2).SavePng(folder.Path() / "picture.png");
    Files::Replace(folder.Path() / "broken.png", "not a picture");
    httplib::Server server;
    server.set_mount_point("/", folder.Path());
    const int port = server.bind_to_any_port("127.0.0.1");
    std::jthread serving([&] { server.listen_after_bind(); });

    const auto widthOf = [&](const char* name) {
        const auto download = Helpers::GetRemoteTexture(fmt::format("http://127.0.0.1:{}/{}", port, name));
        Http::Settle();
        while (download.IsRunning()) RunFor(40ms);
        const auto picture = download.await_resume();
        return picture ? picture->Width : -1;
    };
    EXPECT_EQ(widthOf("picture.png"), 3);
    EXPECT_EQ(widthOf("broken.png"), -1);
    EXPECT_EQ(widthOf("missing.png"), -1);
    server.stop();
}

}  // namespace
}  // namespace velmora
