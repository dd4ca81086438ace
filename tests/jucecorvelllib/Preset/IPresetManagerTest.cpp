/*
 * Exercises the base preset manager through a test manager whose parameter wrapper is a small
 * table. The cases cover installing whole presets and parts, marking and renaming elements,
 * converting between single and multi mode, version checks, and notifications across threads. Part
 * 0 means the whole preset, while part 1 is the first child, mChildren[0], whose own children sit
 * in mSlotChildren[0]. Tests usually clear the recorded events after preparing a preset, so the
 * final comparison sees just the step under test.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::eMode_Multi;
using Corvell::JuceCorvellLib::eMode_Single;

/** The test thread is the message thread, so notifications posted on it arrive at once. */
class PresetManagerBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This must come before the first notification: a message posted from the message thread
        // is delivered inside the call, and the tests read the recorded events straight afterwards
        // without running a loop.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        mManager.AddListener(&mListener);
    }
    // The listener is declared after the manager and is therefore destroyed first; leaving here
    // keeps the manager from holding a pointer to a dead object.
    void TearDown() override { mManager.RemoveListener(&mListener); }

    /** A container preset of key 60 with two single parts. */
    static PresetData MakeContainer()
    {
        PresetData preset(MakeId("Duo", "Bank", 60));
        preset.mId.mMode = eMode_Multi;
        preset.mChildren = {MakeId("Left", "B1", 13), MakeId("Right", "B2", 26)};
        // One list of grandchildren per child, empty for now, so tests can fill mSlotChildren[0]
        // or [1] directly.
        preset.mSlotChildren.resize(2);
        return preset;
    }

    TestManager mManager;
    RecordingListener mListener;
};

TEST_F(PresetManagerBase, InstallingTheWholePresetReplacesTheEditedOneAndClearsTheModifiedFlag)
{
    mManager.MarkCurrentPresetModified();
    PresetData preset(MakeId("Grand"));
    preset.mParameters["Volume"] = 0.25f;
    preset.mChildren = {MakeId("A"), MakeId("B")};
    // Drops whatever the setup reported, so that the comparison at the end covers the installation
    // alone.
    mListener.mEvents.clear();

    mManager.SetCurrentPreset(preset, 0);

    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Grand");
    EXPECT_EQ(mManager.GetEditedPreset().mParameters.at("Volume"), 0.25f);
    // The incoming preset brought two children and no grandchildren lists; installing it sizes the
    // lists to match the children.
    EXPECT_EQ(mManager.GetEditedPreset().mSlotChildren.size(), 2u);
    EXPECT_FALSE(mManager.IsCurrentPresetModified());
    EXPECT_EQ(mManager.GetModifiedMarker(), "");
    EXPECT_EQ(mManager.GetLoadedPart(), 0);
    EXPECT_EQ(mListener.mEvents, (std::vector<std::string>{"loaded"}));
}

TEST_F(PresetManagerBase, InstallingAPartKeepsTheOtherPartAndMergesValues)
{
    PresetData edited = MakeContainer();
    // Only the edited preset holds this value. It belongs to part 2 and must survive the load of
    // part 1, which proves that values are merged and not replaced.
    edited.mParameters["_Slot2_Cutoff"] = 0.5f;
    mManager.SetCurrentPreset(edited, 0);
    mManager.MarkCurrentPresetModified();

    PresetData incoming = MakeContainer();
    incoming.mChildren[0] = MakeId("NewLeft", "B3", 13);
    // Set on the child, and expected afterwards in the part 1 field of the preset's own identifier
    // as well.
    incoming.mChildren[0].mVariationIndex = 3;
    incoming.mParameters["_Slot1_Cutoff"] = 0.75f;
    // Part 1 replaces mChildren[0]; the second child of the incoming preset is not taken over.
    mManager.SetCurrentPreset(incoming, 1);

    const PresetData& result = mManager.GetEditedPreset();
    ASSERT_EQ(result.mChildren.size(), 2u);
    EXPECT_EQ(result.mChildren[0].mName, "NewLeft");
    EXPECT_EQ(result.mChildren[1].mName, "Right");
    EXPECT_EQ(result.mId.mInstrumentKeyPart1, 13u);
    EXPECT_EQ(result.mId.mVariationIndexPart1, 3);
    EXPECT_EQ(result.mParameters.at("_Slot1_Cutoff"), 0.75f);
    EXPECT_EQ(result.mParameters.at("_Slot2_Cutoff"), 0.5f);
    EXPECT_TRUE(mManager.IsCurrentPresetModified()) << "a part load keeps the modified flag";
    EXPECT_EQ(mManager.GetLoadedPart(), 1);
}

