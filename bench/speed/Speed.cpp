// Measures the whole game, and prints each figure beside what it is held to.

#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <ranges>
#include <set>
#include <thread>

#include "LoopbackServer.h"
#include "Unpacking.h"
#include "app/Application.h"
#include "core/Configuration.h"
#include "drive/Driver.h"
#include "drive/TablePoints.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"
#include "local_server/LocalServer.h"
#include "local_server/base/WebHost.h"
#include "local_server/tables/Strategy.h"
#include "local_server/tables/Tables.h"
#include "model/table/GameManager.h"
#include "platform/Http.h"
#include "screens/account/AvatarPicture.h"
#include "screens/rack/Card.h"
#include "screens/rack/Istaka.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Samples = std::vector<double>;

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Only the time that this thread was running, which other programs on the machine do not add to.
double OwnMillisecondsOf(const std::function<void()>& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

double Percentile(Samples samples, double fraction) {
    std::ranges::sort(samples);
    return samples.at(static_cast<size_t>(fraction * (samples.size() - 1)));
}

void Report(std::string_view what, double figure, double limit, std::string_view unit, std::string_view floor = "") {
    fmt::print("{:<44}{:>9.2f} {:<3} limit {:>7.2f}  {:<5} {}\n", what, figure, unit, limit,
               figure <= limit ? "ok" : "MISS", floor);
}

double ResidentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages / 256;
}

/// What the heap holds free, which is resident until the heap is tidied, and what the textures take.
std::string HeapAndTextures() {
    const auto heap = mallinfo2();
    const auto textures = Renderer::KeptTextureBytes();
    return fmt::format("heap {:.1f} MB free of {:.1f}, textures {:.1f} MB ({:.1f} idle, {} pages)",
                       heap.fordblks / 1048576.0, heap.arena / 1048576.0, textures.All / 1048576.0,
                       textures.Idle / 1048576.0, textures.Pages);
}

struct Launch {
    double milliseconds;
    double megabytes;
    /// Of the login screen's first whole frame: the frames drawn before it.
    double frames = 0;
};

/// The median time until the program prints its line: the megabytes it holds, and the frames it drew before, if any.
Launch TimeLaunch(const std::string& command) {
    Samples times, frames;
    double megabytes = 0;
    for (int run = 0; run < 9; ++run) {
        FILE* output = nullptr;
        double drawn = 0;
        times.push_back(MillisecondsOf([&] {
            output = popen(command.c_str(), "r");
            if (!output || std::fscanf(output, "%lf %lf", &megabytes, &drawn) < 1)
                throw std::runtime_error(command + " failed");
        }));
        frames.push_back(drawn);
        pclose(output);
    }
    return {Percentile(times, 0.5), megabytes, Percentile(frames, 0.5)};
}

/// What the process holds: its threads, and its sockets among its descriptors.
struct Held {
    int Threads = 0;
    int Sockets = 0;
    int Descriptors = 0;
};

Held HeldNow() {
    Held held;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++held.Threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++held.Descriptors;
        std::error_code gone;
        if (std::filesystem::read_symlink(entry.path(), gone).string().starts_with("socket:")) ++held.Sockets;
    }
    return held;
}

/// A loopback port that takes connections and never says a word; `accepting` also accepts them.
class SilentServer {
public:
    explicit SilentServer(bool accepting)
        : _server(4096, [accepting](int listener) {
              rlimit most{8192, 8192};
              setrlimit(RLIMIT_NOFILE, &most);
              for (;;) {
                  if (!accepting || accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) < 0) pause();
              }
          }) {}
    std::string Url() const { return fmt::format("http://127.0.0.1:{}/picture", _server.Port()); }

private:
    speed::LoopbackServer _server;
};

/// Starts `count` transfers to a silent server and reports the most threads and sockets they held, and how long
/// the process held more than before once they were all cancelled.
void MeasureTransfers(int count, bool accepting) {
    const SilentServer server(accepting);
    const Held before = HeldNow();
    std::vector<HttpRequest> requests;
    int unopened = 0;
    for (int i = 0; i < count; ++i) requests.push_back(Http::Get(server.Url()));
    Held most;
    for (const auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;) {
        Held now = most;
        try {
            now = HeldNow();
        } catch (const std::exception&) {
            // No descriptor was left to look with.
            now.Sockets = std::max(most.Sockets, 1024);
        }
        most = {std::max(most.Threads, now.Threads), std::max(most.Sockets, now.Sockets)};
        // Whether a file, a setting or an asset could be opened meanwhile.
        const int file = open("/dev/null", O_RDONLY | O_CLOEXEC);
        file < 0 ? ++unopened : close(file);
        std::this_thread::sleep_for(20ms);
    }
    const auto cancelled = std::chrono::steady_clock::now();
    requests.clear();
    const auto heldNow = [&] {
        try {
            return HeldNow();
        } catch (const std::exception&) {
            return most;
        }
    };
    Held now = heldNow();
    while ((now.Threads > before.Threads + 16 || now.Sockets > before.Sockets) &&
           std::chrono::steady_clock::now() < cancelled + 40s) {
        std::this_thread::sleep_for(10ms);
        now = heldNow();
    }
    const double freed = std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelled).count();
    const std::string what = fmt::format("{} transfers to a server that {}", count,
                                         accepting ? "accepts and never answers" : "never accepts");
    Report(what + ": most threads", most.Threads - before.Threads, 17, "", fmt::format("{} before", before.Threads));
    Report(what + ": most sockets", most.Sockets - before.Sockets, 32, "",
           fmt::format("{} files could not be opened meanwhile", unopened));
    Report(what + ": sockets held after the cancel", freed, 0.5, "s",
           fmt::format("{} threads and {} sockets over the start then", now.Threads - before.Threads,
                       now.Sockets - before.Sockets));
}

