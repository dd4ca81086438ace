// The sample loader built from XML with WAV fixtures and a recording samples manager: the
// duration limits and their messages, unreadable files, the name signals and the short-name
// parameter, clearing a slot by file or folder, and a stored sample that no longer resolves.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/jucecorvelllib/SampleBrowser/SampleViewSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleLoader.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "wrapperlib/src/Samples/SamplesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

/** Keeps one record per sample parameter and logs the loads it is asked for. */
class RecordingSamplesManager : public StubSamplesManager
{
public:
    // The two sample parameter ids this manager offers. Slots that work on any sample go through
    // both, which is why ClearingBySlotFileOrFolder expects the loads "7 " and then "9 " in that
    // order.
    RecordingSamplesManager() { mIds = {7, 9}; }

    // Stores the path whatever status it returns, so a test can read the slot's content from
    // mSamples. An empty path empties the slot and still returns the nonzero status 9, which lets
    // FileDeletedEmptiesTheSlotWithoutAnError check that the loader does not report a clear as a
    // failed load. That 9 is a status and has nothing to do with parameter id 9.
    int32_t LoadSampleFile(const std::string& path, int32_t id, bool) override
    {
        // The record is the id, a space and the path, so clearing slot 7 is logged as "7 " with
        // the trailing space that the tests compare against.
        mLoads.push_back(std::to_string(id) + " " + path);
        mSamples[id].SetPath(path);
        return path.empty() ? 9 : mLoadStatus;
    }
    // Asking for an id that has no record yet creates an empty one through operator[].
    AudioSample GetSample(int32_t id) override { return mSamples[id]; }
    // Leaves the output string untouched; a test steers the loader through the returned status
    // alone.
    int32_t GetSamplePath(const AudioSample&, std::string&) override { return mResolveStatus; }

    // Tests also write here directly to fill a slot without adding an entry to mLoads.
    std::map<int32_t, AudioSample> mSamples;
    Strings mLoads;
    int32_t mLoadStatus = 0;
    // Returned when the loader resolves a stored sample. It has to be set before the loader is
    // built to affect the state shown right after building.
    int32_t mResolveStatus = 0;
};

// Frames per second of the fixtures, kept low so that the files stay small: the longest one, 12
// seconds, has 12 * 8000 = 96000 mono frames.
constexpr int kRate = 8000;

// Offers a loader built from XML whose sample slot is parameter 7 and whose short name goes to
// parameter 8. Tests act on the loader and then read the effect from the recording manager, the
// popup or the model's bytes.
class SampleLoaderTest : public testing::Test
{
protected:
    SampleLoaderTest()
    {
        mRoot.setSize(400, 300);
        mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
        // The loader looks its manager up while it is being built, so this has to come before any
        // Build call; without a manager the build fails, as
        // WithoutASamplesManagerTheLoaderIsRefused shows.
        SetSampleWidgetsManager(mBuilder.GetShared(), &mManager);
        mModel.mParameters[7].mName = "Sample";
        mModel.mParameters[8].mName = "Short";
        mModel.mParameters[8].mMaxTextLength = 8;
        // Eight 'x' bytes make an untouched value distinguishable from a written one: a short name
        // such as "Kick" replaces them with four letters and four zero bytes.
        mModel.mExtras[8].mData = std::vector<std::uint8_t>(8, 'x');
        fs::create_directories(mFolder / "Drums");
        // The lengths sit on both sides of the limits used below: 12 s exceeds 10 s, 0.2 s is
        // under 0.5 s, 5 s lies between those two, and 1 s is under 2 s.
        for (const auto& [name, seconds] : {std::pair {"Drums/Long.wav", 12.0}, std::pair {"Drums/Short.wav", 0.2},
                                            std::pair {"Drums/Kick.wav", 5.0}, std::pair {"Drums/One.wav", 1.0}})
            EXPECT_TRUE(WriteAudioFixture(mFolder / name, kWavFloat, 1, static_cast<int64_t>(seconds * kRate), kRate));
        // The extension says WAV but the content is plain text, so a refusal has to come from
        // opening the file and not from its name.
        WriteBytes(mFolder / "Drums/notes.wav", "this is no audio");
    }

