// Restores with the restore shortcuts on leave the instance as the full path leaves it: the
// values, what the engine holds, the mappings, the MIDI assignments, the preset the browser
// shows and what getState writes next.

#include "NKSTestHost.h"
#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"

#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace Steinberg;
using namespace KeystrandTest;
using Steinberg::Vst::IEditController;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
namespace WL = Corvell::WrapperLib;

/** What a restore leaves behind. */
struct Outcome
{
    // One entry per parameter, in the order of the controller's parameter list, so two outcomes
    // can be compared index by index. The engine values follow the same order.
    std::vector<double> mValues;
    // An entry stays at -1 when slot 0 has no engine handler to ask.
    std::vector<float> mEngineValues;
    // Filled together with the mapped sums, and only when the controller has a mapping manager;
    // otherwise both lists stay empty.
    std::vector<std::vector<int32_t>> mMappingSources;
    std::vector<float> mMappedSums;
    std::string mMidiConfig;
    // Pack name, preset name and the name the browser itself holds, joined by slashes, then each
    // child's name behind a bar. A browser that lags behind the preset state therefore shows up as
    // a difference.
    std::string mShownPreset;
    std::string mSavedState;

    bool operator==(const Outcome&) const = default;
};

// The stream works directly on the string's memory and doesn't own it, so the bytes must outlive
// the read. The cast is needed because the stream takes a non-const pointer.
PresetData Read(const std::string& bytes)
{
    PresetData record;
    MemoryStream in(const_cast<char*>(bytes.data()), static_cast<TSize>(bytes.size()));
    WL::ReadStateArchive(record, in);
    return record;
}

// The result is built with an explicit length because the stream's data is not a terminated
// string, and it is copied out before the stream goes away.
std::string Write(const PresetData& record)
{
    MemoryStream out;
    EXPECT_TRUE(WL::WriteStateArchive(out, record));
    return std::string(out.getData(), static_cast<size_t>(out.getSize()));
}

class StateRestoreShortcutsTest : public ::testing::Test
{
protected:
    WL::BaseController& Controller() { return *mProduct.mController; }

    /** Every writable parameter moved off its default; `flip` moves each the other way. */
    void MoveEveryParameter(bool flip)
    {
        IEditController& controller = *mProduct.mInstance->mController;
        RunOnMessageThread([&] {
            int index = 0;
            for (int32 i = 0; i < controller.getParameterCount(); ++i)
            {
                Vst::ParameterInfo info {};
                // Read-only values can't be set by a host, and the program change and bypass
                // parameters are left at whatever they hold.
                if (controller.getParameterInfo(i, info) != kResultOk
                    || (info.flags & (Vst::ParameterInfo::kIsReadOnly | Vst::ParameterInfo::kIsProgramChange
                                      | Vst::ParameterInfo::kIsBypass)))
                    continue;
                // With a default of 0.7 the first pass picks the low side (0.25 and up) and the
                // flipped pass the high side (0.75 and up). A stepped parameter with default 0
                // goes to 1, and flipped to 0, so the two passes differ from each other even where
                // one of them meets the default.
                const bool high = (info.defaultNormalizedValue > 0.5) != flip;
                // The index advances only for continuous parameters and adds 0 to 0.099, so that
                // neighbours get different values and a value restored to the wrong parameter is
                // noticed. The pattern repeats after 100 of them.
                const double value =
                    info.stepCount > 0 ? (high ? 0.0 : 1.0) : (high ? 0.25 : 0.75) + 0.001 * (index++ % 100);
                controller.setParamNormalized(info.id, value);
            }
            return true;
        });
        // Work that the edits queued on the message thread must finish before a caller saves the
        // state.
        WaitForMessageThread();
    }

    /** Terminated and initialized again: new parameter lists, every value at its default. */
    void Reinitialize()
    {
        // Both calls run in one task on the message thread, so nothing else queued there can run
        // between them. The same host context is passed again.
        EXPECT_EQ(RunOnMessageThread([&] {
                      mProduct.mInstance->mComponent->terminate();
                      return mProduct.mInstance->mComponent->initialize(&mProduct.mHost);
                  }),
                  kResultOk);
        WaitForMessageThread();
    }

    std::string Save() { return SaveState(*mProduct.mInstance->mComponent); }
    void Restore(const std::string& bytes) { EXPECT_EQ(RestoreState(*mProduct.mInstance->mComponent, bytes), kResultOk); }

