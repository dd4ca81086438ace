/*
 * Checks an action that ties several parameters together, so that an edit of one is written to the
 * others, optionally inverted, limited to masters or switched by a link parameter. Tests edit
 * through a manager that records writes and edit gestures, then compare targets, values and
 * sources. Declarations are also checked at creation, with stricter rules for host parameters than
 * for internal ones. Two tests go through the builder, to see where the action is stored and how a
 * reversed member's master reaches the instrument's descriptor table.
 */
#include "tests/wrapperlib/actions/Actions2TestSupport.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/ParamLinked.h"

#include <gtest/gtest.h>

namespace Actions2Test
{
namespace
{

// The ids with the top bit set are accepted as internal parameters, while those without it are
// subject to the host parameter rules. Ids 1000005 and 1000006 stand for indexes 5 and 6 in slot
// 1, and plain 5 for index 5 in slot 0.
constexpr uint32_t kA = 0x80000000u | 70u;
constexpr uint32_t kB = 0x80000000u | 71u;
constexpr uint32_t kC = 0x80000000u | 72u;
constexpr uint32_t kLink = 0x80000000u | 73u;
constexpr uint32_t kData = 0x80000000u | 74u;
constexpr uint32_t kVstSlot0 = 5u;
constexpr uint32_t kVstSlot1 = 1000005u;
constexpr uint32_t kVstSlot1Master = 1000006u;

/** Counts the edit gestures around the writes. */
class GestureParamManager : public PresentationParamManager
{
public:
    // Both overrides record without calling the base class. They share one list, so a test can
    // check the order of begin and end as well as their number.
    void BeginEdit(uint32_t source, uint32_t id) override { mGestures.push_back({ "begin", source, id }); }
    void EndEdit(uint32_t source, uint32_t id) override { mGestures.push_back({ "end", source, id }); }

    struct Gesture
    {
        std::string mWhat;
        uint32_t mSource;
        uint32_t mId;
    };
    std::vector<Gesture> mGestures;
};

class ParamLinkedTest : public ::testing::Test
{
protected:
    ParamLinkedTest()
    {
        mManager.AddFloat("A", kA, 0.5f);
        mManager.AddFloat("B", kB, 0.5f);
        mManager.AddFloat("C", kC, 0.5f);
        // The link parameter starts at 1.0, which lets a test show that the initial value does not
        // switch the link on.
        mManager.AddFloat("Link", kLink, 1.0f);
        mManager.AddData("Data", kData, std::vector<uint8_t>(4, 0));
        mManager.AddFloat("Vst0", kVstSlot0, 0.5f);
        mManager.AddFloat("Vst1", kVstSlot1, 0.5f);
        mManager.AddFloat("Vst1Master", kVstSlot1Master, 0.5f);
        // Gives "Vst1" the two properties a reversed host member needs: it is not transmitted to
        // the processor and the host cannot automate it. With either one changed, creation is
        // refused.
        auto& reversed = mManager.Descriptor(kVstSlot1);
        reversed.mProcessorTarget = ParamFlags::kTargetNotTransmitted;
        reversed.mHostFlags = 0;
    }

    // The context points into a snippet that lives only until this function returns, so the action
    // must not hold on to the XML. The slot and instrument key of the environment keep their
    // defaults here.
    std::unique_ptr<IParamAction> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        auto& root = snippet.Root();
        return ParamLinked::Create(ActionCreatorContext { &root, "param_linked",
            ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants } });
    }

    GestureParamManager mManager;
    FakeController mController;
    Corvell::JuceCorvellLib::BasicShared mConstants;
};