TEST_F(PresetManagerBase, InstallingStampsTheWrappersInstrumentVersions)
{
    // Key 60 belongs to the preset, 13 to its first child and 26 to its second, so each version
    // must land in a different field of the identifier.
    mManager.mWrapper->mVersions = {{60, "1.1"}, {13, "2.0"}, {26, "3.0"}};
    mManager.SetCurrentPreset(MakeContainer(), 0);
    const PresetData& result = mManager.GetEditedPreset();
    EXPECT_EQ(result.mId.mInstrumentVersion, "1.1");
    EXPECT_EQ(result.mId.mInstrumentVersionPart1, "2.0");
    EXPECT_EQ(result.mId.mInstrumentVersionPart2, "3.0");
}

TEST_F(PresetManagerBase, ANegativePartInstallsNothing)
{
    mManager.SetCurrentPreset(PresetData(MakeId("Kept")), 0);
    mListener.mEvents.clear();
    // A negative part is refused before anything changes, so neither the edited preset nor the
    // listener sees the call.
    mManager.SetCurrentPreset(PresetData(MakeId("Other")), -1);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Kept");
    EXPECT_TRUE(mListener.mEvents.empty());
}

// One call of SetPresetModified on the Duo container. The expected text has the recording
// listener's form: name, part, child, with -1 for no child.
struct ModifiedCase
{
    const char* mLabel;
    std::int32_t mMode;
    std::int32_t mPart;
    std::int32_t mChild;
    const char* mExpected; ///< "" when nothing is posted
};

TEST_F(PresetManagerBase, RecordingAChangeNamesTheElementThatChanged)
{
    // With part 0 in multi mode, child 1 selects mChildren[1], Right. Child 5 is outside the two
    // children, so the preset itself is named and the child becomes -1. Single mode ignores the
    // child. Part 3 has no element to name, so nothing is posted, but the modified flag is still
    // set.
    const ModifiedCase cases[] = {
        {"single whole preset", eMode_Single, 0, 1, "modified Duo 0 -1"},
        {"multi, child in range", eMode_Multi, 0, 1, "modified Right 0 1"},
        {"multi, child out of range", eMode_Multi, 0, 5, "modified Duo 0 -1"},
        {"multi, no child", eMode_Multi, 0, -1, "modified Duo 0 -1"},
        {"part 1, single part", eMode_Multi, 1, 0, "modified Left 1 -1"},
        {"part 2 of 2", eMode_Multi, 2, 0, "modified Right 2 -1"},
        {"part beyond the children", eMode_Multi, 3, 0, ""},
    };
    for (const ModifiedCase& c : cases)
    {
        PresetData preset = MakeContainer();
        preset.mId.mMode = c.mMode;
        // Installing the whole preset clears the flag left by the previous case, so the checks
        // below depend on this case's own call.
        mManager.SetCurrentPreset(preset, 0);
        mListener.mEvents.clear();

        mManager.SetPresetModified(7, c.mPart, c.mChild);

        EXPECT_TRUE(mManager.IsCurrentPresetModified()) << c.mLabel;
        EXPECT_EQ(mManager.GetModifiedMarker(), "*") << c.mLabel;
        // An empty expectation must become an empty list; a list holding one empty string would
        // never match.
        const std::vector<std::string> expected =
            std::string(c.mExpected).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mExpected};
        EXPECT_EQ(mListener.mEvents, expected) << c.mLabel;
    }
}

