/*
 * Holds the contact form's state, which centres on the selected category: the setter stores a new
 * one and, if it differs, switches what is shown. Pages, fields and buttons are plain pointers
 * bound during Build, so the other steps rely on Build having run.
 */
#pragma once

#include "screens/feedback/FeedbackWidgets.h"
#include "ui/View.h"

namespace velmora {

/// The contact form: pick a subject, write, send. One message a minute.
class SendFeedbackView : public View {
public:
    FeedbackCategory SelectedFeedbackCategory() const { return _selectedFeedbackCategory; }
    void SetSelectedFeedbackCategory(FeedbackCategory category);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    kit::Node CategoryPage();
    kit::Node FormPage();
    void SwitchState();
    void ShowPage(FeedbackStateView* page);
    void OnSubmit();

    // None means that nothing is chosen yet and the category grid is the page to show.
    FeedbackCategory _selectedFeedbackCategory = FeedbackCategory::None;
    FeedbackStateView* _stateCategorySelect = nullptr;
    FeedbackStateView* _stateForm = nullptr;
    FeedbackStateView* _statePurchaseNotComplete = nullptr;
    SendFeedbackPurchaseDetails* _purchaseDetails = nullptr;
    InputField* _inputEmail = nullptr;
    InputField* _inputDetails = nullptr;
    Button* _btnSubmit = nullptr;
    Button* _btnBack = nullptr;
    Text* _textWaitFeedback = nullptr;
    Text* _textSubtitle = nullptr;
    PanelAnimation* _panelAnimation = nullptr;
};

}  // namespace velmora
