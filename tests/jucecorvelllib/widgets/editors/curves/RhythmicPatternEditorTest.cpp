/*
 * Sets a pattern editor of sixteen step buttons over a fake parameter table and checks that its
 * three views of one pattern agree: the stored byte record, the discrete length and the buttons'
 * states. The fixture seeds a matching record and length, Make builds the editor and loads it, and
 * each test then changes one side, by a click or a host change, and reads the others back. A
 * record stored with SetBytes after loading is followed by HostChange on the same id, which is how
 * the tests make the editor read it. Two tests work without Make: one checks how creation fails,
 * the other the order in which buttons are collected.
 */
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/curves/RhythmicPatternEditor.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::RhythmicPatternEditor;
using Record = std::vector<std::uint8_t>;

// The ids show up in the recorded events, so "begin 1" in a test is a gesture on the pattern.
constexpr std::int32_t kPattern = 1;
constexpr std::int32_t kLength = 2;
constexpr std::int32_t kValue = 3;
// The length is the number in the item's text, not the item's index.
const std::vector<std::string> kLengths {"4", "8", "12", "16"};

std::string Role(std::int32_t id, const char* title)
{
    return R"(<multiple_params param=")" + std::to_string(id) + R"(" title=")" + title + R"("/>)";
}

/** The record of `length` with the steps `on` switched on. */
Record MakeRecord(std::uint8_t length, const std::vector<int>& on)
{
    // Byte 0 holds the length and byte 1 + step the step's flag: MakeRecord(8, {0, 3}) sets bytes
    // 1 and 4 beside the length. A step must lie in 0 to 15, since the index is not checked.
    Record record(RhythmicPatternEditor::kRecordSize, 0);
    record[0] = length;
    for (const int step : on)
        record[static_cast<std::size_t>(1 + step)] = 1;
    return record;
}

/** A pattern parameter (17 bytes) and a length parameter of "4", "8", "12", "16"; the editor
    holds 16 latching step buttons 10 pixels wide. */
class RhythmicPatternEditorTest : public CurveWidgetTest
{
protected:
    RhythmicPatternEditorTest()
    {
        // Length and pattern agree from the start: index 1 is "8", the length in the record. The
        // value parameter has neither items nor bytes, which makes it the wrong kind for both
        // roles.
        AddValue(kLength, LengthValue(1), kLengths);
        AddValue(kValue, 0.5f);
        SetBytes(kPattern, MakeRecord(8, {0, 3}));
    }
    // Four items spread over 0 to 1 lie a third apart, so "12", index 2, is 2 / 3.
    static float LengthValue(int index) { return static_cast<float>(index) / 3.0f; }

    // With `load` false the buttons are in place but the editor has not been told that its
    // children are complete, which leaves it in the state before the first reading of the pattern.
    std::unique_ptr<RhythmicPatternEditor> Make(bool load = true)
    {
        auto editor = RhythmicPatternEditor::Create(
            Xml("<rhythmic-pattern-editor>" + Role(kPattern, "pattern") + Role(kLength, "length")
                + "</rhythmic-pattern-editor>"),
            "R", mShared);
        editor->setBounds(0, 0, 160, 10);
        // Pointers from an earlier editor would dangle here, so the list starts afresh.
        mButtons.clear();
        for (int i = 0; i < 16; ++i)
        {
            auto button = std::make_unique<Button>("Step" + std::to_string(i + 1), true);
            button->setBounds(10 * i, 0, 10, 10);
            // The pointer is taken before the move below empties `button`.
            mButtons.push_back(button.get());
            editor->AddOwnedChild(std::move(button));
        }
        // Loading comes after the buttons are added, because the editor can light and enable just
        // the buttons it already holds.
        if (load)
            editor->UpdateAfterChildrenLoading();
        // Events from building and loading are dropped, so a test sees those of its own actions
        // alone.
        TakeEvents();
        return editor;
    }
    /** Switches step button i and tells the editor, as a click does. */
    void Click(RhythmicPatternEditor& editor, int i)
    {
        Button& button = *mButtons[static_cast<std::size_t>(i)];
        // The state flips before the editor is told, because the editor has to find the new state
        // when it writes the pattern.
        button.SetToggleState(!button.GetToggleState());
        editor.onSmartComponentClicked(&button, Mouse(button, 5, 5));
    }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (const Button* button : mButtons)
            enabled.push_back(button->isEnabled());
        return enabled;
    }
    // FirstOn(12) gives twelve true flags and then four false ones, the form in which Enabled
    // reports a length of 12.
    static std::vector<bool> FirstOn(int count)
    {
        std::vector<bool> flags(16, false);
        for (int i = 0; i < count; ++i)
            flags[static_cast<std::size_t>(i)] = true;
        return flags;
    }

    // The editor owns the buttons; these pointers are in step order and hold as long as the editor
    // that Make returned.
    std::vector<Button*> mButtons;
};

