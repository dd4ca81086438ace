// What a host sees of every parameter through both entries: values, defaults, step counts and
// flags within the VST3 and VST2 rules, on a new instance, after host edits and after a state
// round trip. Hosts show, store or clamp values outside [0, 1] each in their own way.
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2EffectTest.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace Vst2 = Corvell::Platform::Vst2;

// The flag bits the checks accept; a bit outside this set is reported as reserved, so a flag newly
// used by the module has to be added here first.
constexpr int32 kDefinedFlags = ParameterInfo::kCanAutomate | ParameterInfo::kIsReadOnly
                                | ParameterInfo::kIsWrapAround | ParameterInfo::kIsList | ParameterInfo::kIsHidden
                                | ParameterInfo::kIsProgramChange | ParameterInfo::kIsBypass;

// Both ends count as inside. NaN and the infinities are refused, so a caller needs no check of its
// own before it.
bool InUnitRange(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

/** Rule breaks found over thousands of parameters: one failure that names the first few. */
class Findings
{
public:
    // Takes any parts that can be streamed. The stream is new for each finding, so a std::hex left
    // on by one cannot change the numbers of the next.
    template <typename... Parts>
    void Add(const Parts&... parts)
    {
        ++mCount;
        // Findings past the twelfth are counted but not written out, which keeps the message short
        // while the total stays true.
        if (mCount > kShown)
            return;
        std::ostringstream line;
        (line << ... << parts);
        mText += line.str() + "\n";
    }

    // Has to be called at the end of a check: Add by itself fails nothing. It uses EXPECT, so the
    // test goes on to its later stages.
    void Expect(const std::string& stage) const
    {
        EXPECT_EQ(mCount, 0) << stage << ": " << mCount << " rule breaks, the first:\n" << mText;
    }

private:
    static constexpr int kShown = 12;
    int mCount = 0;
    std::string mText;
};

std::string Title(const ParameterInfo& info)
{
    // Reduces the UTF-16 title to ASCII for messages, with '?' for other code units. The bound of
    // 128 is the size of the title array and ends the loop when no terminator is found.
    std::string text;
    for (int i = 0; i < 128 && info.title[i] != 0; ++i)
        text += info.title[i] < 0x80 ? static_cast<char>(info.title[i]) : '?';
    return text;
}

// Returns null when the object lacks the interface. A found interface carries a reference of its
// own, which the caller must release.
template <typename Interface>
Interface* Query(FUnknown& object)
{
    void* found = nullptr;
    if (object.queryInterface(Interface::iid, &found) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(found);
}

/** Walks every parameter of `controller` through what a VST3 host reads and checks it against
    the VST3 rules; the infos in index order. */
std::vector<ParameterInfo> CheckVst3Parameters(IEditController& controller, const std::string& stage)
{
    Findings findings;
    std::vector<ParameterInfo> infos;

    // The root unit exists without being listed, so a controller with no IUnitInfo can still place
    // its parameters there.
    std::set<UnitID> units { kRootUnitId };
    std::map<UnitID, int32> programsOfUnit;
    IUnitInfo* unitInfo = Query<IUnitInfo>(controller);
    if (unitInfo != nullptr)
    {
        for (int32 index = 0; index < unitInfo->getUnitCount(); ++index)
        {
            UnitInfo unit {};
            if (unitInfo->getUnitInfo(index, unit) != kResultOk)
                continue;
            units.insert(unit.id);
            for (int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
            {
                // Finds the program list the unit refers to and notes its length. A unit marked as
                // having no list gets no entry, which later turns off the comparison of steps with
                // programs.
                ProgramListInfo listInfo {};
                if (unitInfo->getProgramListInfo(list, listInfo) == kResultOk && listInfo.id == unit.programListId
                    && unit.programListId != kNoProgramListId)
                    programsOfUnit[unit.id] = listInfo.programCount;
            }
        }
        unitInfo->release();
    }

    std::set<ParamID> ids;
    int bypassCount = 0;
    const int32 count = controller.getParameterCount();
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info {};
        if (controller.getParameterInfo(index, info) != kResultOk)
        {
            // A refused index is a finding and adds no record, so after one the returned list is
            // shorter than the count and its positions no longer equal the indexes.
            findings.Add("index ", index, ": getParameterInfo failed");
            continue;
        }
        infos.push_back(info);
        const std::string name = std::to_string(info.id) + " \"" + Title(info) + "\"";
        // insert reports false when the id is already in the set, which catches two parameters
        // sharing one id.
        if (!ids.insert(info.id).second)
            findings.Add(name, ": id used twice");
        if (info.stepCount < 0)
            findings.Add(name, ": step count ", info.stepCount);
        if (!InUnitRange(info.defaultNormalizedValue))
            findings.Add(name, ": default ", info.defaultNormalizedValue);
        // Read by id and not by index, as the edit calls also address a parameter by id.
        const ParamValue value = controller.getParamNormalized(info.id);
        if (!InUnitRange(value))
            findings.Add(name, ": value ", value);

        if ((info.flags & ~kDefinedFlags) != 0)
            findings.Add(name, ": reserved flag bits 0x", std::hex, info.flags & ~kDefinedFlags, std::dec);
        if ((info.flags & ParameterInfo::kIsReadOnly) && (info.flags & ParameterInfo::kCanAutomate))
            findings.Add(name, ": read-only and automatable");
        // A hidden parameter has to be read-only and must not be automatable; breaking either half
        // is one finding.
        if ((info.flags & ParameterInfo::kIsHidden)
            && (!(info.flags & ParameterInfo::kIsReadOnly) || (info.flags & ParameterInfo::kCanAutomate)))
            findings.Add(name, ": hidden but not read-only, or automatable");
        if (info.flags & ParameterInfo::kIsBypass)
            ++bypassCount;
        // The set was filled from the unit list above, so this catches a parameter that points to
        // a unit the host never gets to see.
        if (units.count(info.unitId) == 0)
            findings.Add(name, ": unit ", info.unitId, " is not among the units");
        if (info.flags & ParameterInfo::kIsProgramChange)
        {
            if (info.stepCount <= 0)
                findings.Add(name, ": program change without steps");
            const auto programs = programsOfUnit.find(info.unitId);
            // The step count is one less than the number of values: 128 programs need 127 steps. A
            // unit with no known programs is left out of the comparison.
            if (programs != programsOfUnit.end() && programs->second > 0 && info.stepCount != programs->second - 1)
                findings.Add(name, ": program change of ", info.stepCount, " steps for ", programs->second,
                             " programs");
        }

        // Plain values and back, as hosts convert for their own displays and automation.
        for (const ParamValue normalized : { 0.0, 0.5, 1.0, info.defaultNormalizedValue, value })
        {
            const ParamValue plain = controller.normalizedParamToPlain(info.id, normalized);
            if (!std::isfinite(plain))
            {
                findings.Add(name, ": plain value of ", normalized, " is ", plain);
                // A plain value that is not finite would make the way back meaningless, so the
                // remaining check is left out for this value.
                continue;
            }
            // The result only has to lie within [0, 1] here; that it returns to the same value is
            // asked of stepped parameters further down.
            const ParamValue back = controller.plainParamToNormalized(info.id, plain);
            if (!InUnitRange(back))
                findings.Add(name, ": normalized value of plain ", plain, " is ", back);
        }
        // Plain values far outside a usual range, and NaN, must still convert to something a host
        // can store.
        for (const ParamValue plain : { -1.0e9, 1.0e9, std::numeric_limits<double>::quiet_NaN() })
        {
            const ParamValue normalized = controller.plainParamToNormalized(info.id, plain);
            if (!InUnitRange(normalized))
                findings.Add(name, ": normalized value of plain ", plain, " is ", normalized);
        }
        // Checks the first two steps and the last. With 4 steps that is 0, 0.25 and 1, and each
        // must survive the way to plain and back within 1e-6, or a host would land on a
        // neighbouring step.
        if (info.stepCount > 0)
            for (const int32 step : { 0, 1, info.stepCount })
            {
                const ParamValue normalized = static_cast<ParamValue>(step) / info.stepCount;
                const ParamValue back
                    = controller.plainParamToNormalized(info.id, controller.normalizedParamToPlain(info.id, normalized));
                if (std::fabs(back - normalized) > 1e-6)
                    findings.Add(name, ": step ", step, " of ", info.stepCount, " comes back as ", back);
            }
    }
    // Counted over the whole list, as a single parameter cannot show the conflict; having none is
    // accepted.
    if (bypassCount > 1)
        findings.Add(bypassCount, " bypass parameters");
    findings.Expect(stage);
    return infos;
}

/** The edits a host sent, each within [0, 1]. */
void CheckHostEdits(Corvell::Tools::ComponentHandler& handler, const std::string& stage)
{
    // No edits at all passes too: the check is about the values sent, not about whether something
    // was sent.
    Findings findings;
    for (const auto& edit : handler.TakeEdits())
        if (!InUnitRange(edit.value))
            findings.Add("performEdit ", edit.id, " ", edit.value);
    findings.Expect(stage);
}

// Gives each test an initialized instance of its own and one continuous parameter to edit, with
// helpers that find the parameters a host reaches through MIDI mapping or program changes.
class HostParameterRangeTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mInstance = std::make_unique<PluginInstance>(*Factory());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // mInstance and mContinuous without checking them.
        ASSERT_EQ(mInstance->Initialize(), kResultOk);
        mContinuous = mInstance->FirstContinuousParameter();
        ASSERT_TRUE(mContinuous.has_value()) << "no automatable continuous parameter";
    }

    void TearDown() override { mInstance.reset(); }

    IEditController& Controller() { return mInstance->Controller(); }

    /** The parameter the host's MIDI mapping gives for (channel, controller), if any. */
    std::optional<ParamID> MappedParameter(int16 channel, CtrlNumber controller)
    {
        // Empty when the controller has no MIDI mapping or gives no parameter for this pair;
        // callers then leave that part out. The interface is released before the result is looked
        // at, so both ways out give the reference back.
        IMidiMapping* mapping = Query<IMidiMapping>(Controller());
        if (mapping == nullptr)
            return std::nullopt;
        ParamID id = 0;
        const tresult result = mapping->getMidiControllerAssignment(0, channel, controller, id);
        mapping->release();
        if (result != kResultOk)
            return std::nullopt;
        return id;
    }

    // The first parameter flagged as a program change, in index order, or empty when there is
    // none.
    std::optional<ParameterInfo> ProgramChangeParameter()
    {
        for (int32 index = 0; index < Controller().getParameterCount(); ++index)
        {
            ParameterInfo info {};
            if (Controller().getParameterInfo(index, info) == kResultOk
                && (info.flags & ParameterInfo::kIsProgramChange))
                return info;
        }
        return std::nullopt;
    }

    /** Host edits through setParamNormalized and through process, as hosts send them. */
    void EditAsHost()
    {
        // The ASSERTs in here end this function and not the test that called it, and they need it
        // to return void.
        ASSERT_EQ(Controller().setParamNormalized(mContinuous->id, 0.3), kResultOk);
        if (const auto helper = MappedParameter(0, 7))
        {
            EXPECT_EQ(Controller().setParamNormalized(*helper, 0.7), kResultOk);
        }
        if (const auto helper = MappedParameter(3, kPitchBend))
        {
            // -1.0 is the mark for "no value", which the controller has to accept although it lies
            // outside [0, 1].
            EXPECT_EQ(Controller().setParamNormalized(*helper, -1.0), kResultOk);
        }
        // One step up from the bottom in normalized form: with 127 steps, 1/127 selects the second
        // program.
        if (const auto program = ProgramChangeParameter())
            Controller().setParamNormalized(program->id, 1.0 / program->stepCount);

        mInstance->StartProcessing();
        // The same parameter was set to 0.3 through the controller above; this point sends 0.6 by
        // way of process instead.
        mInstance->AddParameterPoint(mContinuous->id, 0, 0.6);
        if (const auto helper = MappedParameter(1, 1))
            mInstance->AddParameterPoint(*helper, 16, 0.4);
        // Two blocks, so that one runs after the block that took the points.
        ASSERT_EQ(mInstance->ProcessBlock(256), kResultOk);
        ASSERT_EQ(mInstance->ProcessBlock(256), kResultOk);
        mInstance->StopProcessing();
    }

    std::unique_ptr<PluginInstance> mInstance;
    std::optional<ParameterInfo> mContinuous;
};

