// The sample browser built from XML over a temporary sample root with factory and user
// banks: the slot layout of its parameters, the creation errors, where a path parameter puts
// the display, the path written for a chosen sample and the length limit, stepping across
// empty banks, imports into the user banks, and deletions confined to the user banks.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/jucecorvelllib/SampleBrowser/SampleViewSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowser.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Corvell::Utf8ToPath;
using Strings = std::vector<std::string>;

using RootSamplesManager = KeystrandTest::RootedSamplesManager;

// The shown names in row order, which serves bank lists and sample lists alike.
Strings DisplayTexts(const SampleBrowserList& list)
{
    Strings texts;
    for (const auto& item : list.GetItems())
        texts.push_back(item->GetDisplayText());
    return texts;
}

/** Parameters: 1 the current slot (two slots), 2 and 3 path blocks of 256 bytes, 4 and 5
    on/off, 6 a plain number. Root: Factory/Empty (no samples), Factory/Piano (Hard, Soft),
    Factory/Strings (Violin), User/Mine (Kick); outside it a Kick.wav and a Drums folder. */
class SampleBrowserTest : public testing::Test
{
protected:
    // Lays out the files, then registers the popup and the samples manager, then describes the
    // parameters. All of it comes before a view is built, because the browser checks its
    // parameters and the sample root at creation.
    SampleBrowserTest()
    {
        mRoot.setSize(600, 400);
        for (const char* file : {"Factory/Piano/Hard.wav", "Factory/Piano/Soft.wav", "Factory/Strings/Violin.wav",
                                 "User/Mine/Kick.wav"})
            Touch(mSamples / file);
        // Touch makes folders as parents of a file, so the bank without samples has to be created
        // on its own.
        fs::create_directories(mSamples / "Factory" / "Empty");
        for (const char* file : {"outside/Kick.wav", "outside/Drums/Kick.WAV", "outside/Drums/notes.txt", "outside/Snare.wav"})
            Touch(mFolder / file);
        fs::create_directories(mFolder / "outside" / "Drums" / "sub");
        mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
        SetSampleWidgetsManager(mBuilder.GetShared(), &mManager);
        mModel.mParameters[1].mName = "Slot";
        // Two discrete values mean two slots, and the number of path parameters bound has to
        // match.
        mModel.mParameters[1].mItems = {"1", "2"};
        for (int id : {2, 3})
        {
            mModel.mParameters[id].mName = "Path" + std::to_string(id);
            mModel.mParameters[id].mMaxTextLength = 256;
            // All zero bytes stand for the empty path, so each slot starts without a sample.
            mModel.mExtras[id].mData = std::vector<std::uint8_t>(256, 0);
        }
        mModel.mParameters[4].mName = "On1";
        mModel.mParameters[5].mName = "On2";
        mModel.mParameters[6].mName = "Level";
    }

    // The body runs while all members still exist, so the manager is taken out of the shared data
    // before the builder and the manager are destroyed.
    ~SampleBrowserTest() override { SetSampleWidgetsManager(mBuilder.GetShared(), nullptr); }

