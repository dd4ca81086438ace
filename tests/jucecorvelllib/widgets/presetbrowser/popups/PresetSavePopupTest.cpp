// The save popup over a real database: its build errors, what filling it shows, the four checks
// in order with the popup each shows, the overwrite question that closes and reopens it, and the
// record it hands over.

#include "tests/jucecorvelllib/widgets/presetbrowser/popups/PopupsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::MessagePopup;
using Corvell::JuceCorvellLib::PresetSavePopup;
using Corvell::JuceCorvellLib::SavePopupListener;
using Corvell::JuceCorvellLib::TextBox;
using Strings = std::vector<std::string>;

// Each test hands this listener to the popup and reads back what arrived. It only keeps the
// records, so a test sees exactly what the popup handed over, and how often, without anything
// further being done with them.
struct RecordingSaveListener : SavePopupListener
{
    // The two lists grow together, so the flag at an index in `confirmations` belongs to the
    // record at the same index in `saved`.
    void PopupSaveOk(const PresetDataId& record, bool confirmed) override
    {
        saved.push_back(record);
        confirmations.push_back(confirmed);
    }
    void PopupSaveClosed() override { ++closed; }
    std::vector<PresetDataId> saved;
    /** The confirmed flag of each save: the popup's saves are the user's confirmed ones. */
    std::vector<bool> confirmations;
    // Nothing here resets this count, not even Fill, so a test that cares takes the value
    // beforehand and compares the difference.
    int closed = 0;
};

// The popup and the message popup are built from one XML document, because Save puts its refusals
// and overwrite questions into the message popup. Tests that only read fields call ShowSaveAs
// directly; tests that check visibility or save go through Fill, which also opens the popup.
class PresetSavePopupTest : public PresetPopupsTest
{
protected:
    // The build check is an EXPECT because gtest's ASSERT macros need a function returning void,
    // and this one returns a reference. After a failed build the error text is reported and the
    // lookup below still runs.
    PresetSavePopup& BuildPopup(unsigned optional = kAllOptional)
    {
        const auto built = Build(SavePopupXml(optional) + MessagePopupXml());
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Get<PresetSavePopup>("PresetSavePopup");
    }
    MessagePopup& Message() { return Get<MessagePopup>("MessagePopup"); }
    // A hidden message popup may still hold the title of an earlier question, so its text counts
    // only while it is visible. This lets a test case state "no message" as an empty title.
    std::string MessageTitle() { return Message().isVisible() ? Message().mTitle->GetText() : std::string(); }

    /** A user record of the product's instrument. */
    static PresetDataId Record(const std::string& bank, const std::string& name, bool factory = false)
    {
        PresetDataId record(bank, name, "Keys", "Tester");
        // Tests that need another instrument change the key after the call: the filling test uses
        // 60 for the container and 66 for the instrument with shorter limits.
        record.mInstrumentKey = 82;
        record.mIsFactory = factory;
        return record;
    }

    /** Fills the popup from `stored`, then types `name` and `bank`. */
    void Fill(PresetSavePopup& popup, const PresetDataId& stored, const std::string& name, const std::string& bank)
    {
        // ShowSaveAs writes the stored record into the fields, so it has to come before the typed
        // name and bank. The other way round, the stored values would replace them.
        popup.ShowSaveAs(stored, &mListener, 0);
        popup.OpenComponent();
        popup.mNameEditor->SetText(name);
        popup.mPackSelector->GetTextBox()->SetText(bank);
    }

    // One listener serves each Fill of a test, so saves add up unless the test clears the lists.
    // Two saves in one test therefore give a size of 2, with the newest at the back.
    RecordingSaveListener mListener;
};

TEST_F(PresetSavePopupTest, EveryRequiredChildIsCheckedWhenTheChildrenAreLoaded)
{
    // The first two cases are the complete popup, once with and once without its optional
    // children. They show that the failures below come from the missing required child alone.
    std::vector<BuildOutcome> cases = {
        { SavePopupXml(), "" },
        { SavePopupXml(0), "" },
    };
    // One required child is named per case. The expected message is the same for each of them and
    // does not say which child was missing.
    for (const char* required : { "Save Preset Name Editor", "Save Author Name Editor", "Save Pack Selector",
                                  "Save Type Selector", "Save Comment Name Editor", "Save Buttons Cancel",
                                  "Save Buttons Ok", "Toolbar_Save_Title" })
        cases.push_back({ SavePopupXml(kAllOptional, required), "Missing mandatory button in PresetSavePopup" });
    // The message popup is added to each case just as BuildPopup does, so the cases differ only in
    // the save popup's own XML.
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml + MessagePopupXml()); });
}