TEST_F(PresetManagerBase, AChangeOfAGrandchildOfAMultiPartNamesTheGrandchild)
{
    PresetData preset = MakeContainer();
    preset.mChildren[0].mMode = eMode_Multi;
    preset.mSlotChildren[0] = {MakeId("VoiceA"), MakeId("VoiceB")};
    mManager.SetCurrentPreset(preset, 0);
    mListener.mEvents.clear();

    // Part 1 is multi, so child 1 selects mSlotChildren[0][1], VoiceB. Child 2 is past the two
    // voices, so the next call falls back to the part itself, with child -1.
    mManager.SetPresetModified(7, 1, 1);
    mManager.SetPresetModified(7, 1, 2);

    EXPECT_EQ(mListener.mEvents, (std::vector<std::string>{"modified VoiceB 1 1", "modified Left 1 -1"}));
}

TEST_F(PresetManagerBase, AChangeWithoutListenersOnlySetsTheFlag)
{
    // TearDown removes the same listener again, which the manager accepts.
    mManager.RemoveListener(&mListener);
    mManager.SetCurrentPreset(MakeContainer(), 0);
    mManager.SetPresetModified(7, 0, -1);
    EXPECT_TRUE(mManager.IsCurrentPresetModified());
    // The element is only worked out for someone to be told about, so its name stays empty while
    // the flag is set.
    EXPECT_EQ(mManager.GetModifiedElement().mName, "") << "the element is not recorded";
    EXPECT_TRUE(mListener.mEvents.empty());
}

TEST_F(PresetManagerBase, RenamingAChildRenamesOnlyAnExistingOne)
{
    PresetData preset = MakeContainer();
    preset.mSlotChildren[1] = {MakeId("V0"), MakeId("V1")};
    mManager.SetCurrentPreset(preset, 0);
    mListener.mEvents.clear();

    // Part 2, child 1 is mSlotChildren[1][1]; with part 0 the index goes straight into mChildren.
    // The last two calls point at index 5 of two entries and at -1, so they rename nothing and
    // send no event.
    mManager.RenamePresetChild(MakeId("Renamed"), 2, 1);
    mManager.RenamePresetChild(MakeId("Top"), 0, 0);
    mManager.RenamePresetChild(MakeId("Nowhere"), 2, 5);
    mManager.RenamePresetChild(MakeId("Nowhere"), 0, -1);

    const PresetData& result = mManager.GetEditedPreset();
    EXPECT_EQ(result.mSlotChildren[1][1].mName, "Renamed");
    EXPECT_EQ(result.mChildren[0].mName, "Top");
    // The first event carries the name of part 2, Right, together with the child index 1, and not
    // the new name of the grandchild.
    EXPECT_EQ(mListener.mEvents, (std::vector<std::string>{"modified Right 2 1", "modified Top 0 0"}));
}

// One call of SetCurrentPresetId: the identifier's key and mode, the container key passed with it,
// and the state expected of the edited preset. A count of 0 means the identifier was not wrapped
// as a child.
struct IdCase
{
    const char* mLabel;
    std::uint32_t mIdKey;
    std::int32_t mIdMode;
    std::uint32_t mContainerKey;
    std::uint32_t mExpectedKey;
    std::int32_t mExpectedMode;
    std::size_t mExpectedChildren;
};

TEST_F(PresetManagerBase, SettingTheCurrentIdentifierForAContainer)
{
    // Key 13 arriving for container 60 is wrapped: the preset takes key 60 and single mode, the
    // identifier becomes the first of two children and the second stays unnamed. Key 1 in multi
    // mode also ends with key 60, but keeps its mode and gets no children. Equal keys leave the
    // identifier as it is.
    const IdCase cases[] = {
        {"plain key, no container", 82, eMode_Multi, 82, 82, eMode_Multi, 0},
        {"plain key into container", 13, eMode_Multi, 60, 60, eMode_Single, 2},
        {"container single", 50, eMode_Single, 60, 60, eMode_Single, 2},
        {"container multi stays", 1, eMode_Multi, 60, 60, eMode_Multi, 0},
    };
    for (const IdCase& c : cases)
    {
        // Starts each case from an empty preset, so children made by the case before cannot be
        // counted again.
        mManager.SetCurrentPreset(PresetData(), 0);
        PresetDataId id = MakeId("Id", "Bank", c.mIdKey);
        id.mMode = c.mIdMode;
        mManager.SetCurrentPresetId(id, c.mContainerKey);
        const PresetData& result = mManager.GetEditedPreset();
        EXPECT_EQ(result.mId.mInstrumentKey, c.mExpectedKey) << c.mLabel;
        EXPECT_EQ(result.mId.mMode, c.mExpectedMode) << c.mLabel;
        // An assertion that ends the test on failure, because the block below indexes both
        // children.
        ASSERT_EQ(result.mChildren.size(), c.mExpectedChildren) << c.mLabel;
        if (c.mExpectedChildren == 2)
        {
            EXPECT_EQ(result.mChildren[0].mInstrumentKey, c.mIdKey) << c.mLabel;
            EXPECT_EQ(result.mChildren[1].mName, "") << c.mLabel;
        }
    }
}

