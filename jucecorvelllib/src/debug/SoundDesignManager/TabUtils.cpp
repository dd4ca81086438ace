/*
 * Builds the page that works on many presets at once and turns a click or a choice into a call on
 * the command object or the controller. The constructor fills the boxes, adds the controls and
 * registers the listeners; resized() lays them out on a grid of 32 rows. buttonClicked() finds the
 * button by its address and passes on the texts of the controls beside it, while comboBoxChanged()
 * starts the designer filter or switches the parameter row between get and set. Calls into the
 * controller's commands run inside GuardedCall.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TabUtils.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GuardedCall.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"

#include <set>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

namespace
{
// Used by index for both rows of macro buttons, so it needs as many entries as those arrays have,
// five. The caption is also the argument of the macro commands: the button at index 0 sends "All",
// the one at index 3 sends "3".
constexpr const char* kMacroCaptions[] = {"All", "1", "2", "3", "4"};
constexpr std::int32_t kEffectCategory = 9;
constexpr const char* kNoBrowserController = "The preset Browser Controller hasn't been created yet";

// The button keeps only a pointer to `lookAndFeel`, so a button coloured here must also be listed
// in the destructor, which sets that pointer back to null.
void Colour(juce::TextButton& button, juce::uint32 colour, SDLookAndFeel& lookAndFeel)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(colour));
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    button.setLookAndFeel(&lookAndFeel);
}
} // namespace

bool TabUtils::OffersVariationRow()
{
    // Three things must hold: the instrument has variations, its category is kEffectCategory, and
    // mShowVariationsInBrowser is off. The null test comes first because the last term reads
    // through the pointer.
    const InstrumentVariationInfo* variations =
        FindInstrumentVariations(static_cast<std::uint32_t>(SoundDesignerWindow::kProductInstrumentKey));
    return variations != nullptr
           && GetInstrumentCategory(static_cast<std::uint32_t>(SoundDesignerWindow::kProductInstrumentKey))
                  == kEffectCategory
           && !variations->mShowVariationsInBrowser;
}

// mParameterEditor is declared before mController and so is built first. It takes the
// constructor's argument, not the member, which is not yet bound at that point.
TabUtils::TabUtils(SoundDesignerModeController& controller)
    : mParameterEditor(controller), mController(controller), mCommands(controller)
{
    mAffixPositionBox.addItem("Prefix", 1);
    mAffixPositionBox.addItem("Suffix", 2);
    mAffixActionBox.addItem("Add", 1);
    mAffixActionBox.addItem("Remove", 2);
    for (juce::ComboBox* box : {&mAffixPositionBox, &mAffixActionBox})
    {
        box->setJustificationType(juce::Justification::centred);
        box->setSelectedId(1, juce::dontSendNotification);
    }

    mParameterEditor.SetSlot(0);

    mOperatorBox.addSectionHeading("Get");
    // The ids run from 1 for "==" to 6 for "!=", and the Set entries go on with 7 and 8. One more
    // comparison in this list would take id 7 and collide with "=".
    int id = 1;
    for (const char* op : {"==", ">=", "<=", ">", "<", "!="})
        mOperatorBox.addItem(op, id++);
    mOperatorBox.addSeparator();
    mOperatorBox.addSectionHeading("Set");
    mOperatorBox.addItem("=", 7);
    mOperatorBox.addItem("New", 8);
    mOperatorBox.setJustificationType(juce::Justification::centred);
    mOperatorBox.setSelectedId(1, juce::dontSendNotification);
    // Fits the preselected "==", which is a get: digits and a point, at most 10 characters.
    // comboBoxChanged() sets the same limits again when a comparison is chosen.
    mValueEditor.setInputRestrictions(kValueLength, kNumericCharacters);

    mInstrumentBox.setTextWhenNothingSelected("Instrument");
    for (std::uint32_t index = 0; index <= 100; ++index)
    {
        // JUCE keeps id 0 for "nothing selected", hence index + 1: index 0 has id 1 and index 100
        // has id 101. An index without a name is skipped and leaves a gap, so the other ids do not
        // shift.
        const std::string name = GetInstrumentTableName(index);
        if (!name.empty())
            mInstrumentBox.addItem(juce::String::fromUTF8(name.c_str()), static_cast<int>(index) + 1);
    }
    mInstrumentBox.setSelectedId(1, juce::dontSendNotification);
    mInstrumentBox.setJustificationType(juce::Justification::centred);

    for (std::size_t i = 0; i < mResetMacroButtons.size(); ++i)
    {
        mResetMacroButtons[i].setButtonText(kMacroCaptions[i]);
        mRenameMacroButtons[i].setButtonText(kMacroCaptions[i]);
        Colour(mResetMacroButtons[i], kActionButton, mLookAndFeel);
        Colour(mRenameMacroButtons[i], kActionButton, mLookAndFeel);
    }
    for (juce::TextButton* button : {&mAffixButton, &mFormatNameButton, &mGetSetButton, &mSetInstrumentButton})
        Colour(*button, kActionButton, mLookAndFeel);
    Colour(mCheckButton, kNeutralButton, mLookAndFeel);
    Colour(mResetResultListButton, 0xFFFFA500, mLookAndFeel);

    // The list type is spelled out because the pointers have different types, and a plain braced
    // list could not deduce a common one.
    for (juce::Component* component :
         std::initializer_list<juce::Component*>{&mAffixLabel, &mAffixEditor, &mAffixPositionBox, &mAffixActionBox,
                                                 &mAffixButton, &mFormatNameLabel, &mFormatNameButton, &mCheckButton,
                                                 &mParameterLabel, &mParameterEditor, &mOperatorBox, &mValueEditor,
                                                 &mGetSetButton, &mResetResultListButton, &mInstrumentIdLabel,
                                                 &mInstrumentBox, &mSetInstrumentButton, &mResetMacrosLabel,
                                                 &mRenameMacrosLabel, &mDesignersLabel, &mDesignerBox})
        addAndMakeVisible(component);
    for (std::size_t i = 0; i < mResetMacroButtons.size(); ++i)
    {
        addAndMakeVisible(mResetMacroButtons[i]);
        addAndMakeVisible(mRenameMacroButtons[i]);
        mResetMacroButtons[i].addListener(this);
        mRenameMacroButtons[i].addListener(this);
    }
    for (juce::TextButton* button : {&mAffixButton, &mFormatNameButton, &mCheckButton, &mGetSetButton,
                                     &mResetResultListButton, &mSetInstrumentButton})
        button->addListener(this);

    // The variation row joins hidden and stays so, with no items and no listener, unless
    // OffersVariationRow() is true.
    addChildComponent(mVariationLabel);
    addChildComponent(mVariationBox);
    addChildComponent(mConvertToVariationButton);
    if (OffersVariationRow())
    {
        // Not null here, since OffersVariationRow() has just tested the same lookup.
        const InstrumentVariationInfo* variations =
            FindInstrumentVariations(static_cast<std::uint32_t>(SoundDesignerWindow::kProductInstrumentKey));
        // Item ids start at 1, as 0 is not allowed. A string_view need not end in a zero, so its
        // length is passed along with the data.
        int variationId = 1;
        for (const std::string_view name : variations->mVariationNames)
            mVariationBox.addItem(juce::String::fromUTF8(name.data(), static_cast<int>(name.size())), variationId++);
        mVariationLabel.setVisible(true);
        mVariationBox.setVisible(true);
        mConvertToVariationButton.setVisible(true);
        mConvertToVariationButton.addListener(this);
    }

    FillDesigners();
    // These two listeners join after their boxes are filled, so building the page does not start a
    // designer filter.
    mOperatorBox.addListener(this);
    mDesignerBox.addListener(this);
    mController.AddObserver(this);
}

TabUtils::~TabUtils()
{
    // Stops the notifications before any control goes. The buttons then drop mLookAndFeel, which
    // JUCE expects to be out of use when it is destroyed.
    mController.RemoveObserver(this);
    for (std::size_t i = 0; i < mResetMacroButtons.size(); ++i)
    {
        mResetMacroButtons[i].setLookAndFeel(nullptr);
        mRenameMacroButtons[i].setLookAndFeel(nullptr);
    }
    for (juce::TextButton* button : {&mAffixButton, &mFormatNameButton, &mGetSetButton, &mSetInstrumentButton,
                                     &mCheckButton, &mResetResultListButton})
        button->setLookAndFeel(nullptr);
}

void TabUtils::FillDesigners()
{
    // "ALL" has id 1 and the designers follow from 2. The set drops repeats and sorts: presets by
    // B, A and B give ALL, A and B with ids 1, 2 and 3.
    mDesignerBox.addItem("ALL", 1);
    mDesignerBox.addSeparator();
    // Without a preset database yet the list holds "ALL" only.
    std::set<std::string> designers;
    GuardedCall(mController, [this, &designers] {
        // The manager and its browser controller must both exist before the presets are asked for.
        // The return leaves only this lambda, so the page is still built.
        IPresetManager* manager = mController.GetPresetManager();
        if (manager == nullptr || manager->FindPresetBrowserController() == nullptr)
            return;
        for (const PresetDataId& id : mController.GetAllPresets())
            designers.insert(id.mSoundDesigner);
    });
    int id = 2;
    for (const std::string& designer : designers)
        mDesignerBox.addItem(juce::String::fromUTF8(designer.c_str()), id++);
}

void TabUtils::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
    // An eighth of the height is four of the 32 rows in resized(): at a height of 960 the line
    // lies at y 120, the top of the instrument row.
    const float y = 0.125f * static_cast<float>(getHeight());
    g.setColour(juce::Colours::white);
    g.drawLine(0.0f, y, static_cast<float>(getWidth()), y, static_cast<float>(mLineThickness));
}

void TabUtils::Place(juce::Component& component, int x, int y, int width, int height)
{
    // Clips to the page: on a page 800 wide, 200 pixels asked for at x 700 become 100. A control
    // wholly outside gets an empty rectangle.
    component.setBounds(juce::Rectangle<int>(x, y, width, height).getIntersection(getLocalBounds()));
}

void TabUtils::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Integer division rounds down, so the columns cannot run past the right edge. At 1000 by 960,
    // d is 30, c5 is 200 and c10 is 100; the cells of the affix row then start at 0, 200, 500, 700
    // and 900 and end at 1000.
    const int d = h / 32;
    const int c5 = w / 5;
    const int c10 = w / 10;
    const int line = 2 * mLineThickness;

    Place(mAffixLabel, 0, 0, c5, d);
    Place(mAffixEditor, c5, 0, c10 + c5, d);
    Place(mAffixPositionBox, 2 * c5 + c10, 0, c5, d);
    Place(mAffixActionBox, 3 * c5 + c10, 0, c5, d);
    Place(mAffixButton, 4 * c5 + c10, 0, c10, d);

    Place(mFormatNameLabel, 0, 2 * d, c5, d);
    Place(mFormatNameButton, 2 * c5 + c10, 2 * d, c10, d);

    Place(mInstrumentIdLabel, 0, 4 * d, c5, d);
    Place(mInstrumentBox, 2 * c5 + c10, 4 * d, 2 * c5, d);
    Place(mSetInstrumentButton, 4 * c5 + c10, 4 * d, c10, d);

    Place(mResetMacrosLabel, 10, 8 * d, w / 4, d);
    Place(mRenameMacrosLabel, 10, 10 * d, w / 4, d);
    for (std::size_t i = 0; i < mResetMacroButtons.size(); ++i)
    {
        // Multiplies before halving, so rounding does not add up along the row: with c10 at 101,
        // the button at index 4 lies 202 to the right of the first, not 200.
        const int x = w / 4 + (static_cast<int>(i) * c10) / 2;
        Place(mResetMacroButtons[i], x, 8 * d, c10 / 2, d);
        Place(mRenameMacroButtons[i], x, 10 * d, c10 / 2, d);
    }

    Place(mParameterLabel, 0, 12 * d, w, d + line);
    // Begins where the label above ends, which starts at 12 * d and is d + line high. With d at 30
    // and line at 4 this is 394.
    const int parameterRow = 13 * d + line;
    Place(mCheckButton, 0, parameterRow, c10, d);
    Place(mParameterEditor, c10, parameterRow, c5, d);
    Place(mOperatorBox, c10 + c5, parameterRow, c5, d);
    Place(mValueEditor, c10 + 2 * c5, parameterRow, c5, d);
    Place(mGetSetButton, c10 + 3 * c5, parameterRow, c10, d);
    Place(mResetResultListButton, 2 * c10 + 3 * c5, parameterRow, c10, d);

    // Placed even while hidden, so the designer row below keeps its position either way.
    Place(mVariationLabel, 0, 17 * d + line, c5, d);
    Place(mVariationBox, c5, 17 * d + line, c10 + c5, d);
    Place(mConvertToVariationButton, 2 * c5 + c10, 17 * d + line, c5, d);

    Place(mDesignersLabel, 0, 19 * d + line, c5, d);
    Place(mDesignerBox, c5, 19 * d + line, c5, d);
}

bool TabUtils::ResetResultList()
{
    IPresetManager* manager = mController.GetPresetManager();
    PresetBrowserController* browser = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
    // Covers a missing manager as well as a missing browser. The throw also ends the calling
    // lambda, so a click on GET or SET then issues no parameter action.
    if (browser == nullptr)
        throw std::runtime_error(kNoBrowserController);
    browser->UpdatePresetList(false, false);
    return true;
}

void TabUtils::buttonClicked(juce::Button* button)
{
    GuardedCall(mController, [this, button] {
        if (button == &mAffixButton)
            mCommands.IssueAffix(mAffixPositionBox.getSelectedId(), mAffixActionBox.getSelectedId(),
                                 mAffixEditor.getText().toStdString());
        else if (button == &mFormatNameButton)
            mCommands.IssueFormatNames();
        else if (button == &mCheckButton)
        {
            // The outcome stays in the controller and is read back with IsInstrumentChecked(); a
            // message is set either way.
            mController.CheckSameInstrument();
            if (mController.IsInstrumentChecked())
                mController.SetMessage(SoundDesignerModeController::Success, "All presets shared the same instrument");
            else
                mController.SetMessage(SoundDesignerModeController::Error, "All presets doesnt share the same instrument");
        }
        else if (button == &mGetSetButton)
        {
            // Runs ahead of the action for the comparisons and for "=" and "New" alike.
            ResetResultList();
            mCommands.IssueParameterAction(mOperatorBox.getText().toStdString(),
                                           mParameterEditor.GetEditor().getText().toStdString(),
                                           mValueEditor.getText().toStdString());
        }
        else if (button == &mResetResultListButton)
            ResetResultList();
        else if (button == &mSetInstrumentButton)
            mCommands.IssueSetInstrumentId(mInstrumentBox.getText().toStdString());
        else if (button == &mConvertToVariationButton)
        {
            // Read here on the message thread, because the task must not touch the combo box.
            const std::string variation = mVariationBox.getText().toStdString();
            // The worker may outlive the tab: it holds the controller only.
            mController.RunTask([&controller = mController, variation] { controller.ConvertToVariation(variation); },
                                true);
        }
        else
            for (std::size_t i = 0; i < mResetMacroButtons.size(); ++i)
            {
                if (button == &mResetMacroButtons[i])
                    mCommands.ResetMacrosNow(kMacroCaptions[i]);
                else if (button == &mRenameMacroButtons[i])
                    mCommands.IssueRenameMacros(kMacroCaptions[i]);
            }
    });
}

void TabUtils::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &mDesignerBox)
    {
        // Choosing a designer acts at once; this box has no button of its own.
        GuardedCall(mController, [this] { mCommands.IssueFilterByDesigner(mDesignerBox.getText().toStdString()); });
        return;
    }
    if (box != &mOperatorBox)
        return;
    const juce::String op = mOperatorBox.getText();
    // Decided by the text, so both strings must match the items added under "Set" in the
    // constructor. Any other text counts as a get.
    const bool set = op == "=" || op == "New";
    const juce::String caption = set ? "SET" : "GET";
    if (mGetSetButton.getButtonText() != caption)
        mGetSetButton.setButtonText(caption);
    // A value to set may be text of any length, as the 0 stands for no limit; a value to compare
    // with is held to the numeric characters.
    if (set)
        mValueEditor.setInputRestrictions(0, {});
    else
        mValueEditor.setInputRestrictions(kValueLength, kNumericCharacters);
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