TEST_F(PresetSavePopupTest, FillingShowsThePackTheTitleAndTheLimitsOfTheRecord)
{
    auto& popup = BuildPopup();
    struct Case
    {
        const char* mName;
        PresetDataId mRecord;
        std::int32_t mPart;
        bool mSoundDesign;
        const char* mPack;
        const char* mTitle;
        std::size_t mNameLimit;
        std::size_t mPackLimit;
    };
    // The same multi record is used twice, and only the part number separates the two titles: part
    // 2 gives "Save As (Part 1)", one less than the number passed, while part 0 gives the
    // container's own title.
    PresetDataId multi = Record("Mine", "Layered");
    multi.mInstrumentKey = 60;
    multi.mMode = eMode_Multi;
    // Only the instrument key differs from an ordinary user record, so the limits of 13 and 20
    // instead of 32 and 24 must come from the instrument.
    PresetDataId shortNames = Record("Mine", "Short");
    shortNames.mInstrumentKey = 66;
    const Case cases[] = {
        { "a known user pack stays", Record("Mine", "A"), 0, false, "Mine", "Save As", 32, 24 },
        { "an unknown pack", Record("Nowhere", "A"), 0, false, "User", "Save As", 32, 24 },
        { "Factory outside sound design", Record("Factory", "A"), 0, false, "User", "Save As", 32, 24 },
        { "Factory in sound design", Record("Factory", "A"), 0, true, "Factory", "Save As", 32, 24 },
        { "a factory pack outside sound design", Record("Grand", "A"), 0, false, "User", "Save As", 32, 24 },
        { "a factory pack in sound design", Record("Grand", "A"), 0, true, "Grand", "Save As", 32, 24 },
        { "part 2 of a container", multi, 2, false, "Mine", "Save As (Part 1)", 32, 24 },
        { "a multi record of the container", multi, 0, false, "Mine", "Save As Patchery Preset", 32, 24 },
        { "the instrument with short names", shortNames, 0, false, "Mine", "Save As", 13, 20 },
    };
    // One popup is refilled for all cases, so each fill must also replace the pack, title and
    // limits left by the case before it. "Grand" from the sixth case, for example, may not survive
    // into the seventh.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The mode has to be set before the fill, which picks the pack by it: a record in "Grand"
        // shows "User" with the mode off and "Grand" with it on.
        mManager.soundDesign = c.mSoundDesign;
        popup.ShowSaveAs(c.mRecord, &mListener, c.mPart);
        EXPECT_EQ(popup.mPackSelector->GetTextBox()->GetText(), c.mPack);
        EXPECT_EQ(popup.mTitle->GetText(), c.mTitle);
        EXPECT_EQ(popup.mNameEditor->GetText(), c.mRecord.mName);
        // Forty characters exceed every limit in the table, so the length left after filtering is
        // the limit itself: 40 typed become 32 in the name and 24 in the pack for an ordinary
        // instrument.
        const std::string typed(40, 'n');
        EXPECT_EQ(popup.mNameEditor->FilterInputText(typed, popup.mNameEditor->GetDataType()).size(), c.mNameLimit);
        TextBox& pack = *popup.mPackSelector->GetTextBox();
        EXPECT_EQ(pack.FilterInputText(typed, pack.GetDataType()).size(), c.mPackLimit);
        EXPECT_EQ(popup.GetStoredRecord().mPlaylistPreset, 0);
    }
}

