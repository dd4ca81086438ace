/*
 * Tests a scale selector: twelve note buttons that show and write a 12-bit note mask, an optional
 * preset parameter that puts a built-in scale in the mask's place, and optional weight sliders.
 * ScalesXml composes the element; ScalesView sets up the parameters, builds the element and plays
 * both the host and the user. The tests compare the lit notes, the weights and the event log,
 * which TakeEvents empties. Host and user change the preset through separate calls, because the
 * user's change writes the weights and the host's must not.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/widgets/keyboards/Scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Strings = std::vector<std::string>;

// These ids also appear as plain text in the expected events and in the XML of the preset, so a
// new number here has to be carried over there.
constexpr std::int32_t kMask = 1;
constexpr std::int32_t kPreset = 2;
constexpr std::int32_t kFirstWeight = 10;

/** What the view under test holds. */
struct ScalesXml
{
    bool mPreset = false;
    std::string mScalesToUse;
    // A negative id leaves the mask element out.
    std::int32_t mMaskParam = kMask;
    int mSliders = 0;
    // The id of the first slider; slider k takes this id plus k.
    std::int32_t mWeightParam = kFirstWeight;
    /** A note whose button is left out. */
    std::string mMissingNote;

    // The setters return the object they were called on, so they can be chained. When that object
    // is a temporary, the result must be used or copied within the same expression, as the case
    // tables do.
    ScalesXml& Preset(const std::string& scalesToUse = {})
    {
        mPreset = true;
        mScalesToUse = scalesToUse;
        return *this;
    }
    ScalesXml& MaskParam(std::int32_t id)
    {
        mMaskParam = id;
        return *this;
    }
    ScalesXml& Sliders(int count, std::int32_t firstParam = kFirstWeight)
    {
        mSliders = count;
        mWeightParam = firstParam;
        return *this;
    }
    ScalesXml& Without(const std::string& note)
    {
        mMissingNote = note;
        return *this;
    }

    // Note k stands at x = 20 * k and is 20 wide, so C begins at 0 and B ends at 240. The sliders
    // use the same columns from y 50 down. The drag test counts on these positions.
    std::string Text() const
    {
        std::string xml = R"(<scales title="S" x="0" y="0" w="240" h="100")";
        if (!mScalesToUse.empty())
            xml += " scales-to-use=\"" + mScalesToUse + "\"";
        xml += ">";
        if (mMaskParam >= 0)
            xml += "<multiple_params param=\"" + std::to_string(mMaskParam) + "\" title=\"user-scale-data\"/>";
        if (mPreset)
            xml += "<multiple_params param=\"2\" title=\"scale-preset\"/>";
        for (std::size_t k = 0; k < Scales::kNoteCount; ++k)
        {
            const std::string note(Scales::NoteNames()[k]);
            // Drawn keys: a button with neither image nor background takes no clicks.
            if (note != mMissingNote)
                xml += "<test-button title=\"S_" + note + "\" x=\"" + std::to_string(20 * k)
                       + "\" y=\"0\" w=\"20\" h=\"40\" bg-color=\"FF303030\"/>";
        }
        for (int k = 0; k < mSliders; ++k)
            xml += "<softbar title=\"W" + std::to_string(k) + "\" param=\"" + std::to_string(mWeightParam + k)
                   + "\" x=\"" + std::to_string(20 * k) + "\" y=\"50\" w=\"20\" h=\"40\"/>";
        return xml + "</scales>";
    }
};

// What the tests need from the labels is their number, which decides how many discrete values a
// parameter has.
std::vector<std::string> Items(int count)
{
    std::vector<std::string> items;
    for (int k = 0; k < count; ++k)
        items.push_back(std::to_string(k));
    return items;
}

/** Parameters: 1 the mask (4096 values), 2 the preset (Major, Blues, Custom), 3 and 4 masks of
    4095 and 4097 values, 10 to 21 weights (6 values), 30 to 41 continuous. */
class ScalesView : public FeatureView
{
public:
    ScalesView()
    {
        // 4096 is 2 to the power of 12, one value for each combination of the twelve notes.
        mModel.mParameters[kMask].mItems = Items(4096);
        mModel.mParameters[kMask].mName = "Mask";
        mModel.mParameters[kPreset].mItems = {"Major", "Blues", "Custom"};
        mModel.mParameters[kPreset].mName = "Preset";
        // 1.0 is the last of the three values, Custom, so a view starts on the user scale.
        mModel.mParameters[kPreset].mValue = 1.0f;
        mModel.mParameters[3].mItems = Items(4095);
        mModel.mParameters[4].mItems = Items(4097);
        for (std::int32_t k = 0; k < 12; ++k)
        {
            mModel.mParameters[kFirstWeight + k].mItems = Items(6);
            mModel.mParameters[kFirstWeight + k].mName = "W" + std::to_string(k);
            mModel.mParameters[30 + k].mName = "V" + std::to_string(k);
        }
    }

