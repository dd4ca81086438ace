#include "jucecorvelllib/src/debug/DebugController.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

namespace Corvell::JuceCorvellLib::Debug
{

DebugController::DebugController(IPresetManager* presetManager, bool optionFlag)
    : SmartComponent("Debug Controller"), ISmartComponentListener("Debug Controller"), mPresetManager(presetManager),
      mOptionFlag(optionFlag)
{
}

DebugController::~DebugController()
{
    SetRepaintFlash(false);
}

void DebugController::SetRootView(DeclarativeUI::ViewComp* root)
{
    mRootView = root;
}

void DebugController::SetRepaintFlash(bool on)
{
    if (auto* root = dynamic_cast<DeclarativeUI::ViewComp*>(mRootView.getComponent()))
        root->SetRepaintFlash(on);
}

void DebugController::Record(const char* event, const DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr)
        return;
    const auto bounds = component->getBounds();
    mLastEvent = std::string(event) + ": " + component->getName().toStdString() + " (" + std::to_string(bounds.getX())
        + ", " + std::to_string(bounds.getY()) + ", " + std::to_string(bounds.getWidth()) + ", "
        + std::to_string(bounds.getHeight()) + ")";
    SetText(mLastEvent);
    repaint();
}

void DebugController::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    Record("click", component);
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
