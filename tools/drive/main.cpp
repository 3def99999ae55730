/*
 * Reads commands from standard input, has a Driver execute them one by one and writes each answer
 * as a line of JSON. The flags fill the options before the driver is made, and the end of the
 * input ends the run with code 0.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "core/Configuration.h"
#include "drive/Driver.h"
#include "local_server/LocalServer.h"

int main(int argc, char** argv) {
    using namespace velmora;
    // By default, writing to a pipe or socket whose other end has closed would kill the process;
    // ignored, the signal leaves the write to fail with an error.
    std::signal(SIGPIPE, SIG_IGN);

    DriverOptions options;
    std::string size = "1280x720";
    std::string dataDir;
    CLI::App flags("Plays Velmora without a display: one command per line in, one line of JSON out.");
    flags.add_option("--server", options.Server, "HOST:PORT of a server to play against in real time");
    flags.add_option("--data-dir", dataDir, "Where the game keeps its files");
    flags.add_option("--size", size, "The window's WIDTHxHEIGHT");
    flags.add_option("--seed", options.Seed, "Repeats a run");
    int latency = 0, jitter = 0;
    flags.add_option("--latency", latency, "The local server answers this many milliseconds late")
        ->check(CLI::Range(0, 60'000));
    flags.add_option("--jitter", jitter, "Give or take up to this many milliseconds of it, drawn from the seed")
        ->check(CLI::Range(0, 60'000));

    try {
        flags.parse(argc, argv);
        // A count of 1 passes on the program's name alone, so the flags parsed above do not reach
        // Configuration.
        Configuration::Load(1, argv);
        const auto window = WindowSize::Parse(size);
        options.Size = Vec2(window.Width, window.Height);
        options.DataDir = dataDir;
        // Captures by value, so it must come after parsing; earlier it would copy the zeros.
        options.SetUpServer = [=](server::ServerOptions& server) {
            server.Latency = TimeSpan(latency);
            server.Jitter = TimeSpan(jitter);
        };

        Driver driver(options);
        for (std::string line; std::getline(std::cin, line);) {
            // A blank line gets no answer at all, so a caller must not wait for one.
            if (line.find_first_not_of(" \t\r") == line.npos) continue;
            // An indent of -1 keeps the JSON on one line, and replace puts a substitute for
            // invalid UTF-8 where dump would throw. std::endl flushes, so a program at the other
            // end of a pipe sees the answer before it sends more.
            std::cout << driver.Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        }
        return 0;
    } catch (const CLI::Success& help) {
        // CLI::Success is a std::exception too, so its handler has to stand first, or asking for
        // help would end with code 1.
        return flags.exit(help);
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-drive: {}\n", error.what());
        return 1;
    }
}
