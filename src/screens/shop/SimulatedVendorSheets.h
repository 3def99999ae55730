#pragma once

#include <deque>

#include "platform/AdNetwork.h"
#include "platform/Store.h"
#include "ui/Kit.h"

namespace velmora {

class ProgressBar;

/// Stands in for the store's payment sheet. It lies over all screens and takes the payments one after another.
class SimulatedStoreSheet : public Component {
protected:
    void WhenEnabled() override;

private:
    void Open();
    void Answer(SimulatedStore::Outcome outcome);

    std::deque<SimulatedStore::Prompt> _prompts;
    SceneObject* _sheet = nullptr;
};

/// Stands in for a full-screen advertisement. A rewarded one waits to be closed; an interstitial leaves by itself.
class SimulatedAdScreen : public Component {
public:
    static constexpr Seconds Length = 5s;

protected:
    void WhenEnabled() override;

private:
    void Open(const SimulatedAdNetwork::Showing& showing);
    Task<> Play();
    void End(SimulatedAdNetwork::Ending ending);

    SimulatedAdNetwork::Showing _showing;
    SceneObject* _screen = nullptr;
    Text* _textStatus = nullptr;
    ProgressBar* _progress = nullptr;
    Task<> _playing;
};

}  // namespace velmora