TEST_P(HostParameterRangeTest, NewInstanceFollowsTheVst3Rules)
{
    // The list must not be empty, since a controller without parameters would pass the rules with
    // nothing checked.
    EXPECT_FALSE(CheckVst3Parameters(Controller(), "new instance").empty());
    CheckHostEdits(mInstance->Handler(), "new instance");
}

TEST_P(HostParameterRangeTest, IndexesOutsideTheListAreRefusedAndLeaveTheRecord)
{
    const int32 count = Controller().getParameterCount();
    ASSERT_GT(count, 0);
    // Covers both sides next to the valid range and the extremes of int32, where arithmetic on the
    // index could overflow.
    for (const int32 index : {-1, count, count + 1, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min()})
    {
        ParameterInfo info {};
        // A marker that a refused call must leave alone; a record cleared or partly filled would
        // show up as another id.
        info.id = 4242;
        EXPECT_EQ(Controller().getParameterInfo(index, info), kResultFalse) << index;
        EXPECT_EQ(info.id, 4242u) << index;
    }
    // The counterpart to the refusals: the last valid index still works, so the limit is exactly
    // count.
    ParameterInfo last {};
    EXPECT_EQ(Controller().getParameterInfo(count - 1, last), kResultOk);
}

TEST_P(HostParameterRangeTest, MidiControllerHelpersShowTheirNoValueMarkAsZero)
{
    const auto helper = MappedParameter(2, 74);
    if (!helper)
        GTEST_SKIP() << "the module maps no MIDI controller to a parameter";
    ParameterInfo info {};
    // Leaves info on the helper's record when it is found. Otherwise info keeps the last record
    // read, which the assertion on the id after the loop catches.
    for (int32 index = 0; index < Controller().getParameterCount(); ++index)
        if (Controller().getParameterInfo(index, info) == kResultOk && info.id == *helper)
            break;
    ASSERT_EQ(info.id, *helper);
    EXPECT_EQ(info.defaultNormalizedValue, 0.0);
    EXPECT_EQ(Controller().getParamNormalized(*helper), 0.0);

    // A controller message is delivered, not stored as the helper's value.
    ASSERT_EQ(Controller().setParamNormalized(*helper, 0.75), kResultOk);
    // The value after delivery need not be 0.75, just one a host can show. It is kept to prove
    // that the mark sent next changes nothing.
    const ParamValue delivered = Controller().getParamNormalized(*helper);
    EXPECT_TRUE(InUnitRange(delivered)) << delivered;
    // The no-value mark from a host is taken and changes nothing.
    EXPECT_EQ(Controller().setParamNormalized(*helper, -1.0), kResultOk);
    EXPECT_EQ(Controller().getParamNormalized(*helper), delivered);
}