/// An HTTPS server on loopback that answers every path with the same small picture and keeps connections alive, in a
/// process of its own; it counts the secure handshakes it completes. Its authority is written to a file, to be trusted.
class SecurePictureServer {
public:
    SecurePictureServer() {
        using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
        using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
        const auto make = [](const char* name, EVP_PKEY* key, EVP_PKEY* issuerKey, X509* issuer) {
            Certificate made(X509_new(), X509_free);
            X509_set_version(made.get(), 2);
            ASN1_INTEGER_set(X509_get_serialNumber(made.get()), issuer ? 2 : 1);
            X509_gmtime_adj(X509_getm_notBefore(made.get()), -3600);
            X509_gmtime_adj(X509_getm_notAfter(made.get()), 86400);
            X509_set_pubkey(made.get(), key);
            X509_NAME* subject = X509_get_subject_name(made.get());
            X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1,
                                       -1, 0);
            X509_set_issuer_name(made.get(), issuer ? X509_get_subject_name(issuer) : subject);
            X509V3_CTX context;
            X509V3_set_ctx_nodb(&context);
            X509V3_set_ctx(&context, issuer ? issuer : made.get(), made.get(), nullptr, nullptr, 0);
            const auto extend = [&](int id, const char* value) {
                X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
                X509_add_ext(made.get(), extension, -1);
                X509_EXTENSION_free(extension);
            };
            extend(NID_basic_constraints, issuer ? "critical,CA:FALSE" : "critical,CA:TRUE");
            if (issuer) extend(NID_subject_alt_name, "IP:127.0.0.1");
            X509_sign(made.get(), issuerKey ? issuerKey : key, EVP_sha256());
            return made;
        };
        const Key authorityKey(EVP_EC_gen("P-256"), EVP_PKEY_free), key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        const Certificate authority = make("Speed test authority", authorityKey.get(), nullptr, nullptr);
        const Certificate certificate = make("127.0.0.1", key.get(), authorityKey.get(), authority.get());
        _authority = std::filesystem::temp_directory_path() / fmt::format("velmora-speed-{}.pem", getpid());
        {
            const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(_authority.c_str(), "w"), BIO_free);
            PEM_write_bio_X509(out.get(), authority.get());
        }
        Bitmap small(96, 96);
        for (std::size_t i = 0; i < small.Pixels.size(); ++i) small.Pixels[i] = 0xff000000u | (i * 2654435761u >> 8);
        const auto file = std::filesystem::temp_directory_path() / fmt::format("velmora-speed-{}-small.png", getpid());
        small.SavePng(file);
        std::ifstream in(file, std::ios::binary);
        const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::filesystem::remove(file);

        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 512) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
        _handshakes = static_cast<std::atomic<int>*>(
            mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        new (_handshakes) std::atomic<int>(0);
        _child = fork();
        if (_child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            SSL_CTX* context = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(context, certificate.get());
            SSL_CTX_use_PrivateKey(context, key.get());
            const std::string head =
                fmt::format("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: {}\r\n\r\n", picture.size());
            for (;;) {
                const int taken = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (taken < 0) continue;
                std::thread([=, this] {
                    SSL* ssl = SSL_new(context);
                    SSL_set_fd(ssl, taken);
                    if (SSL_accept(ssl) == 1) {
                        ++*_handshakes;
                        std::string asked;
                        char buffer[4096];
                        for (int got; (got = SSL_read(ssl, buffer, sizeof buffer)) > 0;) {
                            asked.append(buffer, got);
                            for (std::size_t end; (end = asked.find("\r\n\r\n")) != std::string::npos;) {
                                const bool closing = asked.substr(0, end).find("onnection: close") != std::string::npos;
                                asked.erase(0, end + 4);
                                const std::string answer = head + picture;
                                if (SSL_write(ssl, answer.data(), static_cast<int>(answer.size())) <= 0 || closing) {
                                    got = -1;
                                    break;
                                }
                            }
                            if (got < 0) break;
                        }
                    }
                    SSL_free(ssl);
                    close(taken);
                }).detach();
            }
        }
        close(listener);
    }
    SecurePictureServer(const SecurePictureServer&) = delete;
    SecurePictureServer& operator=(const SecurePictureServer&) = delete;
    ~SecurePictureServer() {
        kill(_child, SIGKILL);
        waitpid(_child, nullptr, 0);
        munmap(_handshakes, sizeof(std::atomic<int>));
        std::filesystem::remove(_authority);
    }

    std::string Url(int picture) const { return fmt::format("https://127.0.0.1:{}/picture/{}", _port, picture); }
    const std::filesystem::path& Authority() const { return _authority; }
    int Handshakes() const { return *_handshakes; }

private:
    std::filesystem::path _authority;
    int _port = 0;
    pid_t _child = -1;
    std::atomic<int>* _handshakes = nullptr;
};

/// 200 pictures from one secure host, as a long list of players asks for them: how many handshakes they cost, how long
/// they take, and the main thread's longest frame (its own time, as the other frame figures) while they arrive.
void MeasureSecurePictures(const SecurePictureServer& server) {
    setenv("SSL_CERT_FILE", server.Authority().c_str(), 1);
    constexpr int Count = 200;
    int arrived = 0, failed = 0;
    std::vector<HttpRequest> requests;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Count; ++i) {
        requests.push_back(Http::GetPicture(server.Url(i), 64, [&](const HttpResponse& response) {
            ++arrived;
            failed += !response.Ok() || !response.Picture;
        }));
    }
    Samples frames;
    while (arrived < Count && std::chrono::steady_clock::now() < start + 60s) {
        frames.push_back(OwnMillisecondsOf([] { MainThreadQueue::Drain(); }));
        std::this_thread::sleep_for(16ms);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unsetenv("SSL_CERT_FILE");
    Report("200 pictures from one HTTPS host: handshakes", server.Handshakes(), 2 * Http::MaxPerHost, "",
           fmt::format("{} arrived, {} failed", arrived, failed));
    Report("200 pictures from one HTTPS host: all in", seconds, 10, "s", "");
    Report("200 pictures from one HTTPS host: longest frame", Percentile(frames, 1), 2, "ms",
           fmt::format("median {:.2f}", Percentile(frames, 0.5)));
}

