#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{
class Button;
class IPresetManager;
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class BaseView;
class ViewComp;
} // namespace Corvell::JuceCorvellLib::DeclarativeUI

namespace Corvell::JuceCorvellLib::Debug
{

class SmartComponentMover;
class SmartComponentParamEditor;
class WidgetEditorWindow;

/** The content of the builder's debug tool window. While the window is open the builder
    makes it the listener of every registered component: an Alt-click selects a widget
    (highlighted, shown in the mover and the parameter editor), an Alt-click on the selected
    one clears it. Its buttons rebuild the view, switch the repaint zones and open the widget
    editor. It also keeps the last event it heard. Message thread only. */
class DebugController : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    /** `openWidgetEditor`: open the widget editor at once. */
    DebugController(IPresetManager* presetManager, bool openWidgetEditor);
    ~DebugController() override;

    bool GetOptionFlag() const noexcept { return mOptionFlag; }
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    /** The root view whose repaint zones the tool switches; none for a view without one. */
    void SetRootView(DeclarativeUI::ViewComp* root);
    /** The view "Rebuild" rebuilds; none: the button does nothing. */
    void SetViewToRebuild(DeclarativeUI::BaseView* view);
    /** Tints every repainted zone of the root view while on. */
    void SetRepaintFlash(bool on);

    /** "event: name (x, y, w, h)" of the last event heard; empty before the first. */
    const std::string& GetLastEvent() const noexcept { return mLastEvent; }

    DeclarativeUI::SmartComponent* GetSelected() const noexcept { return mSelected.getComponent(); }
    SmartComponentMover& GetMover() const noexcept { return *mMover; }
    SmartComponentParamEditor& GetParamEditor() const noexcept { return *mParamEditor; }
    /** The button of that name ("Rebuild_Button", "Debug Repaint", "Widget Editor"), or none. */
    Button* FindDebugButton(const std::string& name) const;

    void ClearSelection();
    /** Opens the widget editor window once; it shows every widget selected from then on. */
    void OpenWidgetEditor();
    WidgetEditorWindow* GetWidgetEditorWindow() const noexcept { return mWidgetEditorWindow.get(); }
    Button& CreateDebugButton(const std::string& name, const std::string& text, bool toggles);

    void UpdateChildrenBounds() override;
    void timerCallback() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

private:
    void Record(const char* event, const DeclarativeUI::SmartComponent* component);
    void Select(DeclarativeUI::SmartComponent& component);
    void Rebuild();

    IPresetManager* mPresetManager = nullptr;
    bool mOptionFlag = false;
    std::string mLastEvent;
    juce::Component::SafePointer<juce::Component> mRootView;
    juce::Component::SafePointer<juce::Component> mViewToRebuild;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mSelected;
    std::unique_ptr<Button> mRebuildButton;
    std::unique_ptr<Button> mRepaintButton;
    std::unique_ptr<Button> mWidgetEditorButton;
    std::unique_ptr<SmartComponentMover> mMover;
    std::unique_ptr<SmartComponentParamEditor> mParamEditor;
    std::unique_ptr<WidgetEditorWindow> mWidgetEditorWindow;
};

} // namespace Corvell::JuceCorvellLib::Debug
