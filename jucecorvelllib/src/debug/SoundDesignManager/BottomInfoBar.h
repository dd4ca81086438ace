#pragma once

/** The status line at the foot of the sound-design window: the controller's message in its
    level's colour, the progress of the running task with a "CANCEL" button, and a fade to
    black once the task is over. Its 3 ms timer is the only place where finished background
    tasks reach the observers, so they are always told on the message thread.
    @code
    BottomInfoBar bar(controller);   // registers as the controller's info bar
    controller.RunTask(task, true);  // shows CANCEL and starts the polling
    @endcode
    The bar reads the controller's state only through its getters; it polls until a finished
    task has been reported, even when the fade ends first. Message thread only. */

#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

class BottomInfoBar : public juce::Component, public juce::Button::Listener, public juce::Timer,
                      public ISoundDesignerInfoBar
{
public:
    static constexpr int kTimerPeriodMs = 3;
    static constexpr float kFadeStep = 0.0075f;
    static constexpr juce::uint32 kProgressColour = 0xFF03BCFA;

    explicit BottomInfoBar(SoundDesignerModeController& controller);
    ~BottomInfoBar() override;

    /** The colour a message level is shown in; none for a level outside 0 to 4. */
    static std::optional<juce::Colour> GetLevelColour(int level);

    /** Label text and colour by level; a level outside 0 to 4 changes nothing. */
    void ApplyMessage(int level, const std::string& text);
    /** Label text and colour as given. */
    void ShowMessage(juce::Colour colour, const std::string& text);

    void ShowRunningTask() override;
    void ShowHelpText(const std::string& text) override;
    void EndHelpText() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

    float GetFade() const noexcept { return mFade; }
    juce::Colour GetMessageColour() const noexcept { return mMessageColour; }
    juce::Label& GetLabel() noexcept { return mLabel; }
    juce::TextButton& GetCancelButton() noexcept { return mCancelButton; }

private:
    SDLookAndFeel mLookAndFeel;
    float mFade = 0.0f;
    juce::Label mLabel;
    SoundDesignerModeController& mController;
    juce::Colour mMessageColour = juce::Colours::black;
    juce::TextButton mCancelButton{"CANCEL"};
    bool mShowingHelp = false;
    juce::Colour mColourBeforeHelp;
    juce::String mTextBeforeHelp;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
