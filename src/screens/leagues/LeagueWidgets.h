#pragma once

#include "model/leagues/LeagueRecords.h"
#include "ui/Kit.h"

namespace velmora {

/// A division's badge: `kit::Widget(_badge, 120.0f)`. The label hangs below it.
class LeagueBadge : public Component {
public:
    explicit LeagueBadge(float size = 120, bool showLabel = false) : _size(size), _showLabel(showLabel) {}

    const DivisionPtr& LeagueDivision() const { return _division; }
    /// Null shows the unknown badge.
    void SetLeagueDivision(DivisionPtr division);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { Refresh(); }

private:
    void Refresh() const;

    float _size;
    bool _showLabel;
    DivisionPtr _division;
    Image* _image = nullptr;
    Text* _label = nullptr;
};

/// A badge that shows its label.
class LeagueBadgeWithLabel : public LeagueBadge {
public:
    explicit LeagueBadgeWithLabel(float size = 120) : LeagueBadge(size, true) {}
};

/// A division's badge in the picture of its own object, for a seat at the table.
class LeagueBadgeSprite : public Component {
public:
    void SetLeagueDivisionId(int id);
    void SetLeagueDivision(DivisionPtr division);
    void SetColor(Color color) const { _sprite->SetTint(color); }

protected:
    void Build(SceneObject& root) override { _sprite = root.GetOrAdd<Image>(); }
    void WhenAddedToScene() override { SetLeagueDivision(_division); }

private:
    DivisionPtr _division;
    Image* _sprite = nullptr;
};

/// Two digits over their unit.
class LeagueCountdownNumber : public Component {
public:
    explicit LeagueCountdownNumber(Localised unit) : _unit(std::move(unit)) {}

    void UpdateValue(std::int64_t value) const;

protected:
    void Build(SceneObject& root) override;

private:
    Localised _unit;
    Text* _textValue = nullptr;
};

/// Counts down to the end of the league week.
class LeagueCountdownTimer : public Component {
public:
    void SetEndsAt(DateTime endsAt);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _countdown.Cancel(); }

private:
    Task<> CountDown();

    DateTime _endsAt;
    Task<> _countdown;
    LeagueCountdownNumber *_days = nullptr, *_hours = nullptr, *_minutes = nullptr, *_seconds = nullptr;
};

/// A division's three zones, last place at the left, with an arrow at the player's rank.
class LeaguePromoteBar : public Component {
public:
    explicit LeaguePromoteBar(Vec2 size) : _size(size) {}

    void SetDivision(DivisionPtr division);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void PlaceArrow() const;

    Vec2 _size;
    DivisionPtr _division;
    SceneObject *_red = nullptr, *_yellow = nullptr, *_green = nullptr, *_arrow = nullptr;
};

/// A rank on a disc of its zone's colour.
class LeagueZoneItem : public Component {
public:
    void SetRank(int rank, LeagueZone zone) const;
    /// These two leave the colour as it is.
    void UpdateRank(int from, int to, Seconds duration) const;
    void SetRankImmediate(int rank) const;

protected:
    void Build(SceneObject& root) override;

private:
    Shape* _marker = nullptr;
    Text* _textRank = nullptr;
};

/// What promotes from the division or, in the top one, what demotes. Throws when the next division is unknown.
std::string DivisionSummary(const LeagueDivisionData& division);
/// Throws when the catalogue has no such tier.
DivisionPtr RequireDivision(int tier);

}  // namespace velmora