TEST_F(PresetSavePopupTest, ATypeLessRecordShowsDefaultAndSavesTheTypeFoundForItOrCustom)
{
    auto& popup = BuildPopup();
    PresetDataId record = Record("Mine", "New One");
    // Clearing the subtype is what makes the record type-less. The popup then shows "Default" as a
    // stand-by text, which is also what gets saved as the subtype.
    record.mSubtype.clear();
    popup.ShowSaveAs(record, &mListener, 0);
    EXPECT_EQ(popup.mTypeSelector->GetTextBox()->GetText(), "Default");
    EXPECT_EQ(popup.mTypeSelector->GetPreviousCategory(), "Template");
    EXPECT_EQ(popup.mTypeSelector->GetCategory(), "");
    const PresetDataId built = popup.GetPresetFromFields();
    // The expectation uses the vocabulary lookup itself instead of a fixed type, so the test holds
    // whether or not key 82 has a type for "Default". Without one the record must fall back to
    // "Custom".
    const auto found = Corvell::JuceCorvellLib::FindTypeOfSubtype(82, "Default");
    EXPECT_EQ(built.mType, found ? std::string(*found) : std::string("Custom"));
    EXPECT_EQ(built.mSubtype, "Default");
}

TEST_F(PresetSavePopupTest, TheRecordTakesTheTrimmedFieldsAndTheCommentAsTyped)
{
    auto& popup = BuildPopup();
    // The source is a factory preset in another pack, so the test can tell the new values from the
    // remembered ones: the record moves to "Mine" while its original pack and name stay "Grand"
    // and "F Grand 0".
    PresetDataId stored = Record("Grand", "F Grand 0", true);
    stored.mComment = "old";
    popup.ShowSaveAs(stored, &mListener, 0);
    popup.mNameEditor->SetText("  Soft Pad ");
    popup.mAuthorEditor->SetText(" Me ");
    popup.mArtistEditor->SetText(" Band");
    popup.mPackSelector->GetTextBox()->SetText(" Mine ");
    // The blanks around the comment are deliberate. Name, author, artist and pack lose theirs, the
    // comment must keep them, and "old" must be gone.
    popup.mCommentEditor->SetText("  warm ");
    const PresetDataId record = popup.GetPresetFromFields();
    EXPECT_EQ(record.mName, "Soft Pad");
    EXPECT_EQ(record.mSoundDesigner, "Me");
    EXPECT_EQ(record.mArtist, "Band");
    EXPECT_EQ(record.mPackName, "Mine");
    EXPECT_EQ(record.mComment, "  warm ");
    EXPECT_FALSE(record.mIsFactory) << "outside sound design a copy is a user preset";
    EXPECT_TRUE(record.mOriginalFactory);
    EXPECT_EQ(record.mOriginalPackName, "Grand");
    EXPECT_EQ(record.mOriginalPresetName, "F Grand 0");
    EXPECT_GT(record.mTimeLastSave, 0u);

    // A validated end of editing trims the name in the field itself.
    popup.onSmartComponentEditingEnded(popup.mNameEditor, true);
    EXPECT_EQ(popup.mNameEditor->GetText(), "Soft Pad");
    // The same event on the comment field must leave its text alone, so trimming depends on which
    // editor reports the end of editing.
    popup.onSmartComponentEditingEnded(popup.mCommentEditor, true);
    EXPECT_EQ(popup.mCommentEditor->GetText(), "  warm ");
}

