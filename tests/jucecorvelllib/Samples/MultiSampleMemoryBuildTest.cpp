// Sample memories declared in a GUI file: what the builder makes of their elements, the files
// their sample-path parameters name, and what a path that cannot be read leaves behind.

#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Paths.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "tests/support/TestMessagePopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicParameterDescriptor;
using Corvell::JuceCorvellLib::BasicParametersDescriptors;
using Corvell::JuceCorvellLib::IMessagePopup;
using Corvell::JuceCorvellLib::MultiSampleMemory;
using Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI;
namespace fs = std::filesystem;

// The ids SetUp registers under the names the views use. The three paths are data parameters, Gain
// is a plain one.
constexpr std::uint32_t kPathA = 10;
constexpr std::uint32_t kPathB = 11;
constexpr std::uint32_t kGain = 12;
constexpr std::uint32_t kPathC = 13;

fs::path Fixture(const std::string& name)
{
    return fs::path(KEYSTRAND_TEST_FIXTURES) / "memory" / name;
}

using RecordingPopup = KeystrandTest::TestMessagePopup;

// Notes each slot it is told of, in order, and counts the deletions. Constructing it attaches it
// to the memory; slot -1 listens to every slot.
class SlotRecorder : public MultiSampleMemory::Listener
{
public:
    SlotRecorder(MultiSampleMemory* memory, std::int64_t slot) : Listener(memory, slot) {}
    void OnSampleChanged(std::int64_t slot) override { mTold.push_back(slot); }
    void OnMemoryDeleted() override { ++mDeleted; }

    std::vector<std::int64_t> mTold;
    int mDeleted = 0;
};

// Gives each test its own resource folder, an outside folder, a popup under the root component and
// the four parameters. The parameter table is a singleton shared with other tests, so it is
// cleared both before and after.
class MultiSampleMemoryBuildTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto* descriptors = BasicParametersDescriptors::GetInstance();
        // Descriptors left by an earlier test would otherwise still be found by name or id.
        descriptors->Clear();
        for (const auto& [id, name, data] : { std::tuple { kPathA, "Path A", true }, std::tuple { kPathB, "Path B", true },
                                              std::tuple { kGain, "Gain", false }, std::tuple { kPathC, "Path C", true } })
        {
            BasicParameterDescriptor descriptor;
            descriptor.mName = name;
            descriptor.mIsData = data;
            descriptors->SetDescriptor(id, descriptor);
        }
        // The samples of the view lie in a resource folder; "outside" is in none.
        Corvell::Resources::GetInstance()->AddNewResourcesPath(mResources.string() + "/");
        mRoot.setSize(200, 100);
        // A failed load shows its error through a popup found under the builder's root, so the
        // popup has to be a child of it; WithoutAPopupAFailedLoadIsOnlyLogged takes it out again.
        mRoot.addChildComponent(mPopup); // hidden until an error opens it
    }
    void TearDown() override
    {
        // The builder goes first, and its memories with it, so that none of them is still
        // following parameters when the table is cleared.
        mBuilder.reset();
        BasicParametersDescriptors::GetInstance()->Clear();
    }

    // Returns the error text, empty when the view was built. The former builder is destroyed by
    // the assignment, so pointers got from Memory before this call must not be used after it.
    std::string BuildView(const std::string& path)
    {
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        return TryBuildUI(*mBuilder, path).mError;
    }
    std::string BuildText(const std::string& text)
    {
        // The counter gives every text its own file, view0.xml, view1.xml and so on, so that one
        // test can build several views.
        const fs::path path = mResources / ("view" + std::to_string(mViews++) + ".xml");
        // The stream is a temporary that closes at the end of this statement; the text is
        // therefore on disk before BuildView reads it.
        std::ofstream(path) << text;
        return BuildView(path.string());
    }
    // Looks a memory up the way a widget's element would: it parses a small element bearing only
    // memory-index and hands that to the builder. The result is null when no memory has the index,
    // and the builder keeps ownership.
    MultiSampleMemory* Memory(std::int32_t index)
    {
        const std::string text = "<m memory-index=\"" + std::to_string(index) + "\"/>";
        // rapidxml parses in place and its nodes point into the text, so it needs a writable
        // buffer, ended by a zero, that lives as long as the document.
        std::vector<char> bytes(text.begin(), text.end());
        bytes.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(bytes.data());
        return mBuilder->GetMultiSampleMemory(*document.first_node());
    }
    static void SetPath(std::uint32_t id, const std::string& path)
    {
        BasicParametersDescriptors::GetInstance()->SetParamData(id, path, true);
    }

    fs::path mResources = MakeTempFolder("memory-resources");
    fs::path mOutside = MakeTempFolder("memory-outside");
    int mViews = 0;
    SmartComponent mRoot { "root" };
    RecordingPopup mPopup;
    // Declared last and so destroyed first, before the popup and the root it was built on, even if
    // TearDown did not reset it.
    std::unique_ptr<BasicUIBuilder> mBuilder;
};

