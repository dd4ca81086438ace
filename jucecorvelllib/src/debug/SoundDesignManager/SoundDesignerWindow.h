#pragma once

/** The sound designer's window ("Sound Design Manager"): a toolbar with the pack chooser and
    the validation button, tabs at the left ("Validation", and "Utilities" and "Export" unless
    the preset manager is in validator mode) and the bottom info bar, all over one controller
    that the window owns.
    @code
    auto window = std::make_unique<SoundDesignerWindow>(presetManager, false, 1920.0f, 1040.0f);
    window->Init();
    window->onCloseButtonPressed = [&] { post window.reset(); };
    @endcode
    Built in code; message thread only. */

#include "jucecorvelllib/src/debug/SoundDesignManager/BottomInfoBar.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

/** The pack chooser: refills itself from the controller's pack names on every press. */
class ComboBoxSoundDesigner : public juce::ComboBox
{
public:
    explicit ComboBoxSoundDesigner(SoundDesignerModeController& controller) : mController(controller) {}

    void mouseDown(const juce::MouseEvent& event) override;
    /** The pack names with ids 1 to n (an empty name keeps its id free), a separator, then
        "Full Result List" (n + 1) and "From Selection" (n + 2). */
    void Refresh();

private:
    SoundDesignerModeController& mController;
};

class ToolbarSoundDesigner : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    explicit ToolbarSoundDesigner(SoundDesignerModeController& controller);
    ~ToolbarSoundDesigner() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    ComboBoxSoundDesigner mPackBox;
    juce::TextButton mRefreshButton{"Refresh Validation"};

private:
    SDLookAndFeel mLookAndFeel;
    ALookAndFeel mBoxLookAndFeel;
    SoundDesignerModeController& mController;
    juce::String mShownPack;
};

/** The tabbed area, tabs at the left. */
class Tab : public juce::TabbedComponent
{
public:
    static constexpr juce::uint32 kTabColour = 0xFF27272D;
    static constexpr int kTabBarDepth = 40;

    Tab(SoundDesignerModeController& controller, ToolbarSoundDesigner& toolbar, float screenWidth, float screenHeight);

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

private:
    SoundDesignerModeController& mController;
    ToolbarSoundDesigner& mToolbar;
};

/** The window's content: the toolbar on top, the tabs, the info bar at the foot. */
class ContentWindow : public juce::Component
{
public:
    static constexpr juce::uint32 kBackground = 0xFF1B1B20;

    ContentWindow(ToolbarSoundDesigner& toolbar, BottomInfoBar& infoBar, Tab& tab);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    ToolbarSoundDesigner& mToolbar;
    BottomInfoBar& mInfoBar;
    Tab& mTab;
};

class SoundDesignerWindow : public juce::DocumentWindow
{
public:
    static constexpr const char* kTitle = "Sound Design Manager";
    /** The controller's product instrument key. */
    static constexpr int kProductInstrumentKey = 82;

    /** `screenWidth` and `screenHeight`: the main display's user area. `addToDesktop` is false
        only where no window may open. */
    SoundDesignerWindow(IPresetManager* presetManager, bool keepBehind, float screenWidth, float screenHeight,
                        bool addToDesktop = true);
    ~SoundDesignerWindow() override;

    /** The window's area for a main display whose user area is `width` × `height`. */
    static juce::Rectangle<int> ComputeBounds(int width, int height);

    /** Builds the controller, toolbar, info bar, tabs and content. */
    void Init();

    void closeButtonPressed() override;

    /** Set by the opener: destroys the window (later, never from inside this call). */
    std::function<void()> onCloseButtonPressed;

    SoundDesignerModeController* GetController() const noexcept { return mController.get(); }
    ToolbarSoundDesigner* GetToolbar() const noexcept { return mToolbar.get(); }
    BottomInfoBar* GetInfoBar() const noexcept { return mInfoBar.get(); }
    Tab* GetTab() const noexcept { return mTab.get(); }

protected:
    virtual std::unique_ptr<SoundDesignerModeController> CreateController();
    virtual std::unique_ptr<Tab> CreateTab();
    virtual std::unique_ptr<ToolbarSoundDesigner> CreateToolbar();
    virtual std::unique_ptr<BottomInfoBar> CreateInfoBar();

    IPresetManager* mPresetManager;

private:
    // Declared so that they go in reverse: content, info bar, toolbar, tabs, controller.
    std::unique_ptr<SoundDesignerModeController> mController;
    std::unique_ptr<Tab> mTab;
    std::unique_ptr<ToolbarSoundDesigner> mToolbar;
    std::unique_ptr<BottomInfoBar> mInfoBar;
    bool mKeepBehind;
    float mScreenWidth;
    float mScreenHeight;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