TEST_F(PresetSavePopupTest, TheChecksRunInOrderAndOnlyAFreeNameIsHandedOver)
{
    auto& popup = BuildPopup();
    // A file on disk the database does not know, beside the indexed ones.
    const fs::path orphan = BrowserControllerTest::mRoot / Corvell::JuceCorvellLib::GetInstrumentFolderName(82) / "User" / "Mine" / "Orphan";
    // The bank folder has to exist before the file can be written into it.
    fs::create_directories(orphan.parent_path());
    WriteFile(orphan, "not indexed");
    // This guards the "file without row" case: if the manager did not see the orphan, that case
    // would quietly test a free name instead.
    ASSERT_TRUE(mManager.PresetFileExists(Record("Mine", "Orphan")));
    struct Case
    {
        const char* mName;
        bool mSoundDesign;
        PresetDataId mStored;
        // For a case that saves, this is also compared with the record's name. It must then have
        // no blanks at its ends, since the popup trims the name.
        std::string mTyped;
        std::string mBank;
        const char* mTitle; // the message popup shown; empty: none
        bool mSaved;
    };
    // Title and outcome both depend on the stored record. Typing "F Grand 1" over the user preset
    // "U Mine 0" asks about a factory file, but over the factory preset "F Grand 0" it asks the
    // ordinary question. Two blanks trim to no name and count as missing information, while dots
    // are refused as a canceled action.
    const Case cases[] = {
        // (file exists, DB row, sound design, case differs)
        { "no file, no row", false, Record("Mine", "U Mine 0"), "Fresh", "Mine", "", true },
        { "file and row: overwrite question", false, Record("Mine", "U Mine 0"), "U Mine 1", "Mine",
          "Overwrite existing file ?", false },
        { "file without row", false, Record("Mine", "U Mine 0"), "Orphan", "Mine", "Overwriting (Case-Sensitive)", false },
        // Letter case makes another file here: nothing clashes.
        { "case differs", false, Record("Mine", "U Mine 0"), "u mine 1", "Mine", "", true },
        { "sound design over a factory preset", true, Record("Mine", "U Mine 0"), "F Grand 1", "Grand",
          "Overwrite Factory file ?", false },
        { "sound design, factory over factory", true, Record("Grand", "F Grand 0", true), "F Grand 1", "Grand",
          "Overwrite existing file ?", false },
        // Refused by the permission check before anything else runs.
        { "no name", false, Record("Mine", "U Mine 0"), "  ", "Mine", "Missing information", false },
        { "a dot", false, Record("Mine", "U Mine 0"), ".", "Mine", "Action canceled", false },
        { "two dots", false, Record("Mine", "U Mine 0"), "..", "Mine", "Action canceled", false },
        { "a dot bank", false, Record("Mine", "U Mine 0"), "Fine", "..", "Action canceled", false },
        { "a file of that name is not asked about first", false, Record("Mine", "U Mine 0"), "..", "Mine",
          "Action canceled", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mManager.soundDesign = c.mSoundDesign;
        // A message left open by the previous case would otherwise be read as this case's title,
        // and a case expecting none would fail.
        Message().CloseComponent();
        // The size check below expects 0 or 1 for this case alone, so earlier saves have to go
        // first.
        mListener.saved.clear();
        mListener.confirmations.clear();
        Fill(popup, c.mStored, c.mTyped, c.mBank);
        popup.Save();
        EXPECT_EQ(MessageTitle(), c.mTitle);
        EXPECT_EQ(mListener.saved.size(), c.mSaved ? 1u : 0u);
        if (c.mSaved)
        {
            EXPECT_EQ(mListener.saved.front().mName, c.mTyped);
            EXPECT_EQ(mListener.confirmations, std::vector<bool> { true });
            EXPECT_FALSE(popup.isVisible());
        }
    }
}

TEST_F(PresetSavePopupTest, AnOverwriteQuestionClosesThePopupAndCancelReopensItAsTyped)
{
    auto& popup = BuildPopup();
    Fill(popup, Record("Mine", "U Mine 0"), "U Mine 2", "Mine");
    popup.mCommentEditor->SetText("typed");
    // Taken right before Save, so the check counts only the closing caused by the question.
    const int closedBefore = mListener.closed;
    popup.Save();
    EXPECT_FALSE(popup.isVisible()) << "the question replaces the popup";
    EXPECT_EQ(mListener.closed, closedBefore + 1);
    EXPECT_EQ(MessageTitle(), "Overwrite existing file ?");
    EXPECT_EQ(Message().mMessage->GetText(),
              "The preset you chose already exists. Are you sure you want to overwrite it ? This operation cannot "
              "be reverted.");
    // Button 1 is Cancel and button 0, pressed further down, is Ok. Cancel has to bring back the
    // typed fields, not the stored record: "U Mine 2" stays although the popup was filled from "U
    // Mine 0".
    Message().OnClicked(Message().mButtons.at(1).mButton);
    EXPECT_TRUE(popup.isVisible()) << "Cancel opens the popup again";
    EXPECT_EQ(popup.mNameEditor->GetText(), "U Mine 2");
    EXPECT_EQ(popup.mCommentEditor->GetText(), "typed");
    EXPECT_TRUE(mListener.saved.empty());

    // Ok saves at once, without asking again.
    popup.Save();
    // The question must appear a second time, because canceling the first one saved nothing and
    // gave no lasting consent.
    ASSERT_EQ(MessageTitle(), "Overwrite existing file ?");
    Message().OnClicked(Message().mButtons.at(0).mButton);
    // A fatal check, since the next lines read the first element and an empty list has none.
    ASSERT_EQ(mListener.saved.size(), 1u);
    EXPECT_EQ(mListener.saved.front().mName, "U Mine 2");
    EXPECT_EQ(mListener.saved.front().mComment, "typed");
    EXPECT_EQ(mListener.confirmations, std::vector<bool> { true }) << "the answered question confirms it";
    EXPECT_FALSE(Message().isVisible());
}

TEST_F(PresetSavePopupTest, SoundDesignQuestionsNameTheKindOfPreset)
{
    auto& popup = BuildPopup();
    mManager.soundDesign = true;
    // Both the stored and the typed preset are factory ones, and the message gains "(FACTORY)"
    // compared with the text asked for a user preset.
    Fill(popup, Record("Grand", "F Grand 0", true), "F Grand 2", "Grand");
    popup.Save();
    EXPECT_EQ(Message().mMessage->GetText(),
              "The preset you chose already exists (FACTORY). Are you sure you want to overwrite it ? This operation "
              "cannot be reverted.");
}

TEST_F(PresetSavePopupTest, ButtonsReturnEscapeAndTheDarkenedBackground)
{
    auto& popup = BuildPopup();
    Fill(popup, Record("Mine", "U Mine 0"), "Fresh", "Mine");
    popup.onSmartComponentClicked(&popup.GetTransparentPanel(), MouseAt(popup.GetTransparentPanel(), 1, 1));
    EXPECT_TRUE(popup.isVisible()) << "a click outside never closes it";

    popup.onSmartComponentClicked(popup.mCancelButton, MouseAt(*popup.mCancelButton, 1, 1));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(mListener.saved.empty());

    // Cancel closed the popup, so it is filled and opened again. Otherwise the Escape check below
    // would pass on a popup that was already hidden.
    Fill(popup, Record("Mine", "U Mine 0"), "Fresh", "Mine");
    popup.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_FALSE(popup.isVisible());

    Fill(popup, Record("Mine", "U Mine 0"), "Fresh", "Mine");
    // Return in the name field takes the same way as Ok: the record is handed over and the popup
    // closes.
    popup.onSmartComponentReturnKey(popup.mNameEditor);
    ASSERT_EQ(mListener.saved.size(), 1u);
    EXPECT_FALSE(popup.isVisible());

    Fill(popup, Record("Mine", "U Mine 0"), "Fresh 2", "Mine");
    popup.onSmartComponentClicked(popup.mOkButton, MouseAt(*popup.mOkButton, 1, 1));
    // The list still holds the save made with the Return key, so the Ok button makes it two and
    // the new record is the last.
    ASSERT_EQ(mListener.saved.size(), 2u);
    EXPECT_EQ(mListener.saved.back().mName, "Fresh 2");
}

TEST_F(PresetSavePopupTest, TheViewerOffersTheCategoryWithItsAddEntryAndTicksTheRecordsNames)
{
    auto& popup = BuildPopup();
    // The viewer is taken from the front of this list below, so exactly one must exist before
    // going on.
    ASSERT_EQ(popup.mCharacteristicViewers.size(), 1u);
    auto* viewer = popup.mCharacteristicViewers.front().second;
    CharacteristicsMap all;
    // The expected names come from the database, so the test does not depend on which styles it
    // holds, only on there being at least one.
    mBrowser->GetCharacteristicsByType(all);
    const auto styles = all.find("Styles");
    ASSERT_NE(styles, all.end());
    ASSERT_FALSE(styles->second.empty());
    PresetDataId record = Record("Mine", "U Mine 0");
    record.mCharacteristics["Styles"] = { styles->second.front() };
    popup.ShowSaveAs(record, &mListener, 0);
    // The add entry is expected last, after the names in the order in which the browser returned
    // them.
    Strings expected = styles->second;
    expected.push_back(viewer->GetAddEntryText());
    EXPECT_EQ(viewer->GetNames(), expected);
    EXPECT_EQ(viewer->GetSelectedNames(), Strings { styles->second.front() });
    // Reading the fields back must give the ticked name only: neither the other styles nor the add
    // entry may slip into the record.
    EXPECT_EQ(popup.GetPresetFromFields().mCharacteristics.at("Styles"), Strings { styles->second.front() });
}

} // namespace
} // namespace KeystrandTest