// Wraps the element as a shared component of a view that has no components of its own.
std::string Declaration(const std::string& memory)
{
    return "<rootnode><sharedcomponents>" + memory + "</sharedcomponents><components/></rootnode>";
}

struct DeclarationCase
{
    const char* mName;
    const char* mElement;
    /** Empty for a declaration that builds; else a part of the error text, which is logged. */
    const char* mError;
    // This and the duration are compared only for declarations that build; the failing rows carry
    // 0.
    std::uint64_t mSlots;
    std::uint64_t mMaxDurationMs;
};

TEST_F(MultiSampleMemoryBuildTest, DeclarationsBuildOrFailWithTheirText)
{
    // Rows without max-duration expect the default of 60000 ms, while an explicit 0 is kept as 0.
    // A row with a gap in its numbering counts only the slots met in sequence: sample-path-2
    // followed by sample-path-1 leaves one slot.
    const DeclarationCase cases[] = {
        { "two slots and a plain parameter",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="Path A" title="sample-path-1"/>)"
          R"(<multiple_params param="Path B" title="sample-path-2"/><multiple_params param="Gain" title="gain"/></multi_sample_memory>)",
          "", 2, 60000 },
        { "whole files",
          R"(<multi_sample_memory title="m" memory-index="4" max-duration="0"><multiple_params param="Path A" title="sample-path-1"/></multi_sample_memory>)",
          "", 1, 0 },
        // Slot 2 before slot 1 is passed over.
        { "titles out of sequence",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="Path B" title="sample-path-2"/>)"
          R"(<multiple_params param="Path A" title="sample-path-1"/></multi_sample_memory>)",
          "", 1, 60000 },
        { "no first slot",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="Path B" title="sample-path-2"/></multi_sample_memory>)",
          "MultiSampleMemory : multi_sample_memory must declare at least one sample with a multiple_params titled sample-path-N.",
          0, 0 },
        { "no parameters", R"(<multi_sample_memory title="m" memory-index="4"/>)",
          "multi_sample_memory must declare at least one sample", 0, 0 },
        { "a slot that is no data parameter",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="Gain" title="sample-path-1"/></multi_sample_memory>)",
          "MultiSampleMemory : sample path parameters should all be data.", 0, 0 },
        { "no index",
          R"(<multi_sample_memory title="m"><multiple_params param="Path A" title="sample-path-1"/></multi_sample_memory>)",
          "Attribute (memory-index) required not defined", 0, 0 },
        { "no title",
          R"(<multi_sample_memory memory-index="4"><multiple_params param="Path A" title="sample-path-1"/></multi_sample_memory>)",
          "Attribute (title) required not defined", 0, 0 },
        { "a slot without a parameter",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="-1" title="sample-path-1"/></multi_sample_memory>)",
          "MultiSampleMemory : sample path parameters should all be data.", 0, 0 },
        { "a slot parameter the view does not know",
          R"(<multi_sample_memory title="m" memory-index="4"><multiple_params param="Path Z" title="sample-path-1"/></multi_sample_memory>)",
          "Param not found: Path Z(", 0, 0 },
    };
    for (const DeclarationCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Opened anew for each case, so the counts below cover this one build.
        LogCapture log({ "gui error" });
        const std::string error = BuildText(Declaration(c.mElement));
        if (c.mError[0] == '\0')
        {
            ASSERT_EQ(error, "");
            MultiSampleMemory* memory = Memory(4);
            ASSERT_NE(memory, nullptr);
            EXPECT_EQ(memory->GetSlotCount(), c.mSlots);
            EXPECT_EQ(memory->GetMaxDurationMs(), c.mMaxDurationMs);
            EXPECT_EQ(log.Count("| gui         | error   | "), 0u) << log.AllLines();
        }
        else
        {
            // A refused declaration has to do three things: return its text, log it exactly once
            // and leave no memory in the builder.
            EXPECT_NE(error.find(c.mError), std::string::npos) << error;
            EXPECT_EQ(log.Count(c.mError), 1u) << log.AllLines();
            EXPECT_TRUE(mBuilder->GetMultiSampleMemories().empty());
        }
    }
}

