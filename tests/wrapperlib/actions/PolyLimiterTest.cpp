/*
 * Checks how a PolyLimiter works out the number of voices that can play and shows it in a display
 * parameter. Limits are declared per instrument in XML and take effect only when SetInstrument is
 * called, which also attaches the limiter to the parameters it watches. With a usable poly
 * parameter the shown count follows that parameter, the unison setting and the voice maximum;
 * without one the limits are written to reserved parameters instead. The second argument of
 * SetInstrument selects the single (0) or multi (1) set of limits. The fakes below supply item
 * texts, reserved ids and name lookup.
 */
#include "tests/wrapperlib/actions/Actions2TestSupport.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/PolyLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>

namespace Actions2Test
{
namespace
{

constexpr uint32_t kPoly = 0x80000000u | 1u;
constexpr uint32_t kUnison = 0x80000000u | 2u;
constexpr uint32_t kUnisonOn = 0x80000000u | 3u;
constexpr uint32_t kPolyOn = 0x80000000u | 4u;
constexpr uint32_t kDisplay = 0x80000000u | 5u;
constexpr uint32_t kOutputPoly = 0x80000000u | 6u;
constexpr uint32_t kQuality = 0x80000000u | 7u;
constexpr uint32_t kGain = 0x80000000u | 8u;
constexpr uint32_t kReservedLimiter = 0x80000000u | 16u;
constexpr uint32_t kReservedBudget = 0x80000000u | 17u;
constexpr uint32_t kReservedCpu = 0x80000000u | 18u;
// Lacks the high bit that the other ids carry, so the limiter does not accept it as an internal
// parameter.
constexpr uint32_t kVstPoly = 9u;

// Seven items, so item i sits at i / 6; the value 0.5 stands for item 3, which is 8 voices.
const std::vector<std::string> kDisplaySteps { "1", "2", "4", "8", "16", "32", "64" };

/** The manager with item texts of our choosing and the three reserved limit parameters. */
class LimiterParamManager : public PresentationParamManager
{
public:
    // Registers a parameter whose items have texts, which the limiter reads to learn the voice
    // count of each step.
    uint32_t AddDiscrete(const std::string& name, uint32_t id, const std::vector<std::string>& items, size_t step)
    {
        // The step is spread over items minus one. A list with one item would divide by zero, so
        // it gets the value 0.
        const float value = items.size() > 1 ? static_cast<float>(step) / static_cast<float>(items.size() - 1) : 0.0f;
        AddFloat(name, id, value, static_cast<int>(items.size()));
        // The descriptor keeps a pointer to this element, so the element must never move.
        auto& list = mLists.emplace_back();
        list.mItems = items;
        Descriptor(id).mItemList = &list;
        Descriptor(id).mDiscrete = true;
        return id;
    }

    // Only slot 0 has reserved parameters here; another slot or an unlisted index gives no id.
    std::optional<uint32_t> GetReservedParamId(uint32_t index, uint32_t slot) const override
    {
        const auto found = mReserved.find(index);
        if (slot != 0 || found == mReserved.end())
            return std::nullopt;
        return found->second;
    }

    /** The writes to `id` since the last Clear. */
    std::vector<float> WritesTo(uint32_t id) const
    {
        std::vector<float> values;
        for (const auto& write : mWrites)
            if (write.mId == id)
                values.push_back(write.mValue.GetFloat());
        return values;
    }

    std::map<uint32_t, uint32_t> mReserved;

private:
    // A std::list keeps its elements in place as it grows. In a vector, adding a parameter could
    // leave earlier descriptors with dangling pointers.
    std::list<ItemList> mLists;
};

/** A controller whose slot instrument answers names through the manager's resolver. */
class LimiterController : public FakeController
{
public:
    // Takes the resolver from the manager during construction, so the manager must already be
    // constructed.
    explicit LimiterController(LimiterParamManager& manager) : mResolver(manager.Resolver()) {}
    uint32_t FindSlotParamIdByName(const std::string& name, uint32_t slot) const override
    {
        return slot == 0 ? mResolver(name) : kNoParamId;
    }

private:
    ParamNameResolver mResolver;
};

// Parameters used by several tests are registered here, while Poly, Unison and OutputPoly are left
// to each test because their items and starting steps differ.
class PolyLimiterTest : public ::testing::Test
{
protected:
    PolyLimiterTest() : mController(mManager)
    {
        mManager.AddDiscrete("Display", kDisplay, kDisplaySteps, 0);
        mManager.AddFloat("UnisonOn", kUnisonOn, 1.0f);
        mManager.AddFloat("PolyOn", kPolyOn, 1.0f);
        mManager.AddDiscrete("Quality", kQuality, { "a", "b", "c", "d", "e" }, 0);
        mManager.AddFloat("Gain", kGain, 0.0f);
        mManager.AddFloat("PolyLimiterReserved", kReservedLimiter, 0.0f);
        mManager.AddFloat("PolyBudgetReserved", kReservedBudget, 0.0f);
        mManager.AddFloat("PolyCpuReserved", kReservedCpu, 0.0f);
        // The keys are the reserved indices the limiter asks for, and the values are the ids it
        // then writes to.
        mManager.mReserved = { { 16, kReservedLimiter }, { 17, kReservedBudget }, { 18, kReservedCpu } };
    }