    // Makes the missing parent folders too. The content is four letters, not audio, so these tests
    // rest on names and places alone.
    static void Touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        WriteFile(path, "RIFF");
    }

    // The order of the ids matters: the slot parameter first if there is one, then the paths, then
    // the on/off parameters.
    static std::string Params(const std::vector<int>& ids)
    {
        std::string text;
        for (int id : ids)
            text += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
        return text;
    }

    // The child components that the browser looks up by title. Passing false leaves out the user
    // bank list and both import buttons, the three parts that must be present together or not at
    // all.
    static std::string Children(bool user = true)
    {
        std::string text =
            R"(<zoomablecomponent title="SB Banks" x="0" y="0" w="150" h="300" attached_comp="SB_FactoryBankList">)"
            R"(<samplebanklist title="SB_FactoryBankList" x="0" y="0" w="150" h="300" check-bounds="0"/></zoomablecomponent>)"
            R"(<zoomablecomponent title="SB Samples" x="300" y="0" w="150" h="300" attached_comp="SB_SampleList">)"
            R"(<samplelist title="SB_SampleList" x="0" y="0" w="150" h="300" check-bounds="0"/></zoomablecomponent>)"
            R"(<button title="SB_Close" x="500" y="0" w="20" h="20"/>)";
        if (user)
            text += R"(<zoomablecomponent title="SB User" x="150" y="0" w="150" h="300" attached_comp="SB_UserBankList">)"
                    R"(<samplebanklist title="SB_UserBankList" x="0" y="0" w="150" h="300" check-bounds="0"/></zoomablecomponent>)"
                    R"(<button title="SB_ImportFolder" x="500" y="30" w="20" h="20"/>)"
                    R"(<button title="SB_ImportSample" x="500" y="60" w="20" h="20"/>)";
        return text;
    }

    // Writes the view file anew and returns the result without judging it, so callers can expect a
    // failure as well as a success.
    ViewBuildResult TryBuild(const std::string& attributes, const std::string& params, const std::string& children)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components><samplebrowser title="SB" x="0" y="0" w="600" h="400" )" + attributes + ">"
                            + params + children + "</samplebrowser></components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    static constexpr const char* kUsual = R"(default-bank="Piano" default-sample="Init" default-user-bank="My Samples")";

    // Builds with the usual parts and throws if that fails, then starts recording the name signal
    // as "text@slot". The connection is made after the build, so names sent during creation are
    // not in the list.
    SampleBrowser& Build(const std::string& attributes = kUsual, const std::vector<int>& ids = {1, 2, 3})
    {
        const ViewBuildResult built = TryBuild(attributes, Params(ids), Children());
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& browser = FindBuilt<SampleBrowser>(mBuilder, "SB");
        RegistryEntry entry;
        if (!browser.GetSignal("FileNameChangedOnIdx", entry))
            throw std::runtime_error("FileNameChangedOnIdx");
        // The registry holds the signal as a pointer inside boost::any, and the cast throws unless
        // the signature is exactly the registered one.
        mConnection = boost::any_cast<boost::signals2::signal<void(const std::string&, int)>*>(entry.value)->connect(
            [this](const std::string& text, int slot) { mNames.push_back(text + "@" + std::to_string(slot)); });
        return browser;
    }

    std::string ParameterText(std::int32_t id)
    {
        const auto& data = *mModel.mExtras[id].mData;
        // The text ends at the first zero byte. A path that fills all 256 bytes has none; find
        // then returns the end and the whole block is the text.
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    /** The host (a preset, automation) writes a path. */
    void HostSetsPath(std::int32_t id, const std::string& path)
    {
        // The path must fit into these 256 bytes, as the copy does not check its length. The bytes
        // after it stay zero and end the text.
        std::vector<std::uint8_t> bytes(256, 0);
        std::copy(path.begin(), path.end(), bytes.begin());
        mModel.mExtras[id].mData = bytes;
        // Loops over a copy of the controller list, which stays valid even if an update adds or
        // removes controllers.
        for (TestParameterController* controller : std::vector<TestParameterController*>(mModel.mControllers))
            if (controller->GetParamId() == id && controller->GetView() != nullptr)
                controller->GetView()->UpdateViewFromModel(id);
    }

    // Absolute path in the generic form that the browser writes, so it can be compared with a
    // parameter's text.
    std::string In(const std::string& relative) const { return ToGenericPath(mSamples / relative); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    // Declaration order matters from here on: the sample root is built from this folder, the
    // manager from the root, and the builder takes the view and the model declared above it.
    fs::path mFolder = MakeTempFolder("samplebrowser");
    fs::path mSamples = mFolder / "samples";
    RootSamplesManager mManager {ToGenericPath(mSamples)};
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
    TestMessagePopup mPopup;
    Strings mNames;
    // Declared last and so destroyed first: the slot is disconnected while the list of names it
    // writes to still exists.
    boost::signals2::scoped_connection mConnection;
};

TEST_F(SampleBrowserTest, TheBoundParametersGiveTheNumberOfSlots)
{
    // The count follows from the paths, not from the number of ids. With additional parameters
    // each path has an on/off partner: {1, 2, 3, 4, 5} is one slot parameter, two paths and two
    // switches, hence 2; {2, 4} is one path with its switch, hence 1.
    const struct
    {
        std::vector<int> ids;
        bool additional;
        int slots;
    } cases[] = {
        {{2}, false, 1},
        {{2, 4}, true, 1},
        {{1, 2, 3}, false, 2},
        {{1, 2, 3, 4, 5}, true, 2},
    };
    for (const auto& c : cases)
    {
        // A view of its own for each case, since they all use the title "SB".
        SampleWidgetView view(mModel, mPopup, &mManager, mFolder);
        const ViewBuildResult built = view.Build(R"(<samplebrowser title="SB" x="0" y="0" w="600" h="400" )" + std::string(kUsual)
                                                 + (c.additional ? R"( additional-parameters="1")" : "") + ">" + Params(c.ids)
                                                 + Children() + "</samplebrowser>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(FindBuilt<SampleBrowser>(view.mBuilder, "SB").GetSlotCount(), c.slots) << c.ids.size();
    }
}

TEST_F(SampleBrowserTest, FaultyElementsAreRefusedWithTheirTexts)
{
    // Each case breaks one rule and leaves the rest valid, so the message points to that rule. In
    // the slot count case ids 2, 3 and 2 give three paths against the two values of parameter 1;
    // in the path case parameter 6 has no block of bytes.
    const struct
    {
        const char* name;
        std::string attributes;
        std::vector<int> ids;
        std::string children;
        bool withManager;
        std::string error;
    } cases[] = {
        {"no default bank", R"(default-sample="" default-user-bank="U")", {2}, Children(), true,
         "Attribute (default-bank) required not defined"},
        {"path not a data", kUsual, {6}, Children(), true, "SampleBrowser : Sample path param must be a data."},
        {"slot count mismatch", kUsual, {1, 2, 3, 2}, Children(), true,
         "SampleBrowser : Invalid correspondance between current slot discrete values and nb of samples."},
        {"no samples manager", kUsual, {2}, Children(), false, "SampleBrowser : sample root folder not defined."},
        {"no factory list", kUsual, {2},
         R"(<zoomablecomponent title="Z" x="0" y="0" w="10" h="10" attached_comp="SB_SampleList"><samplelist title="SB_SampleList" x="0" y="0" w="10" h="10"/></zoomablecomponent>)",
         true, "SampleBrowser : couldn't find sample factory bank list component."},
        {"half of the user parts", kUsual, {2}, Children(false) + R"(<button title="SB_ImportFolder" x="500" y="30" w="20" h="20"/>)", true,
         "SampleBrowser : To support user sample, define all children SB_UserBankList, SB_ImportFolder, SB_ImportSample. "
         "Define none of them to support only Factory samples"},
    };
    for (const auto& c : cases)
    {
        SampleWidgetView view(mModel, mPopup, c.withManager ? &mManager : nullptr, mFolder);
        const ViewBuildResult built = view.Build(R"(<samplebrowser title="SB" x="0" y="0" w="600" h="400" )" + c.attributes
                                                 + ">" + Params(c.ids) + c.children + "</samplebrowser>");
        // Looks for the text inside the error, which may carry more around it. A build that
        // succeeds fails here as well, because its error would be empty.
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << c.name << ": " << built.mError;
    }
}

TEST_F(SampleBrowserTest, ThePathOfTheCurrentSlotPlacesTheDisplay)
{
    SampleBrowser& browser = Build();
    // A path of the form Factory or User, bank, sample below the root places all three. Any other
    // path falls back to the default factory bank but still shows its own file name, as "Snare"
    // does under Piano. An empty path shows the default sample.
    const struct
    {
        const char* name;
        std::string path;
        std::string folder, bank, sample, shown;
        bool factoryList;
    } cases[] = {
        {"a user sample", In("User/Mine/Kick.wav"), "User", "Mine", "Kick", "Kick", false},
        {"a factory sample", In("Factory/Strings/Violin.wav"), "Factory", "Strings", "Violin", "Violin", true},
        {"outside the root", ToGenericPath(mFolder / "outside/Snare.wav"), "Factory", "Piano", "Snare", "Snare", true},
        {"another layout inside the root", In("Other/Bank/Tom.wav"), "Factory", "Piano", "Tom", "Tom", true},
        {"empty: the default sample", "", "Factory", "Piano", "Init", "Init", true},
    };
    for (const auto& c : cases)
    {
        mNames.clear();
        HostSetsPath(2, c.path);
        EXPECT_EQ(browser.GetSampleFolder(), c.folder) << c.name;
        EXPECT_EQ(browser.GetSampleBank(), c.bank) << c.name;
        EXPECT_EQ(browser.GetSampleName(), c.sample) << c.name;
        EXPECT_EQ(browser.IsFactoryListShown(), c.factoryList) << c.name;
        EXPECT_EQ(browser.GetListBank(), c.bank) << c.name;
        // Exactly one notification for each path, on index 0, the current slot.
        EXPECT_EQ(mNames, (Strings {c.shown + "@0"})) << c.name;
    }
    // The user sample's bank is highlighted in the user list, the sample in its bank.
    HostSetsPath(2, In("User/Mine/Kick.wav"));
    EXPECT_EQ(browser.GetCurrentBankList(), browser.GetUserBankList());
    EXPECT_EQ(browser.GetCurrentBankList()->GetSelectedName(), "Mine");
    EXPECT_EQ(browser.GetSampleList()->GetSelectedName(), "Kick");

    // Another slot's empty path is "Empty" on its own index, default sample or not.
    mNames.clear();
    // Slot 1 is not the current one, so its name is announced without moving the display.
    HostSetsPath(3, "");
    EXPECT_EQ(mNames, (Strings {"Empty@1"}));
}

TEST_F(SampleBrowserTest, TheAdditionalParametersOfTheCurrentSlot)
{
    SampleBrowser& browser = Build(std::string(kUsual) + R"( additional-parameters="1")", {1, 2, 3, 4, 5});
    SignalRecorder signals(browser, {"AdditionalDisplaySelected", "FileNameChanged"});
    // Given to the slot that is not current, to be found when that slot is switched on further
    // down.
    HostSetsPath(3, In("Factory/Strings/Violin.wav"));
    // Drops whatever was signalled so far, so the next comparison sees the slot change alone.
    signals.Take();

    // Slot 2 with its additional parameter off: the default bank, no name.
    mModel.HostChange(1, 0.75f);
    EXPECT_EQ(browser.GetCurrentSlot(), 1);
    EXPECT_EQ(browser.GetSampleBank(), "Piano");
    EXPECT_EQ(browser.GetSampleFolder(), "");
    EXPECT_EQ(signals.Take(), (Strings {"AdditionalDisplaySelected(0)"}));

    // On: the slot's own sample is shown.
    mModel.mParameters[5].mValue = 1.0f;
    mModel.HostChange(1, 0.75f);
    EXPECT_EQ(browser.GetSampleName(), "Violin");
    EXPECT_EQ(signals.Take(), (Strings {"AdditionalDisplaySelected(1)", "FileNameChanged(Violin)"}));

    // Parameter 5 belongs to the current slot 2. The trigger writes the opposite of its argument:
    // 1 turns the parameter off and 0 turns it on.
    const struct
    {
        const char* slot;
        int value;
        std::string event;
    } cases[] = {
        {"AdditionalParamTrigger", 1, "perform 5 0.000000"}, // the factory list is shown
        {"AdditionalParamTrigger", 0, "perform 5 1.000000"},
        {"FactoryButtonClicked", -1, "perform 5 1.000000"}, // the default bank is not the selected one
    };
    for (const auto& c : cases)
    {
        mModel.mEvents.clear();
        // A value of -1 marks a slot without an argument; the type given to GetSlotOf has to match
        // the slot's signature.
        if (c.value < 0)
            GetSlotOf<void()>(browser, c.slot)();
        else
            GetSlotOf<void(int)>(browser, c.slot)(c.value);
        EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), c.event), mModel.mEvents.end())
            << c.slot << " " << c.value;
    }
}