TEST_F(ParamLinkedTest, MirrorsReversedMembersWithoutEcho)
{
    struct Case
    {
        uint32_t mChanged;
        float mValue;
        uint32_t mOther;
        float mExpected;
    };
    // A reversed member receives 1 minus the value, in both directions: A at 0.2 puts B at 0.8,
    // and B at 0.3 puts A at 0.7.
    const std::vector<Case> cases { { kA, 0.2f, kB, 0.8f }, { kB, 0.3f, kA, 0.7f } };
    auto action = Make(R"(<param_linked><param name="A"/><param name="B" reverse="1"/></param_linked>)");
    for (const auto& testCase : cases)
    {
        mManager.mWrites.clear();
        mManager.Edit(testCase.mChanged, ParamValue(testCase.mValue), 11);
        // Writing B is itself a change of a linked member. If the action answered it, A would be
        // written again and the count would exceed one.
        ASSERT_EQ(mManager.mWrites.size(), 1u) << "the write does not come back";
        EXPECT_EQ(mManager.mWrites[0].mId, testCase.mOther);
        EXPECT_EQ(mManager.mWrites[0].mSource, 11u);
        EXPECT_FLOAT_EQ(mManager.Float(testCase.mOther), testCase.mExpected);
        EXPECT_FLOAT_EQ(mManager.Float(testCase.mChanged), testCase.mValue);
    }
}

