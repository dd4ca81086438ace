// The chord preset selector over a parameter set that does not echo a view's own writes: what
// each chord writes into the 25 switches, the custom chord it remembers, the voice cap, the
// preset-loading bracket, and the nodes it refuses.

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/actions/ChordPresetSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::ChordPresetSelector;
using Notes = std::vector<int>;

constexpr std::int32_t kChordId = 1;
constexpr std::int32_t kLoadingId = 2;
constexpr std::int32_t kRootId = 10;

/** The test model with the controller's preset-loading answer. */
class ChordModel : public TestParameterModel
{
public:
    class Controller : public TestParameterController
    {
    public:
        Controller(ChordModel& model, std::int32_t paramId, IViewControlled* view)
            : TestParameterController(model, paramId, view), mChordModel(model)
        {
        }
        bool IsLoadingPreset() const override { return mChordModel.mLoading; }

    private:
        ChordModel& mChordModel;
    };

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<Controller>(*this, paramId, view);
    }

    bool mLoading = false;
};

/** The test builder that makes the selector as the product's builder does. */
class ChordBuilder : public ModelBuilder<TestBuilder>
{
public:
    using ModelBuilder::ModelBuilder;

    std::unique_ptr<ISmartComponentListener> CreateProductAction(const XmlNode& element, const std::string& title) override
    {
        if (std::string_view(element.name(), element.name_size()) == "chordpresetselector")
            return ChordPresetSelector::Create(element, title, GetShared());
        return TestBuilder::CreateProductAction(element, title);
    }
};

/** The 27 roles over ids 1, 2 and 10 upwards; `noteIds` replaces the notes' ids. */
std::string Roles(std::vector<std::int32_t> noteIds = {})
{
    if (noteIds.empty())
        for (std::int32_t k = 0; k < 25; ++k)
            noteIds.push_back(kRootId + k);
    std::string text = "<multiple_params param=\"1\" title=\"ChordSelected\"/>"
                       "<multiple_params param=\"2\" title=\"PresetLoading\"/>";
    for (std::size_t k = 0; k < noteIds.size(); ++k)
        text += "<multiple_params param=\"" + std::to_string(noteIds[k]) + "\" title=\"ChordNote"
            + std::to_string(k + 1) + "\"/>";
    return text;
}

class ChordPresetSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(12); }

    /** A fresh view whose chord parameter has `chordValues` values; every note starts off, the
        root on. */
    void Reset(int chordValues)
    {
        mView = std::make_unique<BasicActionsView<ChordModel, ChordBuilder>>();
        auto& parameters = mView->mModel.mParameters;
        parameters[kChordId].mName = "Chord";
        for (int k = 0; k < chordValues; ++k)
            parameters[kChordId].mItems.push_back("C" + std::to_string(k));
        parameters[kLoadingId].mName = "Loading";
        for (std::int32_t k = 0; k < 25; ++k)
        {
            parameters[kRootId + k].mName = "Note" + std::to_string(k + 1);
            parameters[kRootId + k].mValue = k == 0 ? 1.0f : 0.0f;
        }
    }

    ViewBuildResult TryBuild(const std::string& attributes, const std::string& roles = Roles())
    {
        return mView->Build("", "<chordpresetselector title=\"Chords\" " + attributes + ">" + roles
                                    + "</chordpresetselector>");
    }
    ChordPresetSelector& Build(const std::string& attributes = "")
    {
        const ViewBuildResult built = TryBuild(attributes);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return mView->Find<ChordPresetSelector>("Chords");
    }

    ChordModel& Model() { return mView->mModel; }
    /** The host chooses chord `chord`, as a menu bound to the parameter would. */
    void Choose(int chord) { Model().HostChange(kChordId, static_cast<float>(chord) / 11.0f); }
    /** The user switches note `k` (semitones above the root) from a button. */
    void Switch(int k, bool on) { Model().HostChange(kRootId + k, on ? 1.0f : 0.0f); }
    int ChosenChord() { return std::clamp(static_cast<int>(12.0f * Model().mParameters[kChordId].mValue), 0, 11); }
    /** The notes above the root that are on. */
    Notes NotesOn()
    {
        Notes on;
        for (int k = 1; k < 25; ++k)
            if (Model().mParameters[kRootId + k].mValue > 0.5f)
                on.push_back(k);
        return on;
    }
    static Notes Remembered(const ChordPresetSelector& selector)
    {
        Notes on;
        for (int k = 1; k < 25; ++k)
            if (selector.GetNoteValues()[static_cast<std::size_t>(k)] > 0.5f)
                on.push_back(k);
        return on;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(Model().mEvents, {}); }

    std::unique_ptr<BasicActionsView<ChordModel, ChordBuilder>> mView;
};

