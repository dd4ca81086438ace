#pragma once

// The sound-design views over a real controller: a preset manager with the marker and validator
// switches, an observer that records its calls, and a background task that holds the runner
// busy until it is released or cancelled.

#include "tests/jucecorvelllib/debug/SoundDesignFixture.h"
#include "tests/support/RunMessages.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace KeystrandTest
{

class RecordingSoundDesignObserver : public Corvell::JuceCorvellLib::ObserverSoundDesigner
{
public:
    void OnPackLoaded() override { ++packsLoaded; }
    void OnTaskFinished(const int& tab) override { finishedTabs.push_back(tab); }
    int packsLoaded = 0;
    std::vector<int> finishedTabs;
};

/** Starts a task that returns once released, or at once on cancel unless `ignoreCancel`; it is
    released when the holder goes, so that a failed test cannot leave the worker spinning. */
class HeldTask
{
public:
    ~HeldTask() { Release(); }

    void Start(Corvell::JuceCorvellLib::SoundDesignerModeController& controller, bool ignoreCancel = false)
    {
        using Controller = Corvell::JuceCorvellLib::SoundDesignerModeController;
        controller.RunTask(
            [released = mReleased, &controller, ignoreCancel] {
                while (!released->load() && (ignoreCancel || controller.GetTaskState() != Controller::CancelRequested))
                    std::this_thread::yield();
            },
            true);
    }
    void Release() { mReleased->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> mReleased = std::make_shared<std::atomic<bool>>(false);
};

/** Pumps the message loop until `done` or about `limitMs` have passed. */
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000)
{
    for (int waited = 0; waited < limitMs; waited += 5)
    {
        if (done())
            return true;
        RunMessagesFor(5);
    }
    return done();
}

inline juce::Colour PixelOf(juce::Component& component, int x, int y)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image.getPixelAt(x, y);
}

} // namespace KeystrandTest