    // Reads everything in one message-thread task, so the values, mappings and preset belong to
    // the same moment. The state is saved after that task, so the readings can't be affected by
    // the save.
    Outcome Collect()
    {
        Outcome outcome;
        IEditController& controller = *mProduct.mInstance->mController;
        RunOnMessageThread([&] {
            WL::ParamMappingMgr* mappings = Controller().GetParamMappingMgr();
            for (int32 i = 0; i < controller.getParameterCount(); ++i)
            {
                Vst::ParameterInfo info {};
                controller.getParameterInfo(i, info);
                outcome.mValues.push_back(controller.getParamNormalized(info.id));
                // Declared inside the loop so that a parameter without a reading doesn't inherit
                // the previous one's value.
                float engine = -1.0f;
                // Only slot 0 is asked, and each step towards its handler is checked first,
                // because the manager, the slot or the handler may be absent.
                if (WL::PlugInsManager* engines = Controller().GetPlugInsManager();
                    engines != nullptr && !engines->GetSlots().empty() && engines->GetSlots()[0].HasHandler())
                    engines->GetSlots()[0].mHandler->GetParameterValue(
                        static_cast<int32_t>(Controller().GetParamDescriptor(info.id).mEngineParamId), engine);
                outcome.mEngineValues.push_back(engine);
                if (mappings != nullptr)
                {
                    outcome.mMappingSources.push_back(mappings->GetSourcesOfTarget(static_cast<int32_t>(info.id)));
                    outcome.mMappedSums.push_back(mappings->GetMappedValueSum(info.id));
                }
            }
            if (Corvell::JuceCorvellLib::MidiConfigManager* midi = Controller().GetMidiConfigManager())
                outcome.mMidiConfig = midi->SaveCurrentConfigToString();
            const PresetData shown = mProduct.Presets().GetCurrentPresetState().mPreset;
            outcome.mShownPreset = shown.mId.mPackName + "/" + shown.mId.mName + "/"
                                   + mProduct.Presets().GetPresetBrowserController().GetCurrentPreset().mName;
            for (const PresetDataId& part : shown.mChildren)
                outcome.mShownPreset += "|" + part.mName;
            return true;
        });
        outcome.mSavedState = Save();
        return outcome;
    }

    /** The states a host hands back: the defaults, everything moved either way, a preset of
        four parts, and the browser's and the edit mark's reserved entries. */
    std::vector<std::pair<const char*, std::string>> MakeStates()
    {
        // Each entry pairs a name for the failure message with the bytes to restore.
        std::vector<std::pair<const char*, std::string>> states;
        const std::string defaults = Save();
        states.emplace_back("defaults", defaults);
        MoveEveryParameter(false);
        const std::string moved = Save();
        states.emplace_back("every parameter moved", moved);
        MoveEveryParameter(true);
        states.emplace_back("every parameter moved the other way", Save());

        // Built from the moved state, so this restore differs from that one only in its parts. The
        // old children are cleared first to leave exactly four.
        PresetData parts = Read(moved);
        parts.mChildren.clear();
        parts.mSlotChildren.clear();
        for (int part = 1; part <= 4; ++part)
        {
            PresetDataId id = parts.mId;
            id.mName = parts.mId.mName + " part " + std::to_string(part);
            parts.mChildren.push_back(id);
            // Each part fills a slot list of its own, which keeps this list as long as the list of
            // children.
            parts.mSlotChildren.push_back({ id });
        }
        states.emplace_back("a preset of four parts", Write(parts));

        PresetData marked = Read(moved);
        // Editing the decoded record and writing it again gives a valid archive with these
        // entries, without having to bring the instance into that condition.
        marked.SetStringParameter("__STATE__RESERVED__MODIFIED", "1");
        marked.SetStringParameter("__STATE__RESERVED__STAGE_VIEW", "1");
        states.emplace_back("edited, stage view shown", Write(marked));
        // Undoes the moves made while collecting the states.
        Restore(defaults);
        return states;
    }

    /** One pass over every state from a new start (the values no state carries keep theirs),
        the outcome after each restore; the instance is initialized again half way so that the
        slots' parameter lists are new. */
    std::vector<Outcome> RunStates(const std::vector<std::pair<const char*, std::string>>& states)
    {
        std::vector<Outcome> outcomes;
        // Both passes must begin alike, since a value that no state carries would otherwise leak
        // from the earlier pass into the later one and look like a difference.
        Reinitialize();
        Restore(states.front().second);
        for (size_t i = 0; i < states.size(); ++i)
        {
            // With the five states above this is index 2, so two states are restored into the
            // first parameter lists and three into the new ones.
            if (i == states.size() / 2)
            {
                Reinitialize();
            }
            Restore(states[i].second);
            // Back to back, as hosts restore a project.
            Restore(states[i].second);
            outcomes.push_back(Collect());
        }
        return outcomes;
    }

    KeystrandTest::PresetInstance mProduct;
};

// The setter is a plain function pointer, so the lambdas in the table can't capture anything and
// get the controller as an argument.
struct Shortcut
{
    const char* mName;
    void (*mSet)(WL::BaseController&, bool);
};

