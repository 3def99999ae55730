#pragma once

#include "engine/scene/Component.h"
#include "platform/identity/SimulatedIdentity.h"
#include "ui/Kit.h"

namespace velmora {

/// Stands in for a sign-in provider's own dialog. It lies over all screens and opens when a provider asks.
class SimulatedSignInSheet : public Component {
public:
    bool IsOpen() const { return _sheet != nullptr; }

protected:
    void WhenEnabled() override;

private:
    void Open(const SimulatedSignInPrompt& prompt);
    void Answer(IdentityOutcome outcome, std::size_t account = 0);

    SimulatedSignInPrompt _prompt;
    Weak<SceneObject> _sheet;
};

/// Stands in for the player's mail program: it shows the newest verification or reset mail.
class SimulatedMailboxSheet : public Component {
public:
    void Close();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    void FollowLink();

    SimulatedMail _mail;
    PanelAnimation* _panel = nullptr;
    Text* _textTo = nullptr;
    Text* _textBody = nullptr;
    InputField* _inputPassword = nullptr;
    Button* _buttonLink = nullptr;
};

}  // namespace velmora
