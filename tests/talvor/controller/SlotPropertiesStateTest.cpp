// The slot properties of an instance travel with the host's state: written by getState, given
// back to the slots of a new instance by setState, and applied to the engine on request.

#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "tests/support/LogCapture.h"
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>

namespace
{
using Corvell::JuceCorvellLib::PresetData;
using KeystrandTest::PresetInstance;
using KeystrandTest::RunOnMessageThread;

// Moves per-slot text and float properties through the host state of real plug-in instances and
// checks what arrives on the other side. Store writes a case into an instance and Holds reads it
// back, while SaveState and RestoreState carry the bytes from one instance to the next. Parse and
// Archive open those bytes as a preset record, so that a test can count, remove or replace the
// entry under this key. Two further tests cover a block that comes in with a preset, which must
// have no effect, and the flag that makes the engine receive the slot's values again.
const std::string kBlockKey(Corvell::WrapperLib::kSlotPropertiesStateKey);

// The alternative held by the variant decides which pair of accessors is used: 1.25f goes through
// the float calls, std::string("Dark Wood") through the text calls.
struct PropertyCase
{
    const char* label;
    std::int32_t slot;
    std::string key;
    std::variant<std::string, float> value;
};

void Store(PresetInstance& product, const PropertyCase& c, bool apply = false)
{
    // The lambda captures the arguments by reference, so they have to stay alive until it has run
    // on the message thread.
    RunOnMessageThread([&] {
        if (const auto* text = std::get_if<std::string>(&c.value))
            product.Presets().SetSlotProperty(c.key, *text, apply, c.slot);
        else
            product.Presets().SetSlotFloatProperty(c.key, std::get<float>(c.value), apply, c.slot);
    });
}

/** Whether the instance holds the case's property with the case's value. */
testing::AssertionResult Holds(PresetInstance& product, const PropertyCase& c)
{
    return RunOnMessageThread([&]() -> testing::AssertionResult {
        if (const auto* text = std::get_if<std::string>(&c.value))
        {
            // A getter that returns true without writing leaves "unset" here and fails the
            // comparison, even for the case whose expected text is empty.
            std::string read = "unset";
            if (!product.Presets().GetSlotProperty(c.key, read, c.slot))
                return testing::AssertionFailure() << "text property absent";
            if (read != *text)
                return testing::AssertionFailure() << "text property is '" << read << "'";
            return testing::AssertionSuccess();
        }
        // No case stores -1.0, so a getter that reports success without writing a value is noticed
        // here too.
        float read = -1.0f;
        if (!product.Presets().GetSlotFloatProperty(c.key, read, c.slot))
            return testing::AssertionFailure() << "float property absent";
        // The comparison is exact on purpose of the round trip: a float written with too few
        // digits would come back as a neighbouring value and fail.
        if (read != std::get<float>(c.value))
            return testing::AssertionFailure() << "float property is " << read;
        return testing::AssertionSuccess();
    });
}

// Answers with the getter's return value and drops the text, so a property stored as an empty
// string still counts as present.
bool HasTextProperty(PresetInstance& product, const std::string& key, std::int32_t slot)
{
    return RunOnMessageThread([&] {
        std::string read;
        return product.Presets().GetSlotProperty(key, read, slot);
    });
}

PresetData Parse(const std::string& bytes)
{
    std::istringstream input(bytes);
    PresetData record;
    PresetData::FromTextArchive(record, input);
    return record;
}

// Takes the record by value, so the caller's record stays as it is whatever the archive call does
// with its argument.
std::string Archive(PresetData record)
{
    std::ostringstream output;
    PresetData::ToTextArchive(output, record);
    return output.str();
}

/** A well-formed block describing more slots than any instance has. */
std::string TooManySlots()
{
    std::string slots;
    // The <= makes one entry more than the limit: a limit of 4 would give five entries, i = 0 to
    // 4. Only the count is wrong, as each entry has the full shape and the comma is left out
    // before the first one.
    for (std::size_t i = 0; i <= Corvell::WrapperLib::kMaxSlotPropertiesSlots; ++i)
        slots += std::string(i > 0 ? "," : "") + R"({"text":{},"float":{}})";
    return R"({"version":1,"slots":[)" + slots + "]}";
}

// Slots 0 and 2 are used and slot 1 stays empty, so a restore that packs the slots together would
// put values in the wrong place. 1.0e-38f is below the smallest normal float, about 1.18e-38, and
// is lost if small values are flushed to zero. The non-ASCII key is split into two literals
// because a hex escape takes every hex digit that follows, so the "e" would otherwise become part
// of \x9F.
const PropertyCase kCases[] = {
    { "skin of the editor", 0, "__SKIN__", std::string("Dark Wood") },
    { "float", 0, "Zoom", 1.25f },
    { "smallest float", 2, "Tiny", 1.0e-38f },
    { "empty text", 2, "Empty", std::string() },
    { "non-ASCII key and value", 2, "Gr\xC3\xB6\xC3\x9F" "e", std::string("\xE9\x9D\x92\xE3\x81\x84 \xE2\x99\xAA") },
    { "text with quotes and line breaks", 0, "Note", std::string("say \"hi\"\n\tthen\\go") },
    { "negative float", 2, "Offset", -0.375f },
};

TEST(SlotPropertiesState, PropertiesComeBackInANewInstance)
{
    std::string state;
    {
        // The source is destroyed at the end of this block, before the second instance exists, so
        // the saved bytes are the only way for the properties to reach it.
        PresetInstance source;
        for (const PropertyCase& c : kCases)
            Store(source, c);
        state = KeystrandTest::SaveState(*source.mInstance->mComponent);
    }
    PresetInstance restored;
    ASSERT_EQ(KeystrandTest::RestoreState(*restored.mInstance->mComponent, state), Steinberg::kResultOk);
    for (const PropertyCase& c : kCases)
        EXPECT_TRUE(Holds(restored, c)) << c.label;
    // Each lives in its own slot only.
    EXPECT_FALSE(HasTextProperty(restored, "__SKIN__", 2));
    // The empty text was stored in slot 2, so this also shows that an absent property is told
    // apart from an empty one.
    EXPECT_FALSE(HasTextProperty(restored, "Empty", 0));

    // The block is an entry of the state only: the preset the instance shows does not carry it.
    const PresetData current = RunOnMessageThread([&] { return restored.Presets().GetCurrentPresetState().mPreset; });
    EXPECT_EQ(current.mStringParameters.count(kBlockKey), 0u);
}

TEST(SlotPropertiesState, TheSkinSurvivesTwoRoundTrips)
{
    const PropertyCase skin { "skin", 0, "__SKIN__", std::string("Light") };
    std::string state;
    {
        PresetInstance first;
        Store(first, skin);
        state = KeystrandTest::SaveState(*first.mInstance->mComponent);
    }
    {
        // Nothing is stored in this instance directly. What it saves can only come from the state
        // it was given, which shows that restored properties are written out again.
        PresetInstance second;
        KeystrandTest::RestoreState(*second.mInstance->mComponent, state);
        state = KeystrandTest::SaveState(*second.mInstance->mComponent);
    }
    PresetInstance third;
    KeystrandTest::RestoreState(*third.mInstance->mComponent, state);
    EXPECT_TRUE(Holds(third, skin));
}

TEST(SlotPropertiesState, AStateWithoutPropertiesStillLoadsWithEmptyMaps)
{
    std::string state;
    {
        PresetInstance source;
        Store(source, { "skin", 0, "__SKIN__", std::string("Dark") });
        source.Set(u"Volume", 0.3f);
        PresetData record = Parse(KeystrandTest::SaveState(*source.mInstance->mComponent));
        // Without this check the erase below could remove nothing, and the test would pass without
        // having tried a state that lacks the block.
        ASSERT_EQ(record.mStringParameters.count(kBlockKey), 1u);
        // What earlier versions wrote.
        record.mStringParameters.erase(kBlockKey);
        state = Archive(record);
    }
    PresetInstance restored;
    ASSERT_EQ(KeystrandTest::RestoreState(*restored.mInstance->mComponent, state), Steinberg::kResultOk);
    // The tolerance covers the step from float to double: 0.3f differs from 0.3 by about 1.2e-8.
    EXPECT_NEAR(restored.Value(u"Volume"), 0.3, 1e-6);
    EXPECT_FALSE(HasTextProperty(restored, "__SKIN__", 0));
}

TEST(SlotPropertiesState, ADamagedBlockIsLoggedAndSkippedAndTheRestLoads)
{
    std::string valid;
    {
        PresetInstance source;
        Store(source, { "skin", 0, "__SKIN__", std::string("Dark") });
        // The block comes from a real save, so the truncated case cuts what getState writes. at()
        // throws if the entry is absent, which fails the test here.
        valid = Parse(KeystrandTest::SaveState(*source.mInstance->mComponent)).mStringParameters.at(kBlockKey);
    }
    struct Damage
    {
        const char* label;
        std::string block;
    };
    // The rows break different layers: the JSON syntax, the type of a member, the range of a
    // value, the version and the slot count. 1e300 is a valid JSON number but lies far above the
    // largest float, about 3.4e38.
    const Damage damages[] = {
        { "truncated", valid.substr(0, valid.size() / 2) },
        { "empty", "" },
        { "not JSON", "skin=Dark" },
        { "slots not a list", R"({"version":1,"slots":{}})" },
        { "text not a string", R"({"version":1,"slots":[{"text":{"__SKIN__":1},"float":{}}]})" },
        { "float not a number", R"({"version":1,"slots":[{"text":{},"float":{"Zoom":"big"}}]})" },
        { "float out of range", R"({"version":1,"slots":[{"text":{},"float":{"Zoom":1e300}}]})" },
        { "no version", R"({"slots":[]})" },
        { "too many slots", TooManySlots() },
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.label);
        std::string state;
        {
            PresetInstance source;
            // Volume is the witness for the rest of the state: it has to load as 0.3 although the
            // block beside it is refused.
            source.Set(u"Volume", 0.3f);
            PresetData record = Parse(KeystrandTest::SaveState(*source.mInstance->mComponent));
            // The assignment replaces the entry or adds it, so the damage is in the record whether
            // or not the source wrote a block of its own.
            record.mStringParameters[kBlockKey] = damage.block;
            state = Archive(record);
        }
        // The capture replaces the process log: it starts and stops while no instance's threads
        // can be writing to it.
        KeystrandTest::LogCapture log({ "state warning" });
        // Declared after the log capture because locals are destroyed in reverse order: the
        // instance is gone before the capture ends.
        PresetInstance restored;
        // With a property already in place, a refused block that leaves the slots alone can be
        // told from one that clears them. "Light" has to survive each row.
        const PropertyCase own { "own skin", 0, "__SKIN__", std::string("Light") };
        Store(restored, own);
        ASSERT_EQ(KeystrandTest::RestoreState(*restored.mInstance->mComponent, state), Steinberg::kResultOk);
        EXPECT_NEAR(restored.Value(u"Volume"), 0.3, 1e-6);
        EXPECT_TRUE(Holds(restored, own)) << "the slots keep their properties";
        // Exactly one message is expected for each load, and all captured lines are printed if the
        // count differs.
        EXPECT_EQ(log.Count("The slot properties of the state do not read"), 1u) << log.AllLines();
    }
}

