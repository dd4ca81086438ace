// The new sample browser built from XML over a temporary sample root with factory and user
// banks: its creation checks, the sample-path text it writes into the active parameter, the
// popup for a path that is too long, stepping across banks (empty ones skipped), the key
// table of the cue mark, imports into user banks, and deletions that only go through
// SampleStore after the popup's "Ok".

#include "tests/jucecorvelllib/SampleBrowser_new/SampleBrowserTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowser.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

// These numbers also appear as text in the XML, as in param="4" of kUsualParams, and in expected
// events such as "begin 4". Changing one means changing those strings too.
constexpr std::int32_t kPath1 = 4;
constexpr std::int32_t kCue = 5;
constexpr std::int32_t kPath2 = 6;
constexpr std::int32_t kCurrent = 7;
constexpr std::int32_t kLevel = 8;

// Build hands these names to the recorder, so a check that Signals() is empty speaks for these
// eight signals and says nothing about others the browser may have.
const char* const kSignals[] = {"FileNameChanged", "SamplePathChanged", "OpenFolderNavigator", "OpenFileNavigator",
                                "RemovedSample", "RemovedFolder", "SwitchedToFactoryBankList", "SampleDoubleClicked"};

/** The usual parameter list: one sample path and the cue. */
const char* const kUsualParams = "<multiple_params param=\"4\" title=\"sample-path-1\"/>"
                                 "<multiple_params param=\"5\" title=\"cue-sample-path\"/>";

/** One built view: its own popup, root and builder over the fixture's model. */
struct BrowserView
{
    // The popup is registered before a test parses its XML, so a browser created from that XML can
    // find it under "MessagePopup". Several tests depend on this, since they read the popup's text
    // and click its buttons.
    explicit BrowserView(FeatureParameterModel& model) : mBuilder(&mRootView, model)
    {
        mRootView.setSize(800, 600);
        mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
    }

    // Members are destroyed in reverse order. The builder therefore goes first, while the root it
    // points to and the popup registered in its shared data still exist.
    TestMessagePopup mPopup;
    ViewComp mRootView {"View"};
    BrowserBuilder mBuilder;
};

// Holds one temporary sample root and one model for a whole test, while the view can be rebuilt
// over them several times. Text written into a parameter outlives a rebuild, so a test that builds
// in a loop has to reset the parameters it cares about.
class NewSampleBrowserTest : public testing::Test
{
protected:
    NewSampleBrowserTest()
    {
        // The three path parameters start with data of zero bytes, which Param() returns as "",
        // while a parameter without data gives "(none)". The 1024 limit lies well above the 256
        // bytes tried in the long path test, so the refusal there is not due to this limit.
        for (const std::int32_t id : {kPath1, kCue, kPath2})
        {
            mModel.mParameters[id].mName = "Path" + std::to_string(id);
            mModel.mParameters[id].mMaxTextLength = 1024;
            mModel.mExtras[id].mData = std::vector<std::uint8_t>();
        }
        mModel.mParameters[kCurrent].mName = "Current";
        // Two values match the two sample paths declared in RolesComeFromTheParameterTitles. A
        // different count is what the first row of CreationChecks expects to fail.
        mModel.mParameters[kCurrent].mItems = {"1", "2"};
        // Level gets a name but no data, which is why the "not data" row can use it as a sample
        // path that must be refused.
        mModel.mParameters[kLevel].mName = "Level";
        const std::string root = ToGenericPath(mSamples.mRoot);
        // The lambda holds its own copy of the root text, so it does not refer back to the
        // fixture. The provider belongs to the class and not to one browser, so it has to be in
        // place before a view is built.
        NewSampleBrowser::SetSamplesRootProvider([root](SShared&) { return root; });
    }
    ~NewSampleBrowserTest() override
    {
        // The recorder listens to a browser owned by the view, so it goes before the view. The
        // provider and the sound design mode are static and would carry over into the next test,
        // so they are reset once no browser is left.
        mRecorder.reset();
        mView.reset();
        NewSampleBrowser::SetSamplesRootProvider({});
        NewSampleBrowserItem::SetSoundDesignModeForTests(-1);
    }

    static std::string List(const std::string& title, const std::string& tag, const std::string& attributes = {})
    {
        // The list sits inside a zoomable component whose title has a "Z" added and whose
        // attached_comp names the list. For "B_SampleList" the outer title is "B_SampleListZ" and
        // the inner one stays "B_SampleList", the title that drop is compared with.
        return "<zoomablecomponent title=\"" + title + "Z\" x=\"0\" y=\"0\" w=\"200\" h=\"300\" attached_comp=\"" + title
             + "\"><" + tag + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"200\" h=\"300\" " + attributes
             + "/></zoomablecomponent>";
    }

