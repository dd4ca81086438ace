#include "jucecorvelllib/src/debug/DebugController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/debug/SmartComponentMover.h"
#include "jucecorvelllib/src/debug/SmartComponentParamEditor.h"
#include "jucecorvelllib/src/debug/WidgetEditor.h"
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

namespace Corvell::JuceCorvellLib::Debug
{

DebugController::DebugController(IPresetManager* presetManager, bool openWidgetEditor)
    : ISmartComponentListener("Debug Tool Listener"), SmartComponent("Debug Tool"), mPresetManager(presetManager),
      mOptionFlag(openWidgetEditor)
{
    mRebuildButton.reset(&CreateDebugButton("Rebuild_Button", "Rebuild", false));
    mRepaintButton.reset(&CreateDebugButton("Debug Repaint", "Show Repaint Zones", true));
    mWidgetEditorButton.reset(&CreateDebugButton("Widget Editor", "Widget Editor", false));
    mMover = std::make_unique<SmartComponentMover>("Component Mover");
    addAndMakeVisible(*mMover);
    mParamEditor = std::make_unique<SmartComponentParamEditor>();
    addAndMakeVisible(*mParamEditor);
    if (openWidgetEditor)
        OpenWidgetEditor();
}

DebugController::~DebugController()
{
    stopTimer();
    ClearSelection();
    SetRepaintFlash(false);
    for (Button* button : { mRebuildButton.get(), mRepaintButton.get(), mWidgetEditorButton.get() })
        button->RemoveListener(this);
    mWidgetEditorWindow.reset();
}

Button& DebugController::CreateDebugButton(const std::string& name, const std::string& text, bool toggles)
{
    auto* button = new Button(name, toggles);
    button->SetText(text);
    button->GetTextPart().SetFontSize(12.0f);
    const juce::Colour background(AColour::GetInstance()->GetColour("popupmenu-bg"));
    const juce::Colour textColour(AColour::GetInstance()->GetColour("popupmenu-text"));
    button->SetInactiveBackgroundColour(background);
    button->SetActiveBackgroundColour(juce::Colour(0xFF00BCFA));
    button->SetInactiveTextColour(textColour);
    button->SetActiveTextColour(textColour);
    button->AddListener(this);
    addAndMakeVisible(*button);
    return *button;
}

Button* DebugController::FindDebugButton(const std::string& name) const
{
    for (Button* button : { mRebuildButton.get(), mRepaintButton.get(), mWidgetEditorButton.get() })
        if (button->getName().toStdString() == name)
            return button;
    return nullptr;
}

void DebugController::SetRootView(DeclarativeUI::ViewComp* root)
{
    mRootView = root;
}

void DebugController::SetViewToRebuild(DeclarativeUI::BaseView* view)
{
    mViewToRebuild = view;
    if (view != nullptr && view->GetRootView() != nullptr)
        mRootView = view->GetRootView();
}

void DebugController::SetRepaintFlash(bool on)
{
    if (auto* root = dynamic_cast<DeclarativeUI::ViewComp*>(mRootView.getComponent()))
    {
        const bool was = root->GetRepaintFlash();
        root->SetRepaintFlash(on);
        if (was && !on)
            root->repaint();
    }
}

void DebugController::UpdateChildrenBounds()
{
    const int w = getWidth();
    const int h = getHeight();
    mMover->setBounds(0, 0, w, h / 2);
    mParamEditor->setBounds(0, h / 2, w, h * 3 / 8);
    mRebuildButton->setBounds(w / 5 - 70, h * 7 / 8, 140, 35);
    mRepaintButton->setBounds(w / 2 - 70, h * 7 / 8, 140, 35);
    mWidgetEditorButton->setBounds(w * 4 / 5 - 70, h * 7 / 8, 140, 35);
    mParamEditor->UpdateChildrenBounds();
    mParamEditor->repaint();
    mMover->UpdateChildrenBounds();
    mMover->repaint();
}

void DebugController::Rebuild()
{
    auto* view = dynamic_cast<DeclarativeUI::BaseView*>(mViewToRebuild.getComponent());
    if (view == nullptr)
        return;
    DeclarativeUI::BaseView::CopyXmlFiles();
    if (DeclarativeUI::ViewComp* root = view->GetRootView())
        root->mGuiWillRebuild();
    view->RequestRebuild(200);
}

void DebugController::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    Record("click", component);
    if (component == nullptr)
        return;
    if (component == mRebuildButton.get())
        return Rebuild();
    if (component == mRepaintButton.get())
        return SetRepaintFlash(mRepaintButton->GetToggleState());
    if (component == mWidgetEditorButton.get())
        return OpenWidgetEditor();
    if (!event.mods.isAltDown())
        return;
    if (component == mSelected.getComponent())
    {
        // A second Alt-click within the delay still clears once.
        startTimer(20);
        return;
    }
    ClearSelection();
    Select(*component);
}