    ~SampleLoaderTest() override { SetSampleWidgetsManager(mBuilder.GetShared(), nullptr); }

    // Writes the view file anew and builds it, handing a failure back in the result so that a test
    // can inspect the message. The attributes are pasted unescaped into the opening tag, so they
    // must be complete XML attributes.
    ViewBuildResult TryBuild(const std::string& attributes, int sampleParam = 7)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components><sampleloader title="Loader" x="0" y="0" w="40" h="20" param=")"
                            + std::to_string(sampleParam) + "\" " + attributes
                            + R"(><multiple_params param="8" title="sample-short-name"/></sampleloader></components></rootnode>)");
        return TryBuildUI(mBuilder, path.string());
    }

    // For tests that need a working loader. It throws on a failed build because gtest's ASSERT
    // macros only work in functions returning void; gtest reports the exception as a failure of
    // the running test.
    SampleLoader& Build(const std::string& attributes = {}, int sampleParam = 7)
    {
        const ViewBuildResult built = TryBuild(attributes, sampleParam);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<SampleLoader>(mBuilder, "Loader");
    }

    // Gives the absolute path with forward slashes, so expected strings compare equal on Windows
    // too.
    std::string In(const std::string& relative) const { return ToGenericPath(mFolder / relative); }

    // Returns the whole value including its zero padding, so the result here is 8 characters long
    // even for "Kick". Comparisons therefore need a string built with an explicit length.
    std::string ShortName() const
    {
        const auto& data = *mModel.mExtras.at(8).mData;
        return std::string(data.begin(), data.end());
    }

    // The order of these members matters. They are destroyed from the bottom up, so the builder
    // goes before the root and the model it was given, the manager outlives all three, and JUCE is
    // shut down last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("sampleloader");
    RecordingSamplesManager mManager;
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
    TestMessagePopup mPopup;
};

