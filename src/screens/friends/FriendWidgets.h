#pragma once

#include <any>

#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
struct FriendData;

/// A list's card about one person: picture, name, a line of facts, and the buttons of the list it is in.
class PersonRow : public Component {
public:
    static constexpr float Height = 124;

protected:
    void BuildRow(SceneObject& root, std::vector<kit::Node> buttons);
    /// Clears the facts of whoever the card showed before.
    void ShowPerson(const std::string& name, const std::string& fbUid, int avatarId);
    void ShowChips(std::string chips);
    void ShowStatus(std::string status, Color ink = theme::color::Muted);
    void ShowPresence(const FriendData& person, std::string status);
    void ShowFacebookMark(bool shows) { _iconFb->SetActive(shows); }

    static kit::Node RowButton(Button*& button, std::string name, kit::Words words, const theme::ButtonStyle& style);
    static kit::Node RowIcon(Button*& button, std::string name, std::string icon, const theme::ButtonStyle& style);
    /// Opens the profile of the person shown.
    kit::Node ProfileButton();
    static kit::Node JoinButton(Button*& button);
    static kit::Node SpectateButton(Button*& button);

    const std::string& FbUid() const { return _fbUid; }

private:
    std::string _fbUid;
    AvatarPicture* _picture = nullptr;
    Text* _textPlayerName = nullptr;
    Text* _textChips = nullptr;
    Text* _textStatus = nullptr;
    SceneObject* _chipLabel = nullptr;
    SceneObject* _onlineDot = nullptr;
    SceneObject* _iconFb = nullptr;
    Button* _buttonProfile = nullptr;
};

namespace kit {
/// A list of PersonRow cards in a well, with what to show while it is empty. It takes the room left in a column.
Node PeopleList(RecyclingList*& list, Node emptyNote);
}  // namespace kit

/// The sample of the screens that list the friend model: it peoples a model that has nobody.
std::any SampleFriends();

}  // namespace velmora