TEST_P(HostParameterRangeTest, HostValuesOutsideTheUnitRangeChangeNothing)
{
    // A known starting value away from both ends, so that a bad value clamped to 0 or 1 would be
    // noticed.
    ASSERT_EQ(Controller().setParamNormalized(mContinuous->id, 0.4), kResultOk);
    // Exactly -1.0 is answered with kResultOk, while other values outside the range get
    // kResultFalse. In neither case may the stored value move.
    const struct
    {
        const char* name;
        ParamValue value;
        tresult expected;
    } cases[] = {
        { "the no-value mark", -1.0, kResultOk },
        { "below zero", -0.5, kResultFalse },
        { "above one", 1.5, kResultFalse },
        { "not a number", std::numeric_limits<double>::quiet_NaN(), kResultFalse },
        { "infinite", std::numeric_limits<double>::infinity(), kResultFalse },
        { "minus infinite", -std::numeric_limits<double>::infinity(), kResultFalse },
    };
    // May be empty when the module maps no such controller; the loop then tests the continuous
    // parameter alone.
    const auto helper = MappedParameter(0, 11);
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(Controller().setParamNormalized(mContinuous->id, item.value), item.expected);
        // The tolerance leaves room for a value held as a float, which misses 0.4 by about 6e-9.
        EXPECT_NEAR(Controller().getParamNormalized(mContinuous->id), 0.4, 1e-6);
        if (helper)
        {
            EXPECT_EQ(Controller().setParamNormalized(*helper, item.value), item.expected);
            // This test gives the helper no valid value, so it must still read exactly 0.
            EXPECT_EQ(Controller().getParamNormalized(*helper), 0.0);
        }
    }
}