TEST_F(PresetManagerBase, ConvertingAPresetOfTwelveVoicesCopiesTheFirstVoiceToTheOthers)
{
    mManager.SetCurrentPreset(PresetData(MakeId("Choir", "Bank", 13)), 0);
    // Each entry holds a name, a voice index from 0 and a value. Voice1_Level at index 0 is the
    // source, and Voice2_Level and Voice12_Level are its counterparts at 1 and 11. Other has no
    // counterpart in the first voice, so it must keep 0.25.
    mManager.mWrapper->mParams = {{1, {"Voice1_Level", 0, 0.5f}}, {2, {"Voice2_Level", 1, 0.0f}},
                                  {3, {"Voice12_Level", 11, 0.0f}}, {4, {"Other", 3, 0.25f}}};
    mListener.mEvents.clear();

    // True asks for the values to be copied as well; false changes only the mode and the lists of
    // children.
    mManager.ConvertCurrentEditedPresetFromSingleToMulti(true);

    const PresetData& result = mManager.GetEditedPreset();
    EXPECT_EQ(result.mId.mMode, eMode_Multi);
    ASSERT_EQ(result.mChildren.size(), 12u);
    EXPECT_EQ(result.mChildren[11].mName, "Choir");
    EXPECT_EQ(result.mSlotChildren.size(), 12u) << "one grandchildren list per child";
    // The first voice's value reached the second and the twelfth voice through the wrapper.
    EXPECT_EQ(mManager.mWrapper->mParams[2].mValue, 0.5f);
    EXPECT_EQ(mManager.mWrapper->mParams[3].mValue, 0.5f);
    EXPECT_EQ(mManager.mWrapper->mParams[4].mValue, 0.25f) << "voice 3 took no value of voice 0";
    // Eleven voices receive a copy, and each copy turns the loading state on and off: 11 * 2 = 22
    // entries, all balanced so that the last one is off.
    EXPECT_EQ(mManager.mLoadingJournal.size(), 22u) << "one loading state per copied voice";
    EXPECT_EQ(mManager.mLoadingJournal.front(), "on 0");
    EXPECT_EQ(mManager.mLoadingJournal.back(), "off 0");
    EXPECT_EQ(mListener.mEvents, (std::vector<std::string>{"loaded"}));
}

TEST_F(PresetManagerBase, ConvertingAPartOfAContainerFillsThatPartsList)
{
    PresetData preset = MakeContainer();
    preset.mChildren[0].mMode = eMode_Single;
    mManager.SetCurrentPreset(preset, 0);
    // The conversion works on the current part, so this makes it act on mChildren[0] instead of
    // the whole container.
    mManager.SetCurrentPart(1);

    mManager.ConvertCurrentEditedPresetFromSingleToMulti(false);

    const PresetData& result = mManager.GetEditedPreset();
    EXPECT_EQ(result.mChildren[0].mMode, eMode_Multi);
    ASSERT_EQ(result.mSlotChildren.size(), 2u);
    // The twelve copies go into the list of the converted part and carry its name; the list of the
    // other part stays empty.
    ASSERT_EQ(result.mSlotChildren[0].size(), 12u);
    EXPECT_EQ(result.mSlotChildren[0][11].mName, "Left");
    EXPECT_TRUE(result.mSlotChildren[1].empty());
    EXPECT_TRUE(mManager.mLoadingJournal.empty()) << "nothing copied";
}

