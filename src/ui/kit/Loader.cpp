/*
 * Turns a spinner picture by setting its angle from the clock on each update.
 */
#include "ui/kit/Loader.h"

#include "ui/Kit.h"

namespace velmora::kit {
namespace {

class Turning : public Component {
protected:
    void Update() override {
        constexpr double DegreesPerSecond = -330;
        // Wrapped before the cast to float: two seconds give -660, which becomes -300.
        Object()->SetRotation(static_cast<float>(std::fmod(Clock::UnscaledTime().count() * DegreesPerSecond, 360)));
    }
};

}  // namespace

Node Loader(float size) {
    return Picture("common/spinner", size, size).Name("loader").With<Turning>();
}

}  // namespace velmora::kit