TEST_P(HostParameterRangeTest, HostEditsKeepTheVst3Rules)
{
    EditAsHost();
    CheckVst3Parameters(Controller(), "after host edits");
    CheckHostEdits(mInstance->Handler(), "after host edits");
}

TEST_P(HostParameterRangeTest, StateRoundTripKeepsTheVst3Rules)
{
    EditAsHost();
    // Read back instead of assumed, so the comparison is between the two instances and does not
    // depend on which edit came last.
    const ParamValue edited = Controller().getParamNormalized(mContinuous->id);
    IBStream* saved = MakeStream("");
    ASSERT_EQ(mInstance->Component().getState(saved), kResultOk);
    const std::string state = ReadAllBytes(*saved);
    // The bytes are copied out before the stream is released; the second instance then reads them
    // from a stream of its own.
    saved->release();

    // A second instance from the same factory, alive beside the source, so a value shared between
    // instances by mistake can also disturb the checks below.
    PluginInstance target(*Factory());
    ASSERT_EQ(target.Initialize(), kResultOk);
    IBStream* stream = MakeStream(state);
    ASSERT_EQ(target.Component().setState(stream), kResultOk);
    stream->release();
    // A state may be applied on the message thread: wait, with a bound, for the edited value.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::fabs(target.Controller().getParamNormalized(mContinuous->id) - edited) > 1e-6
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // The loop ends on the value or on the deadline; this line tells which of the two it was.
    EXPECT_NEAR(target.Controller().getParamNormalized(mContinuous->id), edited, 1e-6);

    CheckVst3Parameters(target.Controller(), "after a state round trip");
    CheckHostEdits(target.Handler(), "after a state round trip");
    // The source too, after it wrote its state.
    CheckVst3Parameters(Controller(), "after getState");
}

