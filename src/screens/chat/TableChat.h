/*
 * Declares the table's side panel, which other code opens, closes and clears through one shared
 * instance. The calls that show or hide it all end in Show(Seconds) or Hide(Seconds), which start
 * a slide and return before it has finished.
 */
#pragma once

#include "core/Singleton.h"
#include "ui/Kit.h"

namespace velmora {

class TabGroup;
class TableChatBannedPopup;
class TableChatLog;

/// The side panel of the table: the chat, the emoji picker and the spectators. Its object covers the screen.
class TableChat : public StaticInstance<TableChat> {
public:
    static constexpr Seconds ShowHideDuration = 0.4s;

    // Changes at the end of a slide, not at the call to Show or Hide.
    static bool IsVisible();

    /// On the chat tab, or on the emoji tab.
    void Show();
    void ShowEmoji();
    // Keeps the tab that was last selected, unlike the two calls above.
    void Show(Seconds duration);
    void Hide(Seconds duration = ShowHideDuration);
    void ClearLog();

    void OnClickChatButton() { Show(ShowHideDuration); }
    void ForceHide() { Hide(); }
    // Lets a toggle button drive the panel: on opens it at the current tab, off slides it out.
    void OnTableChatButtonStateChanged(bool isOn) { isOn ? OnClickChatButton() : ForceHide(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node ChatTab();
    kit::Node SpectatorsTab();

    void FillLists();
    void FillSpectators();
    void RefreshChatTab();
    void RefreshBanState();
    void SetVisible(bool isVisible);

    void OnSubmitText(const std::string& text);
    void OnChatMessageSelected(const std::string& message);
    void OnEmojiSent(int emojiId);
    void OnClickSettings();
    void OnMyTurn();

    SceneObject* _panel = nullptr;
    // Sits on the same box as `_panel`; its alpha fades and its interactable state blocks input
    // during a slide out.
    CanvasGroup* _mainContainer = nullptr;
    Button* _modalButton = nullptr;
    TabGroup* _tabGroup = nullptr;
    TableChatLog* _log = nullptr;
    SceneObject* _chatDisabledNotice = nullptr;
    TableChatBannedPopup* _bannedPopup = nullptr;
    InputField* _input = nullptr;
    SceneObject* _messageList = nullptr;
    SceneObject* _emojiList = nullptr;
    ScrollView* _spectatorList = nullptr;
    SceneObject* _noSpectators = nullptr;
    // The slide now running. Show and Hide kill it before they replace it, so two slides never
    // pull at the panel together.
    Tween _slide;
};

}  // namespace velmora
