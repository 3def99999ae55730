#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace velmora {

/// Hands links and mail to the device's other programs.
class Launcher {
public:
    virtual ~Launcher() = default;

    /// Opens a web, mail or store link. Any other kind is refused and logged, since links come from the server too.
    void OpenUrl(const std::string& url);
    virtual bool CanSendMail() const = 0;
    void ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body);

    /// Raised with each link that was accepted.
    Event<std::string> OnOpened;

protected:
    virtual void Open(const std::string& url) = 0;
};

class DesktopLauncher : public Launcher {
public:
    /// The desktop has no store, so store links lead to `storePage`. Without `usePrograms` links are only logged.
    DesktopLauncher(std::string storePage, bool usePrograms);

    bool CanSendMail() const override { return true; }

private:
    void Open(const std::string& url) override;

    std::string _storePage;
    bool _usePrograms;
};

/// Starts a program from the search path, with no shell in between, and does not wait for it.
bool StartProgram(std::vector<std::string> arguments);

enum class ShareResult { Done, Cancelled };

class ShareSheet {
public:
    using Callback = std::function<void(ShareResult)>;

    virtual ~ShareSheet() = default;
    /// The answer comes later, on the main thread.
    virtual void Share(const std::string& text, const std::string& url, Callback done) = 0;
};

/// Shares by copying to the clipboard.
class DesktopShareSheet : public ShareSheet {
public:
    /// Asks the player about a message, to be answered with whether to go on. With no listener the answer is yes.
    static inline Event<std::string, std::function<void(bool)>> OnConfirmationNeeded;

    void Share(const std::string& text, const std::string& url, Callback done) override;
};

}  // namespace velmora