TEST_F(PresetManagerBase, ConvertingAnAlreadyMultiPartChangesNothing)
{
    PresetData preset = MakeContainer();
    preset.mChildren[0].mMode = eMode_Multi;
    mManager.SetCurrentPreset(preset, 0);
    mManager.SetCurrentPart(1);
    mListener.mEvents.clear();
    // The part is in multi mode already, so the call returns without filling the list or telling
    // anyone, even though copying was asked for.
    mManager.ConvertCurrentEditedPresetFromSingleToMulti(true);
    EXPECT_TRUE(mManager.GetEditedPreset().mSlotChildren[0].empty());
    EXPECT_TRUE(mListener.mEvents.empty());
}

TEST_F(PresetManagerBase, ConvertingBackToSingleKeepsTheChildren)
{
    PresetData preset = MakeContainer();
    mManager.SetCurrentPreset(preset, 0);
    // Only the mode goes back; both children stay in the edited preset.
    mManager.ConvertCurrentEditedPresetFromMultiToSingle();
    EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, eMode_Single);
    EXPECT_EQ(mManager.GetEditedPreset().mChildren.size(), 2u);
}

TEST_F(PresetManagerBase, ConvertToMultiAndBackToSingle)
{
    PresetData preset = MakeContainer();
    preset.mId.mMode = eMode_Single;
    // The keys match those of the two children, so the identifier and the list describe the same
    // parts.
    preset.mId.mInstrumentKeyPart1 = 13;
    preset.mId.mInstrumentKeyPart2 = 26;
    mManager.SetCurrentPreset(preset, 0);

    EXPECT_TRUE(mManager.ConvertToMulti());
    EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, eMode_Multi);
    EXPECT_TRUE(mManager.GetEditedPreset().mId.mConvertedToMulti);
    EXPECT_TRUE(mManager.GetEditedPreset().mId.mConvertedPartsToMulti);
    EXPECT_TRUE(mManager.IsCurrentPresetModified());

    // Removing part 2 leaves part 1, whose name the preset takes.
    EXPECT_TRUE(mManager.ConvertToSingle(2));
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Left");
    // Right can still be found, so the earlier conversion to Left did not discard the other child.
    EXPECT_TRUE(mManager.ConvertToSingle(1));
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Right");
}

TEST_F(PresetManagerBase, OperationsThatNeedTheWrapperRefuseWithoutOne)
{
    // The plain base class, with no wrapper and no browser controller set.
    IPresetManager bare;
    EXPECT_THROW(bare.CheckPresetParamWrapper(), Corvell::CException);
    EXPECT_THROW(bare.GetPresetParamWrapper(), Corvell::CException);
    EXPECT_THROW(bare.GetPresetBrowserController(), std::runtime_error);
    // A name lookup is the milder case: it answers with an empty string where the calls above
    // throw.
    EXPECT_EQ(bare.GetParamName(1, 0), "");
    bare.SetCurrentPart(1);
    EXPECT_THROW(bare.ApplyWithLoadingState(0, 1), Corvell::CException);
}

TEST_F(PresetManagerBase, TheLoadingStateEndsWhenACopyThrows)
{
    IPresetManager bare;
    struct Loading : IPresetManager
    {
        void SetPresetLoadingState(bool loading, uint32_t) override { mLoading = loading; }
        bool mLoading = false;
    } manager;
    // Without a wrapper the copy throws. The loading state must be switched off while the
    // exception passes through, otherwise the manager would go on reporting a load that has ended.
    EXPECT_THROW(manager.ApplyWithLoadingState(0, 1), Corvell::CException);
    EXPECT_FALSE(manager.mLoading);
}

