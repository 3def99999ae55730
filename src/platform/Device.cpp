/*
 * Answers questions about the machine from the environment, uname and SDL, and keeps a random
 * identifier in a file. PersistentId reads that file through Files and falls back on NewId; the
 * clipboard functions pass straight to the engine.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <random>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/Files.h"

namespace velmora {
namespace {

constexpr std::size_t LongestId = 128;

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

utsname SystemNames() {
    // Zeroed first, so that the names are empty strings if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

std::string Device::Name() {
    return SystemNames().nodename;
}

std::string Device::Model() {
    const auto names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.machine);
}

std::string Device::SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const auto value = Variable(name);
        if (value.empty()) continue;
        std::string tag(value.substr(0, value.find_first_of(".@")));
        // "C" ends the search instead of trying the next variable, since an earlier name outranks
        // the later ones: LC_ALL=C with LANG=tr_TR.UTF-8 gives "en-US". Without LC_ALL and
        // LC_NUMERIC, that LANG gives "tr-TR".
        if (tag == "C" || tag == "POSIX") break;
        std::ranges::replace(tag, '_', '-');
        return tag;
    }
    return "en-US";
}

std::filesystem::path Device::DefaultDataFolder() {
    if (const auto data = Variable("XDG_DATA_HOME"); !data.empty()) return std::filesystem::path(data) / "velmora";
    return std::filesystem::path(Variable("HOME")) / ".local/share/velmora";
}

std::string Device::PersistentId(const std::filesystem::path& file) {
    std::string id;
    Guarded("reading an identifier", [&] { id = Files::Read(file, LongestId).value_or(""); });
    // Cuts at the first blank, control or non-ASCII character, which also drops the newline
    // written below. A file that begins with one counts as empty and gets a new identifier.
    id.erase(std::ranges::find_if(id, [](char c) { return c <= ' ' || c > '~'; }), id.end());
    if (id.empty()) {
        id = NewId();
        Guarded("keeping an identifier", [&] { Files::Replace(file, id + '\n'); });
    }
    return id;
}

void Device::KeepScreenAwake(bool isAwake) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    isAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::string Device::NewId() {
    std::random_device source;
    // Each draw is padded to eight digits, so small numbers do not shorten the result.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

void GameExtensions::CopyToClipboard(const std::string& text) {
    Engine::SetClipboard(text);
}

std::string GameExtensions::ClipboardText() {
    return Engine::Clipboard();
}

}  // namespace velmora