// The product's controller; the fixture module's parameters are the SDK's own.
std::vector<BundleUnderTest> ProductBundles()
{
    // Can come back empty when no bundle under test is marked as the product.
    std::vector<BundleUnderTest> bundles;
    for (const BundleUnderTest& bundle : BundlesUnderTest())
        if (bundle.isProduct)
            bundles.push_back(bundle);
    return bundles;
}

// GoogleTest reports a parameterized suite that yields no tests as a failure; this line permits it
// for a build without a product bundle.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostParameterRangeTest);
INSTANTIATE_TEST_SUITE_P(Bundles, HostParameterRangeTest, ::testing::ValuesIn(ProductBundles()),
                         [](const ::testing::TestParamInfo<BundleUnderTest>& info) { return info.param.name; });

//==============================================================================
class Vst2ParameterRangeTest : public Vst2EffectTest
{
protected:
    void SetUp() override
    {
        Vst2EffectTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be looked at here before more is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The same module's parameters as a VST3 host sees them: the VST2 face lists the
        // ones that are not hidden, in order.
        PluginInstance instance(*Factory());
        ASSERT_EQ(instance.Initialize(), kResultOk);
        for (int32 index = 0; index < instance.Controller().getParameterCount(); ++index)
        {
            ParameterInfo info {};
            // Keeps the order and closes the gaps: if VST3 index 1 is hidden, VST3 index 2 becomes
            // VST2 index 1. The records are copies, so they outlive the instance, which goes at
            // the end of SetUp.
            if (instance.Controller().getParameterInfo(index, info) == kResultOk
                && !(info.flags & ParameterInfo::kIsHidden))
                mVisible.push_back(info);
        }
    }