TEST_F(ParamLinkedTest, UnidirectionalOnlyMastersDrive)
{
    // The attribute names a numeric constant, so this also covers resolving flags through the
    // constants.
    mConstants.mNumericConstants["ONE_WAY"] = 1.0;
    auto action = Make(R"(<param_linked unidirectional="ONE_WAY"><param name="A" master="true"/><param name="B"/></param_linked>)");
    // B is not a master, so its edit must leave A alone; the same action then lets A drive B.
    mManager.Edit(kB, ParamValue(0.9f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
    mManager.Edit(kA, ParamValue(0.3f), 0);
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_FLOAT_EQ(mManager.Float(kB), 0.3f);
}

TEST_F(ParamLinkedTest, LinkParameterSwitchesAndAlignsOnTheFirstMember)
{
    auto action = Make(R"(<param_linked link="Link"><param name="A"/><param name="B"/><param name="C"/></param_linked>)");
    auto& linked = static_cast<ParamLinked&>(*action);
    EXPECT_FALSE(linked.IsLinkActive()) << "off at creation whatever the link parameter holds";
    // With the link off, A moves to 0.2 while B and C stay at 0.5. This difference is what the
    // later alignment has to remove.
    mManager.Edit(kA, ParamValue(0.2f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());

    // Moves the parameter down from its initial 1.0 first, so the next edit is a real change from
    // off to on.
    mManager.Edit(kLink, ParamValue(0.0f), 0);
    mManager.Edit(kLink, ParamValue(1.0f), 7);
    // Switching on writes the value of the first member, 0.2, to all three. A is written although
    // it already holds 0.2, unlike an ordinary edit, which skips members that are equal. The
    // writes carry source 7 from the link edit.
    ASSERT_EQ(mManager.mWrites.size(), 3u) << "every member, the first included";
    for (const auto& write : mManager.mWrites)
    {
        EXPECT_FLOAT_EQ(write.mValue.GetFloat(), 0.2f);
        EXPECT_EQ(write.mSource, 7u);
    }
    mManager.mWrites.clear();
    mManager.Edit(kLink, ParamValue(0.0f), 0);
    // Switching off leaves the members where they are.
    EXPECT_TRUE(mManager.mWrites.empty());
}

TEST_F(ParamLinkedTest, PresetLoadRecordsTheLinkAndPropagatesOnlyMasters)
{
    auto action = Make(R"(<param_linked link="Link"><param name="A" master="1"/><param name="B"/></param_linked>)");
    // While a preset loads, turning the link on is remembered but aligns nothing, because
    // alignment would overwrite values the preset has just set.
    mController.mPresetLoading = true;
    mManager.Edit(kLink, ParamValue(1.0f), 4);
    EXPECT_TRUE(static_cast<ParamLinked&>(*action).IsLinkActive());
    EXPECT_TRUE(mManager.mWrites.empty()) << "the preset's own values stand";

    // B would drive A outside a preset load, since this link is not unidirectional. During the
    // load only the master A may propagate.
    mManager.Edit(kB, ParamValue(0.9f), 4);
    EXPECT_TRUE(mManager.mWrites.empty());
    mManager.Edit(kA, ParamValue(0.1f), 4);
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_FLOAT_EQ(mManager.Float(kB), 0.1f);
}

TEST_F(ParamLinkedTest, EqualMemberIsNotWrittenButItsGestureIsOpenedAndClosed)
{
    auto action = Make(R"(<param_linked><param name="A"/><param name="B"/></param_linked>)");
    // Brings both members to 0.4, since the edit of B is mirrored to A. The lists are cleared
    // afterwards so that the second edit is judged alone.
    mManager.Edit(kB, ParamValue(0.4f), 0);
    mManager.mWrites.clear();
    mManager.mGestures.clear();
    mManager.Edit(kA, ParamValue(0.4f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
    // The begin and end pair is sent for B even though no write lies between them. An edit with
    // source 0 opens the gesture with source 2, whereas source 11 in the mirroring test is passed
    // on unchanged.
    ASSERT_EQ(mManager.mGestures.size(), 2u);
    EXPECT_EQ(mManager.mGestures[0].mWhat, "begin");
    EXPECT_EQ(mManager.mGestures[0].mSource, 2u);
    EXPECT_EQ(mManager.mGestures[0].mId, kB);
    EXPECT_EQ(mManager.mGestures[1].mWhat, "end");
}

TEST_F(ParamLinkedTest, PatcheryCreatesNothingEvenWhenInvalid)
{
    // The junk child would throw as an unknown node in an ordinary declaration, so the patchery
    // flag has to be tested before the children are read. Callers must expect a null pointer here.
    EXPECT_EQ(Make(R"(<param_linked patchery="1"><junk/></param_linked>)"), nullptr);
}

TEST_F(ParamLinkedTest, RecordsTheMasterOfReversedHostMembers)
{
    auto action = Make(R"(<param_linked><param name="Vst1Master" master="1"/><param name="Vst1" reverse="1"/></param_linked>)");
    const auto& masters = static_cast<ParamLinked&>(*action).GetReversedMasters();
    ASSERT_EQ(masters.size(), 1u);
    // The pair holds the reversed member first and its master second, both as full ids.
    EXPECT_EQ(masters[0], std::make_pair(kVstSlot1, kVstSlot1Master));
}

TEST_F(ParamLinkedTest, ReadingTheActionsWritesTheMasterIntoTheDescriptorOfTheSlotsInstrument)
{
    // The instrument the slot is loading, as the controller's actions loader hands it over.
    constexpr int32_t kLinkedKey = 9202; // a key of its own in the process-wide registry
    auto* registry = InstrumentParamDescArray::GetInstance();
    // The registry outlives the test, so a repeated run in the same process finds the key already
    // there and must not add it again.
    if (!registry->Contains(kLinkedKey))
    {
        registry->Add(kLinkedKey);
        InstrumentParamDesc& table = registry->Find(kLinkedKey);
        // Runs up to 6 so that the indexes of both slot 1 parameters, 5 and 6, exist. In this
        // table index 5 is called "Vst5" while the XML calls that parameter "Vst1", so the right
        // descriptor is reached by index and not by name.
        for (int32_t index = 0; index <= 6; ++index)
        {
            ParameterDescriptor descriptor;
            descriptor.mName = "Vst" + std::to_string(index);
            table.AddDescriptor(table.mVstParamDescriptors, descriptor, index);
        }
    }
    ParameterDescriptor& reversed = registry->Find(kLinkedKey).GetDescriptor(GetIndexInSlot(kVstSlot1));
    // Clears what an earlier run in this process may have stored; otherwise the check below could
    // pass without the builder doing anything.
    reversed.mMasterParam = -1;

    XmlSnippet root(R"(<rootnode><param_linked><param name="Vst1Master" master="1"/>)"
                    R"(<param name="Vst1" reverse="1"/></param_linked></rootnode>)");
    ActionEnvironment environment { mManager.Resolver(), &mManager, &mController, &mConstants };
    // Slot and key together tell the builder which instrument's table to update.
    environment.mSlot = 1;
    environment.mInstrumentKey = kLinkedKey;
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(root.Root(), environment, actions);
    ASSERT_EQ(actions.mLinkedParams.size(), 1u);
    // The master is stored as the full id 1000006, not as index 6. The master's own descriptor
    // keeps -1, meaning it has none.
    EXPECT_EQ(reversed.mMasterParam, static_cast<int32_t>(kVstSlot1Master));
    EXPECT_EQ(registry->Find(kLinkedKey).GetDescriptor(GetIndexInSlot(kVstSlot1Master)).mMasterParam, -1);
}

TEST_F(ParamLinkedTest, RefusesInvalidDeclarations)
{
    struct Case
    {
        const char* mXml;
        const char* mExpectedText;
        const char* mSetUp = nullptr; // "automatable", "transmitted"
    };
    // The "transmitted" and "automatable" cases share the same XML, which is valid with the
    // default descriptor, so the altered property alone causes the refusal. The last case shows
    // that one unknown member rejects the whole declaration, even after a valid one.
    const std::vector<Case> cases {
        { R"(<param_linked link="Data"><param name="A"/></param_linked>)", "[ParamLinked] Link param must be a float param" },
        { R"(<param_linked><param name="A"/><other/></param_linked>)", "[ParamLinked] Unknown node other" },
        { R"(<param_linked><param/></param_linked>)", "Attribute (name) required not defined" },
        { R"(<param_linked><param name="Vst0"/></param_linked>)", "ParamLinked must be used with internal parameters only" },
        { R"(<param_linked><param name="Vst1" reverse="1"/></param_linked>)",
          "Reversed ParamLinked must be associated with a master parameter" },
        { R"(<param_linked><param name="Vst1Master" master="1"/><param name="Vst1" reverse="1"/></param_linked>)",
          "Reversed ParamLinked must be used with vst non transmitted to processor only", "transmitted" },
        { R"(<param_linked><param name="Vst1Master" master="1"/><param name="Vst1" reverse="1"/></param_linked>)",
          "Reversed ParamLinked must be used with vst non automatable only", "automatable" },
        { R"(<param_linked link="Link"><param name="A" reverse="1"/></param_linked>)",
          "[ParamLinked] reverse and link_param does not work well together" },
        { R"(<param_linked/>)", "[ParamLinked] Found no parameters to link " },
        { R"(<param_linked><param name="A" reverse="yes"/></param_linked>)", "yes" },
        { R"(<param_linked><param name="A"/><param name="Nothing"/></param_linked>)", "not found" },
    };
    for (const auto& testCase : cases)
    {
        // Restores the accepted state before each case, so that a set-up does not leak into the
        // next one.
        auto& descriptor = mManager.Descriptor(kVstSlot1);
        descriptor.mProcessorTarget = ParamFlags::kTargetNotTransmitted;
        descriptor.mHostFlags = 0;
        if (testCase.mSetUp != nullptr && std::string(testCase.mSetUp) == "transmitted")
            descriptor.mProcessorTarget = ParamFlags::kTargetProcessor;
        if (testCase.mSetUp != nullptr && std::string(testCase.mSetUp) == "automatable")
            descriptor.mHostFlags = ParamFlags::kHostCanAutomate;
        const std::string message = ThrownMessage([&] { Make(testCase.mXml); });
        EXPECT_NE(message.find(testCase.mExpectedText), std::string::npos) << testCase.mXml << "\n  gave: " << message;
    }
}

TEST_F(ParamLinkedTest, GoesToTheLinkedListOfTheSlot)
{
    // The second element is marked as patchery and creates nothing, so the linked list holds one
    // entry and no null is stored for it.
    XmlSnippet root(R"(<rootnode><param_linked><param name="A"/><param name="B"/></param_linked>
        <param_linked patchery="true"><param name="A"/></param_linked></rootnode>)");
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(root.Root(), ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants },
                         actions);
    EXPECT_EQ(actions.mLinkedParams.size(), 1u);
    // Linked parameters go to a list of their own, apart from the general actions.
    EXPECT_TRUE(actions.mActions.empty());
    // Shows that the stored action is live: the edit of A still reaches B after building.
    mManager.Edit(kA, ParamValue(0.6f), 0);
    EXPECT_FLOAT_EQ(mManager.Float(kB), 0.6f);
}

} // namespace
} // namespace Actions2Test