TEST_F(ChordPresetSelectorTest, EachChordWritesItsVoicingUnderTheCap)
{
    struct Case
    {
        int maxVoices;
        bool oneOctave;
        int chord;
        Notes on;
    };
    const Case cases[] = {
        {25, false, 0, {12}},
        {25, true, 0, {12}},
        {25, false, 3, {3, 7, 12, 15, 19}},
        {25, true, 3, {3, 7}},
        {25, false, 6, {3, 5, 10, 14, 17, 19, 22}},
        {25, true, 6, {3, 7, 10, 14, 17}},
        {25, false, 8, {4, 7, 11, 12, 16, 19, 23}},
        {25, true, 10, {4, 7, 11, 14, 18}},
        {25, false, 10, {4, 5, 11, 14, 17, 19, 23}},
        // The root is one of the voices: the notes above it stop one short of the cap.
        {4, false, 8, {4, 7, 11}},
        {3, true, 9, {4, 7}},
        {1, false, 5, {}},
        {1, true, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("cap " + std::to_string(c.maxVoices) + (c.oneOctave ? " one octave" : " two octaves")
                     + ", chord " + std::to_string(c.chord));
        Reset(12);
        // Every note on first: the chord switches off what is not in it.
        for (std::int32_t k = 1; k < 25; ++k)
            Model().mParameters[kRootId + k].mValue = 1.0f;
        Build("max-voices-limit=\"" + std::to_string(c.maxVoices) + "\" one-octave-only=\""
              + (c.oneOctave ? "1" : "0") + "\"");
        TakeEvents();
        Choose(c.chord);
        EXPECT_EQ(NotesOn(), c.on);
        EXPECT_FLOAT_EQ(Model().mParameters[kRootId].mValue, 1.0f) << "the root is never written";
        const std::vector<std::string> events = TakeEvents();
        EXPECT_EQ(events.size(), 24u) << "every note above the root, once";
        for (const std::string& event : events)
            EXPECT_EQ(event.rfind("quiet ", 0), 0u) << event << ": written without a view refresh";
    }
}

TEST_F(ChordPresetSelectorTest, AHandEditTurnsTheChoiceIntoTheRememberedCustomChord)
{
    ChordPresetSelector& selector = Build();
    Choose(7);
    ASSERT_EQ(NotesOn(), (Notes {4, 7, 12, 16, 19}));
    TakeEvents();

    Switch(2, true);
    EXPECT_EQ(ChosenChord(), 11) << "the choice becomes the custom chord";
    EXPECT_EQ(TakeEvents(), (std::vector<std::string> {"quiet 1 1.000000"}));
    EXPECT_EQ(Remembered(selector), (Notes {2, 4, 7, 12, 16, 19}));
    EXPECT_EQ(selector.GetActiveNotes(), 7u);

    Choose(2);
    EXPECT_EQ(NotesOn(), (Notes {5, 7, 12, 17, 19}));
    EXPECT_EQ(Remembered(selector), (Notes {2, 4, 7, 12, 16, 19})) << "a built-in chord leaves the memory alone";

    Choose(11);
    EXPECT_EQ(NotesOn(), (Notes {2, 4, 7, 12, 16, 19})) << "the custom chord comes back";

    // With the custom chord chosen, switches follow into the memory and the choice stays.
    Switch(4, false);
    Switch(9, true);
    EXPECT_EQ(ChosenChord(), 11);
    EXPECT_EQ(Remembered(selector), (Notes {2, 7, 9, 12, 16, 19}));
    EXPECT_EQ(selector.GetActiveNotes(), 7u);
}

TEST_F(ChordPresetSelectorTest, AtTheCapAFurtherNoteIsSwitchedStraightOff)
{
    ChordPresetSelector& selector = Build("max-voices-limit=\"3\"");
    Choose(11);
    Switch(4, true);
    Switch(7, true);
    ASSERT_EQ(selector.GetActiveNotes(), 3u);
    TakeEvents();

    Switch(9, true);
    EXPECT_EQ(NotesOn(), (Notes {4, 7}));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string> {"quiet 19 0.000000"}));
    EXPECT_EQ(selector.GetActiveNotes(), 3u);

    // A repeated report of a note that is already on takes no new voice.
    Switch(7, true);
    EXPECT_EQ(NotesOn(), (Notes {4, 7}));
    EXPECT_EQ(TakeEvents(), std::vector<std::string> {});
    EXPECT_EQ(selector.GetActiveNotes(), 3u);

    // Freeing a voice lets the next note through.
    Switch(4, false);
    Switch(9, true);
    EXPECT_EQ(NotesOn(), (Notes {7, 9}));
    EXPECT_EQ(selector.GetActiveNotes(), 3u);
}