    void CheckVst2Parameters(Vst2Effect& effect, const std::string& stage)
    {
        Findings findings;
        // Has to be fatal: the loop uses the effect's index to read mVisible, and a larger count
        // would read past its end.
        ASSERT_EQ(effect.Effect().numParams, static_cast<int>(mVisible.size())) << stage;
        for (int index = 0; index < effect.Effect().numParams; ++index)
        {
            const ParameterInfo& info = mVisible[static_cast<size_t>(index)];
            const std::string name = std::to_string(index) + " \"" + Title(info) + "\"";
            const float value = effect.GetParameter(index);
            if (!InUnitRange(value))
                findings.Add(name, ": value ", value);

            Vst2::VstParameterProperties properties {};
            if (effect.Dispatch(Vst2::effGetParameterProperties, index, 0, &properties) == 0)
            {
                findings.Add(name, ": no properties");
                // Without properties the flag checks would judge a record that was never filled.
                continue;
            }
            const bool ramps = properties.flags & Vst2::kVstParameterCanRamp;
            const bool toggles = properties.flags & Vst2::kVstParameterIsSwitch;
            const bool integers = properties.flags & Vst2::kVstParameterUsesIntegerMinMax;
            // The step count from VST3 decides which flags are right. With 0 steps the parameter
            // must ramp and be neither a switch nor an integer.
            if (info.stepCount == 0 && (!ramps || toggles || integers))
                findings.Add(name, ": continuous, flags 0x", std::hex, properties.flags, std::dec);
            // One step means two values, so it must be a switch and must not ramp; the integer
            // flag is left open here.
            if (info.stepCount == 1 && (!toggles || ramps))
                findings.Add(name, ": a toggle, flags 0x", std::hex, properties.flags, std::dec);
            // With more steps the integers must run from 0 to the step count: 5 steps give 0 to 5,
            // six values.
            if (info.stepCount > 1
                && (!integers || toggles || properties.minInteger != 0 || properties.maxInteger != info.stepCount))
                findings.Add(name, ": ", info.stepCount, " steps, flags 0x", std::hex, properties.flags, std::dec,
                             " integers ", properties.minInteger, " to ", properties.maxInteger);
            const bool automates = effect.Dispatch(Vst2::effCanBeAutomated, index) != 0;
            // Both entries must agree: a parameter automatable in one and not in the other is a
            // finding, whichever way round.
            if (automates != ((info.flags & ParameterInfo::kCanAutomate) != 0))
                findings.Add(name, ": automatable ", automates, " for VST3 flags 0x", std::hex, info.flags);
        }
        findings.Expect(stage);
    }

    std::vector<ParameterInfo> mVisible;
};

TEST_P(Vst2ParameterRangeTest, NewEffectFollowsTheVst2Rules)
{
    CheckVst2Parameters(*mEffect, "new effect");
}

TEST_P(Vst2ParameterRangeTest, HostEditsAndChunkRoundTripKeepTheVst2Rules)
{
    const std::vector<int> continuous = mEffect->ContinuousParameters();
    ASSERT_FALSE(continuous.empty());
    const int index = continuous.front();
    // Edits the end of the list as well, where an index that is off by one would fall outside it.
    const int last = mEffect->Effect().numParams - 1;
    mEffect->SetParameter(index, 0.3f);
    mEffect->SetParameter(last, 0.8f);
    CheckVst2Parameters(*mEffect, "after host edits");

    // Values VST2 does not define: the effect keeps a value it can report.
    for (const float value : { 1.5f, -1.0f, -0.25f, std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE(value);
        mEffect->SetParameter(index, value);
        EXPECT_TRUE(InUnitRange(mEffect->GetParameter(index))) << mEffect->GetParameter(index);
    }
    // Puts a known value back, since the loop leaves open where the parameter ended up; the
    // comparisons below count on 0.3.
    mEffect->SetParameter(index, 0.3f);

    // Runs two blocks with a note sounding, to show that processing neither breaks the rules nor
    // moves the value set before it.
    mEffect->Resume();
    mEffect->NoteOn(60, 100);
    mEffect->ProcessBlock(256);
    mEffect->ProcessBlock(256);
    CheckVst2Parameters(*mEffect, "after processing");
    EXPECT_NEAR(mEffect->GetParameter(index), 0.3f, 1e-6);

    const std::string chunk = mEffect->GetChunk(false);
    // An effect that gives no chunk has nothing to restore; the checks made so far stand as the
    // result.
    if (chunk.empty())
        return;
    // A second effect opened from the same entry point, so the restored value has to come from the
    // chunk and not from earlier edits.
    Vst2Effect other(mMain);
    ASSERT_TRUE(other.IsOpen());
    ASSERT_TRUE(other.SetChunk(chunk, false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls for up to five seconds, as the value may arrive after SetChunk has returned; the
    // expectation after the loop decides.
    while (std::fabs(other.GetParameter(index) - 0.3f) > 1e-6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_NEAR(other.GetParameter(index), 0.3f, 1e-6);
    CheckVst2Parameters(other, "after a chunk round trip");
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2ParameterRangeTest);

} // namespace
} // namespace KeystrandTest
