#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

// Lights and ornaments. None of them changes the table model.

namespace velmora {

class Image;

/// Lays the ornaments below on the felt, and keeps them in place as the window changes.
class TableDecorations : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void FitScreen();

    SceneObject* _environment = nullptr;
    SceneObject* _glow = nullptr;
    SceneObject* _rim = nullptr;
    SceneObject* _spotlight = nullptr;
    SceneObject* _lights = nullptr;
};

/// The cloth and emblems of multiplier and double-çanak tables.
class TableEnvironmentController : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { Refresh(); }

private:
    void Refresh();

    SceneObject* _tableCarpanli = nullptr;
    SceneObject* _tableDoubleCanak = nullptr;
};

/// Lights the picture on its object for the length of a coloured round.
class TableGlowController : public Component {
public:
    static constexpr Color GlowColor{1, 0.3f, 0.33f, 1};

protected:
    void WhenEnabled() override;

private:
    void Reset();
};

/// Sweeps a shine to and fro over the picture on its object.
class TableOutsideGlowAnimation : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void SetShine(float progress);

    Tween _sequence;
};

/// Turns a shine round and round on the picture on its object.
class CardShineRotator : public Component {
public:
    static constexpr float EndingRotation = 6.2831855f;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

/// Pulses round the screen's edge while the player is in extra time.
class TableWarningGlow : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }

private:
    void Stop();

    CanvasGroup* _canvasGroup = nullptr;
};

/// A beam from the middle of the table: toward the player on their turn, drawn in behind the stack on anyone else's.
class TableTurnSpotlight : public Component {
protected:
    void WhenEnabled() override;

private:
    void Refresh();
    void Turn();
};

/// Its object's pictures, which light one after another as a game starts and go out as it ends.
class TableLights : public Component {
public:
    static constexpr Color ColorFaded{1, 1, 1, 0};

protected:
    void WhenEnabled() override;

private:
    void FadeAll(bool isLit);
};

}  // namespace velmora
