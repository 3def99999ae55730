/*
 * Serves a catalogue of letters and announcements that is the same for everyone, and keeps per
 * player just the marks of what has been read. Each reply is built afresh: the catalogue's records
 * are copied, dated with the day the account was created, and joined with the marks in StateOf.
 * The read requests write those marks, and the next authorising reply or letter list shows them.
 */
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

constexpr char FeedbackPage[] =
    "<!doctype html><title>Velmora</title><h1>Fikirlerinizi Önemsiyoruz!</h1>"
    "<p>This page of the local development server stands in for the feedback form.";

bool Lists(const Json& records, int id) {
    return std::any_of(records.begin(), records.end(), [id](const Json& record) { return record.at("id") == id; });
}

/// The catalogue's announcements, the letters that every new player gets, and who has read which.
class Inbox : public Feature {
    void Start() override {
        Handle("in_1", [this](Request& request) { request.Reply({{"inbox", LettersOf(request.Player())}}); });
        Handle("in_2", &Inbox::ReadLetter);
        Handle("in_4", &Inbox::ReadAnnouncement);
        Server().Web().Serve("/feedback", {"text/html; charset=utf-8", FeedbackPage});
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        Json announcements = _catalogue.at("announcements");
        for (Json& announcement : announcements) announcement["created_at"] = ShortDateText(player.CreatedAt);
        reply["announcements"] = {{"list", announcements},
                                  {"read", StateOf(player).value("announcements", Json::array())}};
        reply["inbox"] = LettersOf(player);
    }

    Json LettersOf(Account& player) const {
        const Json readAt = StateOf(player).value("letters", Json::object());
        Json letters = _catalogue.at("letters");
        for (Json& letter : letters) {
            letter["created_at"] = ShortDateText(player.CreatedAt);
            // Marks are keyed by the id as text. For an integer id, dump() gives the same text as
            // the std::to_string in ReadLetter, so letter 7 is found under "7".
            if (const auto mark = readAt.find(letter.at("id").dump()); mark != readAt.end()) letter["read_at"] = *mark;
        }
        return letters;
    }

    void ReadLetter(Request& request) {
        const int id = request.Int("id");
        const bool exists = Lists(_catalogue.at("letters"), id);
        // An unknown id stores nothing and is answered with success false. Reading a letter again
        // replaces its date.
        if (exists) StateOf(request.Player())["letters"][std::to_string(id)] = ShortDateText(Clock::UtcNow());
        request.Reply({{"id", id}, {"success", exists}});
    }

    void ReadAnnouncement(Request& request) {
        const int id = request.Int("id");
        if (!Lists(_catalogue.at("announcements"), id)) return request.Fail(GenericFailure);
        Json& read = StateOf(request.Player())["announcements"];
        // On a first read the entry is null, which iterates as empty and which push_back turns
        // into an array. The search keeps an id from being listed twice.
        if (std::find(read.begin(), read.end(), id) == read.end()) read.push_back(id);
        request.Reply();
    }

    const Json _catalogue = ReadCatalogue("inbox");
};

const Registration<Inbox> registration("inbox");

}  // namespace
}  // namespace velmora::server