    // Hides the base's Build, which takes the XML text, hence the qualified call.
    ViewBuildResult Build(const ScalesXml& xml) { return FeatureView::Build(xml.Text()); }

    Scales& Selector() { return Find<Scales>("S"); }
    Button& Note(const std::string& note) { return Find<Button>("S_" + note); }

    /** The names of the notes whose buttons are on. */
    std::string OnNotes()
    {
        std::string text;
        for (std::size_t k = 0; k < Scales::kNoteCount; ++k)
            if (Note(std::string(Scales::NoteNames()[k])).GetToggleState())
                text += (text.empty() ? "" : " ") + std::string(Scales::NoteNames()[k]);
        return text;
    }

    // With 4096 values the steps are 1 / 4095 apart, so mask 4095 is stored as 1.0.
    void HostSetsMask(int mask) { mModel.HostChange(kMask, static_cast<float>(mask) / 4095.0f); }
    /** Preset value `index` of the three. */
    void HostSetsPreset(int index) { mModel.HostChange(kPreset, static_cast<float>(index) / 2.0f); }
    /** The user picks preset value `index` elsewhere in the editor, as a menu of it does. */
    void UserSetsPreset(int index)
    {
        // A second controller on the same parameter plays the menu. The gesture is built on that
        // controller and declared after it, so it is destroyed first.
        const auto menu = mModel.CreateParameterController(kPreset, nullptr, nullptr);
        const ParamGesture gesture(*menu);
        menu->SetValue(static_cast<float>(index) / 2.0f, true);
    }
    void StoreWeights(float value)
    {
        // Sets the model directly and tells no view, so a test calls this before Build if the
        // selector is to start from these weights.
        for (std::int32_t k = 0; k < 12; ++k)
            mModel.mParameters[kFirstWeight + k].mValue = value;
    }

    std::vector<float> Weights()
    {
        std::vector<float> weights;
        // Six values lie 0.2 apart, so rounding to one decimal keeps them distinct and lets the
        // tests compare with plain literals.
        for (std::int32_t k = 0; k < 12; ++k)
            weights.push_back(std::round(mModel.mParameters[kFirstWeight + k].mValue * 10.0f) / 10.0f);
        return weights;
    }
};

void Click(SmartComponent& component)
{
    // (5, 5) is inside a note button, which is 20 by 40.
    component.mouseDown(MouseAt(component, 5, 5));
    component.mouseUp(MouseAt(component, 5, 5));
}

std::string MaskWrite(int mask)
{
    // Uses the same division as HostSetsMask and six decimals like the log, so the texts match
    // exactly: mask 4095 gives "perform 1 1.000000".
    return "perform 1 " + std::to_string(static_cast<float>(mask) / 4095.0f);
}