    /** The browser "B" with `params` and `attributes`; `drop` names a child left out. */
    ViewBuildResult TryBuild(const std::string& attributes = "default-bank=\"Pianos\"", const std::string& params = kUsualParams,
                             const std::string& listAttributes = "use-cue-item=\"1\"", const std::string& drop = {})
    {
        std::string children = params;
        // The title must match exactly for a child to be left out: "B_Close" removes that button
        // and keeps both import buttons. An empty drop matches no title, so the browser gets its
        // full set of children.
        const auto add = [&](const std::string& title, const std::string& text) {
            if (title != drop)
                children += text;
        };
        add("B_FactoryBankList", List("B_FactoryBankList", "test-banklist"));
        add("B_UserBankList", List("B_UserBankList", "test-banklist"));
        add("B_SampleList", List("B_SampleList", "newsamplelist", listAttributes));
        for (const char* button : {"B_Close", "B_ImportFolder", "B_ImportSample"})
            add(button, std::string("<button title=\"") + button + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>");
        const auto path = mSamples.mFolder / "view.xml";
        // The default sample and the default user bank are the same for every test. The default
        // bank comes in through attributes, so a caller passing an empty text builds a browser
        // without one.
        WriteFile(path, "<rootnode><components><newsamplebrowser title=\"B\" x=\"0\" y=\"0\" w=\"600\" h=\"400\" "
                            "default-sample=\"Grand\" default-user-bank=\"My Samples\" "
                            + attributes + ">" + children + "</newsamplebrowser></components></rootnode>");
        // Replacing the view destroys the previous browser, so the recorder attached to it has to
        // go first. References returned by an earlier Build dangle from here on.
        mRecorder.reset();
        mView = std::make_unique<BrowserView>(mModel);
        return TryBuildUI(mView->mBuilder, path.string());
    }

    NewSampleBrowser& Build(const std::string& attributes = "default-bank=\"Pianos\"", const std::string& params = kUsualParams,
                            const std::string& listAttributes = "use-cue-item=\"1\"")
    {
        // A failed build is thrown, because a function that returns a reference cannot use the
        // ASSERT macros. The test then fails with the builder's own error text.
        const ViewBuildResult built = TryBuild(attributes, params, listAttributes);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& browser = FindBuilt<NewSampleBrowser>(mView->mBuilder, "B");
        // Recording starts after the view is built, so signals sent during creation do not show up
        // in the first Signals() call.
        mRecorder = std::make_unique<SignalRecorder>(browser, Strings(std::begin(kSignals), std::end(kSignals)));
        return browser;
    }

    std::string Param(std::int32_t id)
    {
        // Missing data and empty data are told apart on purpose: an empty text is the valid value
        // for the default sample, so it must not look like a parameter that was never filled.
        const auto& data = mModel.mExtras[id].mData;
        return data ? std::string(data->begin(), data->end()) : std::string("(none)");
    }

    /** The host sets the parameter's text (a preset load). */
    void HostSetsPath(std::int32_t id, const std::string& path)
    {
        // The text has to be stored before the change is announced, because the browser reacts to
        // the announcement by reading it. The number sent along is 0 since the path travels in the
        // data.
        mModel.mExtras[id].mData = std::vector<std::uint8_t>(path.begin(), path.end());
        mModel.HostChange(id, 0.0f);
    }

    // Taking the signals also empties the record, so a bare Signals() call drops what earlier
    // steps sent and the next check sees just the step under test.
    Strings Signals() { return mRecorder->Take(); }

    template <typename... Args>
    static void CallSlot(SmartComponent& component, const std::string& name, Args... args)
    {
        // The slot is looked up by its exact signature, which is why callers spell out const
        // std::string& and do not leave it to deduction, which would give std::string. If the
        // lookup fails, ASSERT_TRUE leaves this function but the calling test runs on.
        const auto slot = GetSlotOf<void(Args...)>(component, name);
        ASSERT_TRUE(slot) << name;
        slot(args...);
    }

    // Refers to the popup of the current view, so it has to be asked for again after a rebuild.
    TestMessagePopup& Popup() { return mView->mPopup; }

    // The samples and the model are declared before the view and the recorder, so they are
    // constructed earlier and destroyed later than the objects that use them.
    SampleRoot mSamples;
    FeatureParameterModel mModel;
    std::unique_ptr<BrowserView> mView;
    std::unique_ptr<SignalRecorder> mRecorder;
};

// Each row of the table breaks one thing in an otherwise complete browser and expects the build to
// fail with the matching text.
TEST_F(NewSampleBrowserTest, CreationChecks)
{
    const std::string paths2 = "<multiple_params param=\"4\" title=\"sample-path-1\"/><multiple_params param=\"6\" title=\"sample-path-2\"/>";
    struct Case
    {
        const char* name;
        std::string attributes;
        std::string params;
        std::string drop;
        // Searched for inside the full error, so the message may carry more text around it. The
        // last row checks just that the missing attribute is named.
        const char* error;
    };
    const Case cases[] = {
        {"current-sample count", "default-bank=\"P\"", paths2 + "<multiple_params param=\"8\" title=\"current-sample\"/>", "",
         "SampleBrowser : Invalid correspondance between current slot discrete values and nb of samples."},
        {"not data", "default-bank=\"P\"", "<multiple_params param=\"8\" title=\"sample-path-1\"/>", "",
         "SampleBrowser : Sample path param must be a data."},
        {"no factory list", "default-bank=\"P\"", kUsualParams, "B_FactoryBankList",
         "SampleBrowser : couldn't find sample factory bank list component."},
        {"no user list", "default-bank=\"P\"", kUsualParams, "B_UserBankList",
         "SampleBrowser : couldn't find sample user bank list component."},
        {"no sample list", "default-bank=\"P\"", kUsualParams, "B_SampleList", "SampleBrowser : couldn't find sample list component."},
        {"no close", "default-bank=\"P\"", kUsualParams, "B_Close", "SampleBrowser : couldn't find close button."},
        {"no import folder", "default-bank=\"P\"", kUsualParams, "B_ImportFolder", "SampleBrowser : couldn't find import folder button."},
        {"no import sample", "default-bank=\"P\"", kUsualParams, "B_ImportSample", "SampleBrowser : couldn't find import sample button."},
        {"no default bank", "", kUsualParams, "", "default-bank"},
    };
    // Three values against the two sample paths in paths2 give the mismatch the first row needs.
    mModel.mParameters[kLevel].mItems = {"a", "b", "c"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ViewBuildResult built = TryBuild(c.attributes, c.params, "", c.drop);
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
    // This runs after the loop because it takes the root away for builds that follow. The build
    // below is otherwise the default one, so the missing root is the sole reason for it to fail.
    NewSampleBrowser::SetSamplesRootProvider({});
    const ViewBuildResult noRoot = TryBuild();
    ASSERT_TRUE(noRoot.Failed());
    EXPECT_NE(noRoot.mError.find("SampleBrowser : sample root folder not defined."), std::string::npos) << noRoot.mError;
}

TEST_F(NewSampleBrowserTest, RolesComeFromTheParameterTitles)
{
    auto& browser = Build("default-bank=\"Pianos\"",
                          "<multiple_params param=\"6\" title=\"sample-path-2\"/><multiple_params param=\"4\" title=\"sample-path-1\"/>"
                          "<multiple_params param=\"5\" title=\"cue-sample-path\"/><multiple_params param=\"7\" title=\"current-sample\"/>");
    // The XML lists parameter 6 before 4, yet the result is 4, 6: the number in the title
    // "sample-path-N" sets the order, not the place in the document.
    EXPECT_EQ(browser.GetSettings().samplePathParams, (std::vector<std::int32_t> {kPath1, kPath2}));
    EXPECT_EQ(browser.GetSettings().cueParam, kCue);
    EXPECT_EQ(browser.GetActiveSampleParam(), kPath1);

    mModel.mExtras[kPath2].mData = std::vector<std::uint8_t>();
    const std::string violin = mSamples.Path("Factory/Strings/Violin.wav");
    mModel.mExtras[kPath2].mData = std::vector<std::uint8_t>(violin.begin(), violin.end());
    // With two values, 0.75 picks the second, so parameter 6 becomes active. Its text was stored
    // without a HostChange of its own, so the two signals checked below come from the change of
    // slot.
    mModel.HostChange(kCurrent, 0.75f);
    EXPECT_EQ(browser.GetActiveSampleParam(), kPath2);
    EXPECT_EQ(Signals(), (Strings {"FileNameChanged(Violin)", "SamplePathChanged(" + violin + ")"}));
    browser.OnSampleSelected(mSamples.Path("Factory/Pianos/a.wav"), false, 0);
    EXPECT_EQ(Param(kPath2), mSamples.Path("Factory/Pianos/a.wav")) << "the chosen sample goes to the active slot";
    EXPECT_EQ(Param(kPath1), "");
}

TEST_F(NewSampleBrowserTest, AnEmptyValueStandsForTheDefaultSample)
{
    auto& browser = Build();
    HostSetsPath(kPath1, "");
    // An empty value has no file name to show, so both signals carry the name from default-sample.
    // With a real path they differ: the first has the name without its extension, the second the
    // whole path.
    EXPECT_EQ(Signals(), (Strings {"FileNameChanged(Grand)", "SamplePathChanged(Grand)"}));
    browser.Open();
    EXPECT_EQ(browser.GetBankList()->GetSelectedName(), "Pianos");
    const NewSampleList& list = *browser.GetSampleList();
    ASSERT_FALSE(list.GetItems().empty());
    EXPECT_EQ(list.GetItems()[0]->GetName(), "Grand");
    EXPECT_TRUE(list.GetItems()[0]->isDefault);
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    // The default row takes index 0 ahead of the files, which shifts them by one: A.wav is row 1,
    // a.wav row 2 and b.wav row 3. Other tests count on these positions.
    EXPECT_EQ(RowNames(list, mSamples.Path("Factory/Pianos") + "/"), (Strings {"Grand", "A.wav", "a.wav", "b.wav"}));
}

TEST_F(NewSampleBrowserTest, TheChosenPathTextIsWrittenIntoTheActiveParameterInOneGesture)
{
    auto& browser = Build();
    const std::string path = mSamples.Path("Factory/Pianos/a.wav");
    // Drops the events left from building, so the first and last ones checked below belong to this
    // one choice.
    mModel.mEvents.clear();
    browser.OnSampleSelected(path, false, 0);
    EXPECT_EQ(Param(kPath1), path);
    ASSERT_FALSE(mModel.mEvents.empty());
    EXPECT_EQ(mModel.mEvents.front(), "begin 4");
    EXPECT_EQ(mModel.mEvents.back(), "end 4");
    EXPECT_EQ(browser.GetLoadedBank(), "Pianos");
    EXPECT_EQ(Signals(), (Strings {"FileNameChanged(a)", "SamplePathChanged(" + path + ")"}));

    // The second argument marks the default row. With it set, the parameter receives an empty text
    // even though the name "Grand" is passed in.
    browser.OnSampleSelected("Grand", true, 0);
    EXPECT_EQ(Param(kPath1), "") << "the default row is written as an empty value";

    // The text is split into bank and file: "Strings" becomes the shown bank and the parameter
    // gets just "Violin.wav", not a full path. The next call has three pieces, "a/b/c", and leaves
    // the parameter as it was.
    CallSlot<const std::string&>(browser, "LoadInSampleRoot", std::string("Strings/Violin.wav"));
    EXPECT_EQ(browser.GetShownBank(), "Strings");
    EXPECT_EQ(browser.GetShownBankRoot(), "Factory");
    EXPECT_EQ(Param(kPath1), "Violin.wav");
    CallSlot<const std::string&>(browser, "LoadInSampleRoot", std::string("a/b/c"));
    EXPECT_EQ(Param(kPath1), "Violin.wav");

    // Cueing writes to parameter 5 and leaves the loaded path in parameter 4 alone, so a sample
    // can be heard without being loaded.
    browser.OnSampleCued(path, 0);
    EXPECT_EQ(Param(kCue), path);
    EXPECT_EQ(browser.GetCuedSamplePath(), path);
}

TEST_F(NewSampleBrowserTest, APathLongerThan256BytesIsRefusedWithThePopup)
{
    auto& browser = Build();
    LogCapture log({"sample error"});
    // One slash plus 256 characters makes 257 bytes, the shortest text that is refused. The slash
    // plus 255 characters further down makes 256, the longest that is accepted.
    const std::string tooLong = "/" + std::string(256, 'x');
    browser.OnSampleSelected(tooLong, false, 0);
    EXPECT_EQ(Param(kPath1), "");
    EXPECT_TRUE(Popup().isVisible());
    EXPECT_EQ(Popup().TitleText(), "Loading failed");
    EXPECT_EQ(Popup().MessageText(), "Failed to load sample: Sample path is too long.");
    // The popup's buttons are counted from 1, not 0. In the delete popup 1 is likewise the
    // confirming button and 2 is Cancel.
    EXPECT_EQ(Popup().ButtonText(1), "OK");
    EXPECT_EQ(log.Count("The selected sample path is too long to be loaded. (" + tooLong + ")."), 1u) << log.AllLines();
    Popup().Click(1);

    const std::string longest = "/" + std::string(255, 'y');
    browser.OnSampleSelected(longest, false, 0);
    EXPECT_EQ(Param(kPath1), longest) << "256 bytes still go in";

    // The slot has no reason to report, so the popup shows the short message without the part
    // after the colon.
    CallSlot<>(browser, "LoadingFailed");
    EXPECT_EQ(Popup().MessageText(), "Failed to load sample.");
}

TEST_F(NewSampleBrowserTest, WhereALoadedPathShowsItsBank)
{
    auto& browser = Build("default-bank=\"Pianos\"", "<multiple_params param=\"4\" title=\"sample-path-1\"/>");
    struct Case
    {
        std::string path;
        const char* bankRoot;
        const char* bank;
    };
    // This folder lies beside Factory and User, inside the sample root but in neither bank folder.
    // The next one lies outside the root altogether, where the two folder names above the file
    // serve as bank root and bank.
    SampleRoot::Put(mSamples.mRoot / "Other" / "Bank" / "x.wav");
    SampleRoot::Put(mSamples.mFolder / "elsewhere" / "Mine" / "y.wav");
    // The order of the rows matters: the second follows one that loaded "Strings", so getting
    // "Pianos" shows a return to the default bank and not a value left over from before.
    const Case cases[] = {
        {mSamples.Path("Factory/Strings/Violin.wav"), "Factory", "Strings"},
        {mSamples.Path("Other/Bank/x.wav"), "Factory", "Pianos"}, // inside the root, not in a bank
        {ToGenericPath(mSamples.mFolder / "elsewhere/Mine/y.wav"), "elsewhere", "Mine"}, // outside: its own names
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        HostSetsPath(kPath1, c.path);
        EXPECT_EQ(browser.GetLoadedBankRoot(), c.bankRoot);
        EXPECT_EQ(browser.GetLoadedBank(), c.bank);
        EXPECT_EQ(browser.GetLoadedSamplePath(), c.path);
    }
}

// "LoadNext" and "LoadPrevious" cross into the next or previous bank, skip empty ones and wrap.
// Banks in order: Empty, Pianos (Grand, A, a, b), Strings, My Samples (empty), Zed.
TEST_F(NewSampleBrowserTest, SteppingCrossesBanksAndSkipsEmptyOnes)
{
    auto& browser = Build();
    // b.wav is the last row of Pianos, so the very first LoadNext already has to leave the bank.
    HostSetsPath(kPath1, mSamples.Path("Factory/Pianos/b.wav"));
    browser.Open();
    ASSERT_EQ(RowNames(*browser.GetBankList()), (Strings {"Empty", "Pianos", "Strings", "My Samples", "Zed"}));
    struct Step
    {
        const char* slot;
        std::string param;
        const char* shownBank;
    };
    // The steps build on each other. An empty param stands for the default row Grand, which counts
    // as a stop in both directions: LoadNext from it gives A.wav, and LoadPrevious from A.wav
    // gives it back. One more LoadPrevious passes Empty, wraps to Zed, and the last one passes My
    // Samples to reach Strings.
    const Step steps[] = {
        {"LoadNext", mSamples.Path("Factory/Strings/Violin.wav"), "Strings"},
        {"LoadNext", mSamples.Path("User/Zed/z1.wav"), "Zed"},      // My Samples is empty
        {"LoadNext", "", "Pianos"},                                  // wraps, skips Empty, loads the default row
        {"LoadNext", mSamples.Path("Factory/Pianos/A.wav"), "Pianos"},
        {"LoadPrevious", "", "Pianos"},
        {"LoadPrevious", mSamples.Path("User/Zed/z1.wav"), "Zed"},  // back past Empty to the last bank
        {"LoadPrevious", mSamples.Path("Factory/Strings/Violin.wav"), "Strings"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.slot) + " to " + step.param);
        CallSlot<>(browser, step.slot);
        EXPECT_EQ(Param(kPath1), step.param);
        EXPECT_EQ(browser.GetShownBank(), step.shownBank);
    }
}

TEST_F(NewSampleBrowserTest, SteppingGivesUpWhenNoBankHoldsASample)
{
    // With these files gone no bank holds a sample, so a search for the next one has to end after
    // going round instead of looping on. The loaded path must then stay as it was.
    for (const char* file : {"Factory/Pianos/b.wav", "Factory/Pianos/A.wav", "Factory/Pianos/a.wav",
                             "Factory/Strings/Violin.wav", "User/Zed/z1.wav"})
        KeystrandTest::RemoveTestPath(mSamples.mRoot / file);
    // The default bank must not be an existing one, since it would show the default row, and that
    // row is a valid place to step to.
    auto& browser = Build("default-bank=\"Nowhere\""); // no default row either
    HostSetsPath(kPath1, mSamples.Path("Factory/Strings/Gone.wav"));
    browser.Open();
    CallSlot<>(browser, "LoadNext");
    EXPECT_EQ(Param(kPath1), mSamples.Path("Factory/Strings/Gone.wav"));
    CallSlot<>(browser, "LoadPrevious");
    EXPECT_EQ(Param(kPath1), mSamples.Path("Factory/Strings/Gone.wav"));
}

// The browser's keys in bank mode: Up and Down move the cue mark (crossing banks), Right cues
// the cued row again, Return loads the cued row, Escape closes without handling the key.
TEST_F(NewSampleBrowserTest, KeysMoveTheCueAcrossBanksAndReturnLoadsIt)
{
    // With Strings as the default bank, Pianos has no Grand row: its rows are A.wav, a.wav and
    // b.wav at 0, 1 and 2.
    auto& browser = Build("default-bank=\"Strings\"");
    HostSetsPath(kPath1, mSamples.Path("Factory/Pianos/b.wav"));
    browser.Open();
    struct Step
    {
        int key;
        // The cue parameter holds the default row as its name, "Grand", unlike the sample path,
        // which holds it as an empty text.
        std::string cue;
        std::string path;
        bool handled = true;
    };
    const std::string b = mSamples.Path("Factory/Pianos/b.wav");
    // Each key starts from the cue the previous one left, while the loaded path stays at b.wav
    // until Return. Down from the last row of Pianos lands on Violin.wav, row 1 of Strings, and
    // passes over Grand, which the following Up then reaches. LoadNext differs here, as it does
    // stop on the default row when it enters Pianos.
    const Step steps[] = {
        {kDown, mSamples.Path("Factory/Pianos/A.wav"), b},  // nothing cued yet: row 0
        {kDown, mSamples.Path("Factory/Pianos/a.wav"), b},
        {kDown, b, b},
        {kDown, mSamples.Path("Factory/Strings/Violin.wav"), b}, // past the end: next bank
        {kUp, "Grand", b},                                       // the default row of the default bank
        {kUp, b, b},                                             // back a bank, to its last row
        {kUp, mSamples.Path("Factory/Pianos/a.wav"), b},
        {kRight, mSamples.Path("Factory/Pianos/a.wav"), b},
        {kReturn, mSamples.Path("Factory/Pianos/a.wav"), mSamples.Path("Factory/Pianos/a.wav")},
        {kLeft, mSamples.Path("Factory/Pianos/a.wav"), mSamples.Path("Factory/Pianos/a.wav"), false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        // The key is pressed inside this check, so it has to stay ahead of the two parameter
        // checks that look at its effect.
        EXPECT_EQ(browser.keyPressed(Key(step.key)), step.handled);
        EXPECT_EQ(Param(kCue), step.cue);
        EXPECT_EQ(Param(kPath1), step.path);
    }
    // Made visible first, so that the hidden state checked below can come from Escape alone.
    browser.setVisible(true);
    EXPECT_FALSE(browser.keyPressed(Key(kEscape)));
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(NewSampleBrowserTest, FirstKeysBeforeAnythingWasCued)
{
    struct Case
    {
        int key;
        std::int32_t param;
        std::string value;
    };
    // Pianos is shown and b.wav is loaded, but without a cue the keys do not start from the loaded
    // row. Right acts from before the first row: it leaves Pianos backwards, passes Empty and
    // wraps to z1.wav in Zed. Return replaces b.wav with the first row, A.wav.
    const Case cases[] = {
        {kRight, kCue, mSamples.Path("User/Zed/z1.wav")},        // d + 0 = -1: back a bank, like Up
        {kReturn, kPath1, mSamples.Path("Factory/Pianos/A.wav")}, // loads the first row
        {kDown, kCue, mSamples.Path("Factory/Pianos/A.wav")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The cue text sits in the model, which outlives the view, so a cue from the previous row
        // would otherwise still be there for the new browser.
        mModel.mExtras[kCue].mData = std::vector<std::uint8_t>();
        auto& browser = Build("default-bank=\"Strings\"");
        HostSetsPath(kPath1, mSamples.Path("Factory/Pianos/b.wav"));
        browser.Open();
        EXPECT_TRUE(browser.keyPressed(Key(c.key)));
        EXPECT_EQ(Param(c.param), c.value);
    }
}

TEST_F(NewSampleBrowserTest, FocusMovesBetweenTheColumns)
{
    auto& browser = Build("default-bank=\"Strings\"");
    HostSetsPath(kPath1, mSamples.Path("Factory/Strings/Violin.wav"));
    browser.Open();
    browser.OnBankSelected("Pianos", true);
    NewSampleList& list = *browser.GetSampleList();
    // Violin.wav is loaded but Pianos is now shown, so no row matches the loaded sample. That
    // missing selection is what makes the move into the sample list load the first row.
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    browser.OnFocusSampleList();
    EXPECT_EQ(Param(kPath1), mSamples.Path("Factory/Pianos/A.wav")) << "Right in the bank list loads the first row";

    // Switched off by hand, so that finding it on after Left proves the key handler switched it
    // back on.
    browser.GetBankList()->setWantsKeyboardFocus(false);
    EXPECT_TRUE(list.keyPressed(Key(kLeft)));
    EXPECT_TRUE(browser.GetBankList()->getWantsKeyboardFocus()) << "Left hands the focus to the bank list";
}

TEST_F(NewSampleBrowserTest, ImportingAFolderTwiceMakesTwoUserBanks)
{
    auto& browser = Build();
    browser.Open();
    // The folder is copied with its samples: the upper case extension of k2.WAV is accepted and
    // info.txt is left behind. The second import finds the name Drums taken and goes to Drums(1),
    // so the first copy is not merged or overwritten.
    CallSlot<const std::string&>(browser, "AddFolder", mSamples.Source("Drums"));
    CallSlot<const std::string&>(browser, "AddFolder", mSamples.Source("Drums"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Drums/k1.wav"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Drums/k2.WAV"));
    EXPECT_FALSE(fs::exists(mSamples.mRoot / "User/Drums/info.txt"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Drums(1)/k1.wav"));
    EXPECT_EQ(browser.GetShownBank(), "Drums(1)");
    EXPECT_EQ(browser.GetShownBankRoot(), "User");
    // The signal's number is 1 for factory banks and 0 for user banks. It is sent for the second
    // import too, although a user bank was already shown by then.
    EXPECT_EQ(Signals(), (Strings {"SwitchedToFactoryBankList(0)", "SwitchedToFactoryBankList(0)"}));
    EXPECT_TRUE(fs::exists(mSamples.Source("Drums/k1.wav"))) << "the original stays";
}

TEST_F(NewSampleBrowserTest, ImportingASampleTwiceGivesKickAndKick1)
{
    struct Case
    {
        int soundDesign;
        const char* bank;
        // A null pointer here means that no switch to the user list is expected, because in that
        // row the sample goes into the factory bank already on show.
        const char* signals;
    };
    const Case cases[] = {
        {0, "User/My Samples", "SwitchedToFactoryBankList(0)"}, // a factory bank is shown: the default user bank takes it
        {1, "Factory/Pianos", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bank);
        // Set before the browser is built, so that its rows are created and its imports run in the
        // mode of this case.
        NewSampleBrowserItem::SetSoundDesignModeForTests(c.soundDesign);
        KeystrandTest::RemoveTestPath(mSamples.mRoot / c.bank / "Kick.wav");
        KeystrandTest::RemoveTestPath(mSamples.mRoot / c.bank / "Kick(1).wav");
        auto& browser = Build();
        browser.Open();
        Signals();
        CallSlot<const std::string&>(browser, "AddSample", mSamples.Source("Kick.wav"));
        CallSlot<const std::string&>(browser, "AddSample", mSamples.Source("Kick.wav"));
        EXPECT_TRUE(fs::exists(mSamples.mRoot / c.bank / "Kick.wav"));
        EXPECT_TRUE(fs::exists(mSamples.mRoot / c.bank / "Kick(1).wav"));
        EXPECT_EQ(Param(kPath1), mSamples.Path(std::string(c.bank) + "/Kick(1).wav"));
        const Strings signals = Signals();
        // Two imports give one switch: the first moves from the factory bank to My Samples, and
        // the second finds My Samples already shown.
        EXPECT_EQ(std::count(signals.begin(), signals.end(), "SwitchedToFactoryBankList(0)"), c.signals != nullptr ? 1 : 0);
    }
}

TEST_F(NewSampleBrowserTest, AMixedListImportsFoldersAndSamplesAndLoadsOnlyTheLast)
{
    auto& browser = Build();
    browser.Open();
    // The pieces are handled in order, and the target follows the shown bank. Kick.wav goes to My
    // Samples because a factory bank is shown, Drums becomes a user bank and is shown, b.txt is
    // skipped, and c.wav lands in Drums as the last sample and the one that is loaded.
    CallSlot<const std::string&>(browser, "AddMultipleSamples",
                                 mSamples.Source("Kick.wav") + ";" + mSamples.Source("Drums") + ";" + mSamples.Source("b.txt")
                                     + ";" + mSamples.Source("c.wav"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/My Samples/Kick.wav"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Drums/k1.wav"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Drums/c.wav")) << "the folder's bank is shown by then";
    EXPECT_FALSE(fs::exists(mSamples.mRoot / "User/Drums/b.txt"));
    EXPECT_EQ(Param(kPath1), mSamples.Path("User/Drums/c.wav"));
}

// "AddSamples" copies every piece without checking it and loads only a list of one.
TEST_F(NewSampleBrowserTest, AddSamplesLoadsOnlyASingleFile)
{
    auto& browser = Build();
    browser.Open();
    // The double semicolon holds an empty piece, which must not disturb the pieces around it.
    // b.txt is copied here, whereas AddMultipleSamples skips it.
    CallSlot<const std::string&>(browser, "AddSamples", mSamples.Source("Kick.wav") + ";;" + mSamples.Source("b.txt"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/My Samples/Kick.wav"));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/My Samples/b.txt"));
    EXPECT_EQ(Param(kPath1), "");
    CallSlot<const std::string&>(browser, "AddSamples", mSamples.Source("Kick.wav"));
    // Kick.wav is already in My Samples from the first call, so the single file arrives as
    // Kick(1).wav, and that new name is what gets loaded.
    EXPECT_EQ(Param(kPath1), mSamples.Path("User/My Samples/Kick(1).wav"));

    HostSetsPath(kPath1, mSamples.Path("Factory/Pianos/a.wav"));
    browser.Open();
    // Index 2 because Grand is 0 and A.wav is 1. The check makes sure there is a selection for
    // ClearSelection to remove.
    ASSERT_EQ(browser.GetSampleList()->GetSelectedIndex(), 2);
    CallSlot<>(browser, "ClearSelection");
    EXPECT_EQ(browser.GetLoadedSamplePath(), "");
    EXPECT_EQ(browser.GetSampleList()->GetSelectedIndex(), -1);
}

// A bank-mode folder import whose destination cannot be made, or whose source is no folder,
// is logged and changes nothing; no exception leaves the call.
TEST_F(NewSampleBrowserTest, BankModeImportFailuresAreCaughtAndLogged)
{
    auto& browser = Build();
    browser.Open();
    LogCapture log({"sample error"});
    // Called directly, not through the slot, so that an exception leaving AddFolder itself would
    // be caught by this check.
    EXPECT_NO_THROW(browser.AddFolder(mSamples.Source("Kick.wav"), true));
    EXPECT_EQ(log.Count(mSamples.Source("Kick.wav") + " is not a valid folder path."), 1u) << log.AllLines();

    KeystrandTest::RemoveTestPath(mSamples.mRoot / "User");
    // With a plain file named User in the way, the bank folder below it cannot be created, so the
    // import fails at its first step on disk.
    SampleRoot::Put(mSamples.mRoot / "User"); // a file where the user banks should be
    EXPECT_NO_THROW(browser.AddFolder(mSamples.Source("Drums"), true));
    EXPECT_EQ(log.Count("Cannot create directory"), 1u) << log.AllLines();
    EXPECT_EQ(browser.GetShownBank(), "Pianos") << "no bank to switch to";
    EXPECT_NO_THROW(browser.AddSample(mSamples.Source("Kick.wav"), true, true));
    EXPECT_GE(log.Count("Cannot copy file"), 1u) << log.AllLines();
    EXPECT_EQ(Param(kPath1), "") << "nothing copied, nothing loaded";
}

TEST_F(NewSampleBrowserTest, InFolderModeAFolderImportOnlyJoinsTheIndex)
{
    auto& browser = Build();
    // Asking for list 0 through this slot enters folder mode. Importing a folder in bank mode also
    // sends the number 0, yet stays in bank mode, so the number alone does not tell the mode.
    CallSlot<int>(browser, "ViewFactoryBankList", 0);
    EXPECT_TRUE(browser.IsFolderMode());
    EXPECT_EQ(browser.GetCurrentBankList(), browser.GetFolderList());
    browser.AddFolder(mSamples.Source("Drums"), true);
    // A separate index object reads the folder back from the sample root, which shows that the
    // browser stored it there and did not just keep it in memory.
    EXPECT_EQ(SampleFolderIndex(mSamples.mRoot).ReadFolders(), (Strings {mSamples.Source("Drums")}));
    EXPECT_FALSE(fs::exists(mSamples.mRoot / "User/Drums"));
    // In folder mode a bank is known by its full path, since the folder stays where it is; in bank
    // mode the same import would give the short name Drums.
    EXPECT_EQ(browser.GetShownBank(), mSamples.Source("Drums"));
    EXPECT_EQ(RowNames(*browser.GetFolderList()), (Strings {mSamples.Source("Drums")}));

    CallSlot<int>(browser, "ViewFactoryBankList", 1);
    EXPECT_FALSE(browser.IsFolderMode());
    EXPECT_EQ(browser.GetCurrentBankList(), browser.GetBankList());
}

TEST_F(NewSampleBrowserTest, SwitchingListsFromTheSignalDoesNotSwitchTwice)
{
    auto& browser = Build();
    browser.Open();
    RegistryEntry entry;
    ASSERT_TRUE(browser.GetSignal("SwitchedToFactoryBankList", entry));
    int reentries = 0;
    // The registry entry holds a pointer to the signal, and any_cast throws if the type differs in
    // the slightest. The lambda refers to locals of this test, so it is disconnected before they
    // go out of scope.
    auto connection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int n) {
        ++reentries;
        // Calls back into the browser while its switch is still under way. Without protection
        // against this, the nested call would switch again, send the signal again and either
        // recurse or lose the choice of Zed.
        browser.ShowBankList(n);
    });
    browser.SwitchBankList(false, "Zed");
    connection.disconnect();
    EXPECT_EQ(reentries, 1);
    EXPECT_EQ(browser.GetShownBank(), "Zed");
    EXPECT_EQ(browser.GetShownBankRoot(), "User");
    EXPECT_TRUE(browser.IsFolderMode()) << "the connected slot sets the mode";
    EXPECT_EQ(browser.GetCurrentBankList(), browser.GetBankList()) << "but does not switch again";
}

TEST_F(NewSampleBrowserTest, ASlotThatThrowsFromTheSwitchSignalLeavesLaterSwitchesWorking)
{
    auto& browser = Build();
    browser.Open();
    RegistryEntry entry;
    ASSERT_TRUE(browser.GetSignal("SwitchedToFactoryBankList", entry));
    auto connection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect(
        [](int) { throw std::runtime_error("slot failed"); });
    // An exception from a connected slot passes through the signal to the caller. The browser must
    // still end its switch on that way out, or the next ShowBankList would be taken for a nested
    // call and do nothing.
    EXPECT_THROW(browser.SwitchBankList(false, "Zed"), std::runtime_error);
    connection.disconnect();
    browser.ShowBankList(1);
    EXPECT_FALSE(browser.IsFolderMode());
    EXPECT_EQ(browser.GetShownBankRoot(), "Factory");
    EXPECT_EQ(browser.GetCurrentBankList(), browser.GetBankList());
}

// A sample row's deletion happens only after the popup's "Ok", through SampleStore.
TEST_F(NewSampleBrowserTest, DeletingASampleGoesThroughThePopupsOk)
{
    auto& browser = Build();
    browser.Open();
    browser.OnBankSelected("Zed", false);
    NewSampleList& list = *browser.GetSampleList();
    ASSERT_EQ(list.GetNbItems(), 1u);
    // This reference holds as long as the list keeps its rows. Cancel leaves them in place, so the
    // row can be clicked again, but it must not be used once the list is refreshed at the end.
    NewSampleBrowserItem& row = *list.GetItems()[0];
    ASSERT_NE(row.GetRemoveButton(), nullptr);
    row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(row));
    ASSERT_TRUE(Popup().isVisible());
    Popup().Click(2);
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "User/Zed/z1.wav")) << "Cancel keeps the file";

    row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(row));
    Popup().Click(1);
    EXPECT_FALSE(fs::exists(mSamples.mRoot / "User/Zed/z1.wav"));
    EXPECT_EQ(Signals(), (Strings {"RemovedSample(" + mSamples.Path("User/Zed/z1.wav") + ")"}));
    // The test delivers the message itself instead of running a message loop. The file is gone
    // before this point, and the row leaves the list when the message is handled.
    browser.handleMessage(NewSampleBrowserMessage(NewSampleBrowserMessage::kSampleDeleted));
    EXPECT_EQ(list.GetNbItems(), 0u) << "the posted message refreshes the list";
}

// Protected and outside files never go: the store confines deletions to the user banks, and
// in folder mode only the row leaves the list.
TEST_F(NewSampleBrowserTest, DeletionsStayInsideTheUserBanks)
{
    auto& browser = Build();
    browser.Open();
    // These four calls skip the popup and ask for deletion directly: a factory sample, a file
    // outside the root, a bank name that climbs out of the user folder, and an empty name. Refused
    // requests also send no signal, as checked below.
    browser.OnDeleteSample(mSamples.Path("Factory/Pianos/a.wav"));
    browser.OnDeleteSample(mSamples.Source("Kick.wav"));
    browser.OnDeleteBank("../Factory/Pianos");
    browser.OnDeleteBank("");
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "Factory/Pianos/a.wav"));
    EXPECT_TRUE(fs::exists(mSamples.Source("Kick.wav")));
    EXPECT_TRUE(fs::exists(mSamples.mRoot / "Factory/Pianos"));
    EXPECT_TRUE(Signals().empty());

