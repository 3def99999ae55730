#pragma once

#include "model/challenges/ChallengeManager.h"

namespace velmora {

/// One challenge's row: its task, its reward, and its progress or its claim button.
class ChallengeItem : public Component {
public:
    /// The row was tapped away from the table.
    static inline Event<ChallengeData> OnPlayChallenge;

    explicit ChallengeItem(ChallengeData challenge) : _challenge(std::move(challenge)) {}

    bool HasId(int id) const { return _challenge.Id == id; }

protected:
    void Build(SceneObject& root) override;

private:
    void OnClickPlay() const;

    ChallengeData _challenge;
};

}  // namespace velmora
