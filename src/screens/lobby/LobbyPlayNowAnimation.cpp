/*
 * Lays three tiles out as a fan and loops a sequence that grows them from nothing. Stopping kills
 * the loop before it shrinks the tiles, and each start stops first, so two loops never drive the
 * same tiles.
 */
#include "screens/lobby/LobbyPlayNowAnimation.h"

namespace velmora {

void LobbyPlayNowAnimation::Build(SceneObject& root) {
    constexpr int Sevens[] = {33, 20, 7};
    root.SetSize({_tileWidth * 2.8f, _tileWidth * 1.8f});
    for (int i = 0; i < 3; ++i) {
        _tiles[i] = kit::Build(root, kit::Picture(fmt::format("tiles/tas_bg{:04}", Sevens[i]), _tileWidth)
                                         .Offset({(i - 1.1f) * _tileWidth * 0.85f, i == 1 ? _tileWidth * 0.08f : 0})
                                         .Rotate((1 - i) * 12.0f));
    }
}

void LobbyPlayNowAnimation::Animate() {
    constexpr float Grown[] = {1, 1.2f, 1.3f};
    StopAll();
    _sequence = Tween::Sequence(this).Loops(Tween::Forever);
    // The tiles start at 0, 0.2 and 0.4 s and take 1 s each, so a round is 1.4 s of growth and the
    // 3 s pause.
    for (int i = 0; i < 3; ++i)
        _sequence.Insert(0.2s * i, Tween::Scale(_tiles[i], Grown[i], 1s).From(0).Ease(Ease::OutBack));
    _sequence.AppendInterval(3s);
}

void LobbyPlayNowAnimation::StopAll() {
    _sequence.Kill();
    for (SceneObject* tile : _tiles) tile->SetScale(0);
}

}  // namespace velmora
