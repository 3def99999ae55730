/*
 * Loads the settings, runs the windowed game and turns the outcome into an exit code.
 */
#include <csignal>

#include "app/Application.h"
#include "core/Configuration.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    using namespace velmora;
    // Writing to a closed connection then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Configuration::Load(argc, argv);
        const Application application(Application::Mode::Window);
        Engine::Run();
        return 0;
    } catch (const HelpRequested& help) {
        fmt::print("{}\n", help.what());
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora: {}\n", error.what());
        return 1;
    }
}