TEST(ScalesTest, TheTableHoldsTheBuiltInScales)
{
    const auto& table = ScaleTable::Get();
    EXPECT_EQ(table.GetScales().size(), 29u);
    struct Row
    {
        const char* name;
        std::uint32_t mask;
        std::array<std::uint8_t, 12> weights;
    };
    // Bit k of a mask is the note k steps above C: Major is 1 + 4 + 16 + 32 + 128 + 512 + 2048 =
    // 2741. A note outside the mask may still weigh more than 1, as B does in Blues with 3. Blues
    // and Swinggity share mask 1257 and differ in their weights alone.
    const Row rows[] = {
        {"Chromatic", 4095, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
        {"Major", 2741, {6, 1, 3, 1, 4, 2, 1, 4, 1, 2, 1, 3}},
        {"Blues", 1257, {6, 1, 1, 5, 1, 4, 3, 5, 1, 1, 4, 3}},
        {"Fifth", 129, {6, 1, 1, 1, 1, 1, 1, 6, 1, 1, 1, 1}},
        {"Maj/Min", 1177, {6, 1, 1, 5, 4, 1, 1, 3, 1, 1, 4, 1}},
        {"Asian Penta", 661, {6, 1, 6, 1, 5, 1, 1, 5, 1, 5, 1, 1}},
        {"Swinggity", 1257, {6, 1, 1, 5, 1, 4, 5, 4, 1, 1, 2, 1}},
    };
    for (const Row& row : rows)
    {
        const ScaleDescriptor* scale = table.Find(row.name);
        // Ends the test before a null pointer would be read below.
        ASSERT_NE(scale, nullptr) << row.name;
        EXPECT_EQ(scale->mNoteMask, row.mask) << row.name;
        EXPECT_EQ(scale->mWeights, row.weights) << row.name;
    }
    for (const auto& [name, scale] : table.GetScales())
    {
        EXPECT_EQ(scale.mNoteMask & 1u, 1u) << name << ": every scale holds its root";
        EXPECT_LT(scale.mNoteMask, 4096u) << name;
        for (std::uint8_t weight : scale.mWeights)
            EXPECT_TRUE(weight >= 1 && weight <= 6) << name;
    }
    // Custom is a value of the preset parameter that selects the user scale, so the table has no
    // entry for it.
    EXPECT_EQ(table.Find("Custom"), nullptr);
}

TEST(ScalesTest, AuthoringErrors)
{
    struct Case
    {
        const char* what;
        ScalesXml xml;
        const char* message;
    };
    // The two wrong sizes miss 4096 by one on either side. The blank after the comma in "Major,
    // Nope" is dropped, since the message names Nope without it. Sliders(12, 30) has the right
    // count but binds parameters without items.
    const Case cases[] = {
        {"no mask parameter", ScalesXml().MaskParam(-1), "S: Missing required parameter 0."},
        {"4095 values", ScalesXml().MaskParam(3), "[Scales] : ScaleData parameter has not a valid size."},
        {"4097 values", ScalesXml().MaskParam(4), "[Scales] : ScaleData parameter has not a valid size."},
        {"an unknown scale", ScalesXml().Preset("Major, Nope"), "[Scales] : Scale Nope does not exist"},
        {"a missing button", ScalesXml().Without("F#"), "[Scales] : component S_F# is not a button."},
        {"eleven weight sliders", ScalesXml().Sliders(11), "[Scales] : if using weights, 12 weight sliders must be defined"},
        {"continuous weight sliders", ScalesXml().Sliders(12, 30),
         "[Scales] : weights sliders must use a discrete parameter with 6 values"},
    };
    for (const Case& c : cases)
    {
        ScalesView view;
        const ViewBuildResult built = view.Build(c.xml);
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.what << "\n" << built.mError;
    }
    // Weights are optional: no slider at all is as good as a full set of twelve.
    for (int sliders : {0, 12})
    {
        ScalesView view;
        const ViewBuildResult built = view.Build(ScalesXml().Sliders(sliders));
        EXPECT_FALSE(built.Failed()) << built.mError;
    }
}

TEST(ScalesTest, WeightSlidersOnInternalParametersAreTakenAsBound)
{
    // Internal ids read negative as int32; twelve consecutive ones are twelve weights.
    for (const std::int32_t first : {kFirstWeight, InternalParamId(kFirstWeight)})
    {
        SCOPED_TRACE(first);
        ScalesView view;
        // Gives the internal ids the same six items as 10 to 21. In the first pass the copy lands
        // on itself.
        for (std::int32_t k = 0; k < 12; ++k)
            view.mModel.mParameters[first + k] = view.mModel.mParameters[kFirstWeight + k];
        const ViewBuildResult built = view.Build(ScalesXml().Sliders(12, first));
        EXPECT_FALSE(built.Failed()) << built.mError;
    }
}

TEST(ScalesTest, TheMaskShowsOnTheButtonsWithCAlwaysOn)
{
    struct Case
    {
        int mask;
        const char* on;
    };
    // 2740 is 2741 without bit 0, and 0 has no bit set, yet C is lit in both. One view takes the
    // masks in turn, so each one must also put out what the one before had lit.
    const Case cases[] = {
        {2741, "C D E F G A B"},
        {2740, "C D E F G A B"},
        {0, "C"},
        {1257, "C D# F F# G A#"},
    };
    ScalesView view;
    ASSERT_FALSE(view.Build(ScalesXml()).Failed());
    for (const Case& c : cases)
    {
        view.HostSetsMask(c.mask);
        EXPECT_EQ(view.OnNotes(), c.on) << c.mask;
    }
    EXPECT_TRUE(view.TakeEvents().empty()) << "showing writes nothing";
}

TEST(ScalesTest, NoteClicksWriteTheMask)
{
    ScalesView view;
    ASSERT_FALSE(view.Build(ScalesXml()).Failed());
    view.HostSetsMask(1);
    // E is bit 4, so mask 1 becomes 1 + 16 = 17. The click on C then takes bit 0 away, which
    // leaves 16.
    Click(view.Note("E"));
    EXPECT_EQ(view.TakeEvents(), (Strings {"begin 1", MaskWrite(17), "end 1"}));
    EXPECT_EQ(view.OnNotes(), "C E");

    // C off is written, then the update that follows puts the root back.
    Click(view.Note("C"));
    EXPECT_EQ(view.TakeEvents(), (Strings {"begin 1", MaskWrite(16), "end 1"}));
    EXPECT_EQ(view.OnNotes(), "C E");
}

TEST(ScalesTest, DraggingAcrossTheButtonsPaintsTheStateWhereTheDragBegan)
{
    struct Case
    {
        const char* from;
        std::vector<float> xs;
        const char* on;
        int writes;
    };
    // The x values count from the button where the drag began. From E at 80 they reach 105, 125
    // and 145, the buttons F, F# and G. From D at 40 they reach 65, which is D# and already off,
    // and 85, which is E and makes the single write. The last case stays on E at 85 and then
    // reaches C at 5, already lit.
    const Case cases[] = {
        // E (x 80) is on: F, F# and G are switched on.
        {"E", {25.0f, 45.0f, 65.0f}, "C E F F# G", 3},
        // D (x 40) is off: E is switched off, F stays off.
        {"D", {25.0f, 45.0f}, "C", 1},
        // Staying on the button, or reaching one in the same state, writes nothing.
        {"E", {5.0f, -75.0f}, "C E", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        ScalesView view;
        ASSERT_FALSE(view.Build(ScalesXml()).Failed());
        view.HostSetsMask(17);
        Button& from = view.Note(c.from);
        // The starting button is passed as the source of the whole drag, whichever button the
        // pointer is over, because its state is the one being painted.
        for (float x : c.xs)
            view.Selector().onSmartComponentMouseDrag(&from, MouseAt(from, x, 10.0f));
        EXPECT_EQ(view.OnNotes(), c.on);
        const Strings events = view.TakeEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin 1"), c.writes);
    }
}

TEST(ScalesTest, APresetShowsItsNotesAndWeights)
{
    for (const char* scalesToUse : {"Major,Blues", ""})
    {
        SCOPED_TRACE(scalesToUse);
        ScalesView view;
        ASSERT_FALSE(view.Build(ScalesXml().Preset(scalesToUse).Sliders(12)).Failed());
        // Both forms of the list offer the same two names, and Custom is not one of them.
        EXPECT_EQ(view.Selector().GetOfferedScaleNames(), (Strings {"Major", "Blues"}));
        view.HostSetsMask(17);

        view.UserSetsPreset(1);
        EXPECT_EQ(view.OnNotes(), "C D# F F# G A#");
        // A table weight w is written as (w - 1) / 5: Blues has 5 on D#, which gives 0.8, and a
        // weight of 1 gives 0.
        EXPECT_EQ(view.Weights(), (std::vector<float> {1, 0, 0, 0.8f, 0, 0.6f, 0.4f, 0.8f, 0, 0, 0.6f, 0.4f}));
        view.HostSetsMask(2741);
        EXPECT_EQ(view.OnNotes(), "C D# F F# G A#") << "the mask waits while a preset is shown";

        view.UserSetsPreset(2);
        // The mask that came in under the preset was not lost: 2741 shows now, not the 17 set at
        // first.
        EXPECT_EQ(view.OnNotes(), "C D E F G A B");
        EXPECT_EQ(view.Weights(), std::vector<float>(12, 0.0f)) << "the custom weights";
    }
}

TEST(ScalesTest, OnlyTheUsersChangeOfThePresetWritesTheWeights)
{
    ScalesView view;
    // Set before the build, so that 0.6 is what the selector holds as custom weights.
    view.StoreWeights(0.6f);
    ASSERT_FALSE(view.Build(ScalesXml().Preset().Sliders(12)).Failed());

    // The host's changes bring the weights' own values: writing them would make the state
    // depend on whether the editor is open.
    view.HostSetsPreset(0);
    view.HostSetsPreset(2);
    EXPECT_EQ(view.OnNotes(), "C") << "the user scale";
    EXPECT_EQ(view.Weights(), std::vector<float>(12, 0.6f));
    // The prefix "perform 1" matches writes to the mask and also those to the weights 10 to 19.
    for (const std::string& event : view.TakeEvents())
        EXPECT_EQ(event.rfind("perform 1", 0), std::string::npos) << event;

    // The user's: one gesture per weight, and the custom weights come back.
    view.UserSetsPreset(0);
    const Strings events = view.TakeEvents();
    const auto weight = std::find(events.begin(), events.end(), "begin 10");
    // Without the gesture in the log, weight would be the end and weight + 3 would run past it.
    ASSERT_GE(std::distance(weight, events.end()), 3);
    EXPECT_EQ(Strings(weight, weight + 3), (Strings {"begin 10", "perform 10 1.000000", "end 10"}));
    EXPECT_EQ(view.Weights(), (std::vector<float> {1, 0, 0.4f, 0, 0.6f, 0.2f, 0, 0.6f, 0, 0.2f, 0, 0.4f}));
    view.UserSetsPreset(2);
    EXPECT_EQ(view.Weights(), std::vector<float>(12, 0.6f));
}

TEST(ScalesTest, TheCustomWeightsWaitWhileAPresetIsLoading)
{
    ScalesView view;
    ASSERT_FALSE(view.Build(ScalesXml().Preset().Sliders(12)).Failed());
    view.UserSetsPreset(0);
    // While the model reports that a preset is loading, the switch to Custom must not write the
    // stored weights. The Major weights from before therefore stay.
    view.mModel.mLoadingPreset = true;
    view.UserSetsPreset(2);
    EXPECT_EQ(view.Weights(), (std::vector<float> {1, 0, 0.4f, 0, 0.6f, 0.2f, 0, 0.6f, 0, 0.2f, 0, 0.4f}));
}

TEST(ScalesTest, TouchingTheSelectorUnderAPresetSwitchesToTheUserScale)
{
    ScalesView view;
    ASSERT_FALSE(view.Build(ScalesXml().Preset().Sliders(12)).Failed());
    view.UserSetsPreset(1);
    view.TakeEvents();

    Click(view.Note("D"));
    // The preset goes to Custom first, then the mask is written from the scale that was shown:
    // Blues is 1257 and D adds bit 2, which makes 1261. Its weights become the custom ones,
    // counted from 0, so the 5 on D# turns into 4.
    EXPECT_EQ(view.TakeEvents(),
              (Strings {"begin 2", "quiet 2 1.000000", "end 2", "begin 1", MaskWrite(1257 | 4), "end 1"}));
    EXPECT_EQ(view.OnNotes(), "C D D# F F# G A#");
    EXPECT_EQ(view.Selector().GetCustomWeights(),
              (std::array<std::uint8_t, 12> {5, 0, 0, 4, 0, 3, 2, 4, 0, 0, 3, 2}));

    // A weight slider counts as a touch too.
    view.UserSetsPreset(0);
    view.TakeEvents();
    view.Selector().onSmartComponentClicked(&view.Find<SmartComponent>("W0"), MouseAt(view.Selector()));
    // No note changed here, so the mask written is that of Major itself.
    EXPECT_EQ(view.TakeEvents(), (Strings {"begin 2", "quiet 2 1.000000", "end 2", "begin 1", MaskWrite(2741), "end 1"}));
}

TEST(ScalesTest, AWeightSliderThatIsGoneIsNotWrittenAgain)
{
    ScalesView view;
    ASSERT_FALSE(view.Build(ScalesXml().Preset().Sliders(12)).Failed());
    Scales& selector = view.Selector();
    auto& gone = view.Find<SmartComponent>("W3");
    selector.DeleteChild(&gone);
    // The slot stays in place and empty, so the sliders after it keep their notes.
    EXPECT_EQ(selector.GetWeightSliders()[3], nullptr);

    view.UserSetsPreset(1);
    // W3 was bound to id 13, and Blues weighs D# at 5, so a write to it would show up in the log.
    // E and F must still get their own weights, 0 and 0.6; a list that had closed the gap would
    // put the 0.8 of D# on E.
    for (const std::string& event : view.TakeEvents())
        EXPECT_EQ(event.find(" 13"), std::string::npos) << event;
    EXPECT_FLOAT_EQ(view.mModel.mParameters[kFirstWeight + 4].mValue, 0.0f);
    EXPECT_NEAR(view.mModel.mParameters[kFirstWeight + 5].mValue, 0.6f, 1e-6);
}

} // namespace