const Shortcut kShortcuts[] = {
    { "kept slot parameter sets", [](WL::BaseController& c, bool on) { c.SetKeepsSlotParameterSets(on); } },
    { "reserved-id test", [](WL::BaseController& c, bool on) { c.SetCommandIdFilter(on); } },
    { "both",
      [](WL::BaseController& c, bool on) {
          c.SetKeepsSlotParameterSets(on);
          c.SetCommandIdFilter(on);
      } },
};

TEST_F(StateRestoreShortcutsTest, EveryShortcutRestoresWhatTheFullPathRestores)
{
    // Made once, before a switch is touched, so that both passes restore identical bytes.
    const auto states = MakeStates();
    for (const Shortcut& shortcut : kShortcuts)
    {
        SCOPED_TRACE(shortcut.mName);
        shortcut.mSet(Controller(), false);
        const std::vector<Outcome> full = RunStates(states);
        shortcut.mSet(Controller(), true);
        const std::vector<Outcome> shortened = RunStates(states);
        // Fatal on a mismatch, because the loop below indexes both lists by the length of the
        // first.
        ASSERT_EQ(full.size(), shortened.size());
        for (size_t i = 0; i < full.size(); ++i)
        {
            SCOPED_TRACE(states[i].first);
            // The fields are compared one by one rather than with the struct's own operator, so a
            // failure tells which part of the instance differs. Values must match exactly, with no
            // tolerance.
            EXPECT_EQ(full[i].mValues, shortened[i].mValues);
            EXPECT_EQ(full[i].mEngineValues, shortened[i].mEngineValues);
            EXPECT_EQ(full[i].mMappingSources, shortened[i].mMappingSources);
            EXPECT_EQ(full[i].mMappedSums, shortened[i].mMappedSums);
            EXPECT_EQ(full[i].mMidiConfig, shortened[i].mMidiConfig);
            EXPECT_EQ(full[i].mShownPreset, shortened[i].mShownPreset);
            EXPECT_EQ(full[i].mSavedState, shortened[i].mSavedState);
        }
        // The moved states really moved something the comparison sees.
        EXPECT_NE(full[0].mValues, full[1].mValues);
        // Were no engine loaded, every reading would be -1 and the comparison above would pass
        // without testing anything; this line fails in that case.
        EXPECT_NE(full[1].mEngineValues, full[2].mEngineValues);
    }
}

TEST_F(StateRestoreShortcutsTest, TheKeptSetFollowsNewParameterLists)
{
    // Compares the set the controller holds for slot 0 with one built on the spot. The check for a
    // non-empty parameter list keeps two empty sets from counting as a match.
    const auto sameAsMade = [&] {
        return RunOnMessageThread([&] {
            const WL::SlotParameterSet& kept = Controller().BoundSlotParameterSet(0);
            const WL::SlotParameterSet made = Controller().MakeSlotParameterSet(0);
            return kept.mInstrumentKey == made.mInstrumentKey && kept.mSlotIndex == made.mSlotIndex
                   && kept.mInternalParams == made.mInternalParams && kept.mVstParams == made.mVstParams
                   && !made.mVstParams.empty();
        });
    };
    EXPECT_TRUE(sameAsMade());
    // A restore alone must leave the kept set valid; the initialization below replaces the
    // parameter lists, so a set kept from before would no longer match.
    Restore(Save());
    EXPECT_TRUE(sameAsMade());
    Reinitialize();
    EXPECT_TRUE(sameAsMade());
}

/** What one command leaves: the NKS host's messages, the values and the switches it sets. */
struct CommandOutcome
{
    // The index and the raw bytes of each message, in the order the host received them.
    std::vector<std::pair<int32, std::vector<uint8_t>>> mHostMessages;
    std::vector<double> mValues;
    // In order: enabled, global channel, note channels, slide controller.
    std::tuple<bool, int32_t, int32_t, int32_t> mMpe;
    // In order: the global channel, the channels of parts 1 and 2, and whether MIDI learn is
    // active.
    std::tuple<int32_t, int32_t, int32_t, bool> mChannelsAndLearn;

    bool operator==(const CommandOutcome&) const = default;
};

