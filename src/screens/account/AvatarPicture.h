#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "platform/Http.h"

namespace velmora {

class Image;
namespace kit {
class Node;
}

/// Puts a player's picture on the Image of its own object: the chosen avatar, else the Facebook picture, else the
/// default one. It may be given while the object is inactive, the picture then coming once it is shown, and a late
/// picture never replaces a newer one.
class ProfilePictureLoader : public Component {
public:
    void Load(const std::string& fbId, int avatarId);
    /// Back to the default picture.
    void Reset();
    bool IsLoadingFacebookImage() const { return _isLoadingFacebookImage; }
    /// An object to show exactly while a picture is on its way.
    void SetLoadingIndicator(SceneObject* indicator);

protected:
    struct Rules {
        /// The first letters of the user ids that are not Facebook's.
        std::string_view ForeignPrefixes;
        std::string SizeQuery;
        std::string SpriteWhileWaiting;
        /// In pixels: what the largest screen shows of it, at twice the reference size.
        int LargestSide;
    };

    explicit ProfilePictureLoader(Rules rules) : _rules(std::move(rules)) {}
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// Also abandons the picture that was asked for.
    void ShowSprite(std::string sprite);

private:
    bool IsFacebookId(std::string_view fbId) const;
    void GetPictureCallback(const HttpResponse& response);
    void SetIsLoadingFacebookImage(bool isLoading);

    Rules _rules;
    Image* _image = nullptr;
    Weak<SceneObject> _loading;
    HttpRequest _request;
    std::string _currentId;
    bool _isLoadingFacebookImage = false;
};

enum class ProfileImageSize { Small, Medium, Large };

/// For lists, headers and the profile.
class FacebookImageLoader : public ProfilePictureLoader {
public:
    explicit FacebookImageLoader(ProfileImageSize size = ProfileImageSize::Medium);
};

/// For the seats at the table.
class FacebookSpriteLoader : public ProfilePictureLoader {
public:
    explicit FacebookSpriteLoader(int width = 100);

    /// An empty seat that may be offered to a friend shows the invitation.
    void Reset(bool canInvite = false);
};

/// A player's round picture in a gold ring: `kit::Widget(_avatar, 120.0f)`.
class AvatarPicture : public Component {
public:
    explicit AvatarPicture(float size = 96) : _size(size) {}

    void Load(const std::string& fbId, int avatarId);
    /// The signed-in player, followed through changes of avatar and account until the next Load.
    void ShowSelf();
    void Reset() { Load("", 0); }
    bool IsLoading() const { return _loader->IsLoadingFacebookImage(); }

    /// The ring of a picture that size, round what it holds; and the width of what fits inside it.
    static kit::Node Ring(float size, kit::Node inside);
    static float InnerSize(float size);

protected:
    void Build(SceneObject& root) override;

private:
    void RefreshSelf();

    float _size;
    FacebookImageLoader* _loader = nullptr;
    bool _showsSelf = false;
};

}  // namespace velmora