/// A PNG of 4096x4096: a few rings on a gradient, which packs small.
std::string LargePicture() {
    Bitmap bitmap(4096, 4096);
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            const int ring = ((x - 2048) * (x - 2048) + (y - 2048) * (y - 2048)) / 65536 % 2;
            bitmap.Pixels[y * bitmap.Width + x] = 0xff000000u | (x / 16) << 16 | (y / 16) << 8 | ring * 255;
        }
    }
    const auto file = std::filesystem::temp_directory_path() / fmt::format("velmora-speed-{}.png", getpid());
    bitmap.SavePng(file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

/// The large picture, answering for every player, from a process of its own: it stands for a social network's server,
/// whose picture and threads are none of the game's memory. It must start before any thread does.
class PictureServer {
public:
    PictureServer() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        _child = fork();
        if (_child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ends[0]);
            try {
                server::WebHost pictures(0);
                pictures.Route("/", [picture = LargePicture()](const std::string&) {
                    return server::WebResponse{"image/png", picture};
                });
                const std::string url = pictures.Url();
                if (write(ends[1], url.data(), url.size()) == static_cast<ssize_t>(url.size())) {
                    close(ends[1]);
                    for (;;) pause();
                }
            } catch (const std::exception&) {
                // The parent reads no address, and says so.
            }
            std::_Exit(1);
        }
        close(ends[1]);
        char buffer[256];
        for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) _url.append(buffer, got);
        close(ends[0]);
        if (_child < 0 || _url.empty()) throw std::runtime_error("the picture server did not start");
    }
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;
    ~PictureServer() {
        kill(_child, SIGKILL);
        waitpid(_child, nullptr, 0);
    }
    const std::string& Url() const { return _url; }

private:
    pid_t _child = -1;
    std::string _url;
};

/// The window size that every part runs at.
Vec2 size{1280, 720};
/// Run on a machine loaded on purpose (`scripts/bench --busy`), where a screen may take twice its time to show.
bool isBusy = false;
/// The popups that `whole` opens, when only some are to be looked at; all of them when empty.
std::set<std::string, std::less<>> onlyScreens;

/// The machine's state beside the figures: the load over the last minute, against its cores.
std::string MachineLoad() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return fmt::format("load {:.1f} on {} cores{}", load, std::thread::hardware_concurrency(),
                       isBusy ? ", loaded on purpose" : "");
}

[[noreturn]] void ShowFirstFrame() {
    const Application application(Application::Mode::Headless);
    Screen::Resize(size);
    Renderer::Open("", Renderer::Mode::Offscreen);
    Engine::Frame(0s);
    Renderer::DrawFrame();
    fmt::print("{}\n", ResidentMegabytes());
    std::fflush(stdout);
    std::_Exit(0);
}

