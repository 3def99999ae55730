/*
 * Serves radio recordings and a zipped speech model over HTTP, and keeps track of which station
 * each player has on. A change of station is stored by account and pushed to the people at the
 * same table, while AddStation puts it into later descriptions of the player. It is forgotten when
 * the session closes.
 */
#include <zip.h>

#include <fstream>

#include "local_server/Feature.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;

/// Where Debian's pocketsphinx-en-us puts the model.
const fs::path SpeechModel = "/usr/share/pocketsphinx/model/en-us";

// Looks for a file with this name whatever its extension. The name is compared with those in the
// folder rather than made into a path. A missing folder throws, an unknown programme gives no
// response.
std::optional<WebResponse> Broadcast(const std::string& programme) {
    for (const auto& file : fs::directory_iterator(DataFolder() / "radio")) {
        if (file.path().stem() != programme) continue;
        std::string sound(file.file_size(), '\0');
        std::ifstream(file.path(), std::ios::binary).read(sound.data(), std::ssize(sound));
        return WebResponse{"audio/mpeg", std::move(sound), true};
    }
    return std::nullopt;
}

// Adds a file, or a folder with all it holds, under the given name in the archive. File contents
// are read only when the archive is closed, so the files must stay in place until then.
void AddToArchive(zip_t* archive, const fs::path& path, const fs::path& name) {
    if (fs::is_directory(path)) {
        zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        for (const auto& inner : fs::directory_iterator(path))
            AddToArchive(archive, inner, name / inner.path().filename());
        return;
    }
    zip_source_t* content = zip_source_file(archive, path.c_str(), 0, -1);
    const auto index = content ? zip_file_add(archive, name.c_str(), content, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // The archive takes over the source only when adding succeeds; until then it must be freed
        // here. Null is allowed.
        zip_source_free(content);
        throw std::runtime_error(zip_strerror(archive));
    }
    // Over loopback, compressing would take longer than sending.
    zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
}

// Builds the archive in memory and copies its bytes out. The archive is declared after the memory
// source, so on an exception it is discarded first.
std::string Zipped(const fs::path& folder) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    if (!archive) throw std::runtime_error("cannot start an archive");
    // Closing the archive gives up one reference to the source. This second one keeps the bytes
    // alive for reading them back, and the unique_ptr frees it.
    zip_source_keep(memory.get());
    AddToArchive(archive.get(), folder, folder.filename());
    // A failed close leaves the archive open, so its message can still be read and the unique_ptr
    // still discards it.
    if (zip_close(archive.get()) != 0) throw std::runtime_error(zip_strerror(archive.get()));
    // A successful close has already freed the archive; letting the unique_ptr discard it would
    // free it twice.
    std::ignore = archive.release();

    zip_stat_t facts;
    zip_source_stat(memory.get(), &facts);
    std::string bytes(facts.size, '\0');
    zip_source_open(memory.get());
    zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    return bytes;
}

// Packs the folder afresh for each request. Without the installed model there is no response.
std::optional<WebResponse> SpeechModelArchive(const std::string& rest) {
    if (!rest.empty() || !fs::is_directory(SpeechModel)) return std::nullopt;
    return WebResponse{"application/zip", Zipped(SpeechModel)};
}

/// The radio stations and the speech model. The station list itself is a file in data/www.
class Media : public Feature {
    void Start() override {
        Server().Web().Route("/radio/live/", Broadcast);
        Server().Web().Route("/files/speech-model.zip", SpeechModelArchive);
        Handle("us_29", &Media::UpdateRadio);
        Listen(&Media::AddStation);
    }

    void WhenSessionClosed(Account& player) override { _stations.erase(player.Id); }

    void AddStation(const PlayerDescribed& described) {
        const auto station = _stations.find(described.Player->Id);
        if (station != _stations.end()) (*described.Record)["radio"] = station->second;
    }

    void UpdateRadio(Request& request) {
        const Account& listener = request.Player();
        // Stopping overwrites the entry and does not remove it, so AddStation goes on reporting it
        // until the session closes.
        const auto& station = _stations[listener.Id] = request.Flag("is_playing") ? request.Text("station") : "";
        const Json news{{"fb_id", listener.UserId}, {"station", station}};
        request.Reply(news);
        if (!listener.TableId) return;
        for (const Account* other : Server().Accounts().People()) {
            // The listener has the same news in the reply already.
            if (other != &listener && other->TableId == listener.TableId) Server().Push(*other, "us_29", news);
        }
    }

    /// What each player is listening to, by account.
    std::map<int, std::string> _stations;
};

const Registration<Media> registration("media");

}  // namespace
}  // namespace velmora::server
