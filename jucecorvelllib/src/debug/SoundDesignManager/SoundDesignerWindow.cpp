/*
 * Assembles the sound designer's window and turns its input into controller calls. A pack choice
 * goes from the box through the toolbar to the controller, which loads the pack and, on the
 * validation tab, starts a validation task. Switching tabs records the tab's number in the
 * controller, and the toolbar reads that number back to decide whether to validate. The parts hold
 * plain references to each other, so Init must build them in dependency order and the destructor
 * must drop the content first.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GuardedCall.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TabExport.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TabUtils.h"

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

// ---------------------------------------------------------------------------------------------
// Pack chooser and toolbar

void ComboBoxSoundDesigner::mouseDown(const juce::MouseEvent& event)
{
    // Refilling comes before the base class opens the list, so the popup shows the current packs.
    // If reading the names throws, the press still goes on, with the box already emptied.
    GuardedCall(mController, [this] { Refresh(); });
    juce::ComboBox::mouseDown(event);
}

void ComboBoxSoundDesigner::Refresh()
{
    // Silent, because a notification would reach comboBoxChanged as if the user had chosen
    // something.
    clear(juce::dontSendNotification);
    const std::vector<std::string> names = mController.GetPackNames();
    // Ids start at 1 because JUCE reserves 0 for "nothing selected". The names "A", "" and "B"
    // give A id 1 and B id 3, then 4 and 5 for the two fixed entries.
    int id = 1;
    for (const std::string& name : names)
    {
        if (!name.empty())
            addItem(juce::String::fromUTF8(name.c_str()), id);
        ++id;
    }
    addSeparator();
    addItem(SoundDesignerModeController::kFullResultList, id);
    addItem(SoundDesignerModeController::kFromSelection, id + 1);
}

// The box takes the parameter, not mController, since that member is declared after it and isn't
// bound yet.
ToolbarSoundDesigner::ToolbarSoundDesigner(SoundDesignerModeController& controller)
    : mPackBox(controller), mController(controller)
{
    mPackBox.setTextWhenNothingSelected("Select Bank");
    mPackBox.setJustificationType(juce::Justification::centred);
    mPackBox.setLookAndFeel(&mBoxLookAndFeel);

    mRefreshButton.setColour(juce::TextButton::buttonColourId, juce::Colour(kActionButton));
    mRefreshButton.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF0000FF));
    mRefreshButton.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    mRefreshButton.setLookAndFeel(&mLookAndFeel);

    addAndMakeVisible(mPackBox);
    addAndMakeVisible(mRefreshButton);
    mRefreshButton.addListener(this);
    mPackBox.addListener(this);
}

// The look-and-feel members are declared after the box and the button, so they are destroyed
// first; detaching here keeps the two from referring to them.
ToolbarSoundDesigner::~ToolbarSoundDesigner()
{
    mPackBox.setLookAndFeel(nullptr);
    mRefreshButton.setLookAndFeel(nullptr);
}

void ToolbarSoundDesigner::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::transparentBlack);
}

void ToolbarSoundDesigner::resized()
{
    // Integer halves: at an odd width such as 301 both parts get 150 and the last column stays
    // empty.
    const int w = getWidth();
    const int h = getHeight();
    mPackBox.setBounds(0, 0, w / 2, h);
    mRefreshButton.setBounds(w / 2, 0, w / 2, h);
}

void ToolbarSoundDesigner::buttonClicked(juce::Button* button)
{
    // The task captures the controller rather than the toolbar, so it doesn't depend on the
    // toolbar's lifetime.
    if (button == &mRefreshButton && mController.GetCurrentTab() == 0)
        GuardedCall(mController, [this] { mController.RunTask([&controller = mController] { controller.ValidatePack(); }, true); });
}

void ToolbarSoundDesigner::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &mPackBox)
        return;
    // A running task reads the selection: it changes only between tasks.
    if (mController.RefuseWhileBusy())
    {
        // Puts back the last accepted choice, so the box doesn't name a pack that was refused.
        // Without dontSendNotification this would call comboBoxChanged again.
        mPackBox.setText(mShownPack, juce::dontSendNotification);
        return;
    }
    // The choice travels as text, not as an id, so the two fixed entries reach LoadPack by their
    // captions. If LoadPack throws, no validation starts.
    mShownPack = mPackBox.getText();
    GuardedCall(mController, [this] {
        mController.LoadPack(mShownPack.toStdString());
        if (mController.GetCurrentTab() == 0)
            mController.RunTask([&controller = mController] { controller.ValidatePack(); }, true);
    });
}

// ---------------------------------------------------------------------------------------------
// Tabs and content

Tab::Tab(SoundDesignerModeController& controller, ToolbarSoundDesigner& toolbar, float screenWidth, float screenHeight)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtLeft), mController(controller), mToolbar(toolbar)
{
    setTabBarDepth(kTabBarDepth);
    const juce::Colour colour(kTabColour);
    // The tabbed component owns the pages, as the last argument says. Adding the first tab also
    // selects it, which runs currentTabChanged inside this constructor, so the toolbar must exist
    // by now. A 1920-wide screen gives the page a width of 1880.
    addTab("Validation", colour,
           new TabPresetValidator(controller, static_cast<int>(screenWidth - 40.0f), static_cast<int>(screenHeight)),
           true);
    // A missing manager counts as not being in validator mode, so the further tabs appear then
    // too.
    IPresetManager* manager = controller.GetPresetManager();
    if (manager == nullptr || !manager->IsValidatorMode())
    {
        addTab("Utilities", colour, new TabUtils(controller), true);
        addTab("Export", colour, new TabExport(controller), true);
    }
}

// Tabs are told apart by caption, not by index: a caption changed in the constructor must change
// here as well. An unknown caption leaves the controller's tab and the button as they were.
void Tab::currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    (void) newCurrentTabIndex;
    if (newCurrentTabName == "Validation")
    {
        mController.SetCurrentTab(0);
        mToolbar.mRefreshButton.setVisible(true);
        mToolbar.mRefreshButton.setButtonText("Validate/Refresh");
        return;
    }
    int tab = -1;
    if (newCurrentTabName == "Utilities")
        tab = 1;
    else if (newCurrentTabName == "Export")
        tab = 2;
    else if (newCurrentTabName == "Reco")
        tab = 3;
    if (tab < 0)
        return;
    mController.SetCurrentTab(tab);
    mToolbar.mRefreshButton.setVisible(false);
}

// Adding the parts as children doesn't pass ownership; they stay with the window.
ContentWindow::ContentWindow(ToolbarSoundDesigner& toolbar, BottomInfoBar& infoBar, Tab& tab)
    : mToolbar(toolbar), mInfoBar(infoBar), mTab(tab)
{
    addAndMakeVisible(mToolbar);
    addAndMakeVisible(mTab);
    addAndMakeVisible(mInfoBar);
}

void ContentWindow::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
}

void ContentWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // A height of 960 gives 30 pixels to the toolbar, 40 to the info bar and 890 to the tabs.
    // Below 32 pixels the toolbar gets no height, and below 24 neither does the info bar.
    const int top = std::min(h, h / 32);
    mToolbar.setBounds(0, 0, w, top);
    const int bottom = std::min(h - top, h / 24);
    mInfoBar.setBounds(0, h - bottom, w, bottom);
    mTab.setBounds(0, top, w, h - top - bottom);
}

// ---------------------------------------------------------------------------------------------
// Window

SoundDesignerWindow::SoundDesignerWindow(IPresetManager* presetManager, bool keepBehind, float screenWidth,
                                         float screenHeight, bool addToDesktop)
    : juce::DocumentWindow(kTitle, juce::Colour(0xFFF0F0F0), juce::DocumentWindow::allButtons, addToDesktop),
      mPresetManager(presetManager), mKeepBehind(keepBehind), mScreenWidth(screenWidth), mScreenHeight(screenHeight)
{
}

SoundDesignerWindow::~SoundDesignerWindow()
{
    // Base classes are destroyed after the members, so without this call the content would outlive
    // the parts its references name.
    clearContentComponent();
}

juce::Rectangle<int> SoundDesignerWindow::ComputeBounds(int width, int height)
{
    // Centres a window of 3/8 width and 7/8 height by subtracting half its size from the middle.
    // For 1920 by 1040 this gives x 600, y 65, width 720 and height 910.
    return {width / 2 - 3 * width / 16, height / 2 - 7 * height / 16, 3 * width / 8, 7 * height / 8};
}

// Kept apart from the constructor because the Create methods are virtual, and calls made during
// construction wouldn't reach a subclass's overrides. Until it has run, the part getters return
// null.
void SoundDesignerWindow::Init()
{
    mController = CreateController();
    mToolbar = CreateToolbar();
    mInfoBar = CreateInfoBar();
    mTab = CreateTab();
    // With false the window keeps its own size instead of following the content's.
    setContentOwned(new ContentWindow(*mToolbar, *mInfoBar, *mTab), false);
    setAlwaysOnTop(!mKeepBehind);
    setResizable(true, true);
}

void SoundDesignerWindow::closeButtonPressed()
{
    // Without a callback the press does nothing and the window stays open.
    if (onCloseButtonPressed)
        onCloseButtonPressed();
}

std::unique_ptr<SoundDesignerModeController> SoundDesignerWindow::CreateController()
{
    return std::make_unique<SoundDesignerModeController>(mPresetManager, kProductInstrumentKey);
}

std::unique_ptr<Tab> SoundDesignerWindow::CreateTab()
{
    // Dereferences the controller and the toolbar, so an override that creates either must not
    // return null.
    return std::make_unique<Tab>(*mController, *mToolbar, mScreenWidth, mScreenHeight);
}

std::unique_ptr<ToolbarSoundDesigner> SoundDesignerWindow::CreateToolbar()
{
    return std::make_unique<ToolbarSoundDesigner>(*mController);
}

std::unique_ptr<BottomInfoBar> SoundDesignerWindow::CreateInfoBar()
{
    return std::make_unique<BottomInfoBar>(*mController);
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
