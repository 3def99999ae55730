#pragma once

#include "ui/Extras.h"
#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

/// A message that waits for an answer. One asked for while another is up is shown after it.
class AlertView : public View {
public:
    void Reopened() override;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void OnClickAccept();
    void OnClickDecline();
    void ShowNext();

    kit::PopupParts _popup;
    Text* _textMessage = nullptr;
    Button* _buttonAccept = nullptr;
    Button* _buttonDecline = nullptr;
    AlertExtras _shown;
    std::deque<AlertExtras> _queue;
};

}  // namespace velmora
