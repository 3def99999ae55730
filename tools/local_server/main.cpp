/*
 * Turns the command line and an environment variable into the server's options, then polls the
 * server until a signal asks it to stop. Failures while starting or serving arrive in main as
 * exceptions and become a message on stderr and a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <random>

#include "local_server/LocalServer.h"
#include "local_server/friends/Friends.h"

namespace {

using namespace velmora;

constexpr int DefaultPort = 13425;
constexpr TimeSpan TimerResolution = 20ms;

// A signal handler may do little more than set a flag of this type; the loop in Serve looks at it
// between polls.
volatile std::sig_atomic_t isStopping = 0;

// The parser keeps references to the options and writes to them while parsing, so they must
// outlive it.
void AddOptions(CLI::App& app, server::ServerOptions& options) {
    const CLI::Range ports(0, 65535);
    app.add_option("--port", options.Port, "Game port; 0 is any free one")->check(ports)->capture_default_str();
    app.add_option("--http-port", options.HttpPort, "HTTP port; 0 is any free one")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--data-dir", options.DataDir, "Where accounts are kept; without it they are forgotten at exit");
    app.add_option("--seed", options.Seed, "Repeats the deals and the bots' choices");
    app.add_option("--admin-device", options.AdminDevices, "A device whose player is an administrator; * for all");
    app.add_option("--min-version", options.MinVersion, "Older clients must update");
    app.add_option("--latest-version", options.LatestVersion, "Older clients are offered an update");
    app.add_flag("--maintenance", options.IsInMaintenance, "Let only administrators in");
    // The leading exclamation mark turns the flag round: giving it sets GuestsHaveUserId to false.
    app.add_flag("!--anonymous-guests", options.GuestsHaveUserId, "Give new guests no user id until they link one");
    app.add_option_function<int>(
           "--latency", [&options](int milliseconds) { options.Latency = TimeSpan(milliseconds); },
           "Handle each request this many milliseconds late, as over a phone's network")
        ->check(CLI::Range(0, 60'000));
    app.add_option_function<int>(
           "--jitter", [&options](int milliseconds) { options.Jitter = TimeSpan(milliseconds); },
           "Give or take up to this many milliseconds of the latency, drawn from the seed")
        ->check(CLI::Range(0, 60'000));
}

void Serve(server::ServerOptions options) {
    // Installed before the server is built, so a signal during startup is remembered and the loop
    // ends before its first poll.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, [](int) { isStopping = 1; });
    server::LocalServer server(std::move(options));
    server.Get<server::Friends>().LetBotsSocialise();
    // Asks the server for its ports, since an option of 0 leaves the choice open until it listens.
    fmt::print("game 127.0.0.1:{}\nhttp 127.0.0.1:{}\n", server.Port(), server.HttpPort());
    // Output to a pipe is held back in a buffer, and a program that waits for these lines would
    // not see them without this.
    std::fflush(stdout);
    while (!isStopping) {
        server.Poll();
        server.Wait(TimerResolution);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Each run differs unless --seed replaces this value.
    server::ServerOptions options{.Port = DefaultPort, .Seed = std::random_device()()};
    CLI::App app("A stand-in for Velmora's game server, on loopback. The build key is read from VELMORA_BUILD_KEY.");
    AddOptions(app, options);
    // The macro returns from main by itself after --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    try {
        const char* key = std::getenv("VELMORA_BUILD_KEY");
        if (!key || !*key) throw std::runtime_error("set VELMORA_BUILD_KEY to the key that the client signs with");
        options.BuildKey = key;
        Serve(std::move(options));
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "velmora-local-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
