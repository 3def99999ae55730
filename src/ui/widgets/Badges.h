#pragma once

#include "ui/Kit.h"

namespace velmora {

enum class GameFeature;
enum class NotificationType { Count, Exclamation, New };

/// A red mark on a button's corner, shown while its count is above 0.
class BadgeNotification : public Component {
public:
    explicit BadgeNotification(NotificationType type = NotificationType::Count) : _notificationType(type) {}

    int Count() const { return _count; }
    void SetCount(int count);

protected:
    void Build(SceneObject& root) override;

private:
    NotificationType _notificationType;
    Text* _textCount = nullptr;
    int _count = 0;
};

/// Marks a feature that the player has not opened yet, until the first tap on the button that it lies under.
class UnseenFeature : public Component {
public:
    /// With a title and a message, that tap also explains the feature in an alert. Both are localisation keys.
    explicit UnseenFeature(GameFeature feature, std::string title = {}, std::string message = {})
        : _gameFeature(feature), _title(std::move(title)), _message(std::move(message)) {}

protected:
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void OnClickMarker();

    GameFeature _gameFeature;
    std::string _title, _message;
};

/// The player's win streak: a flame that shows from two wins up, and explains itself when tapped.
class StreakIcon : public Component {
public:
    void SetCount(int value);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void ShowTooltip();
    void RemoveTooltip();
    void StopShaking();

    Button* _button = nullptr;
    Weak<SceneObject> _tooltip;
    Text* _textStreak = nullptr;
};

namespace kit {
/// Pinned to its parent's top right corner, and hidden until it has a count: `button.Children({kit::Badge(_badge)})`.
Node Badge(BadgeNotification*& badge, NotificationType type = NotificationType::Count);
/// A "new" badge with an UnseenFeature, as a child of the feature's button.
Node UnseenMarker(GameFeature feature, std::string title = {}, std::string message = {});
/// Hidden until it has a count.
Node Streak(StreakIcon*& streak);
}  // namespace kit

}  // namespace velmora
