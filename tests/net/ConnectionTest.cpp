/*
 * Runs a real Connection against a loopback TestListener and checks what its three callbacks hear.
 * Bytes are taken in on a receive thread, but callbacks run only when the main thread's queue is
 * drained. A test therefore waits on CurrentStatus, then drains, and only then reads connects,
 * messages and endings. On the wire each message ends with a zero byte.
 */
#include "net/Connection.h"

#include <gmock/gmock.h>

#include "engine/base/MainThreadQueue.h"
#include "net/MessageFramer.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class ConnectionTest : public testing::Test {
protected:
    // The connection goes first, so nothing new is posted while the queue is cleared. Callbacks
    // still queued hold this fixture, and the queue outlives it.
    ~ConnectionTest() override {
        connection.reset();
        MainThreadQueue::Clear();
    }

    void Dial(const std::string& host = "127.0.0.1") {
        connection.emplace(
            host, server.Port(),
            Connection::Listener{.Connected = [this] { ++connects; },
                                 .Message = [this](const std::string& text) { messages.push_back(text); },
                                 .Ended = [this](std::error_code error) { endings.push_back(error); }});
    }

    void Open() {
        server.Listen();
        Dial();
        server.Accept();
        ASSERT_TRUE(Eventually([&] { return connection->IsOpen(); }));
    }

    /// Writes, and waits until the receive thread has taken exactly these bytes.
    void Deliver(std::string_view bytes) {
        // Taken before the write, as the receive thread may count the bytes at once. The match is
        // exact, so no other bytes may be on their way.
        const auto expected = connection->CurrentStatus().BytesReceived + bytes.size();
        server.Write(bytes);
        ASSERT_TRUE(Eventually([&] { return connection->CurrentStatus().BytesReceived == expected; }));
    }

    // The drain must follow the wait: Ended comes through the queue, not with the change of phase.
    void AwaitEnd() {
        ASSERT_TRUE(Eventually([&] { return connection->CurrentStatus().State == Connection::Phase::Closed; }));
        MainThreadQueue::Drain();
    }

    TestListener server;
    std::optional<Connection> connection;
    int connects = 0;
    std::vector<std::string> messages;
    std::vector<std::error_code> endings;
};

TEST_F(ConnectionTest, MessagesAreTheSameHoweverTheBytesArrive) {
    Open();
    const std::string large(3 * Connection::BufferSize, 'x');
    // The s suffix keeps the zeros inside the literal, which holds three messages, the second of
    // them empty.
    const std::string stream = "{\"n\":\"Ayşe 🀄\"}\0\0{}\0"s;
    // Single bytes also split the letters that take several bytes in UTF-8.
    for (const char byte : stream) Deliver({&byte, 1});
    // The zero ends the large message; "unfinished" has none of its own, so it is never delivered.
    Deliver(stream + large + "\0unfinished"s);

    EXPECT_THAT(messages, IsEmpty()) << "only the main thread's queue delivers";
    MainThreadQueue::Drain();
    EXPECT_EQ(connects, 1);
    EXPECT_THAT(messages, ElementsAre("{\"n\":\"Ayşe 🀄\"}", "", "{}", "{\"n\":\"Ayşe 🀄\"}", "", "{}", large));
}

TEST_F(ConnectionTest, SendsInOrderWithoutWaitingForASlowReader) {
    Open();
    std::string expected;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string message(150'000, letter);
        ASSERT_TRUE(connection->Send(message));
        expected += message + '\0';
    }
    // Nothing is read until all 26 sends, about 3.9 MB, are accepted. Comparing inside EXPECT_TRUE
    // keeps them out of a failure's output.
    EXPECT_TRUE(server.Read(expected.size()) == expected);
}

TEST_F(ConnectionTest, APeerThatNeverReadsEndsTheConnection) {
    Open();
    const std::string message(1 << 20, 'x');
    while (connection->Send(message)) {
    }
    AwaitEnd();
    EXPECT_THAT(endings, ElementsAre(std::errc::no_buffer_space));
}

TEST_F(ConnectionTest, ReportsARefusal) {
    // Nothing listens on the port yet, hence the refusal.
    Dial();
    AwaitEnd();
    EXPECT_EQ(connects, 0);
    EXPECT_THAT(endings, ElementsAre(std::errc::connection_refused));
    EXPECT_FALSE(connection->Send("{}"));
}

TEST_F(ConnectionTest, DeliversTheServersLastWordsBeforeItsClose) {
    Open();
    server.Write("bye\0"s);
    server.Close();
    AwaitEnd();
    EXPECT_THAT(messages, ElementsAre("bye"));
    EXPECT_THAT(endings, ElementsAre(std::error_code()));
}

TEST_F(ConnectionTest, WritingToAPeerThatIsGoneRaisesNoSignal) {
    Open();
    server.Reset();
    while (connection->Send("{}")) std::this_thread::yield();
    AwaitEnd();
    // Only the count is checked, since a reset can surface as different errors on a read and on a
    // write.
    EXPECT_EQ(endings.size(), 1u);
}

TEST_F(ConnectionTest, AMessageBeyondTheCapInterruptsTheConnection) {
    Open();
    // One byte over the cap and no zero: the limit must act before a message is complete.
    server.Write(std::string(MessageFramer::MaxMessageBytes + 1, 'x'));
    AwaitEnd();
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(endings, ElementsAre(std::errc::message_size));
}

TEST_F(ConnectionTest, ClosingKeepsWhatWasSentAndPostedAndPostsNothingMore) {
    Open();
    Deliver("before\0"s);
    connection->Send("last");
    connection.reset();

    // What Send accepted still reaches the peer, and "before", already queued, outlives the
    // connection. Closing from this side reports no ending.
    EXPECT_EQ(server.Read(100), "last\0"s);
    server.Write("after\0"s);
    MainThreadQueue::Drain();
    EXPECT_THAT(messages, ElementsAre("before"));
    EXPECT_THAT(endings, IsEmpty());
}

TEST_F(ConnectionTest, CanBeClosedAtAnyMomentOfConnecting) {
    // Once the backlog is full the kernel leaves callers hanging, as an unreachable host would.
    server.Listen(1);
    for (int round = 0; round < 50; ++round) {
        Dial();
        // Even rounds close after resolving is over, odd ones straight after dialling.
        if (round % 2 == 0) {
            ASSERT_TRUE(Eventually([&] { return connection->CurrentStatus().State != Connection::Phase::Resolving; }));
        }
        connection.reset();
    }
    MainThreadQueue::Drain();
    EXPECT_THAT(endings, IsEmpty());
}

}  // namespace
}  // namespace velmora