    CallSlot<int>(browser, "ViewFactoryBankList", 0);
    browser.AddFolder(mSamples.Source("Drums"), true);
    // The two rows are k1.wav and k2.WAV; info.txt is not listed.
    ASSERT_EQ(browser.GetSampleList()->GetNbItems(), 2u);
    // Copied, not referenced, because the row that owns the name is removed by the deletion. In
    // folder mode the name is the file's full path, so it can be used to look for the file
    // afterwards.
    const std::string own = browser.GetSampleList()->GetItems()[0]->GetName();
    browser.OnDeleteSample(own);
    EXPECT_TRUE(fs::exists(Corvell::Utf8ToPath(own))) << "the user's own file stays";
    EXPECT_EQ(browser.GetSampleList()->GetNbItems(), 1u) << "only its row goes";
}

TEST_F(NewSampleBrowserTest, DeletingTheShownUserBankShowsTheDefaultBank)
{
    auto& browser = Build();
    HostSetsPath(kPath1, mSamples.Path("User/Zed/z1.wav"));
    browser.Open();
    browser.OnBankSelected("Zed", false);
    Signals();
    browser.OnDeleteBank("Zed");
    EXPECT_FALSE(fs::exists(mSamples.mRoot / "User/Zed"));
    EXPECT_EQ(browser.GetShownBank(), "Pianos");
    EXPECT_EQ(browser.GetShownBankRoot(), "Factory");
    EXPECT_EQ(browser.GetLoadedBank(), "Pianos");
    EXPECT_EQ(browser.GetLoadedSamplePath(), "");
    // The switch to the factory list is announced before the removal, so a listener told of the
    // removed folder already finds another bank shown. No file name signal is sent although the
    // loaded path is cleared.
    EXPECT_EQ(Signals(), (Strings {"SwitchedToFactoryBankList(1)", "RemovedFolder(" + mSamples.Path("User/Zed") + ")"}));
    EXPECT_EQ(Param(kPath1), mSamples.Path("User/Zed/z1.wav")) << "the parameter is not changed by a deletion";
}

