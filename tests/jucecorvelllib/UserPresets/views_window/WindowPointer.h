#pragma once

// A pointer driven through a window's peer, and the browser's result list filled as the panel
// fills it: what the drag tests of the playlist views share.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"

#include "tests/support/RunMessages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace KeystrandTest
{

/** The style the result list requires. */
inline constexpr const char* kWindowResultListAttributes =
    R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000" font="DejaVu Sans" fontsize-title="14"
    fontsize="12" scrollbar-width="5" row-height="20" bg-hover-color="ff000000" bg-active-color="ff000000"
    text-hover-color="ff000000" text-active-color="ff000000" text-color-grey="ff000000")";

/** Events into the peer of `window`, each 20 ms after the one before. */
class WindowPointer
{
public:
    explicit WindowPointer(juce::Component& window) : mWindow(window) {}

    /** A pointer event at (x, y) of the window, the button held or not. */
    void Move(int x, int y, bool down, int modifiers = 0)
    {
        mTime += 20;
        const juce::ModifierKeys mods(modifiers | (down ? juce::ModifierKeys::leftButtonModifier : 0));
        // The toolkit reads the held keys from its own state, not from the event.
        juce::ModifierKeys::currentModifiers = mods;
        mWindow.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                                            { static_cast<float>(x), static_cast<float>(y) }, mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, mTime);
    }
    /** Presses at (x, y) and moves `distance` pixels down, the button held. */
    void Press(int x, int y, int distance, int modifiers = 0)
    {
        Move(x, y, false, modifiers);
        Move(x, y, true, modifiers);
        Move(x, y + distance, true, modifiers);
        RunMessagesFor(30);
    }
    /** Moves to (x, y) with the button held, then releases there. */
    void DropAt(int x, int y)
    {
        Move(x, y, true);
        RunMessagesFor(30);
        Move(x, y + 1, true);
        Move(x, y + 1, false);
        juce::ModifierKeys::currentModifiers = {};
        // The drag image goes on a timer of the toolkit's.
        RunMessagesFor(400);
    }

private:
    juce::Component& mWindow;
    juce::int64 mTime = juce::Time::currentTimeMillis();
};

/** The list's rows from the model's results, as the browser panel fills them. */
inline void FillResultRows(Corvell::JuceCorvellLib::PresetBrowserResultList& results,
                           Corvell::JuceCorvellLib::PresetBrowserController& controller)
{
    std::vector<Corvell::JuceCorvellLib::SBrowserRow> rows;
    for (const Corvell::JuceCorvellLib::BrowserPresetRecord& record : controller.GetModel()->results)
    {
        Corvell::JuceCorvellLib::SBrowserRow row;
        row.mName = record.mName;
        row.mTypeText = record.mType;
        row.mThirdText = record.mPackName;
        rows.push_back(std::move(row));
    }
    results.SetRows(std::move(rows));
    results.UpdateChildrenBounds();
}

} // namespace KeystrandTest
