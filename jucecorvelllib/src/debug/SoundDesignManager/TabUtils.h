#pragma once

/** The "Utilities" page of the sound-design window: the bulk preset utilities of the
    controller (affixes, name case, macros, one parameter across presets, the instrument id,
    the variation and the designer filter), each started from its control as one task.
    @code
    TabUtils page(controller);   // joins the controller's observers
    @endcode
    The page reads its controls when one is used and hands copies to the task; it keeps no
    state of its own about running tasks. Message thread only. */

#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TypeaheadEditor.h"
#include "jucecorvelllib/src/debug/SoundDesignTabCommands.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

class TabUtils : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener,
                 public ObserverSoundDesigner
{
public:
    static constexpr const char* kNumericCharacters = "0123456789.";
    static constexpr int kValueLength = 10;

    explicit TabUtils(SoundDesignerModeController& controller);
    ~TabUtils() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void OnPackLoaded() override {}
    void OnTaskFinished(const int& currentTab) override { (void) currentTab; }

    /** Whether the product's own instrument offers the variation conversion. */
    static bool OffersVariationRow();

    SDLookAndFeel mLookAndFeel;
    juce::Label mAffixLabel{{}, "Add/Remove affix"};
    juce::TextEditor mAffixEditor;
    juce::ComboBox mAffixPositionBox;
    juce::ComboBox mAffixActionBox;
    juce::TextButton mAffixButton{"OK"};
    juce::Label mFormatNameLabel{{}, "Format Name"};
    juce::TextButton mFormatNameButton{"AAA -> Aaa"};
    juce::TextButton mCheckButton{"Check"};
    juce::Label mParameterLabel{{}, "Get/Set Parameter"};
    TypeaheadEditor mParameterEditor;
    juce::ComboBox mOperatorBox;
    juce::TextEditor mValueEditor;
    juce::TextButton mGetSetButton{"GET"};
    juce::TextButton mResetResultListButton{"Reset RL"};
    juce::Label mInstrumentIdLabel{{}, "Set Instrument ID"};
    juce::ComboBox mInstrumentBox;
    juce::TextButton mSetInstrumentButton{"SET"};
    juce::Label mResetMacrosLabel{{}, "Reset Macros"};
    std::array<juce::TextButton, 5> mResetMacroButtons;
    juce::Label mRenameMacrosLabel{{}, "Rename Macros"};
    std::array<juce::TextButton, 5> mRenameMacroButtons;
    juce::Label mVariationLabel{{}, "Target variation : "};
    juce::ComboBox mVariationBox;
    juce::TextButton mConvertToVariationButton{"Convert to variation"};
    juce::Label mDesignersLabel{{}, "Designers"};
    juce::ComboBox mDesignerBox;

private:
    void FillDesigners();
    /** The browser's result list shown again from the model; false, with the error, without a browser. */
    bool ResetResultList();
    void Place(juce::Component& component, int x, int y, int width, int height);

    SoundDesignerModeController& mController;
    SoundDesignTabCommands mCommands;
    juce::Colour mBackgroundColour = juce::Colour::fromString("FF27272d");
    int mLineThickness = 2;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
