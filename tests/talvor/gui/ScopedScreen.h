#pragma once

// A desktop of one screen, whatever display the test program has.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace KeystrandTest
{

/** A screen of `area`'s size the editor fits itself to while this lives, as on a desktop, or
    none, as in a run without a display, whether or not the test program has one. Message thread. */
class ScopedScreen
{
public:
    explicit ScopedScreen(const std::optional<juce::Rectangle<int>>& area)
        : mDisplays(const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays())), mSaved(mDisplays.displays)
    {
        mDisplays.displays.clearQuick();
        if (!area)
            return;
        juce::Displays::Display screen {};
        screen.isMain = true;
        screen.totalArea = screen.userArea = { 0, 0, area->getWidth(), area->getHeight() };
        screen.scale = 1.0;
        screen.dpi = 96.0;
        mDisplays.displays.add(screen);
    }
    ~ScopedScreen() { mDisplays.displays = mSaved; }

    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    juce::Displays& mDisplays;
    juce::Array<juce::Displays::Display> mSaved;
};

} // namespace KeystrandTest