TEST_F(RhythmicPatternEditorTest, TheElementBuildsOrSaysWhatIsWrong)
{
    // "eight" is an item but not a number, which the last length check below needs.
    AddValue(4, 0.0f, {"4", "eight"});
    struct Case
    {
        std::string mParams;
        std::string mError; // empty: built
    };
    const std::vector<Case> cases {
        {Role(kPattern, "pattern") + Role(kLength, "length"), ""},
        {Role(kLength, "length"), "R: Missing required parameter 0."},
        {Role(kValue, "pattern") + Role(kLength, "length"), "[RhythmicPatternEditor] R: needs to have a data parameter"},
        {Role(kPattern, "pattern") + Role(kValue, "length"),
         "[RhythmicPatternEditor] R: needs to have a discrete parameter for the pattern length"},
        // Without its own parameter the length stands for the pattern, which has no items.
        {Role(kPattern, "pattern"),
         "[RhythmicPatternEditor] R: needs to have a discrete parameter for the pattern length"},
        {Role(kPattern, "pattern") + Role(4, "length"),
         "[RhythmicPatternEditor] R: the length parameter must have integer discrete values"},
        {Role(kPattern, "pattern") + Role(kLength, "tempo"), "R : unsupported parameter tempo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mParams);
        const XmlNode& node = Xml("<rhythmic-pattern-editor>" + c.mParams + "</rhythmic-pattern-editor>");
        // The whole text is compared, so the owner's name and the punctuation around it count as
        // well.
        if (c.mError.empty())
            EXPECT_NO_THROW(RhythmicPatternEditor::Create(node, "R", mShared));
        else
            EXPECT_EQ(ThrownText([&] { RhythmicPatternEditor::Create(node, "R", mShared); }), c.mError);
    }
}

TEST_F(RhythmicPatternEditorTest, TheButtonsAreTheButtonDescendantsDepthFirst)
{
    SmartComponent root("root");
    // The parent takes ownership, and the raw pointer that comes back lets a later call add
    // children below the new component.
    auto add = [](SmartComponent& parent, std::unique_ptr<SmartComponent> child) {
        SmartComponent* raw = child.get();
        parent.AddOwnedChild(std::move(child));
        return raw;
    };
    add(root, std::make_unique<Button>("a", true));
    SmartComponent* group = add(root, std::make_unique<SmartComponent>("group"));
    add(*group, std::make_unique<Button>("b", true));
    // A button with a button inside: the parent is listed first and its own children are still
    // searched. The plain components "group" and "plain" must not appear.
    SmartComponent* nested = add(*group, std::make_unique<Button>("c", true));
    add(*nested, std::make_unique<Button>("c1", true));
    add(root, std::make_unique<SmartComponent>("plain"));
    add(root, std::make_unique<Button>("d", true));
    std::vector<std::string> names;
    for (const Button* button : RhythmicPatternEditor::CollectButtons(root))
        names.push_back(button->getName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string> {"a", "b", "c", "c1", "d"}));
}

TEST_F(RhythmicPatternEditorTest, ThePatternLightsTheButtonsAndSetsTheLength)
{
    SetBytes(kPattern, MakeRecord(12, {1, 5, 11}));
    // The length starts at "4" while the record says 12, so the checks below tell which of the two
    // wins on loading.
    AddValue(kLength, LengthValue(0), kLengths);
    const auto editor = Make();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(mButtons[static_cast<std::size_t>(i)]->GetToggleState(), i == 1 || i == 5 || i == 11) << i;
    EXPECT_FLOAT_EQ(Value(kLength), LengthValue(2));
    EXPECT_EQ(Enabled(), FirstOn(12));
}