TEST_F(ChordPresetSelectorTest, WhileAPresetLoadsTheSelectorWritesNothing)
{
    ChordPresetSelector& selector = Build();
    Choose(3);
    TakeEvents();
    Model().mLoading = true;
    Choose(8);
    EXPECT_EQ(TakeEvents(), std::vector<std::string> {}) << "the preset brings its own switches";
    EXPECT_EQ(NotesOn(), (Notes {3, 7, 12, 15, 19}));

    // A note the preset sets over a built-in chord: the memory follows, the choice is the preset's.
    Model().HostChange(kChordId, 3.0f / 11.0f);
    Switch(1, true);
    EXPECT_EQ(TakeEvents(), std::vector<std::string> {});
    EXPECT_EQ(ChosenChord(), 3);
    EXPECT_EQ(Remembered(selector), (Notes {1, 3, 7, 12, 15, 19}));
}

TEST_F(ChordPresetSelectorTest, TheEndOfALoadTakesTheCustomChordFromTheSwitches)
{
    ChordPresetSelector& selector = Build("max-voices-limit=\"3\"");
    Choose(11);
    Model().mLoading = true;
    // The preset's switches arrive while loading: over the cap they stay as the preset has them.
    Model().HostChange(kLoadingId, 1.0f);
    for (const int k : {3, 8, 15})
        Model().mParameters[kRootId + k].mValue = 1.0f;
    Model().HostChange(kRootId + 15, 1.0f);
    EXPECT_EQ(NotesOn(), (Notes {3, 8, 15}));
    TakeEvents();

    Model().mLoading = false;
    Model().HostChange(kLoadingId, 0.0f);
    EXPECT_EQ(Remembered(selector), (Notes {3, 8}));
    EXPECT_EQ(selector.GetActiveNotes(), 3u);
    EXPECT_EQ(NotesOn(), (Notes {3, 8})) << "the note over the cap is switched off once loaded";
    // Once the cap is reached every later switch is written off, the one over the cap among them.
    std::vector<std::string> offs;
    for (std::int32_t k = 9; k < 25; ++k)
        offs.push_back("quiet " + std::to_string(kRootId + k) + " 0.000000");
    EXPECT_EQ(TakeEvents(), offs);

    // With a built-in chord chosen the end of a load leaves the memory alone.
    Choose(0);
    Model().HostChange(kLoadingId, 0.0f);
    EXPECT_EQ(Remembered(selector), (Notes {3, 8}));
}

TEST_F(ChordPresetSelectorTest, RefusedNodesThrowTheirTexts)
{
    struct Case
    {
        const char* label;
        int chordValues;
        std::string attributes;
        std::string roles;
        std::string error;
    };
    std::vector<std::int32_t> gap;
    for (std::int32_t k = 0; k < 25; ++k)
        gap.push_back(kRootId + k + (k >= 7 ? 1 : 0));
    std::vector<std::int32_t> reversed;
    for (std::int32_t k = 24; k >= 0; --k)
        reversed.push_back(kRootId + k);
    const Case cases[] = {
        {"no voice at all", 12, R"(max-voices-limit="0")", Roles(), "attribute max-voices-limit too small: 0 (min 1)"},
        {"a negative cap", 12, R"(max-voices-limit="2 - 3")", Roles(),
         "attribute max-voices-limit too small: -1 (min 1)"},
        {"a chord parameter of 11 values", 11, "", Roles(),
         "IViewControlled - The parameter Chord(attached to None) have 11 discrete values but this not match to the "
         "component nb values (12)"},
        {"a continuous chord parameter", 0, "", Roles(),
         "IViewControlled - The parameter Chord(attached to None) should be discrete but isn't, maybe you forgot to "
         "assign an item list for this parameter."},
        {"a gap in the note ids", 12, "", Roles(gap),
         "ChordPresetSelector: ChordNote8 has parameter id 18, expected 17: the note parameters must follow each other"},
        {"notes in falling order", 12, "", Roles(reversed),
         "ChordPresetSelector: ChordNote2 has parameter id 33, expected 35: the note parameters must follow each other"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Reset(c.chordValues);
        const ViewBuildResult built = TryBuild(c.attributes, c.roles);
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
        EXPECT_EQ(mView->mBuilder.FindAction("Chords"), nullptr) << "nothing left registered";
    }
}

} // namespace
} // namespace KeystrandTest