TEST_F(SampleBrowserTest, TheBankSubfolderIsSkippedWhenPlacingAPath)
{
    for (const char* file : {"Factory/Piano/Grand/Soft.wav"})
        Touch(mSamples / file);
    // With this subfolder the banks lie one level deeper, so Factory/Piano/Grand/Soft.wav splits
    // into folder "Factory/Piano", bank "Grand" and sample "Soft".
    SampleBrowser& browser = Build(std::string(kUsual) + R"( bank-subfolder="Piano")");
    HostSetsPath(2, In("Factory/Piano/Grand/Soft.wav"));
    EXPECT_EQ(browser.GetSampleFolder(), "Factory/Piano");
    EXPECT_EQ(browser.GetSampleBank(), "Grand");
    EXPECT_EQ(browser.GetSampleName(), "Soft");
}

TEST_F(SampleBrowserTest, AChosenSampleWritesItsPathAndOverlongPathsAreRefused)
{
    SampleBrowser& browser = Build();
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    SampleList& samples = *browser.GetSampleList();
    // The default sample takes a row of its own ahead of the files, which the second key press
    // below relies on.
    ASSERT_EQ(DisplayTexts(samples), (Strings {"Init", "Hard", "Soft"}));
    samples.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(ParameterText(2), In("Factory/Piano/Soft.wav"));
    EXPECT_EQ(browser.GetSampleName(), "Soft") << "the write came back through the parameter";
    // "Soft" is the last row, so Down wraps to the first one, the default sample.
    samples.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(ParameterText(2), "") << "the default row writes the empty path";
    EXPECT_EQ(browser.GetSampleName(), "Init");

    // Exactly the parameter's maximum text length, the longest path that is accepted; the 257
    // characters further down are one too many.
    const std::string accepted(256, 'a');
    browser.OnSampleSelected(accepted, false);
    EXPECT_EQ(ParameterText(2), accepted);
    EXPECT_EQ(mPopup.mOpenCalls, 0);

    LogCapture log({"sample debug"});
    browser.OnSampleSelected(std::string(257, 'b'), false);
    // The refusal comes before any write, so the earlier path is kept whole and not cut or
    // cleared.
    EXPECT_EQ(ParameterText(2), accepted) << "the parameter keeps its value";
    EXPECT_EQ(mPopup.mOpenCalls, 1);
    EXPECT_EQ(mPopup.TitleText(), "Loading failed");
    EXPECT_EQ(mPopup.MessageText(), "Failed to load sample: Sample path is too long.");
    EXPECT_EQ(mPopup.ButtonText(1), "OK");
    EXPECT_EQ(log.Count("The selected sample path is too long to be loaded. ("), 1u) << log.AllLines();
}