/// As the game starts: the renderer open before the scene loads, frames drawn at 60 a second until the login screen
/// first shows whole. Prints what it then holds, and the frames drawn before.
[[noreturn]] void ShowFirstWholeFrame() {
    Configuration::Current().Window = {static_cast<int>(size.x), static_cast<int>(size.y)};
    const Application application(Application::Mode::Offscreen);
    int before = 0;
    for (auto next = std::chrono::steady_clock::now();; ++before) {
        Engine::Frame(before == 0 ? 0s : Seconds(1.0 / 60));
        Renderer::DrawFrame();
        // The screens are made as the scene starts.
        const auto* views = ViewManager::Instance();
        const View* login = views ? views->GetView(ViewKey::Login) : nullptr;
        if (login && login->IsEnabled() && !login->Object()->IsHeld() && Renderer::LastFrameFlaws().IsWhole()) break;
        next += std::chrono::microseconds(16'667);
        std::this_thread::sleep_until(next);
    }
    fmt::print("{} {}\n", ResidentMegabytes(), before);
    std::fflush(stdout);
    std::_Exit(0);
}

/// Of one colour all over: nothing but the window's background.
bool IsBlank(const Bitmap& frame) {
    return std::ranges::all_of(frame.Pixels, [&](std::uint32_t pixel) { return pixel == frame.Pixels.front(); });
}

class Session {
public:
    /// `keepLogin` keeps the frames of the way from the login screen to the lobby, to be written as "Login".
    explicit Session(bool keepLogin = false) : _game(DriverOptions{.Size = size}) {
        Renderer::Open("", Renderer::Mode::Offscreen);
        _game.RunFrame = [this](Seconds elapsed) {
            // A frame that waits for pictures painted on other threads counts the wait too.
            const auto waited = Painters::Waited();
            const double own = OwnMillisecondsOf([&] {
                Engine::Frame(elapsed);
                Renderer::DrawScene();
            });
            _frames.push_back(own + std::chrono::duration<double, std::milli>(Painters::Waited() - waited).count());
            // Not whole as the player sees it: a graphic without its picture or stretched, a part held back while
            // what lies around it shows, or a window showing a frame of another size, cut or with bare edges.
            const auto flaws = Renderer::LastFrameFlaws();
            const bool isWhole = flaws.IsWhole();
            _flawed += !isWhole;
            if (!isWhole) {
                _flawNotes.insert(flaws.What.begin(), flaws.What.end());
                if (flaws.IsCut) _flawNotes.insert("the window (cut)");
            }
            // Kept in memory, and written once the frames are over, so that writing them does not slow the frames.
            if (_isKeepingFrames && _frameNumber++ % _keepEvery == 0) _kept.push_back(Renderer::DrawnFrame());
            if (_isCountingBlank) {
                // Only once something has been shown: the very first frames come before any screen.
                const bool blank = IsBlank(Renderer::DrawnFrame());
                if (_isKeepingFrames && blank && !_hasShownAny && !_kept.empty()) _kept.pop_back();
                _blankFrames += blank && _hasShownAny;
                _notWholeToLobby += !isWhole && _hasShownAny;
                if (!isWhole && _hasShownAny) _toLobbyNotes.insert(flaws.What.begin(), flaws.What.end());
                _hasShownAny = _hasShownAny || !blank;
                // The first frames of the login screen, and its last with the first few of the lobby.
                const auto* lobby = ViewManager::Instance()->GetView(ViewKey::Lobby);
                if (lobby->IsEnabled() && !lobby->Object()->IsHeld() && ++_lobbyFrames > 6) _isKeepingFrames = false;
                if (_kept.size() > 2 * KeptLoginFrames) _kept.erase(_kept.begin() + KeptLoginFrames);
            }
            Renderer::Present();
            // As a player sees them: the painting threads have a frame's time between frames.
            if (_isPaced) std::this_thread::sleep_until(_lastFrame + std::chrono::microseconds(16'667));
            _lastFrame = std::chrono::steady_clock::now();
        };
        _isCountingBlank = true;
        _isKeepingFrames = keepLogin;
        // As a player sees them: frames drawn back to back would use up the time a page may wait for its pictures
        // on the driver's clock long before they are painted.
        _isPaced = true;
        _game.EnterLobby();
        _isPaced = false;
        _isKeepingFrames = _isCountingBlank = false;
        if (keepLogin) _loginFrames = std::exchange(_kept, {});
    }

    /// A player's picture of 4096x4096 arrives in the lobby; reports the longest frame from the asking to the showing.
    void MeasurePictureArrival() {
        auto* lobby = ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
        auto* avatar = lobby->AddChild("measured picture")->Add<AvatarPicture>(240.0f);
        _game.Frame();
        _frames.clear();
        avatar->Load("1000001", 0);
        _game.Until([&] { return !avatar->IsLoading(); }, 30s);
        _game.Wait(1s);
        Report("Longest frame while a 4096x4096 picture arrives", Percentile(_frames, 1), 2, "ms",
               fmt::format("median {:.2f}", Percentile(_frames, 0.5)));
        lobby->Find("measured picture")->Destroy();
    }

    void MeasureLobby() {
        ReportFrames("in the lobby", [&] { _game.Wait(10s); });
    }

    void MeasureTable(double bareMegabytes) {
        auto& tables = _game.Server().Get<server::Tables>();
        auto& player = _game.Server().Player();
        tables.Controls().Bots = server::BotPlay::Passive;
        tables.PushJoin(player, tables.Join(player, tables.Open({}, 3).Id(), true));
        const auto* game = GameManager::Instance();
        _game.Until([&] { return game->State() == GameState::MyTurn || game->State() == GameState::MyThrow; }, 90s);
        _game.Wait(1s);

        ReportFrames("while dragging", [&] {
            _game.Press(TablePoints::Tile(TablePoints::Rack().Cards().front()->Id()));
            for (int pass = 0; pass < 8; ++pass) _game.MoveTo(TablePoints::Slot({pass % 2, pass % 2 * 12}), 1s);
            _game.Release();
        });
        // A larger screen asks for larger pictures. A quiet machine is held below a loaded one's limit, so that a
        // slower one has room.
        const double limit = size.x * size.y > 1280 * 720 ? 120 : isBusy ? 65 : 62;
        Report(
            "Memory at the table, over the bare window", ResidentMegabytes() - bareMegabytes, limit, "MB",
            fmt::format("bare window {:.0f} MB; the local server is counted in; {}", bareMegabytes, HeapAndTextures()));

        tables.Controls().NextBotWin = server::TableControls::BotWin{};
        if (!_game.Until([&] { return game->State() == GameState::WinnerScreen; }, 120s))
            throw std::runtime_error("no ending");
        _flawed = 0;
        _isPaced = true;
        ReportFrames("in the ending", [&] { _game.Wait(8s); });
        _isPaced = false;
        Report("Frames of the ending not whole", _flawed, 0, "", "drawn at 60 a second");
        tables.Of(player)->Dismiss(player, {});
        _game.EnterLobby();
    }

    void MeasureFirstOpenings() {
        std::multimap<double, ViewKey, std::greater<>> longest;
        for (const auto& [key, entry] : ViewEntry::All()) {
            if (ViewManager::Instance()->GetView(key)->LayerId() == ViewLayer::Page) continue;
            _frames.clear();
            _game.Show(key);
            _game.Wait(1s);
            longest.emplace(Percentile(_frames, 1), key);
            for (auto* view : ViewManager::Instance()->OpenViews()) {
                if (view->LayerId() == ViewLayer::Popup) view->Hide();
            }
        }
        std::string worst;
        for (auto each = longest.begin(); each != std::next(longest.begin(), 5); ++each) {
            worst += fmt::format("{} {:.0f}  ", ToString(each->second), each->first);
        }
        Report("Longest frame of a popup's first opening", longest.begin()->first, 50, "ms", worst);
    }

    /// Opens every popup cold, with its pictures given back, and again warm, drawing at 60 frames a second as a player
    /// sees them. Counts the frames in which a graphic in view was not whole, and times each from the request to show
    /// it to its first visible frame.
    void MeasureWholeFrames() {
        const auto pixels = [](Vec2 screen) { return screen.x * screen.y; };
        // 150 ms at 1280x720 and 250 ms at 3840x2160, and in proportion to the pixels between them; twice that on a
        // machine loaded on purpose.
        const double limit =
            (isBusy ? 2 : 1) *
            (150 + 100 * std::clamp((pixels(size) - pixels({1280, 720})) / (pixels({3840, 2160}) - pixels({1280, 720})),
                                    0.0f, 1.0f));
        _isPaced = true;
        int flawedFrames = 0;
        std::multimap<double, std::string, std::greater<>> slowest;
        std::map<std::string, int> flawedScreens;
        for (const auto& [key, entry] : ViewEntry::All()) {
            auto* view = ViewManager::Instance()->GetView(key);
            if (view->LayerId() == ViewLayer::Page) continue;
            if (!onlyScreens.empty() && !onlyScreens.contains(ToString(key))) continue;
            for (const bool cold : {true, false}) {
                BackToLobby();
                _game.Wait(0.5s);
                if (cold) Renderer::GiveBackIdleTextures();
                const auto asked = std::chrono::steady_clock::now();
                std::optional<double> shown;
                _flawed = 0;
                _flawNotes.clear();
                ViewManager::Instance()->Show(key, entry->MakeSample ? entry->MakeSample() : std::any{});
                for (int frame = 0; frame < 60; ++frame) {
                    _game.Frame();
                    if (!shown && view->IsEnabled() && !view->Object()->IsHeld()) {
                        shown =
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
                    }
                }
                const auto name = fmt::format("{}{}", ToString(key), cold ? "" : " (warm)");
                if (_flawed > 0) flawedScreens[name] = _flawed;
                flawedFrames += _flawed;
                for (const auto& note : _flawNotes) fmt::print("  not whole in {}: {}\n", name, note);
                slowest.emplace(shown.value_or(1000), name);
            }
        }
        _isPaced = false;
        BackToLobby();
        std::string worst;
        for (const auto& [name, frames] : flawedScreens) worst += fmt::format("{} {}  ", name, frames);
        Report("Frames of openings not whole", flawedFrames, 0, "", worst);
        // The longest of some 130 openings says more of the machine's worst moment than of the game: the median
        // beside it compares two trees run side by side.
        Samples times;
        for (const auto& [time, name] : slowest) times.push_back(time);
        worst = fmt::format("median {:.0f}  ", Percentile(times, 0.5));
        for (auto each = slowest.begin(); each != std::next(slowest.begin(), 5); ++each) {
            worst += fmt::format("{} {:.0f}  ", each->second, each->first);
        }
        Report("Longest time from asking for a screen to its first frame", slowest.begin()->first, limit, "ms", worst);
        Report("Frames blank from the login screen to the lobby", _blankFrames, 0, "", "drawn at 60 a second");
        for (const auto& note : _toLobbyNotes) fmt::print("  not whole on the way to the lobby: {}\n", note);
        Report("Frames not whole from the login screen to the lobby", _notWholeToLobby, 0, "", "drawn at 60 a second");
    }

    /// The window, two thirds of the size measured, grows to that size while a popup opens cold, in the second frame
    /// after it was asked for; and in the lobby, it shrinks to half that size and grows back. Counts the frames of the
    /// next 80 not whole after each, and times the first: until it is shown, the window shows what it held before,
    /// cut or with bare edges.
    void MeasureResizeInOpenings() {
        _isPaced = true;
        int flawedFrames = 0;
        std::string worst;
        Samples firstFrames, untilNewSize;
        const auto framesAfter = [&] {
            const auto resized = std::chrono::steady_clock::now();
            firstFrames.push_back(MillisecondsOf([&] { _game.Frame(); }));
            std::optional<double> shown;
            for (int frame = 1; frame < 80; ++frame) {
                if (!shown && !Renderer::IsFrameKept())
                    shown =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - resized).count();
                _game.Frame();
            }
            untilNewSize.push_back(shown.value_or(0));
        };
        for (const ViewKey key :
             {ViewKey::Shop, ViewKey::Friends, ViewKey::Settings, ViewKey::LuckyWheel, ViewKey::Profile}) {
            BackToLobby();
            Screen::Resize(glm::round(size / 1.5f));
            _game.Wait(1s);
            Renderer::GiveBackIdleTextures();
            const auto* entry = ViewEntry::All().at(key);
            ViewManager::Instance()->Show(key, entry->MakeSample ? entry->MakeSample() : std::any{});
            _game.Frame();
            _game.Frame();
            Screen::Resize(size);
            _flawed = 0;
            framesAfter();
            flawedFrames += _flawed;
            worst += fmt::format("{} {}  ", ToString(key), _flawed);
        }
        BackToLobby();
        _game.Wait(1s);
        for (const Vec2 to : {glm::round(size / 2.0f), size}) {
            Screen::Resize(to);
            _flawed = 0;
            framesAfter();
            flawedFrames += _flawed;
            worst += fmt::format("lobby at {}x{} {}  ", to.x, to.y, _flawed);
        }
        _isPaced = false;
        Report("Frames not whole after a resize, in an opening or the lobby", flawedFrames, 0, "", worst);
        std::string each;
        for (const double time : firstFrames) each += fmt::format("{:.0f} ", time);
        Report("Longest first frame after a resize", std::ranges::max(firstFrames), 33, "ms", each);
        each.clear();
        for (const double time : untilNewSize) each += fmt::format("{:.0f} ", time);
        Report("Longest time to a frame of the new size", std::ranges::max(untilNewSize), 500, "ms", each);
    }

    /// A tap of 0.1 s in each opening whose frames are kept, at a point in window pixels, begun so long after its first
    /// visible frame. The point is marked in the frames: yellow before the press, red while pressed, white after.
    struct KeptTap {
        Vec2 Point;
        Seconds Into;
    };

    /// Writes the frames of each named screen's cold opening as they were drawn, every fourth of the ending's first
    /// five seconds for "Ending", the login screen's first and last with the lobby's first for "Login", and the lobby's
    /// as the window grows from half the size and shrinks again for "Resize", as PNG files into `folder`, to be looked
    /// at one by one.
    void KeepFrames(const std::filesystem::path& folder, const std::vector<std::string>& names,
                    std::optional<KeptTap> tap = {}) {
        std::filesystem::create_directories(folder);
        _isPaced = true;
        const auto write = [&](const std::string& name) {
            for (size_t i = 0; i < _kept.size(); ++i) {
                _kept[i].SavePng(folder / fmt::format("{}-{:03}.png", name, i * _keepEvery));
            }
            fmt::print("{}: {} frames\n", name, _kept.size());
            _kept.clear();
        };
        for (const std::string& name : names) {
            if (name == "Login") {
                _kept = std::exchange(_loginFrames, {});
                write(name);
                continue;
            }
            if (name == "Resize") {
                // The lobby, from half the size measured to that size and back.
                BackToLobby();
                Screen::Resize(glm::round(size / 2.0f));
                _game.Wait(1s);
                _keepEvery = 1;
                _isKeepingFrames = true;
                for (const Vec2 to : {size, glm::round(size / 2.0f)}) {
                    Screen::Resize(to);
                    for (int frame = 0; frame < 20; ++frame) _game.Frame();
                }
                _isKeepingFrames = false;
                Screen::Resize(size);
                _game.Wait(1s);
                write(name);
                continue;
            }
            if (name == "Ending") {
                BackToLobby();
                auto& tables = _game.Server().Get<server::Tables>();
                auto& player = _game.Server().Player();
                tables.Controls().Bots = server::BotPlay::Passive;
                tables.Controls().NextBotWin = server::TableControls::BotWin{};
                tables.PushJoin(player, tables.Join(player, tables.Open({}, 3).Id(), true));
                const auto* game = GameManager::Instance();
                if (!_game.Until([&] { return game->State() == GameState::WinnerScreen; }, 240s))
                    throw std::runtime_error("no ending");
                _keepEvery = 4;
                _isKeepingFrames = true;
                _game.Wait(5s);
                _isKeepingFrames = false;
                write(name);
                tables.Of(player)->Dismiss(player, {});
                _game.EnterLobby();
                continue;
            }
            const auto found =
                std::ranges::find_if(ViewEntry::All(), [&](const auto& each) { return ToString(each.first) == name; });
            if (found == ViewEntry::All().end()) throw std::runtime_error(fmt::format("no screen {}", name));
            BackToLobby();
            _game.Wait(0.5s);
            Renderer::GiveBackIdleTextures();
            _keepEvery = 1;
            _isKeepingFrames = true;
            const auto& entry = found->second;
            ViewManager::Instance()->Show(found->first, entry->MakeSample ? entry->MakeSample() : std::any{});
            if (tap) {
                const auto* view = ViewManager::Instance()->GetView(found->first)->Object();
                std::optional<Seconds> shown;
                std::vector<std::uint32_t> marks;
                bool isDown = false;
                for (int frame = 0; frame < 90; ++frame) {
                    if (!shown && !view->IsHeld()) shown = Clock::UnscaledTime();
                    const Seconds into = shown ? Clock::UnscaledTime() - *shown : -1s;
                    const bool pressed = into >= tap->Into && into < tap->Into + 0.1s;
                    if (pressed != isDown) {
                        isDown = pressed;
                        isDown ? SyntheticInput::Press(tap->Point) : SyntheticInput::Release(tap->Point);
                    }
                    marks.push_back(pressed ? 0xFFFF3030 : into < tap->Into ? 0xFFFFD040 : 0xFFFFFFFF);
                    _game.Frame();
                }
                for (size_t i = 0; i < _kept.size() && i < marks.size(); ++i) Mark(_kept[i], tap->Point, marks[i]);
            } else {
                for (int frame = 0; frame < 30; ++frame) _game.Frame();
            }
            _isKeepingFrames = false;
            write(name);
        }
        _isPaced = false;
        BackToLobby();
    }

    /// Opens every screen with its sample data for a second, round after round, going back to the lobby after each;
    /// what is held must neither grow with the rounds nor stay behind once a screen is hidden.
    void MeasureScreens(double bareMegabytes) {
        constexpr int Rounds = 8;
        Samples after;
        for (int round = 1; round <= Rounds; ++round) {
            for (const auto& [key, entry] : ViewEntry::All()) {
                if (key == ViewKey::Lobby || key == ViewKey::Login) continue;
                _game.Show(key);
                _game.Wait(1s);
                BackToLobby();
            }
            _game.Wait(2s);
            after.push_back(ResidentMegabytes() - bareMegabytes);
            Report(fmt::format("Memory after round {} of every screen", round), after.back(), 120, "MB",
                   round == 1 ? fmt::format("over the bare window of {:.0f} MB", bareMegabytes) : "");
        }
        Report("Memory change from round 2 to round 8", (after.back() / after.at(1) - 1) * 100, 5, "%",
               fmt::format("{:.0f} MB, then {:.0f} MB", after.at(1), after.back()));
    }

    /// With a code that no dispatcher takes, the time is that of everything but a handler.
    void MeasureMessages() {
        constexpr int Count = 2000;
        const Json message{{"_c", "none"},    {"result", 0},   {"cur_pos", 2}, {"t_id", 57},
                           {"num_tiles", 31}, {"next_pos", 3}, {"gos", false}, {"nt", 35211}};
        const std::string text = message.dump();
        Samples ours, bare;
        const auto runFrame = std::exchange(
            _game.RunFrame, [&](Seconds) { ours.push_back(OwnMillisecondsOf(MainThreadQueue::Drain) * 1000 / Count); });
        for (int run = 0; run < 9; ++run) {
            for (int i = 0; i < Count; ++i) _game.Server().Controls().Push(message);
            _game.Frame();
            bare.push_back(OwnMillisecondsOf([&] {
                               for (int i = 0; i < Count; ++i) std::ignore = Json::parse(text);
                           }) *
                           1000 / Count);
        }
        _game.RunFrame = runFrame;
        const double floor = Percentile(bare, 0.5);
        Report("A framed message, to its handler", Percentile(ours, 0.5), 3 * floor, "us",
               fmt::format("bare parse {:.2f} us", floor));
    }

    /// Plays game after game at one table, for the user, as a pointer would.
    void MeasureGames(int games) {
        constexpr int Settled = 20;
        auto& tables = _game.Server().Get<server::Tables>();
        auto& player = _game.Server().Player();
        tables.Controls().Bots = server::BotPlay::Sensible;
        _game.Server().Balances().Credit(player, server::Currency::Chips, 50'000'000);
        const server::Table& table = tables.Open({}, 3);
        tables.PushJoin(player, tables.Join(player, table.Id(), true));
        _game.Until(ViewKey::Table);
        // Drawing now and then keeps the textures in play at a fraction of the time.
        int frame = 0;
        const auto runFrame = std::exchange(_game.RunFrame, [&](Seconds elapsed) {
            Engine::Frame(elapsed);
            if (++frame % 10 == 0) Renderer::DrawFrame();
        });

        // One game leaves a popup or a reward's pictures behind and the next does not, so each end is the median of
        // a few games' residence.
        constexpr int Spread = 4;
        Samples early, late;
        for (int played = 1; played <= games; ++played) {
            if (!_game.Until([&] { return table.CurrentGame() != nullptr; }, 120s))
                throw std::runtime_error(fmt::format("game {} never began", played));
            for (const Seconds end = Clock::Time() + 1200s; table.CurrentGame(); _game.Wait(0.5s)) {
                if (Clock::Time() > end) throw std::runtime_error(fmt::format("game {} hangs", played));
                if (table.SeatOf(player) == server::NoSeat) throw std::runtime_error("the seat was lost");
                if (table.CurrentGame()->Turn() == table.SeatOf(player)) PlayFor(*table.CurrentGame());
            }
            if (std::abs(played - Settled) <= Spread) early.push_back(ResidentMegabytes());
            if (played > games - 2 * Spread - 1) late.push_back(ResidentMegabytes());
        }
        _game.RunFrame = runFrame;
        const double settled = Percentile(early, 0.5), last = Percentile(late, 0.5);
        Report(fmt::format("Memory change from game {} to {}", Settled, games), std::abs(last / settled - 1) * 100, 5,
               "%", fmt::format("{:.0f} MB, then {:.0f} MB", settled, last));
    }

private:
    void BackToLobby() {
        auto* views = ViewManager::Instance();
        for (auto* view : views->OpenViews()) {
            if (view->LayerId() != ViewLayer::Page) view->Hide();
        }
        if (!views->IsOpen(ViewKey::Lobby)) views->Show(ViewKey::Lobby);
        _game.Frame();
    }

    /// Rewards and level-ups come between games, and a player would dismiss them.
    void DismissPopups() {
        for (int tries = 0; tries < 20; ++tries) {
            auto views = _game.Views();
            std::erase_if(views, [](const std::string& view) { return view.ends_with("Toast"); });
            if (views.back() == ToString(ViewKey::Table)) return;
            _game.Back();
            _game.Wait(0.5s);
        }
    }

    void PlayFor(const server::Game& game) {
        const GameState state = GameManager::Instance()->State();
        if ((state != GameState::MyTurn && state != GameState::MyThrow) || TablePoints::Rack().IsDealingCards()) return;
        DismissPopups();
        if (game.MustThrow()) {
            _game.Drag(TablePoints::Tile(server::strategy::ChooseThrow(game)), TablePoints::OwnPile());
        } else if (const auto slot = TablePoints::Rack().FindFirstEmptySlot()) {
            const bool fromLeft = server::strategy::ChooseTake(game) != server::TakeFrom::Stack;
            _game.Drag(fromLeft ? TablePoints::LeftPile() : TablePoints::Stack(), TablePoints::Slot(*slot));
        }
    }

    /// A ring around the point, in window pixels.
    static void Mark(Bitmap& frame, Vec2 point, std::uint32_t colour) {
        constexpr int Inner = 14, Outer = 20;
        for (int y = -Outer; y <= Outer; ++y) {
            for (int x = -Outer; x <= Outer; ++x) {
                const int row = static_cast<int>(point.y) + y, column = static_cast<int>(point.x) + x;
                const int distance = x * x + y * y;
                if (distance < Inner * Inner || distance > Outer * Outer || row < 0 || column < 0 ||
                    row >= frame.Height || column >= frame.Width)
                    continue;
                frame.Pixels[static_cast<size_t>(row) * frame.Width + column] = colour;
            }
        }
    }

    void ReportFrames(std::string_view when, const std::function<void()>& play) {
        _frames.clear();
        play();
        Report(fmt::format("Own work per frame {}, 99%", when), Percentile(_frames, 0.99), 2, "ms",
               fmt::format("median {:.2f}, longest {:.1f}", Percentile(_frames, 0.5), Percentile(_frames, 1)));
    }

    Driver _game;
    Samples _frames;
    int _flawed = 0;
    /// What the frames not whole lacked, as the renderer names it.
    std::set<std::string> _flawNotes;
    bool _isPaced = false;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _isKeepingFrames = false;
    int _keepEvery = 1;
    int _frameNumber = 0;
    std::vector<Bitmap> _kept;
    std::vector<Bitmap> _loginFrames;
    /// How many of the login screen's first frames, and of its last with the lobby's first, are kept to be written.
    static constexpr size_t KeptLoginFrames = 20;
    bool _isCountingBlank = false;
    bool _hasShownAny = false;
    int _blankFrames = 0;
    int _notWholeToLobby = 0;
    /// What those lacked.
    std::set<std::string> _toLobbyNotes;
    int _lobbyFrames = 0;
};

}  // namespace
}  // namespace velmora