TEST_F(PresetManagerBase, ANotificationPostedFromAnotherThreadArrivesOnTheMessageThreadWithCurrentValues)
{
    mManager.SetCurrentPreset(MakeContainer(), 0);
    mListener.mEvents.clear();
    // Records Left as the changed element. The event from this direct call is then cleared, so
    // that only the posted message can produce the next one.
    mManager.SetPresetModified(7, 1, -1);
    mListener.mEvents.clear();

    // Posting from a thread that is not the message thread queues the message instead of
    // delivering it inside the call.
    std::thread poster([this] { mManager.PostMessage(IPresetManager::kMessagePresetModified); });
    poster.join();
    EXPECT_TRUE(mListener.mEvents.empty()) << "not delivered before the message loop runs";

    // The element changes after posting (told at once, on this thread): delivery reads the
    // current one.
    mManager.SetPresetModified(7, 2, -1);
    mListener.mEvents.clear();
    // Delivery time is not fixed, so the loop runs messages in short turns and stops at the first
    // event; the limit of 100 turns keeps a lost message from hanging the test.
    for (int i = 0; i < 100 && mListener.mEvents.empty(); ++i)
        KeystrandTest::RunMessagesFor(10);
    // Left was current when the message was posted and Right when it was delivered, so the message
    // carries no copy of the element.
    EXPECT_EQ(mListener.mEvents, (std::vector<std::string>{"modified Right 2 -1"}));
}

TEST_F(PresetManagerBase, AReadyDatabaseTellsTheListenersThatThePresetListChanged)
{
    // Called on the message thread, so the event is there at once without running the loop.
    mManager.OnPresetDatabaseReady();
    EXPECT_EQ(mListener.mEvents, std::vector<std::string> { "list" });
}

TEST_F(PresetManagerBase, AListenerThatThrowsDoesNotReachTheMessageLoop)
{
    struct Throwing : IPresetManager::IListener
    {
        void OnPresetListChanged() override { throw std::runtime_error("listener failed"); }
        void OnPresetLoaded() override {}
    } throwing;
    mManager.AddListener(&throwing);
    // The post comes from another thread so that the listener throws inside the message loop,
    // where an escaping exception would reach RunMessagesFor.
    std::thread poster([this] { mManager.PostMessage(IPresetManager::kMessagePresetListChanged); });
    poster.join();
    for (int i = 0; i < 10; ++i)
        EXPECT_NO_THROW(KeystrandTest::RunMessagesFor(5));
    // The listener is a local object and must leave before it goes out of scope, as the manager
    // keeps only its address.
    mManager.RemoveListener(&throwing);
}

TEST_F(PresetManagerBase, VersionSupport)
{
    struct VersionCase
    {
        const char* mLabel;
        std::uint32_t mKey;
        const char* mPresetVersion;
        const char* mInstrumentVersion;
        bool mSupported;
    };
    // 2.1 is above 2.0 and is refused, while 2.0.9 against 2.0.1 compares as 2.0 with 2.0 and
    // passes. An empty instrument version or key 0 switches the check off, so even 9.9 is
    // accepted.
    const VersionCase cases[] = {
        {"newer minor", 13, "2.1", "2.0.5", false},
        {"only major and minor count", 13, "2.0.9", "2.0.1", true},
        {"older", 13, "1.9", "2.0", true},
        {"unknown instrument version", 13, "9.9", "", true},
        {"key 0", 0, "9.9", "1.0", true},
    };
    for (const VersionCase& c : cases)
    {
        mManager.mWrapper->mVersions = {{c.mKey, c.mInstrumentVersion}};
        PresetData preset(MakeId("P", "B", c.mKey));
        preset.mId.mInstrumentVersion = c.mPresetVersion;
        EXPECT_EQ(mManager.IsPresetVersionSupported(preset, c.mKey), c.mSupported) << c.mLabel;
    }

    // Key 60 asks each part; the first part without a known version accepts the whole preset.
    PresetData container = MakeContainer();
    container.mChildren[0].mInstrumentVersion = "2.0";
    container.mChildren[1].mInstrumentVersion = "5.0";
    mManager.mWrapper->mVersions = {{13, "2.0"}, {26, "4.0"}};
    // The first part passes with 2.0 against 2.0, then the second fails with 5.0 against 4.0, and
    // one failing part refuses the preset.
    EXPECT_FALSE(mManager.IsPresetVersionSupported(container, 60));
    // Key 13 no longer has a version, so the first part accepts the whole preset and the 5.0 of
    // the second is not compared.
    mManager.mWrapper->mVersions = {{26, "4.0"}};
    EXPECT_TRUE(mManager.IsPresetVersionSupported(container, 60));
}

} // namespace
