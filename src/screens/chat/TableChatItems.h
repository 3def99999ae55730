#pragma once

#include <deque>

#include "model/chat/EmojiManager.h"
#include "model/table/Player.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
struct ChatMessage;

/// The scrolling list of what was said at the table.
class TableChatLog : public Component {
public:
    static constexpr int MaxLinesInChat = 80;

    void AddPlayerLine(ChatMessage message);
    void AddSystemLine(std::string_view text);
    void Clear();
    Task<> ScrollToEnd();

protected:
    void Build(SceneObject& root) override;

private:
    Text* NewLine(std::string markup);
    void Append(std::string markup);
    void TrimIfLong();

    ScrollView* _scroll = nullptr;
    SceneObject* _emptyNote = nullptr;
    std::deque<Text*> _lines;
};

/// One quick message.
class TableChatMessageItem : public Component {
public:
    static inline Event<std::string> OnChatMessageSelected;

    explicit TableChatMessageItem(Localised message) : _message(std::move(message)) {}

protected:
    void Build(SceneObject& root) override;

private:
    Localised _message;
};

/// One emoji of the picker.
class TableEmojiItem : public Component {
public:
    static inline Event<int> OnEmojiSent;

    explicit TableEmojiItem(EmojiData data) : _data(std::move(data)) {}

protected:
    void Build(SceneObject& root) override;

private:
    EmojiData _data;
};

/// Tells until when the player's chat is banned.
class TableChatBannedPopup : public Component {
public:
    void UpdateState();

protected:
    void Build(SceneObject& root) override;

private:
    Text* _text = nullptr;
    SceneObject* _help = nullptr;
};

/// One of the people who watch the table; a tap asks for their profile.
class SpectatorItem : public Component {
public:
    void SetData(PlayerPtr player);

protected:
    void Build(SceneObject& root) override;

private:
    void OnClickProfile() const;

    PlayerPtr _player;
    AvatarPicture* _picture = nullptr;
    Text* _name = nullptr;
    Text* _chips = nullptr;
};

}  // namespace velmora
