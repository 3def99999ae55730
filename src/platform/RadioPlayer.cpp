/*
 * Fetches lists of stations and plays one MP3 stream at a time. A Reception owns the connection,
 * the decoder and the output: Update calls its Advance, which pulls bytes from the request,
 * decodes them into a held buffer and passes that on to the output. RadioPlayer compares the
 * reception's state before and after, and turns a change into an event and an exception into
 * OnError.
 */
#include "platform/RadioPlayer.h"

#include <mpg123.h>

#include "engine/audio/Audio.h"
#include "engine/base/Assets.h"

namespace velmora {
namespace {

constexpr Seconds StartAfter = 1s;
constexpr Seconds DecodeAhead = 2s;
/// So much data without a single MP3 frame is some other kind of stream.
constexpr std::size_t MaxBytesWithoutSound = 1 << 20;

std::vector<RadioStation> ReadStations(const Json& list, const std::string& listUrl) {
    // For "radio/list.json" the folder is "radio/", and the entry "a.mp3" becomes "radio/a.mp3".
    // Without a slash rfind gives npos, npos + 1 is 0, and the folder is empty.
    const auto folder = listUrl.substr(0, listUrl.rfind('/') + 1);
    std::vector<RadioStation> stations;
    for (const auto& entry : list.at("stations")) {
        Guarded("Radio station", [&] {
            const auto url = entry.at("url").get<std::string>();
            const bool absolute = url.find("://") != url.npos;
            if (!absolute && folder.empty()) return;
            stations.push_back({entry.at("name").get<std::string>(), absolute ? url : folder + url});
        });
    }
    return stations;
}

}  // namespace

void RadioProvider::LoadUrl(const std::string& listUrl) {
    if (listUrl.empty()) return;
    _request = Http::Get(listUrl, [this, listUrl](const HttpResponse& response) {
        if (!response.Ok()) return Log::Warning("Cannot fetch the radio stations: {}", response.Error);
        // The old list is replaced only once the new one has been read to its end.
        if (Guarded("Radio stations", [&] { _stations = ReadStations(Json::parse(response.Body), listUrl); })) {
            OnReady.Raise();
        }
    });
}

void RadioProvider::LoadResource(std::string_view asset, const std::string& listUrl) {
    if (Guarded("Radio stations", [&] { _stations = ReadStations(Assets::ReadJson(asset), listUrl); })) OnReady.Raise();
}

/// One connection to a station: MP3 in, sound out.
class RadioPlayer::Reception {
public:
    enum class State { Buffering, Playing, Ended };