TEST(CommandIdFilterTest, EveryIdNearAReservedOneActsAsOnTheFullPath)
{
    KeystrandTest::SetUpControllerResources();
    KeystrandTest::NKSHostApplication host;
    KeystrandTest::ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&host), kResultOk);
    auto* controller = dynamic_cast<WL::BaseController*>(instance.mController);
    ASSERT_NE(controller, nullptr);
    KeystrandTest::WaitForMessageThread();
    // The host messages are part of what is compared, so the run is pointless unless the
    // controller has recognized the host.
    ASSERT_TRUE(controller->GetNKSHostNotifier().IsNKSHost());

    // Every reserved id of slot 0 with its neighbours, every id of the runs some commands take,
    // and plain ids of both lists. MIDI learn is left out: it is decided before the test and
    // would silence every later command.
    const WL::ReservedParamTable& table = controller->GetLookupReservedTable();
    // A set drops ids that several runs add, and its fixed order lets both passes and the final
    // comparison walk the ids alike.
    std::set<uint32_t> ids;
    // Adds the ids from one below the given id to `count` above it: id 100 with count 1 gives 99,
    // 100 and 101, with count 3 it gives 99 to 103. The sum is done in 64 bits, so id 0 yields -1,
    // which becomes the highest 32-bit id. Names without an id in this table are skipped.
    const auto addAround = [&](std::optional<uint32_t> id, uint32_t count) {
        if (!id)
            return;
        for (int64_t i = -1; i <= static_cast<int64_t>(count); ++i)
            ids.insert(static_cast<uint32_t>(static_cast<int64_t>(*id) + i));
    };
    for (uint32_t i = 0; i < WL::kReservedParamNames.size(); ++i)
        addAround(table.GetReservedId(i, 0), 1);
    for (uint32_t i = 0; i < WL::kReservedVstParamNames.size(); ++i)
        addAround(table.GetVstId(i, 0), 1);
    for (uint32_t i = 0; i < WL::kReservedInternalParamNames.size(); ++i)
        addAround(table.GetInternalId(i, 0), 1);
    addAround(table.GetReservedId(WL::kReservedControllerTabSelect1, 0), 3);
    addAround(table.GetVstId(WL::kReservedVstHardwareDisplayControl1, 0), 8);
    for (uint32_t i = 0; i < 8; ++i)
    {
        ids.insert(i);
        // The same small numbers with the top bit set, for example 0x80000003 for 3.
        ids.insert(0x80000000u | i);
    }
    // Done after all the insertions, since the loop over the internal names has added this id.
    if (const auto learn = table.GetInternalId(WL::kReservedInternalMidiAssign, 0))
        ids.erase(*learn);
    ASSERT_GT(ids.size(), 50u);

    const std::string initial = KeystrandTest::SaveState(*instance.mComponent);
    // Runs every id with both values from the same initial state. Effects pile up within a pass,
    // since nothing is reset between commands, so both passes must send the same sequence for
    // their outcomes to be comparable.
    const auto run = [&](bool filter) {
        controller->SetCommandIdFilter(filter);
        EXPECT_EQ(KeystrandTest::RestoreState(*instance.mComponent, initial), kResultOk);
        std::vector<CommandOutcome> outcomes;
        for (const uint32_t id : ids)
            for (const float value : { 1.0f, 0.0f })
            {
                // Leaves only the messages this command causes.
                host.nksHost.messages.clear();
                KeystrandTest::RunOnMessageThread([&] {
                    controller->DispatchControllerCommand(id, WL::ParamValue(value), WL::ChangeSource::kShell);
                    return true;
                });
                // A command may queue further work, which has to finish before the snapshot is
                // taken.
                KeystrandTest::WaitForMessageThread();
                CommandOutcome outcome;
                KeystrandTest::RunOnMessageThread([&] {
                    for (const auto& message : host.nksHost.messages)
                        outcome.mHostMessages.emplace_back(message.index, message.bytes);
                    for (int32 i = 0; i < instance.mController->getParameterCount(); ++i)
                    {
                        Vst::ParameterInfo info {};
                        instance.mController->getParameterInfo(i, info);
                        outcome.mValues.push_back(instance.mController->getParamNormalized(info.id));
                    }
                    const auto& mpe = controller->GetMpeSettings();
                    outcome.mMpe = { mpe.mEnabled, mpe.mGlobalChannel, mpe.mNoteChannels, mpe.mSlideController };
                    outcome.mChannelsAndLearn = { controller->GetGlobalMidiChannel(), controller->GetPartMidiChannel(1),
                                                  controller->GetPartMidiChannel(2), controller->IsMidiLearnActive() };
                    return true;
                });
                outcomes.push_back(std::move(outcome));
            }
        return outcomes;
    };
    const std::vector<CommandOutcome> full = run(false);
    const std::vector<CommandOutcome> filtered = run(true);
    ASSERT_EQ(full.size(), filtered.size());
    size_t index = 0;
    // The loops repeat the nesting used in the passes, so the id at position k owns outcomes 2k
    // and 2k + 1, the first for value 1 and the second for value 0.
    for (const uint32_t id : ids)
        for (const float value : { 1.0f, 0.0f })
        {
            // Compared as a whole, with the id and value in the message to identify the command
            // that differs.
            EXPECT_TRUE(full[index] == filtered[index]) << "id " << id << " value " << value;
            ++index;
        }
    KeystrandTest::RunOnMessageThread([&] { return instance.mComponent->terminate(); });
}

} // namespace