TEST_F(NewSampleBrowserTest, InFolderModeDeletingAFolderOnlyLeavesTheIndex)
{
    auto& browser = Build();
    CallSlot<int>(browser, "ViewFactoryBankList", 0);
    const std::string loops = mSamples.Source("Loops");
    // Creates Loops and Kicks in one go. Neither holds a sample, and both can still be added to
    // the index.
    fs::create_directories(Corvell::Utf8ToPath(loops + "/Kicks"));
    browser.AddFolder(loops, true);
    // Added second so that the inner folder is the one shown when the outer one is deleted.
    browser.AddFolder(loops + "/Kicks", true);
    EXPECT_EQ(browser.GetShownBank(), loops + "/Kicks");
    Signals();
    browser.OnDeleteBank(loops);
    EXPECT_EQ(Signals(), (Strings {"RemovedFolder(" + loops + ")"}));
    EXPECT_TRUE(fs::exists(Corvell::Utf8ToPath(loops)));
    // The entries are separate: removing Loops takes out its own line and keeps Loops/Kicks, even
    // though that folder lies inside it. The shown bank is cleared all the same.
    EXPECT_EQ(SampleFolderIndex(mSamples.mRoot).ReadFolders(), (Strings {loops + "/Kicks"}));
    EXPECT_EQ(browser.GetShownBank(), "") << "the deleted folder is part of the shown one";
}