TEST_F(SampleBrowserTest, OfTwoFilesWithOneNameTheLoadedOneStaysHighlightedAndTheOtherCanBeClicked)
{
    Touch(mSamples / "Factory/Drums/Kick.aif");
    Touch(mSamples / "Factory/Drums/Kick.wav");
    std::string children = Children();
    const std::string list = R"(<samplelist title="SB_SampleList")";
    // Adds a wildcard to the sample list's element so that .aif files are listed beside .wav
    // files. The text searched for must occur in Children() as written, or replace throws.
    children.replace(children.find(list), list.size(), list + R"( wildcard="*.wav;*.aif")");
    const ViewBuildResult built = TryBuild(kUsual, Params({1, 2, 3}), children);
    ASSERT_FALSE(built.Failed()) << built.mError;
    SampleBrowser& browser = FindBuilt<SampleBrowser>(mBuilder, "SB");
    SampleList& samples = *browser.GetSampleList();
    const auto click = [&](const std::string& file) {
        // Rows are matched by full path because both files are shown as "Kick".
        for (const auto& item : samples.GetItems())
            if (item->GetItemText() == In("Factory/Drums/" + file))
                return samples.onSmartComponentClicked(item.get(), MouseAt(*item, 5, 5));
        ADD_FAILURE() << file << " is not listed";
    };
    const auto highlighted = [&] {
        const SampleBrowserItem* selected = samples.SelectedItem();
        // No selection gives an empty text, which differs from either path and so fails the
        // comparison.
        return selected != nullptr ? selected->GetItemText() : std::string();
    };
    HostSetsPath(2, In("Factory/Drums/Kick.wav"));
    ASSERT_EQ(samples.GetItems().size(), 2u);
    EXPECT_EQ(highlighted(), In("Factory/Drums/Kick.wav"));
    // Starts with the file that is not loaded and goes back and forth, since a highlight found by
    // name would stay on the first "Kick" whichever was clicked.
    for (const char* file : {"Kick.aif", "Kick.wav", "Kick.aif"})
    {
        click(file);
        EXPECT_EQ(ParameterText(2), In("Factory/Drums/") + file);
        EXPECT_EQ(highlighted(), In("Factory/Drums/") + file) << "the loaded file, not the other one of its name";
    }
}