    // The context points into the snippet, so the snippet has to outlive its use. The name is
    // built with its length and does not rely on a terminating zero.
    ActionCreatorContext Context(XmlSnippet& snippet)
    {
        auto& root = snippet.Root();
        return ActionCreatorContext { &root, std::string(root.name(), root.name_size()),
                                      ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants } };
    }

    std::unique_ptr<PolyLimiter> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        auto action = PolyLimiter::Create(Context(snippet));
        // Ownership moves from the base pointer to a PolyLimiter pointer, which gives the tests
        // access to the limiter's own methods.
        return std::unique_ptr<PolyLimiter>(static_cast<PolyLimiter*>(action.release()));
    }

    /** The voice count the display parameter shows. */
    int DisplayedCount()
    {
        const float value = mManager.Float(kDisplay);
        // Rounding absorbs float error when the normalized value is turned back into an index from
        // 0 to 6.
        return std::stoi(kDisplaySteps[static_cast<size_t>(std::lround(value * (kDisplaySteps.size() - 1)))]);
    }

    // Must stay declared before mController: members are constructed in this order, and the
    // controller's constructor uses the manager.
    LimiterParamManager mManager;
    LimiterController mController;
    Corvell::JuceCorvellLib::BasicShared mConstants;
};

//==============================================================================
TEST(PolyLimiterVoiceCount, ReadsWordsDigitsAndEngineValues)
{
    struct Case
    {
        const char* text;
        int32_t processorValue;
        int32_t expected;
    };
    // Words for a single voice are matched without regard to case and come before digits; digits
    // come before the engine value. The result is kept between 1 and the largest int32_t, so text
    // with too many digits does not overflow.
    const Case cases[] = {
        { "Mono 8", 0, 1 },          // the word wins over the digit
        { "LEGATO", 4, 1 },
        { "16 voices", 5, 16 },
        { "x12y34", 0, 12 },         // first run of digits only
        { "Off", 0, 1 },             // engine value + 1
        { "Off", 3, 4 },
        { "0", 0, 1 },               // no step plays zero voices
        { "99999999999", 0, std::numeric_limits<int32_t>::max() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolyLimiter::VoiceCountOfItem(c.text, c.processorValue), c.expected) << c.text;
}

TEST_F(PolyLimiterTest, RefusesInvalidDeclarations)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // Single and multi attributes must come in pairs, and it does not matter which of the two is
    // missing. The slot is an expression, so "0 - 1" is evaluated to -1 and then refused by the
    // range check, as is 3.
    const Case cases[] = {
        { R"(<poly_limiter><instrument name="Nope"/></poly_limiter>)", "poly_limiter: Unknown instrument \"Nope\"." },
        { R"(<poly_limiter><instrument name="Keystrand" max_voices_single="8"/></poly_limiter>)",
          "PolyLimiter: Keystrand: max_voices_multi required if you have max_voices_single" },
        { R"(<poly_limiter><instrument name="Keystrand" budget_multi="8"/></poly_limiter>)",
          "PolyLimiter: Keystrand: budget_single required if you have budget_multi" },
        { R"(<poly_limiter><instrument/></poly_limiter>)", "Attribute (name) required not defined" },
        { R"(<poly_limiter><instrument name="Keystrand"><param name="Gain"/></instrument></poly_limiter>)",
          "Attribute (scaled_value) required not defined" },
        { R"(<poly_limiter><instrument name="Keystrand"><param name="Gain" scaled_value_single="1"/></instrument></poly_limiter>)",
          "PolyLimiter: Keystrand: scaled_value_multi required if you have scaled_value_single" },
        { R"(<poly_limiter slot_id="3"/>)", "PolyLimiter: slot_id out of range: 3" },
        { R"(<poly_limiter slot_id="0 - 1"/>)", "PolyLimiter: slot_id out of range: -1" },
    };
    for (const auto& c : cases)
    {
        const std::string message = ThrownMessage([&] { Make(c.xml); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.xml << "\n -> " << message;
    }
    // An expression that breaks off is refused too; the wording of that error is left open.
    EXPECT_FALSE(ThrownMessage([&] { Make(R"(<poly_limiter><instrument name="Keystrand" max_voices="8 +"/></poly_limiter>)"); }).empty());
}

TEST_F(PolyLimiterTest, ReadsBothModesAndConstants)
{
    // Must be set before Make, which evaluates the expressions: 16 * 2 = 32 for single and 16 / 4
    // = 4 for multi.
    mConstants.mNumericConstants["VOICES"] = 16;
    auto limiter = Make(R"(<poly_limiter><instrument name="Keystrand" max_voices_single="VOICES * 2" max_voices_multi="VOICES / 4"
        budget="300" max_allowed_cpu="150"><param name="Gain" scaled_value="0.25"/></instrument>
        <instrument name="Brindle 2" max_voices="4"/></poly_limiter>)");
    const auto& limits = limiter->GetLimits();
    ASSERT_EQ(limits.size(), 2u);
    // Limits are keyed by instrument number, and each entry holds single at index 0 and multi at
    // index 1. An attribute without a suffix, such as budget, fills both.
    const auto& keystrand = limits.at(82);
    EXPECT_EQ(keystrand[0].mMaxVoices, 32);
    EXPECT_EQ(keystrand[1].mMaxVoices, 4);
    EXPECT_EQ(keystrand[1].mBudget, 300);
    ASSERT_EQ(keystrand[1].mFixedParams.size(), 1u);
    EXPECT_FLOAT_EQ(keystrand[1].mFixedParams[0].mScaledValue, 0.25f);
    EXPECT_EQ(limits.at(28)[0].mMaxVoices, 4);
}

TEST_F(PolyLimiterTest, NonInternalPolyParamInSlotZeroThrows)
{
    mManager.AddDiscrete("VstPoly", kVstPoly, { "1", "2" }, 0);
    auto limiter = Make(R"(<poly_limiter><instrument name="Keystrand" poly_param="VstPoly"/></poly_limiter>)");
    // The declaration itself is accepted; the parameter's id is judged only when the instrument is
    // applied.
    const std::string message = ThrownMessage([&] { limiter->SetInstrument(82, 0); });
    EXPECT_EQ(message.rfind("PolyLimiter must be used with internal parameters only param:VstPoly", 0), 0u) << message;
}

//==============================================================================
struct LimitCase
{
    // Becomes part of the test's name, so googletest requires it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* attributes;
    std::vector<std::string> polyItems;
    // An index into polyItems, not a voice count.
    size_t polyStep;
    std::vector<std::string> unisonItems; // empty: no unison parameter
    size_t unisonStep;
    float unisonSwitch;                   // < 0: no unison switch
    int expectedDisplay;
};

class PolyLimiterLimits : public PolyLimiterTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(PolyLimiterLimits, ShowsThePolyphonyThatCanPlay)
{
    const LimitCase& c = GetParam();
    mManager.AddDiscrete("Poly", kPoly, c.polyItems, c.polyStep);
    std::string attributes = std::string("poly_param=\"Poly\" ") + c.attributes;
    // The attribute is added only together with its parameter, so a row without unison items runs
    // with no unison at all.
    if (!c.unisonItems.empty())
    {
        mManager.AddDiscrete("Unison", kUnison, c.unisonItems, c.unisonStep);
        attributes += " unison_param=\"Unison\"";
    }
    if (c.unisonSwitch >= 0.0f)
    {
        // Set before the limiter exists, so the switch is read as a starting state and not
        // received as a change.
        mManager.Edit(kUnisonOn, ParamValue(c.unisonSwitch), 0);
        attributes += " unison_on_param=\"UnisonOn\"";
    }
    auto limiter = Make("<poly_limiter poly_display_param=\"Display\"><instrument name=\"Keystrand\" " + attributes +
                        "/></poly_limiter>");
    // Applies the single limits and makes the first calculation; no further edit is needed for the
    // display to be filled.
    limiter->SetInstrument(82, 0);

    EXPECT_EQ(DisplayedCount(), c.expectedDisplay);
    // The limiter re-sends parameters; it never writes a computed value into them.
    for (float written : mManager.WritesTo(kPoly))
        EXPECT_FLOAT_EQ(written, mManager.Float(kPoly));
}

// The display has no item for 6, so rows that start at that step expect a count that was reduced
// to one the display has.
const std::vector<std::string> kPolySteps { "1", "2", "4", "6", "8", "16" };

// The poly count is capped at the maximum divided by the unison count. Four unison voices of 8
// leave 8 / 4 = 2, and eight leave 1. Unison 8 above a maximum of 2 is switched off when a switch
// exists, which leaves both voices for polyphony. Without unison, 16 voices under a maximum of 4
// show 4. A maximum of 0 means no limit, and an item reading 0 counts as 1, so the division is
// always defined.
INSTANTIATE_TEST_SUITE_P(
    Table, PolyLimiterLimits,
    ::testing::Values(
        LimitCase { "NoLimitKeepsTheStep", "max_voices=\"0\"", kPolySteps, 4, {}, 0, -1.0f, 8 },
        LimitCase { "UnderTheLimit", "max_voices=\"16\"", kPolySteps, 4, {}, 0, -1.0f, 8 },
        LimitCase { "OverTheLimitTakesTheHighestAllowedStep", "max_voices=\"4\"", kPolySteps, 5, {}, 0, -1.0f, 4 },
        LimitCase { "UnisonFourOfEightAllowsTwo", "max_voices=\"8\"", kPolySteps, 3, { "1", "4", "8" }, 1, -1.0f, 2 },
        LimitCase { "UnisonAtTheLimitAllowsStepZero", "max_voices=\"8\"", kPolySteps, 3, { "1", "4", "8" }, 2, -1.0f,
                    1 },
        LimitCase { "UnisonAboveTheLimitWithSwitchTurnsUnisonOff", "max_voices=\"2\"", kPolySteps, 5, { "4", "8" }, 1,
                    1.0f, 2 },
        LimitCase { "UnisonSwitchOffIgnoresUnison", "max_voices=\"8\"", kPolySteps, 4, { "1", "4", "8" }, 2, 0.0f, 8 },
        LimitCase { "ZeroItemsNeverDivideByZero", "max_voices=\"8\"", kPolySteps, 4, { "0", "0" }, 1, -1.0f, 8 },
        LimitCase { "MonoStepCountsOne", "max_voices=\"8\"", { "Mono 8", "Poly 16" }, 0, {}, 0, -1.0f, 1 }),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

//==============================================================================
TEST_F(PolyLimiterTest, PolySwitchOffShowsOneVoice)
{
    // The two attributes have opposite senses: poly_on_param means one voice at 0, poly_off_param
    // means one voice at 1.
    for (const char* attribute : { "poly_on_param", "poly_off_param" })
    {
        PolyLimiterTest::SetUp();
        mManager.AddDiscrete("Poly", kPoly, kPolySteps, 4);
        mManager.Edit(kPolyOn, ParamValue(std::string(attribute) == "poly_on_param" ? 0.0f : 1.0f), 0);
        auto limiter = Make(std::string("<poly_limiter poly_display_param=\"Display\"><instrument name=\"Keystrand\" "
                                        "poly_param=\"Poly\" ") +
                            attribute + "=\"PolyOn\"/></poly_limiter>");
        limiter->SetInstrument(82, 0);
        EXPECT_EQ(DisplayedCount(), 1) << attribute;

        // The limiter listens to the switch, so the display returns to the count of step 4 without
        // another SetInstrument.
        mManager.Edit(kPolyOn, ParamValue(std::string(attribute) == "poly_on_param" ? 1.0f : 0.0f), 0);
        EXPECT_EQ(DisplayedCount(), 8) << attribute;
        // Step 4 of six items is 4 / 5 = 0.8, unchanged by the switch.
        EXPECT_FLOAT_EQ(mManager.Float(kPoly), 0.8f) << "the poly param keeps its value";
        limiter->SetInstrument(0, 0);
    }
}

TEST_F(PolyLimiterTest, ReactsToChangesButNotToItsOwnWrites)
{
    mManager.AddDiscrete("Poly", kPoly, kPolySteps, 1);
    auto limiter = Make(R"(<poly_limiter poly_display_param="Display"><instrument name="Keystrand" poly_param="Poly" max_voices="8"/></poly_limiter>)");
    limiter->SetInstrument(82, 0);
    EXPECT_EQ(DisplayedCount(), 2);

    mManager.Edit(kPoly, ParamValue(1.0f), 0); // the user picks 16 voices
    // Step 5 asks for 16 voices, and the maximum of 8 caps what is shown.
    EXPECT_EQ(DisplayedCount(), 8);

    const size_t writes = mManager.mWrites.size();
    // An edit that carries the limiter's own id is taken as its own echo. The display stays at 8
    // although Poly now stands at its first step.
    mManager.Edit(kPoly, ParamValue(0.0f), limiter->GetSourceId());
    EXPECT_EQ(mManager.mWrites.size(), writes);
    EXPECT_EQ(DisplayedCount(), 8);

    mManager.Edit(kPoly, ParamValue(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(DisplayedCount(), 1) << "a value that is not a number reads as step 0";
}

TEST_F(PolyLimiterTest, OutputPolyParamDrivesTheDisplay)
{
    mManager.AddDiscrete("Poly", kPoly, kPolySteps, 1);
    mManager.AddDiscrete("OutputPoly", kOutputPoly, { "4", "32" }, 0);
    auto limiter = Make(R"(<poly_limiter poly_display_param="Display"><instrument name="Keystrand" poly_param="Poly" output_poly_param="OutputPoly"/></poly_limiter>)");
    limiter->SetInstrument(82, 0);
    // The display takes the count from OutputPoly's item text, although Poly itself stands at 2
    // voices.
    mManager.Edit(kOutputPoly, ParamValue(1.0f), 0);
    EXPECT_EQ(DisplayedCount(), 32);
    mManager.Edit(kOutputPoly, ParamValue(0.0f), 0);
    EXPECT_EQ(DisplayedCount(), 4);
}

TEST_F(PolyLimiterTest, WithoutPolyParamHandsTheLimitsToTheEngine)
{
    // Missing names no parameter and must be passed over without stopping the rest.
    auto limiter = Make(R"(<poly_limiter poly_display_param="Display"><instrument name="Keystrand" max_voices_single="16"
        max_voices_multi="1024" budget="250" max_allowed_cpu="150">
        <param name="Quality" scaled_value_single="2" scaled_value_multi="9"/><param name="Gain" scaled_value="0.25"/>
        <param name="Missing" scaled_value="1"/></instrument></poly_limiter>)");
    limiter->SetInstrument(82, 0);
    // The voice maximum is sent as a fraction of 512 and the budget of 250 arrives as 0.25. The
    // CPU value of 150 ends at 1.0, the top of the range.
    EXPECT_FLOAT_EQ(mManager.Float(kReservedLimiter), 16.0f / 512.0f);
    EXPECT_FLOAT_EQ(mManager.Float(kReservedBudget), 0.25f);
    EXPECT_FLOAT_EQ(mManager.Float(kReservedCpu), 1.0f);
    // A discrete target reads scaled_value as a step: step 2 of five items is 2 / 4 = 0.5. The
    // continuous Gain takes its 0.25 as it is.
    EXPECT_FLOAT_EQ(mManager.Float(kQuality), 0.5f);
    EXPECT_FLOAT_EQ(mManager.Float(kGain), 0.25f);
    EXPECT_EQ(DisplayedCount(), 16);

    limiter->SetInstrument(82, 1);
    EXPECT_FLOAT_EQ(mManager.Float(kReservedLimiter), 1.0f) << "kept inside the normalized range";
    EXPECT_FLOAT_EQ(mManager.Float(kQuality), 1.0f) << "a step past the last one is the last one";
    // The maximum of 1024 is more than the display can show, so its last item is used.
    EXPECT_EQ(DisplayedCount(), 64);
}

TEST_F(PolyLimiterTest, InstrumentZeroDetachesFromEveryParameter)
{
    mManager.AddDiscrete("Poly", kPoly, kPolySteps, 1);
    mManager.AddDiscrete("Unison", kUnison, { "1", "2" }, 0);
    mManager.AddDiscrete("OutputPoly", kOutputPoly, { "4", "32" }, 0);
    auto limiter = Make(R"(<poly_limiter poly_display_param="Display"><instrument name="Keystrand" poly_param="Poly"
        unison_param="Unison" unison_on_param="UnisonOn" poly_on_param="PolyOn" output_poly_param="OutputPoly"/></poly_limiter>)");
    EXPECT_EQ(limiter->GetRegistrationCount(), 0u) << "idle until an instrument is applied";
    limiter->SetInstrument(82, 0);
    // One registration for each of the five watched parameters; the display is only written and is
    // not counted.
    EXPECT_EQ(limiter->GetRegistrationCount(), 5u);
    limiter->SetInstrument(82, 1);
    // Changing the mode must not add registrations to the old ones, or each edit would be handled
    // twice.
    EXPECT_EQ(limiter->GetRegistrationCount(), 5u);
    limiter->SetInstrument(0, 0);
    EXPECT_EQ(limiter->GetRegistrationCount(), 0u);
    EXPECT_EQ(limiter->GetCurrentInstrument(), 0u);

    const size_t writes = mManager.mWrites.size();
    mManager.Edit(kPoly, ParamValue(1.0f), 0);
    EXPECT_EQ(mManager.mWrites.size(), writes);
}

TEST_F(PolyLimiterTest, UnknownInstrumentKeyKeepsTheLastVoiceMaximum)
{
    auto limiter = Make(R"(<poly_limiter poly_display_param="Display"><instrument name="Keystrand" max_voices="8"/></poly_limiter>)");
    limiter->SetInstrument(82, 0);
    // No limits are declared for number 5, so the 8 voices set by the previous call stay in force.
    limiter->SetInstrument(5, 0);
    EXPECT_FLOAT_EQ(mManager.Float(kReservedLimiter), 8.0f / 512.0f);
    EXPECT_EQ(DisplayedCount(), 8);
}

TEST_F(PolyLimiterTest, NonDiscreteParameterIsLeftOutWithAWarning)
{
    KeystrandTest::LogCapture log({ "parameters warning" });
    // Registered without steps, so the parameter has no items from which a voice count could be
    // read. The limiter warns and goes on as if no poly parameter were given, writing 8 / 512 to
    // the reserved one.
    mManager.AddFloat("Poly", kPoly, 0.5f);
    auto limiter = Make(R"(<poly_limiter><instrument name="Keystrand" poly_param="Poly" max_voices="8"/></poly_limiter>)");
    limiter->SetInstrument(82, 0);
    EXPECT_TRUE(log.HasLine("parameters", "warning", "PolyLimiter : parameter Poly in slot 0 should be discrete"))
        << log.AllLines();
    EXPECT_FLOAT_EQ(mManager.Float(kReservedLimiter), 8.0f / 512.0f);
}

//==============================================================================
TEST_F(PolyLimiterTest, BuilderKeepsTheFirstLimiterOfEachSlotApartFromTheFilesOwn)
{
    XmlSnippet snippet(
        R"(<rootnode><poly_limiter slot_id="1"/><poly_limiter slot_id="2"/><poly_limiter slot_id="1"/></rootnode>)");
    ActionsBuilder builder;
    SlotActions out;
    builder.BuildActions(snippet.Root(),
                         ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants }, out);
    EXPECT_EQ(out.mPolyLimiter, nullptr) << "none names the file's own slot 0";
    // The second limiter for slot 1 is dropped, which leaves one each for slots 1 and 2. Limiters
    // are kept apart from mActions, so that list stays empty.
    ASSERT_EQ(out.mOtherSlotLimiters.size(), 2u);
    EXPECT_EQ(dynamic_cast<PolyLimiter&>(*out.mOtherSlotLimiters[0]).GetSlot(), 1u);
    EXPECT_EQ(dynamic_cast<PolyLimiter&>(*out.mOtherSlotLimiters[1]).GetSlot(), 2u);
    EXPECT_TRUE(out.mActions.empty());
}

TEST_F(PolyLimiterTest, BuilderGivesTheFileSlotByDefault)
{
    XmlSnippet snippet(R"(<rootnode><poly_limiter/></rootnode>)");
    ActionEnvironment environment { mManager.Resolver(), &mManager, &mController, &mConstants };
    // Without a slot_id the limiter takes this slot. It therefore counts as the file's own and
    // lands in mPolyLimiter, not among the limiters of other slots.
    environment.mSlot = 2;
    ActionsBuilder builder;
    SlotActions out;
    builder.BuildActions(snippet.Root(), environment, out);
    auto* limiter = dynamic_cast<PolyLimiter*>(out.mPolyLimiter.get());
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->GetSlot(), 2u);
}

} // namespace
} // namespace Actions2Test