    explicit Reception(const std::string& url) : _request(Http::Stream(url)) {
        mpg123_param(_decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // -1 lets the decoder search without limit for the next frame; MaxBytesWithoutSound sets
        // the limit instead.
        mpg123_param(_decoder.get(), MPG123_RESYNC_LIMIT, -1, 0);
        mpg123_format_none(_decoder.get());
        // A rate of 0 stands for every rate. With 16 bits as the only encoding, DecodeFrame can
        // read the output as int16_t.
        mpg123_format2(_decoder.get(), 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(_decoder.get());
    }

    State Current() const { return _state; }

    /// Throws when the station cannot be played.
    State Advance(float volume) {
        bool starved = false;
        while (!starved && Queued() + Held() < DecodeAhead) starved = !DecodeFrame() && !Feed();

        if (_output) _output->SetVolume(volume);
        const bool exhausted = starved && _request.IsDone();
        // While playing, held sound goes out at once. While buffering it waits for a full second:
        // 0.6 s stays, 1 s starts. A stream that has ended plays what it has, however short.
        if (!_held.empty() && (_state == State::Playing || Held() >= StartAfter || exhausted)) {
            _output->Write(_held);
            _held.clear();
            _state = State::Playing;
        }
        // The output has run dry: either the stream is over, or a second of sound must be gathered
        // again before going on.
        if (starved && Queued() <= 0s) _state = exhausted ? End() : State::Buffering;
        return _state;
    }

private:
    Seconds Queued() const { return _output ? _output->Queued() : 0s; }
    // At 44100 Hz in stereo there are 88200 values a second, so 44100 held values are 0.5 s.
    Seconds Held() const { return Seconds(static_cast<double>(_held.size()) / _samplesPerSecond); }

    // Tells a normal end from a failed connection, and from a stream in which no sound format was
    // ever found.
    State End() const {
        if (!_request.Response().Ok()) throw std::runtime_error(_request.Response().Error);
        if (!_output) throw std::runtime_error("Not an MP3 stream");
        return State::Ended;
    }

    bool Feed() {
        if (_bytesWithoutSound > MaxBytesWithoutSound) throw std::runtime_error("Not an MP3 stream");
        const auto bytes = _request.Read();
        if (bytes.empty()) return false;
        _bytesWithoutSound += bytes.size();
        mpg123_feed(_decoder.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return true;
    }

    /// False when more data is needed first.
    bool DecodeFrame() {
        // Will point into the decoder's own buffer, which later calls reuse, so the samples are
        // copied to _held.
        unsigned char* sound = nullptr;
        std::size_t size = 0;
        const int result = mpg123_decode_frame(_decoder.get(), nullptr, &sound, &size);
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) return false;
        if (result == MPG123_NEW_FORMAT) {
            OpenOutput();
        } else if (result != MPG123_OK) {
            throw std::runtime_error(mpg123_strerror(_decoder.get()));
        } else if (size > 0) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(sound);
            _held.insert(_held.end(), samples, samples + size / sizeof(std::int16_t));
            _bytesWithoutSound = 0;
        }
        return true;
    }

    void OpenOutput() {
        long rate = 0;
        int channels = 0;
        mpg123_getformat(_decoder.get(), &rate, &channels, nullptr);
        _output = std::make_unique<AudioStream>(static_cast<int>(rate), channels);
        _samplesPerSecond = static_cast<int>(rate) * channels;
        // Samples of the old format would play at the wrong speed in the new output.
        _held.clear();
    }

    HttpRequest _request;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> _decoder{mpg123_new(nullptr, nullptr), mpg123_delete};
    std::unique_ptr<AudioStream> _output;
    /// Decoded, and waiting until there is enough to play without stuttering.
    std::vector<std::int16_t> _held;
    // One, not zero, because Held divides by it before a format is known.
    int _samplesPerSecond = 1;
    std::size_t _bytesWithoutSound = 0;
    State _state = State::Buffering;
};

RadioPlayer::RadioPlayer() = default;

RadioPlayer::~RadioPlayer() = default;

void RadioPlayer::AddStations(const std::vector<RadioStation>& stations) {
    for (const auto& station : stations) {
        if (std::ranges::count(_stations, station.Name, &RadioStation::Name) == 0) _stations.push_back(station);
    }
}

std::optional<RadioStation> RadioPlayer::Station() const {
    if (_stations.empty()) return std::nullopt;
    return _stations[_index];
}

void RadioPlayer::Select(std::size_t index) {
    if (index >= _stations.size() || index == _index) return;
    _index = index;
    if (_reception) Tune();
}

void RadioPlayer::Play() {
    if (!_reception && !_stations.empty()) Tune();
}

void RadioPlayer::Stop() {
    // Cleared before the event, so a listener finds the player stopped and may call Play.
    if (std::exchange(_reception, nullptr)) OnPlaybackEnded.Raise(*Station());
}

void RadioPlayer::Next() {
    Step(1);
}

void RadioPlayer::Previous() {
    // Going size - 1 places forward is going one back: with 5 stations at index 0, (0 + 4) % 5 is
    // 4. For an empty list the subtraction wraps, but Step returns before using it.
    Step(_stations.size() - 1);
}

void RadioPlayer::SetVolume(float volume) {
    _volume = volume;
}

void RadioPlayer::Update() {
    if (!_reception) return;
    using State = Reception::State;
    const State before = _reception->Current();
    State now = before;
    try {
        now = _reception->Advance(_volume);
    } catch (const std::exception& error) {
        // Dropped before the event, so a listener may tune in again.
        _reception.reset();
        return OnError.Raise(*Station(), error.what());
    }
    if (now == before) return;
    if (now == State::Ended) return Stop();
    (now == State::Playing ? OnPlaybackStarted : OnBufferingStarted).Raise(*Station());
}

void RadioPlayer::Tune() {
    // A new Reception begins in Buffering, so Update would see no change and the event has to be
    // raised here. The station left behind gets no OnPlaybackEnded.
    _reception = std::make_unique<Reception>(_stations[_index].Url);
    OnBufferingStarted.Raise(*Station());
}

void RadioPlayer::Step(std::size_t places) {
    if (_stations.empty()) return;
    Select((_index + places) % _stations.size());
    OnStationChanged.Raise(*Station());
}

}  // namespace velmora