TEST_F(SampleBrowserTest, LoadInSampleRootNeedsExactlyBankAndSample)
{
    SampleBrowser& browser = Build();
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    // Run in order on one browser. Two pieces are needed and empty ones are skipped, so
    // "Strings//Kick" counts as two. "a/b/c" has three and leaves the "Kick" of the case before.
    // The default sample's name writes the empty path.
    const struct
    {
        const char* text;
        std::string written;
    } cases[] = {
        {"Strings/Violin", "Violin"},
        {"Strings//Kick", "Kick"},
        {"a/b/c", "Kick"},
        {"Piano/Init", ""},
    };
    for (const auto& c : cases)
    {
        browser.LoadInSampleRoot(c.text);
        EXPECT_EQ(ParameterText(2), c.written) << c.text;
    }
}

TEST_F(SampleBrowserTest, SteppingCrossesBanksAndSkipsEmptyOnes)
{
    // An empty default sample removes the extra row, so the steps run over real files alone.
    SampleBrowser& browser = Build(R"(default-bank="Piano" default-sample="" default-user-bank="My Samples")");
    HostSetsPath(2, In("Factory/Piano/Soft.wav"));
    ASSERT_EQ(DisplayTexts(*browser.GetFactoryBankList()), (Strings {"Empty", "Piano", "Strings"}));
    // The banks form a ring of Empty, Piano, Strings. Forward from Piano's last file comes
    // Strings; the next step wraps, passes over Empty and takes Piano's first file. Going backward
    // enters a bank at its last file, which is why Soft comes before Hard.
    const struct
    {
        int delta;
        std::string path;
    } steps[] = {
        {+1, "Factory/Strings/Violin.wav"},
        {+1, "Factory/Piano/Hard.wav"}, // wraps past the empty first bank
        {-1, "Factory/Strings/Violin.wav"}, // back past it the other way
        {-1, "Factory/Piano/Soft.wav"},
        {-1, "Factory/Piano/Hard.wav"},
    };
    for (const auto& step : steps)
    {
        browser.StepSample(step.delta);
        EXPECT_EQ(ParameterText(2), In(step.path)) << step.delta;
    }
    // The browser's own keys step too.
    EXPECT_TRUE(browser.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(ParameterText(2), In("Factory/Strings/Violin.wav"));
}

TEST_F(SampleBrowserTest, ImportingAFolderTwiceMakesANumberedBank)
{
    SampleBrowser& browser = Build();
    SignalRecorder signals(browser, {"SwitchedToFactoryBankList"});
    browser.AddFolder(ToGenericPath(mFolder / "outside/Drums"), true);
    // The bank name is taken by now, so the second copy goes to "Drums(1)" and is not merged into
    // the first.
    browser.AddFolder(ToGenericPath(mFolder / "outside/Drums"), true);
    // The extension is accepted in capitals, while the text file and the subfolder next to it are
    // left behind.
    EXPECT_TRUE(fs::exists(mSamples / "User/Drums/Kick.WAV"));
    EXPECT_TRUE(fs::exists(mSamples / "User/Drums(1)/Kick.WAV"));
    EXPECT_FALSE(fs::exists(mSamples / "User/Drums/notes.txt"));
    EXPECT_FALSE(fs::exists(mSamples / "User/Drums/sub"));
    EXPECT_EQ(browser.GetListBank(), "Drums(1)");
    EXPECT_EQ(browser.GetUserBankList()->GetSelectedName(), "Drums(1)");
    EXPECT_EQ(DisplayTexts(*browser.GetSampleList()), (Strings {"Kick"}));
    // One signal for each import; 0 says that the user list is on show.
    EXPECT_EQ(signals.Take(), (Strings {"SwitchedToFactoryBankList(0)", "SwitchedToFactoryBankList(0)"}));
}

TEST_F(SampleBrowserTest, ASingleImportGoesToTheDefaultUserBankWithAFreeName)
{
    SampleBrowser& browser = Build();
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    // The import has to start from the factory list, so that the switch to the user list below is
    // the work of AddSample.
    ASSERT_TRUE(browser.IsFactoryListShown());
    const std::string kick = ToGenericPath(mFolder / "outside/Kick.wav");
    browser.AddSample(kick, true, true);
    EXPECT_FALSE(browser.IsFactoryListShown());
    EXPECT_TRUE(fs::exists(mSamples / "User/My Samples/Kick.wav")) << "the missing default bank is made";
    EXPECT_EQ(ParameterText(2), In("User/My Samples/Kick.wav"));
    browser.AddSample(kick, true, true);
    // The number goes before the extension, and the file imported first is not overwritten.
    EXPECT_EQ(ParameterText(2), In("User/My Samples/Kick(1).wav"));
    EXPECT_EQ(browser.GetSampleList()->GetSelectedName(), "Kick(1)");
}

TEST_F(SampleBrowserTest, InSoundDesignModeASingleImportGoesToTheDisplayedFactoryBank)
{
    SampleBrowser& browser = Build();
    // In this mode the import stays with the factory bank on display instead of going to the
    // default user bank.
    browser.SetSoundDesignMode(true);
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    browser.AddSample(ToGenericPath(mFolder / "outside/Kick.wav"), true, true);
    EXPECT_TRUE(browser.IsFactoryListShown());
    EXPECT_EQ(ParameterText(2), In("Factory/Piano/Kick.wav"));
}

TEST_F(SampleBrowserTest, SeveralImportsSelectNothingAndOneSelectsIt)
{
    SampleBrowser& browser = Build();
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    const std::string kick = ToGenericPath(mFolder / "outside/Kick.wav");
    const std::string snare = ToGenericPath(mFolder / "outside/Snare.wav");
    // The doubled separator holds an empty piece, which is skipped: two files are imported. As
    // there is more than one, the loaded path stays as it was.
    browser.AddSamples(kick + ";;" + snare);
    EXPECT_EQ(ParameterText(2), In("Factory/Piano/Hard.wav"));
    EXPECT_EQ(DisplayTexts(*browser.GetSampleList()), (Strings {"Kick", "Snare"}));
    browser.AddSamples(snare);
    // A single file is loaded at once. The call before already copied a Snare.wav, hence the
    // number.
    EXPECT_EQ(ParameterText(2), In("User/My Samples/Snare(1).wav"));

    // Folders and files mixed: only the last piece is loaded, unsupported ones are skipped.
    browser.AddMultipleSamples(ToGenericPath(mFolder / "outside/Drums") + ";" + ToGenericPath(mFolder / "outside/Drums/notes.txt")
                               + ";" + kick + ";" + snare);
    EXPECT_TRUE(fs::exists(mSamples / "User/Drums/Kick.WAV"));
    EXPECT_EQ(ParameterText(2), In("User/Drums/Snare.wav"));
}

TEST_F(SampleBrowserTest, AFailedImportIsLoggedAndLeavesTheDisplay)
{
    SampleBrowser& browser = Build();
    HostSetsPath(2, In("User/Mine/Kick.wav"));
    // The user banks' folder is a file: no bank can be made in it.
    KeystrandTest::RemoveTestPath(mSamples / "User");
    // A plain file under the folder's name makes every attempt to create a bank below it fail.
    WriteFile(mSamples / "User", "not a folder");
    LogCapture log({"sample debug"});
    EXPECT_NO_THROW(browser.AddFolder(ToGenericPath(mFolder / "outside/Drums"), true));
    EXPECT_NO_THROW(browser.AddSample(ToGenericPath(mFolder / "outside/Kick.wav"), true, true));
    // The display still names the bank whose folder has gone, which shows that a failed import
    // does not move it.
    EXPECT_EQ(browser.GetListBank(), "Mine");
    EXPECT_EQ(ParameterText(2), In("User/Mine/Kick.wav"));
    EXPECT_GE(log.Count("Cannot create directory"), 1u) << log.AllLines();
}

TEST_F(SampleBrowserTest, ASampleIsDeletedOnlyAfterOkAndOnlyInsideTheUserBanks)
{
    SampleBrowser& browser = Build();
    SignalRecorder signals(browser, {"RemovedSample", "RemovedFolder"});
    HostSetsPath(2, In("User/Mine/Kick.wav"));
    // The reference serves both clicks and is not used after the deletion, when the list may have
    // been refilled.
    SampleBrowserItem& row = *browser.GetSampleList()->GetItems().front();
    ASSERT_NE(row.GetRemoveButton(), nullptr);
    row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(*row.GetRemoveButton(), 1, 1));
    EXPECT_TRUE(fs::exists(mSamples / "User/Mine/Kick.wav")) << "asking deletes nothing";
    // Button 2 declines and button 1 confirms.
    mPopup.Click(2);
    EXPECT_TRUE(fs::exists(mSamples / "User/Mine/Kick.wav"));
    row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(*row.GetRemoveButton(), 1, 1));
    mPopup.Click(1);
    EXPECT_FALSE(fs::exists(mSamples / "User/Mine/Kick.wav"));
    // A single signal with the full path; the bank's folder is not reported as removed along with
    // its last sample.
    EXPECT_EQ(signals.Take(), (Strings {"RemovedSample(" + In("User/Mine/Kick.wav") + ")"}));

    // Whatever reaches the owner, nothing outside the user banks goes.
    for (const std::string& path : {In("Factory/Piano/Hard.wav"), ToGenericPath(mFolder / "outside/Kick.wav"),
                                    In("User/Mine"), In("User/../Factory/Piano/Soft.wav")})
    {
        browser.OnDeleteSample(path);
        EXPECT_TRUE(fs::exists(Utf8ToPath(path))) << path;
    }
    EXPECT_TRUE(signals.Take().empty());
}

