#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class ViewComp;
}

namespace Corvell::JuceCorvellLib::Debug
{

/** The content of the builder's debug tool window. While the window is open the builder
    makes it the listener of every registered component; it shows the component under the
    mouse (name and bounds) and the last event it heard. */
class DebugController : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    DebugController(IPresetManager* presetManager, bool optionFlag);
    ~DebugController() override;

    bool GetOptionFlag() const noexcept { return mOptionFlag; }
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    /** The root view whose repaint flash the tool switches; none for a view without one. */
    void SetRootView(DeclarativeUI::ViewComp* root);
    /** Tints every repainted zone of the root view while on. */
    void SetRepaintFlash(bool on);

    /** "event: name (x, y, w, h)" of the last event heard; empty before the first. */
    const std::string& GetLastEvent() const noexcept { return mLastEvent; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

private:
    void Record(const char* event, const DeclarativeUI::SmartComponent* component);

    IPresetManager* mPresetManager = nullptr;
    bool mOptionFlag = false;
    std::string mLastEvent;
    juce::Component::SafePointer<juce::Component> mRootView;
};

} // namespace Corvell::JuceCorvellLib::Debug
