#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

/// The Ramadan calendar. So that it can be played all year, it begins with the first sign-in and starts over when its
/// days run out.
class Ramadan : public Feature {
public:
    /// Out of season the authorise reply says nothing of it.
    void SetInSeason(bool isInSeason) { _isInSeason = isInSeason; }

private:
    struct Today {
        /// The calendar day on which this round began.
        int Round;
        /// From 1.
        int Day;
    };

    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;

    int Length() const { return static_cast<int>(_catalogue.at("rewards").size()); }
    Today Now() const;
    Json& ClaimedDays(Account& player) const;
    Json Progress(Account& player) const;
    void Claim(Request& request);

    const Json _catalogue = ReadCatalogue("ramadan");
    bool _isInSeason = true;
};

}  // namespace velmora::server
