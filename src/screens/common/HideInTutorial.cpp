#include "screens/common/HideInTutorial.h"

#include "model/table/GameManager.h"

namespace velmora {
namespace {

/// An object that is off hears of no showing, so its parent switches it back on as the screen closes.
class HiddenChildren : public Component {
public:
    void Hide(SceneObject* child) {
        child->SetActive(false);
        _hidden.emplace_back(child);
    }

protected:
    void WhenDisabled() override {
        for (SceneObject* child : std::exchange(_hidden, {})) {
            if (child && !Object()->IsActive()) child->SetActive(true);
        }
    }

private:
    std::vector<Weak<SceneObject>> _hidden;
};

}  // namespace

void HideInTutorial::WhenAddedToScene() {
    const auto* game = GameManager::Instance();
    if (game && game->InTutorial()) Object()->Parent()->GetOrAdd<HiddenChildren>()->Hide(Object());
}

}  // namespace velmora