/// velmora-speed [--size WxH] [--busy] [--games N] [start] [transfers] [pictures] [lobby] [table] [openings] [whole]
/// [resize] [screens] [messages] [games] With no part named, all but the games run, at 1280x720 unless a size is given.
/// The games part plays N games at one table (200 unless given, 40 at least) and compares the memory around the
/// twentieth with that over the last few. `--frames FOLDER SCREEN...` measures nothing: it writes the frames of each
/// screen's cold opening as they were drawn ("Ending" for the end of a game, "Login" for the way to the lobby,
/// "Resize" for the lobby's window growing and shrinking) into the folder, to be looked at one by one; before it,
/// `--tap X Y SECONDS` taps each opening at that window point so long after its first frame, for 0.1 s, and keeps 90
/// frames with the point marked.
/// `--only SCREEN,...` has `whole` open those popups alone.
/// `--busy` says that the machine is loaded on purpose, and holds a screen's first frame to twice its limit.
int main(int argc, char** argv) {
    using namespace velmora;
    // As in the game: a transfer cut while it writes must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Each figure shows as it is measured, and stays if a long run is cut short.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The log is still written, since that is part of the cost.
    if (!std::freopen("/dev/null", "w", stderr)) return 1;
    std::set<std::string_view> parts;
    int games = 200;
    // With --frames, the rest of the line names the screens whose frames are kept, and nothing is measured.
    std::filesystem::path frames;
    std::vector<std::string> shown;
    std::optional<Session::KeptTap> tap;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--size" && i + 1 < argc) {
            int width = 0, height = 0;
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 640 || height < 360) {
                fmt::print("velmora-speed: --size takes WIDTHxHEIGHT, of 640x360 at least\n");
                return 1;
            }
            size = {width, height};
        } else if (argument == "--only" && i + 1 < argc) {
            for (const auto name : std::views::split(std::string_view(argv[++i]), ',')) {
                onlyScreens.emplace(std::string_view(name.begin(), name.end()));
            }
        } else if (argument == "--busy") {
            isBusy = true;
        } else if (argument == "--frames" && i + 1 < argc) {
            frames = argv[++i];
        } else if (argument == "--tap" && i + 3 < argc) {
            tap = Session::KeptTap{{std::strtof(argv[i + 1], nullptr), std::strtof(argv[i + 2], nullptr)},
                                   Seconds(std::strtod(argv[i + 3], nullptr))};
            i += 3;
        } else if (!frames.empty()) {
            shown.emplace_back(argument);
        } else if (argument == "--first-frame") {
            ShowFirstFrame();
        } else if (argument == "--first-whole-frame") {
            ShowFirstWholeFrame();
        } else if (argument == "--games" && i + 1 < argc) {
            games = std::max(std::atoi(argv[++i]), 40);
            parts.insert("games");
        } else {
            parts.insert(argument);
        }
    }
    const auto wanted = [&](std::string_view part) {
        if (!frames.empty()) return false;
        return parts.empty() ? part != "games" : parts.contains(part);
    };
    try {
        const bool onlyTransfers = parts.size() == 1 && parts.contains("transfers");
        const std::optional<PictureServer> pictures =
            onlyTransfers ? std::nullopt : std::make_optional<PictureServer>();
        const auto program = std::filesystem::read_symlink("/proc/self/exe");
        const Launch bare = TimeLaunch(
            fmt::format("exec '{}/velmora-bare-window' {} {}", program.parent_path().string(), size.x, size.y));
        fmt::print("At {}x{}, {}\n", size.x, size.y, MachineLoad());
        if (wanted("start")) {
            const Launch game =
                TimeLaunch(fmt::format("exec '{}' --size {}x{} --first-frame", program.string(), size.x, size.y));
            Report("Start to the login screen's first frame", game.milliseconds, 3 * bare.milliseconds, "ms",
                   fmt::format("bare window {:.0f} ms", bare.milliseconds));
            // The window shows one blank colour until the login screen's pictures are painted.
            const Launch whole =
                TimeLaunch(fmt::format("exec '{}' --size {}x{} --first-whole-frame", program.string(), size.x, size.y));
            Report("Start to the login screen's first whole frame", whole.milliseconds, 3 * bare.milliseconds + 100,
                   "ms", fmt::format("{:.0f} frames blank before it, drawn at 60 a second", whole.frames));
        }

        if (wanted("transfers")) {
            // Before any thread starts, since it forks a process that runs threads of its own.
            const SecurePictureServer secure;
            const speed::PackedServer packed;
            MeasureSecurePictures(secure);
            // Half as much again as the cap: the block a body is moved from as it grows, and the one it moves to.
            const auto unpacking = speed::MeasureUnpacking(packed);
            Report("a packed answer of 31.75 MB: resident peak", unpacking.OnePeak, 48, "MB", "cap 32 MB");
            Report("one that unpacks past its cap: resident peak", unpacking.OverPeak, 48, "MB", "40 MB of zeros");
            Report("six of 31.75 MB at once: resident peak", unpacking.SixPeak, 6 * 48, "MB");
            Report("resident once they are dropped", unpacking.After, 4, "MB");
            // The usual limit of a desktop session.
            rlimit files{1024, 1024};
            getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 1024);
            setrlimit(RLIMIT_NOFILE, &files);
            MeasureTransfers(200, false);
            MeasureTransfers(2000, false);
            MeasureTransfers(200, true);
        }
        if (onlyTransfers) return 0;

        setenv("VELMORA_GRAPH_URL", pictures->Url().c_str(), 1);
        const char* const name[] = {"velmora-speed"};
        Configuration::Load(1, name);
        Session session(std::ranges::count(shown, "Login") > 0);
        if (wanted("pictures")) session.MeasurePictureArrival();
        if (wanted("lobby")) session.MeasureLobby();
        if (wanted("table")) session.MeasureTable(bare.megabytes);
        if (wanted("openings")) session.MeasureFirstOpenings();
        if (wanted("whole")) session.MeasureWholeFrames();
        if (wanted("resize")) session.MeasureResizeInOpenings();
        if (wanted("screens")) session.MeasureScreens(bare.megabytes);
        if (wanted("messages")) session.MeasureMessages();
        if (wanted("games")) session.MeasureGames(games);
        if (!frames.empty()) session.KeepFrames(frames, shown, tap);
        fmt::print("Done, {}\n", MachineLoad());
    } catch (const std::exception& error) {
        fmt::print("velmora-speed: {}\n", error.what());
        return 1;
    }
}
