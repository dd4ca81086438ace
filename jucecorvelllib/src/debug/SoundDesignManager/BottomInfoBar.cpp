/*
 * Shows controller messages and task progress, driven by a timer that ShowRunningTask starts. On
 * each tick timerCallback fetches the current message, then either hands a finished task back to
 * the controller or, once nothing runs, hides the cancel button and advances the fade. Help text
 * borrows the same label and colour for a while, and the tick leaves both alone until EndHelpText
 * restores them.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/BottomInfoBar.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

BottomInfoBar::BottomInfoBar(SoundDesignerModeController& controller) : mController(controller)
{
    mLabel.setText("Please select a Pack and press Validate", juce::dontSendNotification);
    mLabel.setJustificationType(juce::Justification::centred);
    mLabel.setFont(juce::Font(20.0f, juce::Font::plain));
    addAndMakeVisible(mLabel);

    mCancelButton.setColour(juce::TextButton::buttonColourId, juce::Colour(kProgressColour));
    mCancelButton.setColour(juce::TextButton::buttonOnColourId, juce::Colour(kProgressColour));
    mCancelButton.setColour(juce::TextButton::textColourOnId, juce::Colours::white);
    mCancelButton.setLookAndFeel(&mLookAndFeel);
    mCancelButton.addListener(this);
    addChildComponent(mCancelButton);

    mController.SetInfoBar(this);
}

BottomInfoBar::~BottomInfoBar()
{
    stopTimer();
    // Deregisters only itself, so a bar that has registered since then stays in place.
    if (mController.GetInfoBar() == this)
        mController.SetInfoBar(nullptr);
    // The button refers to the look-and-feel without owning it, so it lets go before the members
    // are destroyed.
    mCancelButton.setLookAndFeel(nullptr);
}

std::optional<juce::Colour> BottomInfoBar::GetLevelColour(int level)
{
    switch (level)
    {
    case SoundDesignerModeController::Error: return juce::Colour(0xFFFF0000);
    case SoundDesignerModeController::Success: return juce::Colour(0xFF008000);
    case SoundDesignerModeController::Warning: return juce::Colour(0xFFFF8C00);
    case SoundDesignerModeController::Info: return juce::Colour(0xFF0000FF);
    case SoundDesignerModeController::Notice: return juce::Colour(0xFFDAA520);
    default: return std::nullopt;
    }
}

void BottomInfoBar::ApplyMessage(int level, const std::string& text)
{
    const auto colour = GetLevelColour(level);
    if (colour)
        ShowMessage(*colour, text);
}

void BottomInfoBar::ShowMessage(juce::Colour colour, const std::string& text)
{
    mMessageColour = colour;
    mLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
}

void BottomInfoBar::ShowRunningTask()
{
    mCancelButton.setVisible(true);
    const int w = getWidth();
    // A width of 800 gives the label 600 and the button 200. resized and paint use the same three
    // quarters, so the split must change in all of them together.
    mLabel.setBounds(0, 0, juce::roundToInt(0.75 * w), getHeight());
    mCancelButton.setBounds(juce::roundToInt(0.75 * w), 0, juce::roundToInt(0.25 * w), getHeight());
    mFade = 0.0f;
    stopTimer();
    startTimer(kTimerPeriodMs);
}

void BottomInfoBar::ShowHelpText(const std::string& text)
{
    // Only the first call saves the label; a second help text shown over the first would otherwise
    // be saved as the message to restore.
    if (!mShowingHelp)
    {
        mColourBeforeHelp = mMessageColour;
        mTextBeforeHelp = mLabel.getText();
    }
    ApplyMessage(SoundDesignerModeController::Notice, text);
    mShowingHelp = true;
    repaint();
}

void BottomInfoBar::EndHelpText()
{
    if (!mShowingHelp)
        return;
    mShowingHelp = false;
    ShowMessage(mColourBeforeHelp, mTextBeforeHelp.toStdString());
    repaint();
}

void BottomInfoBar::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (mController.GetTaskState() == SoundDesignerModeController::Running)
    {
        mLabel.setBounds(0, 0, juce::roundToInt(0.75 * w), h);
        mCancelButton.setBounds(juce::roundToInt(0.75 * w), 0, juce::roundToInt(0.25 * w), h);
    }
    else
        mLabel.setBounds(0, 0, w, h);
}

void BottomInfoBar::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (mController.GetTaskState() == SoundDesignerModeController::Running)
    {
        g.fillAll(juce::Colours::black);
        const int limit = juce::roundToInt(0.75 * w);
        // At width 800 a progress of 0.5 fills 300 pixels; the clamp stops the bar at 600, where
        // the cancel button begins.
        const int p = juce::jlimit(0, limit, juce::roundToInt(mController.GetProgress() * 0.75 * w));
        g.setColour(juce::Colour(kProgressColour));
        g.fillRect(0, 0, p, h);
        return;
    }
    // Fade 0 leaves the message colour untouched, 0.6 lays black over it with alpha 153, and 1
    // gives full black.
    const int alpha = mFade <= 0.0f ? 0 : mFade >= 1.0f ? 255 : juce::roundToInt(mFade * 255.0f);
    g.fillAll(mMessageColour.overlaidWith(juce::Colours::black.withAlpha(static_cast<juce::uint8>(alpha))));
}

void BottomInfoBar::buttonClicked(juce::Button* button)
{
    if (button == &mCancelButton)
        mController.RequestCancel();
}

void BottomInfoBar::timerCallback()
{
    // A help text stays until the pointer leaves its button.
    if (!mShowingHelp)
    {
        const auto [text, level] = mController.GetMessage();
        ApplyMessage(level, text);
    }
    const int state = mController.GetTaskState();
    // The fade waits while the state is Finished or Running and moves on only in later ticks that
    // find another state.
    if (state == SoundDesignerModeController::Finished)
        mController.PollFinishedTask();
    else if (state != SoundDesignerModeController::Running)
    {
        mCancelButton.setVisible(false);
        mLabel.setBounds(getLocalBounds());
        mFade += kFadeStep;
        // With steps of 0.0075 this is reached after about 100 ticks, nominally 0.3 seconds; the
        // rest of the fade is skipped in one jump to full black.
        if (mFade >= 0.75f)
        {
            mFade = 1.0f;
            // A cancelled task that has not returned yet must still be reported.
            if (state == SoundDesignerModeController::Idle)
                stopTimer();
        }
    }
    repaint();
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