void DebugController::Select(DeclarativeUI::SmartComponent& component)
{
    mSelected = &component;
    component.mDebugSelected = true;
    component.mHighlighted = true;
    component.repaint();
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
    mParamEditor->SetComponent(&component);
    mMover->SetComponent(&component);
    WidgetEditor* editor = mWidgetEditorWindow != nullptr ? mWidgetEditorWindow->GetWidgetEditor() : nullptr;
    if (WidgetEditorAdvancedPanel* panel = editor != nullptr ? editor->GetAdvancedPanel() : nullptr)
    {
        panel->Clear();
        panel->LoadComponent(component.getName().toStdString());
        panel->ShowLoadedComponent();
        panel->GetPreviewer().ShowPreview(panel->mComponentXml, panel->mStyleXmls, panel->mLoadedComponent.mVariables);
        if (panel->GetPanelComponent() != nullptr)
            panel->GetPanelComponent()->repaint();
    }
}

void DebugController::ClearSelection()
{
    DeclarativeUI::SmartComponent* selected = mSelected.getComponent();
    if (selected == nullptr)
        return;
    selected->mDebugSelected = false;
    selected->mHighlighted = false;
    selected->repaint();
    mParamEditor->SetComponent(nullptr);
    mMover->SetComponent(nullptr);
    mSelected = nullptr;
}

void DebugController::timerCallback()
{
    ClearSelection();
    stopTimer();
}

void DebugController::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr || component != mSelected.getComponent())
        return;
    // The widget is going: its flags are left alone.
    mParamEditor->SetComponent(nullptr);
    mMover->SetComponent(nullptr);
    mSelected = nullptr;
}

void DebugController::OpenWidgetEditor()
{
    if (mWidgetEditorWindow != nullptr)
        return;
    mWidgetEditorWindow = std::make_unique<WidgetEditorWindow>(true, mPresetManager);
    mWidgetEditorWindow->mCloseCallback = [this] {
        // Called from the window's own button or build: it goes once that call has returned.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<juce::Component>(this),
             window = juce::Component::SafePointer<juce::Component>(mWidgetEditorWindow.get())] {
                auto* controller = dynamic_cast<DebugController*>(safe.getComponent());
                if (controller != nullptr && window != nullptr && controller->mWidgetEditorWindow.get() == window.getComponent())
                    controller->mWidgetEditorWindow.reset();
            });
    };
    mWidgetEditorWindow->setUsingNativeTitleBar(true);
    if (mWidgetEditorWindow->isOnDesktop() && mWidgetEditorWindow->IsGuiBuilt())
        mWidgetEditorWindow->setVisible(true);
}

void DebugController::Record(const char* event, const DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr)
        return;
    const auto bounds = component->getBounds();
    mLastEvent = std::string(event) + ": " + component->getName().toStdString() + " (" + std::to_string(bounds.getX())
        + ", " + std::to_string(bounds.getY()) + ", " + std::to_string(bounds.getWidth()) + ", "
        + std::to_string(bounds.getHeight()) + ")";
}

void DebugController::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    Record("enter", component);
}

void DebugController::onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component)
{
    Record("focus", component);
}

void DebugController::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    Record("state", component);
}

} // namespace Corvell::JuceCorvellLib::Debug