TEST_F(NewSampleBrowserTest, ButtonsAndDoubleClicks)
{
    auto& browser = Build("default-bank=\"Pianos\"", kUsualParams, "");
    browser.setVisible(true);
    // Close comes last, so the browser is still open while the two import buttons are tried.
    // Closing adds nothing to the recorded signals.
    for (const char* title : {"B_ImportFolder", "B_ImportSample", "B_Close"})
    {
        auto& button = FindBuilt<SmartComponent>(mView->mBuilder, title);
        browser.onSmartComponentClicked(&button, MouseAt(button));
    }
    EXPECT_EQ(Signals(), (Strings {"OpenFolderNavigator()", "OpenFileNavigator()"}));
    EXPECT_FALSE(browser.isVisible());
    browser.setVisible(true);
    browser.OnSampleDoubleClicked("x");
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(Signals(), (Strings {"SampleDoubleClicked()"}));
}

// A node that names no "sample-path" parameter has no active parameter: choices, steps and
// keys go nowhere instead of reading past an empty list.
TEST_F(NewSampleBrowserTest, ANodeWithoutASamplePathParameterHasNoActiveParameter)
{
    mModel.mExtras[kPath1].mData = std::vector<std::uint8_t>();
    // The node has a param attribute but no multiple_params children. Parameter 4 is thus attached
    // to the browser without being a sample path, and the active parameter is reported as -1.
    auto& browser = Build("default-bank=\"Pianos\" param=\"4\"", "");
    EXPECT_EQ(browser.GetActiveSampleParam(), -1);
    browser.Open();
    EXPECT_NO_THROW(browser.OnSampleSelected(mSamples.Path("Factory/Pianos/a.wav"), false, 0));
    EXPECT_NO_THROW(CallSlot<>(browser, "LoadNext"));
    EXPECT_NO_THROW(browser.keyPressed(Key(kReturn)));
    EXPECT_NO_THROW(browser.UpdateViewFromModel(kPath1));
    // The choice, the step and the key above had a real sample at hand, so an empty text here
    // shows that none of them fell back to parameter 4.
    EXPECT_EQ(Param(kPath1), "");
}

} // namespace