TEST_F(MultiSampleMemoryBuildTest, WidgetsFindTheFirstMemoryOfTheirIndex)
{
    // The fixture declares two memories, found below under the indices 3 and 7.
    ASSERT_EQ(BuildView(Fixture("two_memories.xml").string()), "");
    ASSERT_EQ(mBuilder->GetMultiSampleMemories().size(), 2u);
    // "BASE + 1" over the view's constants.
    ASSERT_NE(Memory(3), nullptr);
    EXPECT_EQ(Memory(3)->GetSlotCount(), 2u);
    // Compares addresses: the lookup must hand out the very memory the builder holds second, not
    // an equal one.
    EXPECT_EQ(Memory(7), mBuilder->GetMultiSampleMemories()[1].get());
    EXPECT_EQ(Memory(7)->GetMaxDurationMs(), 10u);
    // No memory declares this index, so the lookup gives null instead of the nearest or first one.
    EXPECT_EQ(Memory(5), nullptr);
}

struct LoadCase
{
    const char* mName;
    int mChannels;
    std::int64_t mFrames;
    std::uint32_t mParam;
    std::uint64_t mHeldFrames;
};

TEST_F(MultiSampleMemoryBuildTest, SlotsFollowTheirPathParameters)
{
    ASSERT_EQ(BuildView(Fixture("two_memories.xml").string()), "");
    MultiSampleMemory* samples = Memory(3);
    MultiSampleMemory* shortMemory = Memory(7);
    // Slots count from 0 while the titles count from 1, so sample-path-2 is slot 1. The recorders
    // attach before any path is set and therefore hear every load.
    SlotRecorder second(samples, 1);
    SlotRecorder everySlot(samples, -1);
    SlotRecorder shortSlot(shortMemory, 0);

    const LoadCase cases[] = {
        { "mono into slot 1", 1, 3000, kPathA, 3000 },
        { "stereo into slot 2", 2, 2500, kPathB, 2500 },
        // 10 ms at 44100 Hz.
        { "a memory that holds 10 ms", 2, 5000, kPathC, 441 },
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const fs::path file = mResources / (std::string(c.mName) + ".wav");
        ASSERT_TRUE(WriteAudioFixture(file, kWavFloat, c.mChannels, c.mFrames));
        // The load happens inside this call, so the results can be checked right after the loop
        // without waiting.
        SetPath(c.mParam, file.string());
    }
    // The third load went to the other memory, so this recorder hears only the first two, in the
    // order they were set.
    EXPECT_EQ(everySlot.mTold, (std::vector<std::int64_t> { 0, 1 }));
    EXPECT_EQ(second.mTold, (std::vector<std::int64_t> { 1 }));
    EXPECT_EQ(shortSlot.mTold, (std::vector<std::int64_t> { 0 }));

    const MultiSampleMemory::SampleData* mono = samples->GetSampleData(0);
    EXPECT_EQ(mono->mChannels, 1);
    EXPECT_EQ(mono->mFrames, 3000u);
    // A mono file fills the left channel only; the right one stays empty and is not a copy.
    EXPECT_TRUE(mono->mRight.empty());
    EXPECT_FLOAT_EQ(mono->mLeft[17], FixtureSample(17, 0));
    const MultiSampleMemory::SampleData* stereo = samples->GetSampleData(1);
    EXPECT_EQ(stereo->mChannels, 2);
    EXPECT_EQ(stereo->mFrames, 2500u);
    // An assertion that ends the test, because the index 1999 used below would be out of bounds in
    // a shorter channel.
    ASSERT_EQ(stereo->mRight.size(), 2500u);
    // Past the first 512-frame block of the interleaved reads.
    EXPECT_FLOAT_EQ(stereo->mRight[1999], FixtureSample(1999, 1));
    // The file has 5000 frames, but 44100 * 10 / 1000 = 441 is all that the maximum duration lets
    // in.
    EXPECT_EQ(shortMemory->GetSampleData(0)->mFrames, 441u);
    EXPECT_EQ(shortMemory->GetSampleData(0)->mLeft.size(), 441u);

    // The same path loads and tells again; an empty one empties the slot once.
    SetPath(kPathA, samples->GetSlotPath(0));
    SetPath(kPathA, "");
    SetPath(kPathA, "");
    // The first two entries are the loads above, the third is the reload of the same path and the
    // fourth the first emptying. The second empty path finds the slot empty and adds nothing.
    EXPECT_EQ(everySlot.mTold, (std::vector<std::int64_t> { 0, 1, 0, 0 }));
    EXPECT_EQ(samples->GetSampleData(0)->mChannels, 0);
    EXPECT_EQ(samples->GetSlotPath(0), "");
    // A plain parameter of the list changes nothing.
    BasicParametersDescriptors::GetInstance()->SetParamValue(kGain, 0.5f, true);
    EXPECT_EQ(everySlot.mTold.size(), 4u);
}

