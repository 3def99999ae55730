/*
 * Puts a player's picture on an Image and frames it in a gold ring. Load picks between an avatar
 * sprite, a Facebook download and the default sprite, and each change of sprite goes through
 * ShowSprite, which drops the running request first. AvatarPicture owns the ring and the choice of
 * player: Load fixes it to the one given, while ShowSelf makes it follow the account events.
 */
#include "screens/account/AvatarPicture.h"

#include "engine/draw/Image.h"
#include "model/account/AvatarManager.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "ui/Kit.h"

namespace velmora {

void ProfilePictureLoader::Build(SceneObject& root) {
    _image = root.GetOrAdd<Image>();
    _image->SetMode(Image::Mode::Cover);
    _image->SetCornerRadius(ShapeStyle::Round);
    Reset();
}

void ProfilePictureLoader::Load(const std::string& fbId, int avatarId) {
    if (avatarId > 0) return ShowSprite(AvatarManager::Instance()->GetSpriteForAvatar(avatarId));
    if (!IsFacebookId(fbId)) return Reset();
    // The same id again keeps the running request or the picture already there. ShowSprite clears
    // _currentId, so after an avatar the same id is fetched anew.
    if (fbId == _currentId) return;

    ShowSprite(_rules.SpriteWhileWaiting);
    // ShowSprite clears the id and the loading flag, so both are set after it.
    _currentId = fbId;
    SetIsLoadingFacebookImage(true);
    // The request starts with the present visibility; WhenEnabled and WhenDisabled keep it up to
    // date.
    _request = LoginManager::Instance()->Facebook().GetPicture(
        fbId + "/picture?" + _rules.SizeQuery, _rules.LargestSide,
        [this](const HttpResponse& response) { GetPictureCallback(response); }, IsEnabled());
}

void ProfilePictureLoader::WhenEnabled() {
    _request.SetShown(true);
}

void ProfilePictureLoader::WhenDisabled() {
    // A closed screen's pictures give way to the next screen's; one opened again soon still has its connection.
    _request.SetShown(false);
}

void ProfilePictureLoader::Reset() {
    ShowSprite(AvatarManager::DefaultAvatarSprite);
}

void ProfilePictureLoader::ShowSprite(std::string sprite) {
    _request.Cancel();
    _currentId.clear();
    SetIsLoadingFacebookImage(false);
    _image->SetSprite(std::move(sprite));
}

bool ProfilePictureLoader::IsFacebookId(std::string_view fbId) const {
    // The id comes from the server and becomes part of an address, so it may not hold separators.
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    // With the prefixes "gfb", "g42" fails on its first letter and "4/2" on the slash, while "42"
    // passes.
    return !fbId.empty() && _rules.ForeignPrefixes.find(fbId.front()) == std::string_view::npos &&
           std::ranges::all_of(fbId, isPlain);
}

void ProfilePictureLoader::GetPictureCallback(const HttpResponse& response) {
    SetIsLoadingFacebookImage(false);
    if (response.Picture) return _image->SetBitmap(response.Picture);
    Log::Warning("Cannot show the picture of {}: {}", _currentId, response.Error);
}

void ProfilePictureLoader::SetLoadingIndicator(SceneObject* indicator) {
    _loading = indicator;
    // Brings an indicator given in the middle of a download to the present state at once.
    SetIsLoadingFacebookImage(_isLoadingFacebookImage);
}

void ProfilePictureLoader::SetIsLoadingFacebookImage(bool isLoading) {
    _isLoadingFacebookImage = isLoading;
    if (_loading) _loading->SetActive(isLoading);
}

FacebookImageLoader::FacebookImageLoader(ProfileImageSize size)
    : ProfilePictureLoader({"gfb", size == ProfileImageSize::Medium ? "width=200&height=200" : "width=480&height=480",
                            AvatarManager::DefaultAvatarSprite, size == ProfileImageSize::Medium ? 256 : 512}) {}

FacebookSpriteLoader::FacebookSpriteLoader(int width)
    : ProfilePictureLoader({"gf", fmt::format("width={}", width), "", 256}) {}

// Hides the base Reset rather than overriding it, so a Load with an unusable id still ends at the
// default sprite.
void FacebookSpriteLoader::Reset(bool canInvite) {
    ShowSprite(canInvite ? AvatarManager::InviteAvatarSprite : AvatarManager::DefaultAvatarSprite);
}

kit::Node AvatarPicture::Ring(float size, kit::Node inside) {
    return kit::Box{std::move(inside)}
        .Background(theme::GoldFill.Shadowed(theme::color::Shadow, size * 0.06f, size * 0.03f))
        .Size(size, size);
}

float AvatarPicture::InnerSize(float size) {
    // The ring is 4% of the size but at least 3 a side: 100 leaves 92, and 50 leaves 44.
    return size - 2 * std::max(3.0f, size * 0.04f);
}

void AvatarPicture::Build(SceneObject& root) {
    constexpr float LargestMediumPicture = 200;
    const float inner = InnerSize(_size);
    const auto quality = _size > LargestMediumPicture ? ProfileImageSize::Large : ProfileImageSize::Medium;
    kit::BuildOn(root, Ring(_size, kit::Picture("", inner, inner).As(_loader, quality)));
    ListenUntilDestroyed(UserManager::OnAvatarUpdated, &AvatarPicture::RefreshSelf);
    ListenUntilDestroyed(UserManager::OnLinkedWithFacebook, &AvatarPicture::RefreshSelf);
}

void AvatarPicture::Load(const std::string& fbId, int avatarId) {
    // Otherwise the next account event would put the signed-in player over this one.
    _showsSelf = false;
    _loader->Load(fbId, avatarId);
}

void AvatarPicture::ShowSelf() {
    _showsSelf = true;
    RefreshSelf();
}

void AvatarPicture::RefreshSelf() {
    if (_showsSelf) _loader->Load(UserManager::Instance()->FbUid(), UserManager::Instance()->AvatarId());
}

}  // namespace velmora
