#pragma once

#include "ui/Kit.h"

namespace velmora {

/// Every widget of the kit on one sheet, for `show Gallery` and for the kit's tests.
class Gallery : public Component {
public:
    static Gallery* Open();

    Button* Primary = nullptr;
    Button* Locked = nullptr;
    Toggle* Check = nullptr;
    InputField* Name = nullptr;
    InputField* Password = nullptr;
    Slider* Stake = nullptr;
    Dropdown* City = nullptr;
    RecyclingList* Rows = nullptr;
    Carousel* Cards = nullptr;
    Text* Rich = nullptr;
    int TappedRow = -1;

protected:
    void Build(SceneObject& root) override;

private:
    kit::Node Controls();
    kit::Node Lists();
    static kit::Node Effects();
    void FillRows();
};

}  // namespace velmora