TEST_F(MultiSampleMemoryBuildTest, ASlotOnAnInternalPathParameterLoadsAndTheUnboundIdChangesNothing)
{
    // An internal parameter's id reads negative as the views' int32.
    const std::uint32_t internalPath = Corvell::WrapperLib::MakeInternalParamId(0, 11);
    BasicParameterDescriptor descriptor;
    descriptor.mName = "Internal Path";
    descriptor.mIsData = true;
    // Registered before the views are built, since they look the parameter up by its name.
    BasicParametersDescriptors::GetInstance()->SetDescriptor(internalPath, descriptor);
    // The same steps run for a plain and an internal parameter, so a difference between them shows
    // up as a failure of one named case.
    const struct
    {
        const char* mName;
        std::uint32_t mParam;
    } cases[] = {{"Path A", kPathA}, {"Internal Path", internalPath}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_EQ(BuildText(Declaration(std::string(R"(<multi_sample_memory title="m" memory-index="5">)")
                                        + R"(<multiple_params param=")" + c.mName
                                        + R"(" title="sample-path-1"/></multi_sample_memory>)")),
                  "");
        MultiSampleMemory* memory = Memory(5);
        ASSERT_NE(memory, nullptr);
        // Destroyed at the end of the round, thus before the next BuildText destroys the memory it
        // listens to.
        SlotRecorder slot(memory, 0);
        const fs::path file = mResources / (std::string(c.mName) + ".wav");
        ASSERT_TRUE(WriteAudioFixture(file, kWavFloat, 1, 1000));
        SetPath(c.mParam, file.string());
        EXPECT_EQ(slot.mTold, (std::vector<std::int64_t> {0}));
        EXPECT_EQ(memory->GetSampleData(0)->mFrames, 1000u);
        // Both -1 and the internal id are negative as int32, so a check for a negative id alone
        // could not tell them apart. The call must match no slot in either round.
        memory->UpdateViewFromModel(-1);
        EXPECT_EQ(slot.mTold.size(), 1u) << "the unbound id is no slot's";
        EXPECT_EQ(memory->GetSlotPath(0), file.string());
    }
}

struct RefusedCase
{
    const char* mName;
    /** The path set, "<res>" and "<out>" standing for the resource and outside folders. */
    std::string mPath;
    // Empty for the general text about a missing or invalid file; otherwise the words that follow
    // the path in the message.
    const char* mMessage;
};

// Replaces the first occurrence of each marker with its folder, written with forward slashes. With
// the resources in /t/res, the missing file case becomes /t/res/none.wav.
std::string Expand(std::string text, const fs::path& resources, const fs::path& outside)
{
    for (const auto& [key, folder] : { std::pair { std::string("<res>"), resources }, std::pair { std::string("<out>"), outside } })
        if (const auto at = text.find(key); at != std::string::npos)
            text.replace(at, key.size(), Corvell::ToGenericPath(folder));
    return text;
}

