#pragma once

#include "ui/Kit.h"

// The ways to pick a game template in place of a table. Playing one sends nothing: the protocol has no matchmaking.

namespace velmora {

/// A scrolling row of the current saloon's template cards.
class TemplateStrip : public Component {
public:
    void Reset() const;
    bool IsFillingTemplates() const { return _isFillingTemplates; }

protected:
    static constexpr Seconds GameTemplateScaleDuration = 0.25s;

    kit::Node Cards();
    void WhenEnabled() override;
    /// Replaces the cards, with those of that target or all; they pop in `stagger` apart.
    Tween DealCards(std::optional<int> targetPoints, Seconds stagger, Ease ease);
    /// The same, announcing on `filling` that it begins and ends.
    void DealCards(int targetPoints, Seconds stagger, Ease ease, Event<bool>& filling);

private:
    ScrollView* _cards = nullptr;
    Tween _deal;
    bool _isFillingTemplates = false;
};

/// Every template of the saloon, in the table-list popup.
class LobbyTemplateSelector : public TemplateStrip {
public:
    void FillTemplates() { DealCards(std::nullopt, 0.1s, Ease::OutExpo); }

protected:
    void Build(SceneObject& root) override { kit::Build(root, Cards().Fill()); }
};

/// One target score to choose.
class TargetScoreItem : public Component {
public:
    static inline Event<int> OnTargetScoreSelected;

    explicit TargetScoreItem(int score) : _score(score) {}

    int Score() const { return _score; }
    void SetSelected(bool selected);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    int _score;
    Button* _button = nullptr;
    Shape* _image = nullptr;
    Text* _textScore = nullptr;
    Text* _textPts = nullptr;
    bool _selected = false;
};

/// The current saloon's target scores, of which one is selected.
class TargetScoreController : public Component {
public:
    /// The points, and whether the templates should be filled anew.
    static inline Event<int, bool> OnTargetPointsUpdated;

    void SetTargetScores(const std::vector<int>& scores);
    void Select(int index) const;
    void SelectTargetScore(int score) const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    std::vector<TargetScoreItem*> _targetScoreItems;
};

/// The templates of the selected target score.
class LobbyTableState : public TemplateStrip {
public:
    static inline Event<bool> OnFillingTemplatesUpdated;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
};

/// One tab of the saloon tab bar.
class LobbySaloonTabButton : public Component {
public:
    explicit LobbySaloonTabButton(int saloonId) : _saloonId(saloonId) {}

    Event<int> OnSelectSaloon;

    int SaloonId() const { return _saloonId; }
    void SetIsOn(bool isOn);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    int _saloonId;
    SceneObject* _normal = nullptr;
    SceneObject* _selected = nullptr;
    Text* _textName = nullptr;
};

/// Four saloon tabs over the chosen saloon's templates.
class LobbySaloonTabController : public TemplateStrip {
public:
    static inline Event<bool> OnFillingTemplatesUpdated;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void SelectSaloon(int saloonId) const;
    void FillTemplates() { DealCards(_selectedTargetPoints, 0.05s, Ease::OutExpo, OnFillingTemplatesUpdated); }

    std::array<LobbySaloonTabButton*, 4> _tabButtons{};
    Image* _tabContainerBackground = nullptr;
    int _selectedTargetPoints = 0;
};

}  // namespace velmora
