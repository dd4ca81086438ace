#include "jucecorvelllib/src/debug/DebugWindow.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/debug/DebugController.h"

namespace Corvell::JuceCorvellLib::Debug
{

DebugWindow::DebugWindow(IPresetManager* presetManager, bool optionFlag)
    : juce::DocumentWindow("Debug Tool Window", juce::Colour(0xFF1B1B20), juce::DocumentWindow::allButtons, false)
{
    auto controller = std::make_unique<DebugController>(presetManager, optionFlag);
    mController = controller.get();
    setContentOwned(controller.release(), false);
}

DebugWindow::~DebugWindow()
{
    clearContentComponent();
}

void DebugWindow::closeButtonPressed()
{
    // The owner deletes the window: the callback may end this object.
    if (mOnClose)
        mOnClose();
}

bool IsDebugWindowKey(const juce::KeyPress& key) noexcept
{
    const juce::ModifierKeys mods = key.getModifiers();
    return (key.getKeyCode() == 'D' || key.getKeyCode() == 'd') && mods.isCtrlDown() && mods.isShiftDown();
}

bool HandleDebugWindowKey(DeclarativeUI::UIBuilder* builder, const juce::KeyPress& key)
{
    if (builder == nullptr || !IsDebugWindowKey(key) || !DeclarativeUI::UIBuilder::ReadModeFile("debug"))
        return false;
    if (builder->GetDebugWindow() != nullptr)
        builder->CloseDebugWindow();
    else
        builder->OpenDebugWindow(key.getModifiers().isAltDown());
    return true;
}

} // namespace Corvell::JuceCorvellLib::Debug