TEST_F(MultiSampleMemoryBuildTest, APathThatCannotBeReadKeepsTheSampleLogsAndShowsWhy)
{
    ASSERT_EQ(BuildView(Fixture("two_memories.xml").string()), "");
    MultiSampleMemory* samples = Memory(3);
    // Guards the premise of the test: if the outside folder lay within a root, its files could
    // rightly load and the refusals below would mean nothing.
    for (const fs::path& root : samples->GetRoots())
        ASSERT_FALSE(Corvell::IsPathInside(mOutside, root)) << root;
    const fs::path good = mResources / "good.wav";
    ASSERT_TRUE(WriteAudioFixture(good, kWavFloat, 1, 1000));
    // Valid audio with the same format and length as good.wav, so only its place can be the reason
    // for refusing it.
    ASSERT_TRUE(WriteAudioFixture(mOutside / "outside.wav", kWavFloat, 1, 1000));
    ASSERT_TRUE(WriteAudioFixture(mResources / "three.wav", kWavFloat, 3, 1000));
    WriteBytes(mResources / "text.wav", "not audio at all");
    fs::create_directories(mResources / "folder.wav");
    // The folder has to exist for the path that climbs out through it to lead to a real file.
    fs::create_directories(mResources / "sub");
    std::error_code ignored;
    // Where links cannot be created the error is ignored; the case then names a missing file, for
    // which the same message is expected.
    fs::create_symlink(mOutside / "outside.wav", mResources / "link.wav", ignored);

    const std::string missing = "The file may be missing or is not a valid audio file.";
    const RefusedCase cases[] = {
        { "a file outside the resources", "<out>/outside.wav", "" },
        { "a way out through ..", "<res>/sub/../../" + mOutside.filename().string() + "/outside.wav", "" },
        { "a relative way out", "../" + mOutside.filename().string() + "/outside.wav", "" },
        { "a link that leads out", "<res>/link.wav", "" },
        { "a device", "/dev/zero", "" },
        { "a missing file", "<res>/none.wav", "" },
        { "a folder", "<res>/folder.wav", "" },
        { "bytes that are no audio", "<res>/text.wav", "" },
        { "three channels", "<res>/three.wav", " length is less than 1ms." },
    };
    // Loaded before the recorder attaches, so its list stays empty as long as every later path is
    // refused.
    SetPath(kPathA, good.string());
    SlotRecorder first(samples, 0);
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        LogCapture log({ "gui error" });
        const std::string path = Expand(c.mPath, mResources, mOutside);
        // The popup counts over all cases, so each case compares with the count taken just before
        // its own path is set.
        const int opened = mPopup.mOpenCalls;
        SetPath(kPathA, path);
        const std::string expected = c.mMessage[0] == '\0'
            ? "An error occured when trying to load the sample " + path + ". " + missing
            : path + c.mMessage;
        EXPECT_EQ(mPopup.mOpenCalls, opened + 1);
        EXPECT_EQ(mPopup.TitleText(), "Error");
        EXPECT_EQ(mPopup.MessageText(), expected);
        // The user answers before the next error, which would otherwise wait for the answer.
        mPopup.Click(1);
        EXPECT_EQ(log.Count(expected), 1u) << log.AllLines();
        // The slot keeps the last sample it loaded; the path stays as received.
        EXPECT_TRUE(first.mTold.empty());
        // These 1000 frames are those of good.wav. The path and the sample differ from here on:
        // the path names the refused file, the data the last good one.
        EXPECT_EQ(samples->GetSampleData(0)->mFrames, 1000u);
        EXPECT_EQ(samples->GetSlotPath(0), path);
    }
}

TEST_F(MultiSampleMemoryBuildTest, WithoutAPopupAFailedLoadIsOnlyLogged)
{
    // Taken out before the view is built, so the builder never sees a popup under its root. The
    // popup itself lives on as a member and can still be asked for its count.
    mRoot.removeChildComponent(&mPopup);
    ASSERT_EQ(BuildView(Fixture("two_memories.xml").string()), "");
    LogCapture log({ "gui error" });
    SetPath(kPathA, (mResources / "none.wav").string());
    EXPECT_EQ(mPopup.mOpenCalls, 0);
    EXPECT_EQ(log.Count("An error occured when trying to load the sample"), 1u) << log.AllLines();
}

TEST_F(MultiSampleMemoryBuildTest, TheMemoriesGoWithTheBuilderAndLeaveTheirWidgetsDetached)
{
    ASSERT_EQ(BuildView(Fixture("two_memories.xml").string()), "");
    SlotRecorder first(Memory(3), 0);
    SlotRecorder everySlot(Memory(3), -1);
    // Held by pointer so that it can be destroyed by hand, after the memory is gone but within the
    // test.
    auto late = std::make_unique<SlotRecorder>(Memory(7), 0);
    mBuilder.reset();
    EXPECT_EQ(first.mDeleted, 1);
    // Told once per slot it listened to.
    EXPECT_EQ(everySlot.mDeleted, 2);
    // Being told of the deletion also clears the listener's pointer, so a widget that outlives the
    // view can check for null.
    EXPECT_EQ(first.GetMemory(), nullptr);
    EXPECT_EQ(late->GetMemory(), nullptr);
    // The destructor of a listener that is already detached must not reach for the memory it once
    // had.
    late.reset();
    // A parameter change after the builder went reaches no memory.
    SetPath(kPathA, "anything");
}

} // namespace
