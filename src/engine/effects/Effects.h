#pragma once

#include "engine/draw/Image.h"

namespace velmora {

/// An image that shows its pictures in turn. It plays whenever it is enabled.
class FlipBook : public Image {
public:
    FlipBook(std::vector<std::string> frames, float framesPerSecond, bool loops = true)
        : Image(frames.at(0)), _frames(std::move(frames)), _framesPerSecond(framesPerSecond), _loops(loops) {}

    /// The last picture of a book that does not loop has had its time, and stays.
    Event<> OnFinished;

    void Play();
    void Stop() { _isPlaying = false; }

protected:
    void WhenEnabled() override { Play(); }
    void Update() override;

private:
    std::vector<std::string> _frames;
    float _framesPerSecond;
    bool _loops;
    bool _isPlaying = false;
    Seconds _startedAt{};
};

/// Covers its rectangle in its tint, except for a round hole that has the place and width of another object.
class CutoutMaskUI : public Graphic {
public:
    explicit CutoutMaskUI(SceneObject* hole = nullptr) : _hole(hole) {}

    void SetHole(SceneObject* hole) { _hole = hole; }

protected:
    void Draw(const Painter& painter) override;

private:
    Weak<SceneObject> _hole;
};

}  // namespace velmora