TEST_F(RhythmicPatternEditorTest, AClickWritesThePatternOnlyWithinTheLength)
{
    const auto editor = Make();
    Click(*editor, 2);
    std::vector<std::string> events = TakeEvents();
    // One click is one gesture on the pattern, and the length parameter is left alone.
    EXPECT_EQ(GestureEvents(events), (std::vector<std::string> {"begin 1", "end 1"}));
    EXPECT_EQ(Bytes(kPattern), MakeRecord(8, {0, 2, 3}));
    // Beyond the length the button changes, the stored pattern does not...
    Click(*editor, 10);
    EXPECT_TRUE(mButtons[10]->GetToggleState());
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Bytes(kPattern), MakeRecord(8, {0, 2, 3}));
    // ... until the length grows over it.
    mModel.HostChange(kLength, LengthValue(2));
    // Step 10 was lit on screen without being stored. With 12 steps it lies within the length, and
    // the rewritten record picks it up from its button.
    EXPECT_EQ(Bytes(kPattern), MakeRecord(12, {0, 2, 3, 10}));
}

TEST_F(RhythmicPatternEditorTest, ARealClickOnAStepButtonReachesTheEditor)
{
    const auto editor = Make();
    Button& step = *mButtons[1];
    // The events go through the button's own mouse handlers instead of the Click helper, so this
    // fails if the editor does not hear its buttons.
    step.mouseDown(Mouse(step, 5, 5));
    step.mouseUp(Mouse(step, 5, 5));
    EXPECT_TRUE(step.GetToggleState());
    EXPECT_EQ(Bytes(kPattern), MakeRecord(8, {0, 1, 3}));
}

TEST_F(RhythmicPatternEditorTest, ANewLengthEnablesTheStepsBelowItAndWritesThePattern)
{
    const auto editor = Make();
    EXPECT_EQ(Enabled(), FirstOn(8));
    mModel.HostChange(kLength, LengthValue(2));
    EXPECT_EQ(Enabled(), FirstOn(12));
    EXPECT_EQ(Bytes(kPattern), MakeRecord(12, {0, 3}));
    mModel.HostChange(kLength, LengthValue(0));
    EXPECT_EQ(Enabled(), FirstOn(4));
    // Step 3 is the last one below a length of 4, so both lit steps survive the cut.
    EXPECT_EQ(Bytes(kPattern), MakeRecord(4, {0, 3}));
    TakeEvents();
    mModel.HostChange(kLength, LengthValue(0));
    EXPECT_TRUE(TakeEvents().empty()) << "an unchanged length writes nothing";
}

TEST_F(RhythmicPatternEditorTest, APatternOfAnotherLengthMovesTheLengthToItsLastValue)
{
    const auto editor = Make();
    // No item reads "5", so the length falls back to the last item, "16", and the record is
    // rewritten to match it.
    SetBytes(kPattern, MakeRecord(5, {0}));
    mModel.HostChange(kPattern, 0.0f);
    EXPECT_FLOAT_EQ(Value(kLength), 1.0f);
    EXPECT_EQ(Enabled(), FirstOn(16));
    EXPECT_EQ(Bytes(kPattern), MakeRecord(16, {0}));
}

TEST_F(RhythmicPatternEditorTest, ALengthHeardBeforeThePatternKeepsTheStoredSteps)
{
    SetBytes(kPattern, MakeRecord(8, {0, 6, 7}));
    // The buttons are still all off here. Were the record rebuilt from them on the length change,
    // steps 0, 6 and 7 would be lost.
    const auto editor = Make(false);
    mModel.HostChange(kLength, LengthValue(3));
    EXPECT_EQ(Bytes(kPattern), MakeRecord(16, {0, 6, 7}));
}

TEST_F(RhythmicPatternEditorTest, AShortPatternLightsOnlyTheStepsItHolds)
{
    const auto editor = Make();
    Click(*editor, 0); // step 0 off
    Click(*editor, 0); // and on again
    // Three bytes hold the length and steps 0 and 1 alone. Step 3, lit by the fixture's record,
    // has no byte and keeps its state.
    SetBytes(kPattern, Record {8, 0, 1});
    mModel.HostChange(kPattern, 0.0f);
    EXPECT_FALSE(mButtons[0]->GetToggleState());
    EXPECT_TRUE(mButtons[1]->GetToggleState());
    EXPECT_TRUE(mButtons[3]->GetToggleState()) << "beyond the data: unchanged";
}

} // namespace
