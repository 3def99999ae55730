/*
 * Runs the real network code against a TestListener on a loopback port, with time moving only when
 * the test steps a frame. Socket work goes on outside those frames, so the helpers first wait for
 * the connection's own counters or phase and then step a frame to let the game react. Connect
 * comes before Receive, Sent and AwaitClose, which all read the current connection.
 */
#pragma once

#include <gtest/gtest.h>

#include "net/Connection.h"
#include "net/NetworkManager.h"
#include "support/LogCapture.h"
#include "support/TestListener.h"
#include "ui/ViewManager.h"

namespace velmora {

/// The NetworkManager and the screens, with the test itself at the other end of the socket.
class WiredNetwork : public testing::Test {
protected:
    WiredNetwork() {
        Clock::UseVirtualCalendar(DateTime(std::chrono::days(20'000)));
        views = Scene::Root()->AddChild("views")->Add<ViewManager>();
        network = NetworkManager::Instance();
        // The port is known from the start, though nobody listens on it until Connect.
        network->SetIpAddresses("127.0.0.1", "", server.Port());
        Frame();
    }
    ~WiredNetwork() override { Scene::Quit(); }

    static void Frame(Seconds length = 20ms) {
        Clock::Advance(length);
        Scene::Step();
    }

    void Connect() {
        server.Listen();
        network->Connect();
        Accept();
    }

    void Accept() {
        server.Accept();
        ASSERT_TRUE(Eventually([&] { return network->IsSocketConnected(); }));
        // Each new connection counts its bytes from zero.
        _bytesRead = 0;
        Frame();
    }

    void Authorize() {
        NetworkManager::IsUserAuthorized = [] { return true; };
        network->Authorized();
    }

    void AwaitClose() {
        ASSERT_TRUE(Eventually([&] { return Status().State == Connection::Phase::Closed; }));
        Frame();
    }

    /// Delivers one message, in a frame of that length.
    void Receive(const std::string& text, Seconds after = 20ms) {
        // Taken before the write, with one more byte for the terminator: 10 received and a text of
        // 5 give 16.
        const auto expected = Status().BytesReceived + text.size() + 1;
        server.Write(text + '\0');
        ASSERT_TRUE(Eventually([&] { return Status().BytesReceived == expected; }));
        Frame(after);
    }

    /// The bytes written since last asked, with a line break for each terminator.
    std::string Sent() {
        const auto total = Status().BytesSent;
        // With 30 bytes sent in all and 12 read before, 18 are fetched. Read blocks until it has
        // them.
        const auto unread = total - std::exchange(_bytesRead, total);
        std::string bytes = unread > 0 ? server.Read(unread) : "";
        std::ranges::replace(bytes, '\0', '\n');
        return bytes;
    }

    LogCapture log;
    TestListener server;
    ViewManager* views;
    NetworkManager* network;

private:
    Connection::Status Status() const { return network->CurrentConnection()->CurrentStatus(); }

    std::uint64_t _bytesRead = 0;
};

}  // namespace velmora
