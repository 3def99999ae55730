#pragma once

#include "model/account/UserProfileData.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
class LeagueBadge;
struct LeagueTrophy;

/// One statistic: a picture, its title and its value.
class ProfileStatItem : public Component {
public:
    ProfileStatItem(std::string sprite, std::string titleKey)
        : _sprite(std::move(sprite)), _titleKey(std::move(titleKey)) {}

    void SetValue(std::string value) const { _textValue->SetText(std::move(value)); }

protected:
    void Build(SceneObject& root) override;

private:
    std::string _sprite, _titleKey;
    Text* _textValue = nullptr;
};

/// The profile's panel of statistics.
class ProfileStatsTab : public Component {
public:
    static inline Event<> OnCloseTab;

    void UpdateStats(const UserStatsData& stats) const;

protected:
    void Build(SceneObject& root) override;

private:
    ProfileStatItem *_played = nullptr, *_won = nullptr, *_biggestWin = nullptr;
    ProfileStatItem *_highestChips = nullptr, *_canaksBroken = nullptr;
};

/// How many cups the player has won in one division.
class LeagueTrophyItem : public Component {
public:
    void SetCup(const LeagueCup& cup) const;
    void SetTrophy(const LeagueTrophy& trophy) const;

protected:
    void Build(SceneObject& root) override;

private:
    LeagueBadge* _badge = nullptr;
    Text* _textCount = nullptr;
};

/// A league's name.
class LeagueItem : public Component {
public:
    void SetName(std::string name) const { _textName->SetText(std::move(name)); }

protected:
    void Build(SceneObject& root) override { kit::BuildOn(root, kit::Label(_textName)); }

private:
    Text* _textName = nullptr;
};

/// The profile's panel of cups.
class ProfileLeagueTab : public Component {
public:
    static inline Event<> OnCloseTab;

    /// One cup for each tier, with its count; the most often won first.
    static std::vector<LeagueCup> CountByTier(const std::vector<LeagueCup>& cups);
    void UpdateLeagueData(int highestTier, const std::vector<LeagueCup>& cups) const;

protected:
    void Build(SceneObject& root) override;

private:
    LeagueBadge* _highestBadge = nullptr;
    SceneObject* _cups = nullptr;
    SceneObject* _emptyNote = nullptr;
};

/// A player's picture, large, until the next tap.
class ProfileImagePreview : public Component {
public:
    void Show(const std::string& fbId, int avatarId);

protected:
    void Build(SceneObject& root) override;

private:
    void Hide();

    CanvasGroup* _fade = nullptr;
    AvatarPicture* _picture = nullptr;
};

}  // namespace velmora