TEST(SlotPropertiesState, APresetFileCannotSetProperties)
{
    PresetInstance product;
    Corvell::JuceCorvellLib::IPresetManager::SPresetState state;
    state.mPreset = PresetData(Corvell::JuceCorvellLib::PresetDataId("Bank", "Carrier", "Keys", "Tester"));
    state.mPreset.mId.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
    // This block is well formed and would set the skin of slot 0. If the property stays absent,
    // that is because of the way the block came in and not because it failed to read.
    state.mPreset.mStringParameters[kBlockKey] = R"({"version":1,"slots":[{"text":{"__SKIN__":"Foreign"},"float":{}}]})";
    // Applying the preset has to succeed: the entry is ignored, and it does not make the preset as
    // a whole fail.
    EXPECT_TRUE(RunOnMessageThread([&] { return product.Presets().ApplyStateFromPresetData(state, 1); }));
    EXPECT_FALSE(HasTextProperty(product, "__SKIN__", 0));
    const PresetData current = RunOnMessageThread([&] { return product.Presets().GetCurrentPresetState().mPreset; });
    EXPECT_EQ(current.mStringParameters.count(kBlockKey), 0u);
}

TEST(SlotPropertiesState, TheApplyFlagHandsTheSlotsValuesToItsEngineAgain)
{
    struct Case
    {
        const char* label;
        bool apply;
        bool isFloat;
    };
    // Text and float are each tried with and without the flag, since they go through separate
    // setters.
    const Case cases[] = {
        { "text, applied", true, false },
        { "text, stored only", false, false },
        { "float, applied", true, true },
        { "float, stored only", false, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        PresetInstance product;
        product.Set(u"Volume", 0.6f);
        // The engine holds another value than the controller (as after an engine-side reset).
        Corvell::WrapperLib::PlugInsManager* engines = product.mController->GetPlugInsManager();
        const auto& descriptor = product.mController->GetParamDescriptor(product.Param(u"Volume"));
        // Writes straight to the handler of slot 0, past the controller, which keeps its 0.6 while
        // the engine goes to 0.1.
        RunOnMessageThread([&] { engines->GetSlots()[0].mHandler->SetParameterFromDescriptor(descriptor, 0.1f); });
        // Makes sure that the two sides really differ. If the engine still had 0.6, the applied
        // rows would pass without anything being sent.
        ASSERT_NEAR(product.EngineValue(u"Volume"), 0.1f, 1e-6f);

        const PropertyCase property = c.isFloat ? PropertyCase { "float", 0, "Zoom", 2.0f }
                                                : PropertyCase { "text", 0, "__SKIN__", std::string("Dark") };
        Store(product, property, c.apply);
        // The property is stored in all four rows; the flag changes only what the engine receives.
        EXPECT_TRUE(Holds(product, property));
        // The property itself has nothing to do with Volume. Volume shows whether the slot's
        // values were sent again: 0.6 from the controller when applied, the engine's own 0.1 when
        // only stored.
        EXPECT_NEAR(product.EngineValue(u"Volume"), c.apply ? 0.6f : 0.1f, 1e-6f);
    }
}

} // namespace