TEST_F(SampleBrowserTest, ABankSubfolderThatLeavesTheRootDeletesNothing)
{
    // The user banks would be the folder above the sample root.
    SampleBrowser& browser = Build(std::string(kUsual) + R"( bank-subfolder="../..")");
    browser.ShowBankList(false);
    ASSERT_EQ(browser.GetCurrentBankList(), browser.GetUserBankList());
    EXPECT_TRUE(browser.GetUserBankList()->GetItems().empty()) << "nothing is listed there";
    EXPECT_FALSE(fs::exists(mFolder / "My Samples")) << "nor made";
    // Both deletions name things that do exist there, so their survival is due to the refusal and
    // not to a wrong name.
    browser.OnDeleteBank("outside");
    browser.OnDeleteSample(ToGenericPath(mFolder / "outside/Snare.wav"));
    EXPECT_TRUE(fs::exists(mFolder / "outside/Snare.wav"));
    EXPECT_TRUE(fs::exists(mFolder / "outside/Drums/Kick.WAV"));
}

TEST_F(SampleBrowserTest, DeletingTheBankOnDisplayFallsBackToTheDefaultUserBank)
{
    SampleBrowser& browser = Build();
    SignalRecorder signals(browser, {"RemovedFolder"});
    HostSetsPath(2, In("User/Mine/Kick.wav"));
    ASSERT_EQ(browser.GetCurrentBankList(), browser.GetUserBankList());
    // The default user bank was made without being asked for and comes first, which puts "Mine" at
    // index 1, used further down.
    ASSERT_EQ(DisplayTexts(*browser.GetUserBankList()), (Strings {"My Samples", "Mine"}));

    // Names that would climb out of the user banks are refused.
    for (const char* name : {"..", "../Factory", "My Samples/../../Factory"})
        browser.OnDeleteBank(name);
    EXPECT_TRUE(fs::exists(mSamples / "Factory/Piano/Hard.wav"));
    EXPECT_TRUE(signals.Take().empty());

    SampleBrowserItem& mine = *browser.GetUserBankList()->GetItems()[1];
    mine.onSmartComponentClicked(mine.GetRemoveButton(), MouseAt(*mine.GetRemoveButton(), 1, 1));
    // The click on the remove button just asks; the folder goes after the confirmation below.
    EXPECT_TRUE(fs::exists(mSamples / "User/Mine"));
    mPopup.Click(1);
    EXPECT_FALSE(fs::exists(mSamples / "User/Mine"));
    EXPECT_EQ(signals.Take(), (Strings {"RemovedFolder(" + In("User/Mine") + ")"}));
    // The list moves to the default user bank, while the sample's own place falls back to the
    // default factory bank with no name, so the two differ here.
    EXPECT_EQ(browser.GetListBank(), "My Samples");
    EXPECT_EQ(browser.GetSampleFolder(), "Factory");
    EXPECT_EQ(browser.GetSampleBank(), "Piano");
    EXPECT_EQ(browser.GetSampleName(), "");
    EXPECT_EQ(ParameterText(2), In("User/Mine/Kick.wav")) << "the parameter is not changed";

    // Handed over directly, so no message loop has to run. The list filled afterwards no longer
    // has the deleted bank.
    browser.handleMessage(SampleBrowserMessage(SampleBrowserMessage::kShowUserBankList));
    EXPECT_EQ(DisplayTexts(*browser.GetUserBankList()), (Strings {"My Samples"}));
}

TEST_F(SampleBrowserTest, TheButtonsAndTheSampleListsReturn)
{
    SampleBrowser& browser = Build();
    SignalRecorder signals(browser, {"OpenFolderNavigator", "OpenFileNavigator"});
    auto* folderButton = mBuilder.FindComponent("SB_ImportFolder");
    auto* fileButton = mBuilder.FindComponent("SB_ImportSample");
    // The click handler is called without a real mouse event; the browser tells the two buttons
    // apart by the component it is given.
    browser.onSmartComponentClicked(folderButton, MouseAt(*folderButton, 1, 1));
    browser.onSmartComponentClicked(fileButton, MouseAt(*fileButton, 1, 1));
    EXPECT_EQ(signals.Take(), (Strings {"OpenFolderNavigator()", "OpenFileNavigator()"}));

    browser.OpenComponent();
    EXPECT_TRUE(browser.isVisible());
    HostSetsPath(2, In("Factory/Piano/Hard.wav"));
    // Return needs a chosen row to act on, so one is selected first.
    browser.GetSampleList()->SelectByName("Hard");
    EXPECT_TRUE(browser.GetSampleList()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_FALSE(browser.isVisible()) << "Return on a chosen sample closes the browser";
}

} // namespace
