#include "platform/Launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/MainThreadQueue.h"
#include "platform/Device.h"

namespace velmora {
namespace {

bool IsOpenable(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':') + 1));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool known = scheme == "http:" || scheme == "https:" || scheme == "mailto:" || scheme == "market:";
    return known && std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

std::string PercentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) ||
            std::string_view("-._~@").find(static_cast<char>(c)) != std::string::npos) {
            encoded += static_cast<char>(c);
        } else {
            encoded += c == '\n' ? "%0D%0A" : fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

}  // namespace

void Launcher::OpenUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Refused to open the link {:?}", url);
        return;
    }
    Open(url);
    OnOpened.Raise(url);
}

void Launcher::ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    OpenUrl(fmt::format("mailto:{}?subject={}&body={}", PercentEncoded(recipient), PercentEncoded(subject),
                        PercentEncoded(body)));
}

DesktopLauncher::DesktopLauncher(std::string storePage, bool usePrograms)
    : _storePage(std::move(storePage)), _usePrograms(usePrograms) {}

void DesktopLauncher::Open(const std::string& url) {
    const auto& target = url.starts_with("market:") ? _storePage : url;
    // A query can hold the device id, which is as good as a guest's password.
    Log::Info("Opening {}", target.substr(0, target.find('?')));
    if (_usePrograms) StartProgram({"xdg-open", target});
}

bool StartProgram(std::vector<std::string> arguments) {
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A browser must inherit neither the game's secrets nor its sockets.
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!std::string_view(*entry).starts_with("VELMORA_")) environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("Cannot start {}: {}", arguments[0], std::strerror(error));
        return false;
    }
    children.push_back(child);
    return true;
}

void DesktopShareSheet::Share(const std::string& text, const std::string& url, Callback done) {
    const auto message = url.empty() ? text : text + ' ' + url;
    const auto answer = [message, done = std::move(done)](bool confirmed) {
        if (confirmed) GameExtensions::CopyToClipboard(message);
        MainThreadQueue::Post([=] { done(confirmed ? ShareResult::Done : ShareResult::Cancelled); });
    };
    if (OnConfirmationNeeded.HasListeners()) {
        OnConfirmationNeeded.Raise(message, answer);
    } else {
        answer(true);
    }
}

}  // namespace velmora