TEST(SampleLoaderSeconds, TheMinimumIsPrintedWithoutTrailingZeros)
{
    // Covers a fraction with one digit, a whole number without a decimal point, a fraction with
    // two digits, and zero, which has to print as "0" and not as empty text.
    const struct
    {
        std::uint64_t milliseconds;
        const char* text;
    } cases[] = {{500, "0.5"}, {2000, "2"}, {1250, "1.25"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(ISampleLoader::SecondsText(c.milliseconds), c.text) << c.milliseconds;
}

TEST_F(SampleLoaderTest, FilesOutsideTheLimitsAreRefusedWithTheirReason)
{
    // Limits are given in milliseconds while messages speak of seconds, so 10000 becomes "10
    // seconds". The messages end in a space and are compared exactly. The last case has no limits,
    // and the same 12-second file that was refused first is then accepted.
    const struct
    {
        const char* limits;
        const char* file;
        bool loaded;
        std::string message;
    } cases[] = {
        {R"(max-duration="10000" min-duration="500")", "Drums/Long.wav", false, "Sample is longer than 10 seconds "},
        {R"(max-duration="10000" min-duration="500")", "Drums/Short.wav", false, "Sample is shorter than 0.5 seconds "},
        {R"(max-duration="10000" min-duration="500")", "Drums/Kick.wav", true, ""},
        {R"(min-duration="2000")", "Drums/One.wav", false, "Sample is shorter than 2 seconds "},
        {"", "Drums/Long.wav", true, ""},
    };
    for (const auto& c : cases)
    {
        // Each case builds its own view so that its limits start fresh, while the manager and the
        // popup are shared with the fixture.
        SampleWidgetView view(mModel, mPopup, &mManager, mFolder);
        const ViewBuildResult built =
            view.Build(R"(<sampleloader title="Loader" x="0" y="0" w="40" h="20" param="7" )" + std::string(c.limits) + "/>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& loader = FindBuilt<SampleLoader>(view.mBuilder, "Loader");
        mManager.mLoads.clear();
        // The popup counts its openings across all cases, so only the difference from this value
        // belongs to the current one.
        const int opened = mPopup.mOpenCalls;
        EXPECT_EQ(loader.TryLoadSample(In(c.file)), c.loaded) << c.file;
        EXPECT_EQ(mManager.mLoads, c.loaded ? Strings {"7 " + In(c.file)} : Strings {}) << c.file;
        EXPECT_EQ(mPopup.mOpenCalls - opened, c.loaded ? 0 : 1) << c.file;
        if (!c.loaded)
        {
            EXPECT_EQ(mPopup.TitleText(), "Error");
            EXPECT_EQ(mPopup.MessageText(), c.message) << c.file;
            // Answers the message before the next case uses the same popup.
            mPopup.Click(1);
        }
    }
}

TEST_F(SampleLoaderTest, AFileThatIsNoAudioKeepsTheSlotsSample)
{
    SampleLoader& loader = Build();
    // Fills the slot first, so that the later check can tell a kept sample from a slot that was
    // empty all along.
    ASSERT_TRUE(loader.TryLoadSample(In("Drums/Kick.wav")));
    mManager.mLoads.clear();
    EXPECT_FALSE(loader.TryLoadSample(In("Drums/notes.wav")));
    EXPECT_TRUE(mManager.mLoads.empty());
    EXPECT_EQ(mManager.mSamples[7].GetPathText(), In("Drums/Kick.wav"));
    // Only the loader's own words are compared. The text after them comes from the audio library,
    // so the test merely requires that there is some.
    const std::string prefix = "An error happened while opening the sample. ";
    ASSERT_GT(mPopup.MessageText().size(), prefix.size()) << "the library's reason follows";
    EXPECT_EQ(mPopup.MessageText().substr(0, prefix.size()), prefix);
}

TEST_F(SampleLoaderTest, WithoutThePopupARejectedFileShowsNothing)
{
    // The limit of 1000 ms makes the 12-second file fail, so the missing popup is due to the
    // attribute and not to an accepted file.
    SampleLoader& loader = Build(R"(show-message-popup="0" max-duration="1000")");
    EXPECT_FALSE(loader.TryLoadSample(In("Drums/Long.wav")));
    EXPECT_EQ(mPopup.mOpenCalls, 0);
}

TEST_F(SampleLoaderTest, ALoadAnnouncesTheNameAndWritesTheShortName)
{
    SampleLoader& loader = Build();
    SignalRecorder signals(loader, {"SampleNameLoaded", "SampleNameLoadedNoExt", "SampleLoaded"});
    // The slot is looked up by name and signature; the assertion below stops the test before an
    // empty function could be called.
    auto selected = GetSlotOf<void(const std::string&)>(loader, "FileSelected");
    ASSERT_TRUE(selected);
    selected(In("Drums/Kick.wav"));
    EXPECT_EQ(signals.Take(), (Strings {"SampleNameLoaded(Kick.wav)", "SampleNameLoadedNoExt(Kick)", "SampleLoaded()"}));
    // The explicit length of 8 is needed because a string built from the bare literal would end at
    // the first zero byte.
    EXPECT_EQ(ShortName(), std::string("Kick\0\0\0\0", 8)) << "padded to the value's size";
    // The fixture writes no file of this name. The recording manager accepts the path with status
    // 0, and that is enough for the name to be written: 12 letters cut to 8.
    selected(In("Drums/VeryLongName.wav"));
    EXPECT_EQ(ShortName(), "VeryLong") << "cut to the value's size";
    EXPECT_EQ(loader.GetStateText(), "");
}

TEST_F(SampleLoaderTest, FileDeletedEmptiesTheSlotWithoutAnError)
{
    SampleLoader& loader = Build();
    loader.LoadSample(In("Drums/Kick.wav"));
    // Capturing starts after the load, so only lines logged by the deletion count.
    LogCapture log({"internal debug"});
    auto deleted = GetSlotOf<void()>(loader, "FileDeleted");
    ASSERT_TRUE(deleted);
    deleted();
    EXPECT_EQ(mManager.mLoads.back(), "7 ");
    EXPECT_EQ(mManager.mSamples[7].GetPathText(), "");
    EXPECT_EQ(loader.GetStateText(), "");
    EXPECT_EQ(log.Count("[SAMPLE LOADER]"), 0u) << log.AllLines();
}

TEST_F(SampleLoaderTest, ClearingBySlotFileOrFolder)
{
    SampleLoader& loader = Build();
    // Slot 7 holds Drums/Kick.wav in each case. The case for any folder has to stay last, because
    // the check after the loop reads the log that this case leaves behind.
    const struct
    {
        const char* slot;
        std::string path;
        bool cleared;
    } cases[] = {
        {"ClearIfMatchCurrentFolder", In("Drums"), true},
        {"ClearIfMatchCurrentFolder", In("Keys"), false},
        {"ClearIfMatchCurrent", In("Drums/Kick.wav"), true},
        {"ClearIfMatchCurrent", In("Drums/Snare.wav"), false},
        {"ClearIfMatchAnyFolder", In("Drums"), true},
    };
    for (const auto& c : cases)
    {
        // Refills both slots directly, since an earlier case may have emptied them, and without
        // adding to the load log.
        mManager.mSamples[7].SetPath(In("Drums/Kick.wav"));
        mManager.mSamples[9].SetPath(In("Drums/Kick.wav"));
        mManager.mLoads.clear();
        auto slot = GetSlotOf<void(const std::string&)>(loader, c.slot);
        ASSERT_TRUE(slot) << c.slot;
        slot(c.path);
        EXPECT_EQ(mManager.mSamples[7].GetPathText().empty(), c.cleared) << c.slot << " " << c.path;
    }
    // "Any" goes over every sample parameter of the manager.
    EXPECT_EQ(mManager.mLoads, (Strings {"7 ", "9 "}));
}

TEST_F(SampleLoaderTest, ClearingComparesWholePathElements)
{
    SampleLoader& loader = Build();
    const std::string kick = In("Drums/Kick.wav");
    // With folder false, the given path matches the stored sample itself or a folder above it.
    // With folder true, it has to be a folder that holds the sample, directly or further up.
    // Elements are compared whole and with their letter case, so "Dru" does not match "Drums", and
    // an empty path on either side matches nothing.
    const struct
    {
        const char* name;
        std::string stored;
        std::string given;
        bool folder;
        bool cleared;
    } cases[] = {
        {"the sample itself", kick, kick, false, true},
        {"a folder that holds it", kick, In("Drums"), false, true},
        {"that folder with a trailing separator", kick, In("Drums") + "/", false, true},
        {"its folder", kick, In("Drums"), true, true},
        {"a folder above its folder", kick, ToGenericPath(mFolder), true, true},
        {"a file inside its folder", kick, In("Drums/Snare.wav"), true, false},
        {"a folder inside its folder", kick, In("Drums/Old"), true, false},
        {"a folder inside a folder above its folder", In("One.wav"), In("Drums/Old"), true, false},
        {"written with backslashes", "C:\\Samples\\Drums\\Kick.wav", "C:/Samples/Drums", false, true},
        {"another letter case", kick, In("drums/kick.wav"), false, false},
        {"a sibling folder sharing the name's start", kick, In("Drums2"), true, false},
        {"a sibling file sharing the name's start", kick, In("Drums/Kick.wav.bak"), false, false},
        {"a folder whose name only begins the same", kick, In("Dru"), false, false},
        {"no stored sample", "", In("Drums"), false, false},
        {"no stored sample, folder", "", In("Drums"), true, false},
        {"an empty given path", kick, "", false, false},
        {"an empty given path, folder", kick, "", true, false},
    };
    for (const auto& c : cases)
    {
        mManager.mSamples[7].SetPath(c.stored);
        mManager.mLoads.clear();
        loader.ClearIfMatch(c.given, c.folder, 7);
        // Judged by the load log and not by the stored path, because a slot that was empty from
        // the start would otherwise look cleared.
        EXPECT_EQ(!mManager.mLoads.empty(), c.cleared) << c.name;
    }
}

TEST_F(SampleLoaderTest, ASampleUnderARootFolderIsClearedWhenItsFileOrItsBankGoes)
{
    // The product's samples manager stores a sample under one of its folders relative to it.
    SamplesTest::FakeHost host;
    // The ids differ from the fixture's 7 and 9, so the loader below is built for parameter 10,
    // which this manager knows.
    Corvell::WrapperLib::SamplesManager manager({10, 11}, {20, 21}, ToGenericPath(mFolder), &host, &host, 82);
    SetSampleWidgetsManager(mBuilder.GetShared(), &manager);
    SampleLoader& loader = Build({}, 10);
    const struct
    {
        const char* slot;
        const char* removed;
        const char* given;
        bool cleared;
    } cases[] = {
        {"ClearIfMatchCurrent", "Bank/Kick.wav", "Bank/Kick.wav", true},
        {"ClearIfMatchAny", "Bank/Kick.wav", "Bank/Kick.wav", true},
        {"ClearIfMatchCurrentFolder", "Bank", "Bank", true},
        {"ClearIfMatchAnyFolder", "Bank", "Bank", true},
        {"ClearIfMatchCurrent", "Bank/Snare.wav", "Bank/Snare.wav", false},
        {"ClearIfMatchCurrentFolder", "Keys", "Keys", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " " + c.given);
        // Writes all three files again in each round, since the round before removed one of them
        // or a whole folder.
        for (const char* file : {"Bank/Kick.wav", "Bank/Snare.wav", "Keys/Piano.wav"})
            SamplesTest::WriteFile(mFolder / file);
        ASSERT_EQ(manager.LoadSampleFile(In("Bank/Kick.wav"), 10, true), 0);
        const auto stored = ISamplesManager::DeserializeSamples(host.Data(10));
        // Confirms the situation under test: the host holds the relative "Bank/Kick.wav", while
        // the slot below is given an absolute path. The two only match once the root folder is
        // taken into account.
        ASSERT_EQ(stored.mFolderSlot, 0);
        ASSERT_EQ(stored.GetPathText(), "Bank/Kick.wav");
        // The file goes first and the loader is told afterwards, so the match has to work for a
        // path that no longer exists.
        KeystrandTest::RemoveTestPath(mFolder / c.removed);
        GetSlotOf<void(const std::string&)>(loader, c.slot)(In(c.given));
        // Reads the bytes the host holds, so the clear must have reached the stored parameter
        // value.
        EXPECT_EQ(ISamplesManager::DeserializeSamples(host.Data(10)).GetPathText().empty(), c.cleared);
    }
    // Puts the fixture's manager back, because the local one ends with this test.
    SetSampleWidgetsManager(mBuilder.GetShared(), &mManager);
}

TEST_F(SampleLoaderTest, ASampleReachedThroughALinkInTheRootFolderIsClearedWhenItGoes)
{
    // The link leads out of the root folder: the product's manager keeps the path as given.
    SamplesTest::FakeHost host;
    Corvell::WrapperLib::SamplesManager manager({10, 11}, {20, 21}, ToGenericPath(mFolder), &host, &host, 82);
    SetSampleWidgetsManager(mBuilder.GetShared(), &manager);
    SampleLoader& loader = Build({}, 10);
    const fs::path outside = MakeTempFolder("sampleloader-linked");
    fs::create_directory_symlink(outside, mFolder / "Linked");
    // The file cases remove the target outside the root folder, and the folder case removes the
    // link itself. The loader is told the path through the link each time.
    const struct
    {
        const char* slot;
        fs::path removed;
        const char* given;
    } cases[] = {
        {"ClearIfMatchCurrent", outside / "Kick.wav", "Linked/Kick.wav"},
        {"ClearIfMatchAny", outside / "Kick.wav", "Linked/Kick.wav"},
        {"ClearIfMatchCurrentFolder", mFolder / "Linked", "Linked"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " " + c.given);
        // symlink_status looks at the link itself without following it. Creating it again matters
        // for any case placed after the one that removes the link.
        if (!fs::exists(fs::symlink_status(mFolder / "Linked")))
            fs::create_directory_symlink(outside, mFolder / "Linked");
        SamplesTest::WriteFile(outside / "Kick.wav");
        ASSERT_EQ(manager.LoadSampleFile(In("Linked/Kick.wav"), 10, true), 0);
        // Makes sure there is something to clear; the final check would otherwise pass on a slot
        // that was empty from the start.
        ASSERT_FALSE(ISamplesManager::DeserializeSamples(host.Data(10)).GetPathText().empty());
        KeystrandTest::RemoveTestPath(c.removed);
        GetSlotOf<void(const std::string&)>(loader, c.slot)(In(c.given));
        EXPECT_TRUE(ISamplesManager::DeserializeSamples(host.Data(10)).GetPathText().empty())
            << ISamplesManager::DeserializeSamples(host.Data(10)).GetPathText();
    }
    SetSampleWidgetsManager(mBuilder.GetShared(), &mManager);
}

TEST_F(SampleLoaderTest, ClearIfMatchAnyWithAnEmptyPathKeepsEverySample)
{
    SampleLoader& loader = Build();
    mManager.mSamples[7].SetPath(In("Drums/Kick.wav"));
    // The two slots hold different files, so the last check can tell which of them was cleared.
    mManager.mSamples[9].SetPath(In("Drums/One.wav"));
    mManager.mLoads.clear();
    for (const char* slot : {"ClearIfMatchAny", "ClearIfMatchAnyFolder"})
        GetSlotOf<void(const std::string&)>(loader, slot)("");
    EXPECT_TRUE(mManager.mLoads.empty());
    // Shows that the slot does work with a real path, so the empty log above is due to the empty
    // path.
    GetSlotOf<void(const std::string&)>(loader, "ClearIfMatchAny")(In("Drums/One.wav"));
    EXPECT_EQ(mManager.mLoads, Strings {"9 "}) << "only the matching slot";
}

TEST_F(SampleLoaderTest, TheMainParameterIsAlwaysBoundOnceAsTheSampleSlot)
{
    // The count includes the main parameter: alone it gives 1, with the short name 2. The third
    // list names parameter 7 itself and still gives 2, since it must not be bound a second time.
    const struct
    {
        const char* name;
        const char* children;
        std::size_t bound;
        bool shortName;
    } cases[] = {
        {"one parameter", "", 1u, false},
        {"a list without the main parameter", R"(<multiple_params param="8" title="sample-short-name"/>)", 2u, true},
        {"a list that starts with it",
         R"(<multiple_params param="7" title="sample-object"/><multiple_params param="8" title="sample-short-name"/>)", 2u,
         true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        // The builder is shared by all cases, so a new title each time makes sure the loader found
        // is the one just built.
        const std::string title = "Loader" + std::to_string(++n);
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components><sampleloader title=\"" + title
                            + R"(" x="0" y="0" w="40" h="20" param="7">)" + c.children
                            + "</sampleloader></components></rootnode>");
        const ViewBuildResult built = TryBuildUI(mBuilder, path.string());
        ASSERT_FALSE(built.Failed()) << c.name << ": " << built.mError;
        SampleLoader& loader = FindBuilt<SampleLoader>(mBuilder, title);
        EXPECT_EQ(loader.GetSampleParamId(), 7) << c.name;
        std::size_t bound = 0;
        // Counts only entries that have a controller; an entry without one is listed but not
        // bound.
        for (const auto& entry : loader.GetBoundParameters())
            bound += entry.mController != nullptr ? 1u : 0u;
        EXPECT_EQ(bound, c.bound) << c.name;
        EXPECT_EQ(std::count_if(loader.GetBoundParameters().begin(), loader.GetBoundParameters().end(),
                                [](const auto& entry) { return entry.mParamId == 7; }),
                  1)
            << c.name << ": the main parameter once";
        loader.SetShortName(In("Drums/Kick.wav"));
        // Without a bound short-name parameter the eight 'x' bytes stay as they were, so the
        // comparison is false for the first case.
        EXPECT_EQ(ShortName() == std::string("Kick\0\0\0\0", 8), c.shortName) << c.name;
        // Restores the marker bytes; otherwise the third case would pass on what the second one
        // wrote.
        mModel.mExtras[8].mData = std::vector<std::uint8_t>(8, 'x');
    }
}

TEST_F(SampleLoaderTest, TheIconAttributesApplyWithoutIsIcon)
{
    // The view sets only the icon's text, and that alone has to mark the loader as an icon.
    SampleLoader& loader = Build(R"(icon-text="A")");
    EXPECT_TRUE(loader.GetIconAttributes().mIsIcon);
    EXPECT_EQ(loader.GetIconAttributes().mIconText, "A");
}

TEST_F(SampleLoaderTest, AStoredSampleThatNoLongerResolvesShowsAsFailed)
{
    mManager.mSamples[7].SetPath("Drums/Gone.wav");
    // Set before Build, because the loader resolves its stored sample while it is built. Status 6
    // is the one the loader logs as a file not found.
    mManager.mResolveStatus = 6;
    // Also has to come before Build, as the line is logged during building.
    LogCapture log({"internal debug"});
    SampleLoader& loader = Build();
    EXPECT_EQ(loader.GetStateText(), "Error");
    EXPECT_EQ(log.Count("[SAMPLE LOADER] Error loading sample: File not found on filesystem"), 1u) << log.AllLines();

    // A later good status from the manager clears it.
    loader.OnSampleStatusChanged(7, 0, In("Drums/Kick.wav"));
    EXPECT_EQ(loader.GetStateText(), "");
    EXPECT_EQ(ShortName(), std::string("Kick\0\0\0\0", 8));
}

TEST_F(SampleLoaderTest, AnotherSlotsStatusLeavesTheStateAndTheShortName)
{
    SampleLoader& loader = Build();
    loader.LoadSample(In("Drums/Kick.wav"));
    ASSERT_EQ(ShortName(), std::string("Kick\0\0\0\0", 8));
    LogCapture log({"internal debug"});
    // The manager reports each slot's changes to every loader.
    loader.OnSampleStatusChanged(9, 6, In("Drums/One.wav"));
    EXPECT_EQ(ShortName(), std::string("Kick\0\0\0\0", 8));
    EXPECT_EQ(loader.GetStateText(), "");
    EXPECT_EQ(log.Count("[SAMPLE LOADER]"), 0u) << log.AllLines();
}

TEST_F(SampleLoaderTest, WithoutASamplesManagerTheLoaderIsRefused)
{
    SetSampleWidgetsManager(mBuilder.GetShared(), nullptr);
    // Uses TryBuild because the failure is the expected result; Build would throw on it.
    const ViewBuildResult built = TryBuild("");
    EXPECT_NE(built.mError.find("[SAMPLE LOADER] Unable to find samples manager"), std::string::npos) << built.mError;
}

TEST_F(SampleLoaderTest, TheLoaderLeavesItsManagerWhenDestroyed)
{
    {
        SampleWidgetView view(mModel, mPopup, &mManager, mFolder);
        const ViewBuildResult built = view.Build(R"(<sampleloader title="Loader" x="0" y="0" w="40" h="20" param="7"/>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        // Proves that the loader did register, so that its leaving at the end of this block means
        // something.
        EXPECT_TRUE(mManager.HasListener(&FindBuilt<SampleLoader>(view.mBuilder, "Loader")));
    }
    // The manager tells nobody who is gone (a dangling listener would crash here).
    mManager.NotifySampleChanged(7, 0, "x");
}

} // namespace
