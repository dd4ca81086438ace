// The wavetable browser built from XML over a temporary samples root: the creation errors,
// where the parameter value puts the display (either separator), the path a choice writes and
// the length limit, stepping across banks with the arrow keys, imports of files, folders and
// lists through the slots, and deletions kept inside the user banks (no "..", no link out).

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/tincto_shared/gui/TinctoViewSupport.h"
#include "tests/tincto_shared/gui/wtbrowser/WTBrowserTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "tincto_shared/gui/wtbrowser/WavetableBrowser.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TinctoShared;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;
using BrowserView = BasicActionsView<FeatureParameterModel, TinctoBuilder>;

// Attributes that make a valid element. The fixture puts no Init.wav on disk: that name is only
// the default entry, whose parameter value is the empty string.
constexpr const char* kUsual = R"(default-bank="Basic" default-wt="Init.wav" default-user-bank="My Bank")";

// The XML of the five child elements, less the one whose suffix is given. No suffix is empty, so
// the default argument skips nothing.
std::string Children(const std::string& skip = "")
{
    const struct
    {
        // The part of the child's title that follows the browser's own title. The tests title the
        // browser "B", so "_Close" goes with the element titled "B_Close".
        const char* suffix;
        const char* element;
    } children[] = {
        {"_BankList", R"(<wavetablebanklist title="B_BankList" x="0" y="0" w="150" h="300" check-bounds="0"/>)"},
        {"_WTList", R"(<wavetablelist title="B_WTList" x="150" y="0" w="150" h="300" check-bounds="0"/>)"},
        {"_Close", R"(<button title="B_Close" x="350" y="0" w="20" h="20"/>)"},
        {"_ImportFolder", R"(<button title="B_ImportFolder" x="350" y="30" w="20" h="20"/>)"},
        {"_ImportFile", R"(<button title="B_ImportFile" x="350" y="60" w="20" h="20"/>)"},
    };
    std::string text;
    for (const auto& child : children)
        if (skip != child.suffix)
            text += child.element;
    return text;
}

// Takes its text by value, so the caller's path keeps its forward slashes.
std::string Backslashed(std::string text)
{
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

/** Root: Factory/Basic (Saw, Square), Factory/Empty, Factory/Pads (Warm), User/Mine (A, B),
    User/My Bank (made by the bank list). Outside it: src/Sine.wav, src/Other.txt and a
    src/Pads folder with one file of each kind and a nested folder. */
class WavetableBrowserTest : public testing::Test
{
protected:
    // The folder members are initialised before this body runs, and the tree is on disk before a
    // test builds its first browser, so the first scan finds it.
    WavetableBrowserTest()
    {
        for (const char* file : {"Factory/Basic/Saw.wav", "Factory/Basic/Square.wav", "Factory/Pads/Warm.wav",
                                 "User/Mine/A.wav", "User/Mine/B.wav"})
            Touch(mRoot / file);
        // Touch would leave a file here, and this bank has to exist without one for the stepping
        // test to have something to skip.
        fs::create_directories(mRoot / "Factory" / "Empty");
        // These lie beside the samples root, not below it. The mix in src/Pads shows what a folder
        // import leaves out, and outside/keep.wav is the target of the links in the deletion test.
        for (const char* file : {"src/Sine.wav", "src/Other.txt", "src/Pads/x.wav", "src/Pads/y.WAV", "src/Pads/n.txt",
                                 "src/Pads/nested/z.wav", "outside/keep.wav"})
            Touch(mFolder / file);
    }

    // Makes the missing parent folders too; folders that exist already are no error. The content
    // is just four bytes, so the tests using these files rest on names and places, not on wave
    // data.
    static void Touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        WriteFile(path, "RIFF");
    }

    /** A view of its own; its build error, empty on success. */
    std::string TryBuild(BrowserView& view, const std::string& attributes, const std::string& children,
                         bool withManager = true, bool dataParameter = true)
    {
        // Index 1 matches param="1" in the XML below, and the length set next is the limit that
        // the test of overlong paths runs into.
        view.mModel.mParameters[1].mName = "Wavetable";
        view.mModel.mParameters[1].mMaxTextLength = 256;
        // Without these bytes the parameter is not a data one, which is how the "not data" case
        // gets its error. 256 zero bytes read as the empty value.
        if (dataParameter)
            view.mModel.mExtras[1].mData = std::vector<std::uint8_t>(256, 0);
        // The popup and the samples manager go into the shared registry before the view is built,
        // so the browser can find them while it is being created. A null manager produces the
        // "sample root folder not defined" error.
        view.mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
        SetSampleWidgetsManager(view.mBuilder.GetShared(), withManager ? &mManager : nullptr);
        const auto built = view.Build(R"(<wavetablebrowser title="B" param="1" x="0" y="0" w="400" h="300" )"
                                          + attributes + ">" + children + "</wavetablebrowser>",
                                      "");
        return built.Failed() ? built.mError : std::string();
    }

    // Adds a view and leaves the earlier ones alive, so browsers returned before stay valid. From
    // then on Model(), Value() and HostSets() work on the new view.
    WavetableBrowser& Build(const std::string& attributes = kUsual)
    {
        auto& view = *mViews.emplace_back(std::make_unique<BrowserView>());
        const std::string error = TryBuild(view, attributes, Children());
        // A gtest ASSERT needs a function that returns void, and this one returns a reference. The
        // exception ends the test with the build error as its message.
        if (!error.empty())
            throw std::runtime_error(error);
        auto& browser = view.Find<WavetableBrowser>("B");
        // Connected only after the build, so signals sent during creation are not recorded. Both
        // go to one list, and the prefixes keep them apart while their relative order stays
        // visible.
        Connect(browser, "WTNameChanged", "name ");
        Connect(browser, "BankChanged", "bank ");
        return browser;
    }

    // Returns void because ASSERT_TRUE returns from the function it stands in. A failed lookup
    // therefore leaves this helper only, and the calling test runs on, marked as failed.
    void Connect(WavetableBrowser& browser, const std::string& signal, const std::string& prefix)
    {
        RegistryEntry entry;
        ASSERT_TRUE(browser.GetSignal(signal, entry)) << signal;
        // The registry holds an untyped pointer, and any_cast throws if the signal has another
        // signature. The connection is kept as a scoped one, so it ends when mConnections is
        // destroyed.
        mConnections.emplace_back(boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
            [this, prefix](const std::string& text) { mSignals.push_back(prefix + text); }));
    }

    // The model of the view built last; Build() must have run at least once.
    FeatureParameterModel& Model() { return mViews.back()->mModel; }

    // The parameter as text: the bytes up to the first zero, or all of them if there is none. An
    // array of zeros gives "".
    std::string Value()
    {
        const auto& data = *Model().mExtras[1].mData;
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    /** A preset or the host writes the parameter. */
    void HostSets(const std::string& value)
    {
        // Short values are padded with zeros to 256 bytes: "unchanged" is 9 characters and 247
        // zeros. A longer value keeps its full length and then has no closing zero.
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(256, value.size()), 0);
        std::copy(value.begin(), value.end(), bytes.begin());
        // The model gets the new bytes before the views are told, since they update themselves
        // from it.
        Model().mExtras[1].mData = bytes;
        // Loops over a copy of the controller list, so the loop holds even if an update adds or
        // removes entries in the model's own list.
        for (TestParameterController* controller : std::vector<TestParameterController*>(Model().mControllers))
            if (controller->GetParamId() == 1 && controller->GetView() != nullptr)
                controller->GetView()->UpdateViewFromModel(1);
    }

    // Written in the same generic form that the tests expect in the parameter, so the result can
    // be compared with Value() directly.
    std::string In(const std::string& relative) const { return ToGenericPath(mRoot / relative); }
    std::string Src(const std::string& relative) const { return ToGenericPath(mFolder / "src" / relative); }

    // Runs a slot by its registered name, as a connection would, rather than through a C++ method
    // of the browser.
    static void Call(WavetableBrowser& browser, const std::string& slot, const std::string& argument)
    {
        const auto function = GetSlotOf<void(const std::string&)>(browser, slot);
        ASSERT_TRUE(function) << slot;
        function(argument);
    }

    // Also checks that the browser reports the key as used; a key it passes on makes the test
    // fail.
    static void Press(WavetableBrowser& browser, int key) { EXPECT_TRUE(browser.keyPressed(juce::KeyPress(key))); }

    // Declared first so that it is destroyed last: the popup and the views below are JUCE
    // components and need JUCE initialised for as long as they live.
    juce::ScopedJuceInitialiser_GUI mJuce;
    // The order of these members matters: mRoot is made from mFolder, and mManager from mRoot.
    // Moving one above its source would read a member that is not yet constructed.
    fs::path mFolder = MakeTempFolder("wtbrowser");
    fs::path mRoot = mFolder / "samples";
    RootedSamplesManager mManager {ToGenericPath(mRoot)};
    TestMessagePopup mPopup;
    // Held by pointer so that a view keeps its address when the vector grows; Build() hands out
    // references into these views.
    std::vector<std::unique_ptr<BrowserView>> mViews;
    Strings mSignals;
    // Declared last, so it is destroyed first. The connections are cut before mSignals, which
    // their callbacks write to, and before the views that own the signals.
    std::vector<boost::signals2::scoped_connection> mConnections;
};

// Each case spoils one thing in an otherwise valid element. The error only has to contain the
// given text, so whatever the builder puts around it does not matter.
TEST_F(WavetableBrowserTest, FaultyElementsAreRefusedWithTheirTexts)
{
    const struct
    {
        const char* name;
        std::string attributes;
        std::string skip;
        bool withManager;
        bool dataParameter;
        std::string error;
    } cases[] = {
        {"bank list", kUsual, "_BankList", true, true, "couldn't find wavetable bank list component."},
        {"wavetable list", kUsual, "_WTList", true, true, "couldn't find wavetable list component."},
        {"close", kUsual, "_Close", true, true, "couldn't find close button."},
        {"import folder", kUsual, "_ImportFolder", true, true, "couldn't find import folder button."},
        {"import file", kUsual, "_ImportFile", true, true, "couldn't find import file button."},
        {"not data", kUsual, "", true, false, "WavetableBrowser : Sample path param muts be a data."},
        {"no root", kUsual, "", false, true, "WavetableBrowser : sample root folder not defined."},
        {"no default wt", R"(default-bank="Basic" default-user-bank="My Bank")", "", true, true, "default-wt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A local view rather than one from Build(), which would throw on the very error this test
        // wants to read.
        BrowserView view;
        const std::string error = TryBuild(view, c.attributes, Children(c.skip), c.withManager, c.dataParameter);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        SetSampleWidgetsManager(view.mBuilder.GetShared(), nullptr);
    }
}

TEST_F(WavetableBrowserTest, TheParameterValuePlacesTheDisplay)
{
    // The bank for the "subfolder" cases. With bank-subfolder="wt" the category is "User/wt", so
    // the bank in User/wt/Mine/A.wav is "Mine" and not "wt".
    Touch(mRoot / "User" / "wt" / "Mine" / "A.wav");
    // A value that fits no bank falls back to the default one. For Other/Mine/A.wav the display
    // goes to Factory and Basic, the current wavetable is still called "A.wav", and no row is
    // selected because Basic has no such entry. A path outside the root keeps only its stem,
    // "Sine".
    const struct
    {
        const char* name;
        std::string subfolder;
        std::string value;
        std::string category, bank, wavetable;
        std::string selected;
        Strings signals;
    } cases[] = {
        {"empty", "", "", "Factory", "Basic", "Init.wav", "Init.wav", {"name Init", "bank Basic"}},
        {"user file", "", In("User/Mine/A.wav"), "User", "Mine", "A.wav", "A.wav", {"name A", "bank Mine"}},
        {"backslashes", "", In("") + Backslashed("/User/Mine/B.wav"), "User", "Mine", "B.wav", "B.wav",
         {"name B", "bank Mine"}},
        {"factory file", "", In("Factory/Pads/Warm.wav"), "Factory", "Pads", "Warm.wav", "Warm.wav",
         {"name Warm", "bank Pads"}},
        {"other category", "", In("Other/Mine/A.wav"), "Factory", "Basic", "A.wav", "", {"name A", "bank Basic"}},
        {"climbing bank", "", In("User/../A.wav"), "Factory", "Basic", "A.wav", "", {"name A", "bank Basic"}},
        {"outside", "", ToGenericPath(mFolder / "src/Sine.wav"), "Factory", "Basic", "Sine", "",
         {"name Sine", "bank Basic"}},
        {"subfolder", "wt", In("User/wt/Mine/A.wav"), "User/wt", "Mine", "A.wav", "A.wav", {"name A", "bank Mine"}},
        {"subfolder written with \\", "wt", In("") + "\\User\\wt\\Mine\\A.wav", "User/wt", "Mine", "A.wav", "A.wav",
         {"name A", "bank Mine"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new browser for each case, so the display starts from the defaults and not from where
        // the last value put it.
        WavetableBrowser& browser
            = Build(std::string(kUsual) + (c.subfolder.empty() ? "" : R"( bank-subfolder=")" + c.subfolder + "\""));
        // Drops what the case before recorded; the list belongs to the fixture, not to the
        // browser.
        mSignals.clear();
        HostSets(c.value);
        EXPECT_EQ(browser.GetCurrentCategory(), c.category);
        EXPECT_EQ(browser.GetCurrentBank(), c.bank);
        EXPECT_EQ(browser.GetCurrentWavetable(), c.wavetable);
        EXPECT_EQ(browser.GetShownBank(), c.bank);
        EXPECT_EQ(browser.GetBankList()->GetSelectedName(), c.bank);
        EXPECT_EQ(browser.GetWavetableList()->GetSelectedName(), c.selected);
        // Compares the whole list: each signal is sent once, the name before the bank, and the
        // name comes without its extension.
        EXPECT_EQ(mSignals, c.signals);
    }
}

TEST_F(WavetableBrowserTest, AChoiceWritesThePathOfAnExistingFile)
{
    WavetableBrowser& browser = Build();
    WavetableList& list = *browser.GetWavetableList();
    // The default entry stands first although no such file exists; the files found in the bank
    // follow by name.
    EXPECT_EQ(Names(list), (Strings {"Init.wav", "Saw.wav", "Square.wav"}));
    EXPECT_FALSE(browser.GetImportFileButton()->isEnabled()) << "a Factory bank is shown";

    list.ItemSelected(*list.GetItems()[1]);
    EXPECT_EQ(Value(), In("Factory/Basic/Saw.wav"));
    EXPECT_TRUE(fs::is_regular_file(Corvell::Utf8ToPath(Value()))) << "one path, not one file name with separators";
    EXPECT_EQ(list.GetSelectedName(), "Saw.wav");
    EXPECT_EQ(mSignals.back(), "bank Basic");

    // A user bank: its wavetables can be removed and files imported into it.
    WavetableBankList& banks = *browser.GetBankList();
    // Factory banks come first, then the user ones. The default user bank leads its group: by name
    // alone "Mine" would stand before "My Bank".
    EXPECT_EQ(Names(banks), (Strings {"Basic", "Empty", "Pads", "My Bank", "Mine"}));
    banks.ItemSelected(*banks.GetItems()[4]);
    EXPECT_EQ(browser.GetShownCategory(), "User");
    EXPECT_TRUE(browser.GetImportFileButton()->isEnabled());
    // No "Init.wav" here: the default entry is listed only in a bank that has the default bank's
    // name.
    EXPECT_EQ(Names(list), (Strings {"A.wav", "B.wav"}));
    EXPECT_EQ(list.GetSelectedIndex(), -1) << "browsing chooses nothing";
    EXPECT_EQ(Value(), In("Factory/Basic/Saw.wav"));
    list.ItemSelected(*list.GetItems()[1]);
    EXPECT_EQ(Value(), In("User/Mine/B.wav"));

    // The default entry is the empty value.
    banks.ItemSelected(*banks.GetItems()[0]);
    list.ItemSelected(*list.GetItems()[0]);
    EXPECT_EQ(Value(), "");
    EXPECT_EQ(browser.GetCurrentWavetable(), "Init.wav");
}

// The limit counts the bytes of the full path, so whether a wavetable can be chosen also depends
// on where the samples root lies.
TEST_F(WavetableBrowserTest, APathTooLongForTheParameterIsRefusedNotCut)
{
    // Cut to 256 bytes, the path would name the sibling "<long>.wav" bank's file or nothing.
    const std::string bank(std::max<std::ptrdiff_t>(8, 250 - static_cast<std::ptrdiff_t>(In("User/").size())), 'b');
    Touch(mRoot / "User" / bank / "Wave.wav");
    // Guards the test itself: with a path that fits, the refusal below would not be tested at all.
    ASSERT_GT(In("User/" + bank + "/Wave.wav").size(), WavetableBrowser::kMaxPathBytes);
    WavetableBrowser& browser = Build();
    HostSets(In("User/Mine/A.wav"));
    // The flag tells the two categories apart, since both may hold a bank of the same name: true
    // is a Factory bank, false a user one.
    browser.BankSelected(bank, false);
    LogCapture log({"gui debug"});
    browser.WavetableSelected("Wave.wav", false);
    EXPECT_EQ(Value(), In("User/Mine/A.wav")) << "the parameter keeps its value";
    EXPECT_TRUE(log.HasLine("gui", "error", "longer than 256 bytes"));
    EXPECT_EQ(browser.GetCurrentWavetable(), "A.wav");
}

// The entries form one ring: Init, Saw, Square, Warm, A, B and back to Init. Stepping down from B
// gives the empty value, and stepping up from Init gives B.
TEST_F(WavetableBrowserTest, TheArrowKeysStepAcrossNonEmptyBanks)
{
    // Banks in order: Basic (Init, Saw, Square), Empty, Pads (Warm), My Bank (empty), Mine (A, B).
    const struct
    {
        const char* name;
        std::string start;
        int key;
        std::string loaded;
    } cases[] = {
        {"next in the bank", "", juce::KeyPress::downKey, In("Factory/Basic/Saw.wav")},
        {"over the empty bank", In("Factory/Basic/Square.wav"), juce::KeyPress::downKey, In("Factory/Pads/Warm.wav")},
        {"over the empty user bank", In("Factory/Pads/Warm.wav"), juce::KeyPress::downKey, In("User/Mine/A.wav")},
        {"wrapping forwards onto the default entry", In("User/Mine/B.wav"), juce::KeyPress::downKey, ""},
        {"wrapping backwards to the last entry", "", juce::KeyPress::upKey, In("User/Mine/B.wav")},
        {"back over the empty bank", In("Factory/Pads/Warm.wav"), juce::KeyPress::upKey, In("Factory/Basic/Square.wav")},
        {"previous in the bank", In("User/Mine/B.wav"), juce::KeyPress::upKey, In("User/Mine/A.wav")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WavetableBrowser& browser = Build();
        HostSets(c.start);
        // Browsing elsewhere first: stepping starts from the current wavetable all the same.
        browser.BankSelected("Empty", true);
        Press(browser, c.key);
        EXPECT_EQ(Value(), c.loaded);
    }
    // A fresh browser starts on the default entry, so the "LoadNext" slot must reach Saw.wav and
    // "LoadPrevious" must come back to the empty value.
    WavetableBrowser& browser = Build();
    EXPECT_FALSE(browser.keyPressed(juce::KeyPress('a'))) << "other keys go on";
    const auto next = GetSlotOf<void()>(browser, "LoadNext");
    ASSERT_TRUE(next);
    next();
    EXPECT_EQ(Value(), In("Factory/Basic/Saw.wav"));
    GetSlotOf<void()>(browser, "LoadPrevious")();
    EXPECT_EQ(Value(), "");
}

// The text must split into exactly a bank and a wavetable, neither of them "..". Extra slashes do
// not count: "/Pads//Warm.wav/" gives Pads and Warm.wav. The subfolder is put in after the
// category, and the path is written even though this test makes no Factory/wt folder, so the file
// need not exist.
TEST_F(WavetableBrowserTest, LoadInSampleRootNamesAFactoryWavetable)
{
    const struct
    {
        std::string subfolder;
        std::string text;
        std::string loaded;
    } cases[] = {
        {"", "Pads/Warm.wav", In("Factory/Pads/Warm.wav")},
        {"", "/Pads//Warm.wav/", In("Factory/Pads/Warm.wav")},
        {"wt", "Pads/Warm.wav", In("Factory/wt/Pads/Warm.wav")},
        {"", "Basic/Init.wav", ""},
        {"", "Pads", "unchanged"},
        {"", "Pads/Warm.wav/x", "unchanged"},
        {"", "../Warm.wav", "unchanged"},
        {"", "Pads/..", "unchanged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        WavetableBrowser& browser
            = Build(std::string(kUsual) + (c.subfolder.empty() ? "" : R"( bank-subfolder=")" + c.subfolder + "\""));
        // A marker that no load could write. It tells a refused text from "Basic/Init.wav", which
        // does load and leaves the value empty.
        HostSets("unchanged");
        LogCapture log({"gui debug"});
        Call(browser, "LoadInSampleRoot", c.text);
        EXPECT_EQ(Value(), c.loaded);
    }
}

TEST_F(WavetableBrowserTest, ImportedFilesGetFreeNamesInAUserBank)
{
    WavetableBrowser& browser = Build();
    // A Factory bank is shown: the file goes to the default user bank, which is then shown.
    for (const char* expected : {"Sine.wav", "Sine(1).wav", "Sine(2).wav"})
    {
        // The same source three times: the first copy takes the plain name, and later ones get the
        // first free number. Each import also loads the new file, as the value shows.
        Call(browser, "AddFile", Src("Sine.wav"));
        EXPECT_EQ(Value(), In(std::string("User/My Bank/") + expected));
        EXPECT_EQ(browser.GetShownBank(), "My Bank");
    }
    // Sorted by character: "(" comes before ".", so the numbered copies stand above the plain
    // name.
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"Sine(1).wav", "Sine(2).wav", "Sine.wav"}));
    EXPECT_EQ(browser.GetWavetableList()->GetSelectedName(), "Sine(2).wav");

    // Into the user bank shown, with the path written with "\".
    browser.BankSelected("Mine", false);
    Call(browser, "AddFile", Backslashed(Src("Sine.wav")));
    // The name is still free in this bank, so it gets no number; the copies in "My Bank" do not
    // count.
    EXPECT_EQ(Value(), In("User/Mine/Sine.wav"));
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"A.wav", "B.wav", "Sine.wav"}));

    // What is not a readable file imports nothing.
    LogCapture log({"gui debug", "sample debug"});
    Call(browser, "AddFile", Src("missing.wav"));
    Call(browser, "AddFile", Src("Pads"));
    EXPECT_EQ(Value(), In("User/Mine/Sine.wav"));
    // One line for the missing file and one for the folder; the capture began after the successful
    // imports.
    EXPECT_EQ(log.Count("nothing is imported"), 2u);
}

TEST_F(WavetableBrowserTest, AnImportedFolderBecomesANewUserBankOfItsWavetables)
{
    WavetableBrowser& browser = Build();
    // An empty user bank that already has the name. The first import must therefore go to
    // "Pads(1)" and the second to "Pads(2)", without touching this one.
    fs::create_directories(mRoot / "User" / "Pads");
    // The second spelling ends in a separator. The last component of such a path is empty for
    // std::filesystem, yet the bank must still be called after the folder.
    for (const std::string& path : {Src("Pads"), Backslashed(Src("Pads")) + "\\"})
    {
        SCOPED_TRACE(path);
        Call(browser, "AddFolder", path);
        EXPECT_EQ(browser.GetShownCategory(), "User");
        EXPECT_EQ(Names(*browser.GetWavetableList()), Strings {"x.wav"}) << "no y.WAV, n.txt or nested folder";
        EXPECT_EQ(Value(), "") << "a folder loads nothing";
    }
    EXPECT_EQ(browser.GetShownBank(), "Pads(2)");
    // "Pads" appears twice: once as the Factory bank and once as the empty user bank made above.
    EXPECT_EQ(Names(*browser.GetBankList()), (Strings {"Basic", "Empty", "Pads", "My Bank", "Mine", "Pads", "Pads(1)", "Pads(2)"}));
    EXPECT_TRUE(fs::is_regular_file(mRoot / "User" / "Pads(1)" / "x.wav"));
    EXPECT_FALSE(fs::exists(mRoot / "User" / "Pads(1)" / "nested"));

    // The bank is the folder's stem; a subfolder puts it below the category.
    WavetableBrowser& sub = Build(std::string(kUsual) + R"( bank-subfolder="wt")");
    // The new name has a dot, so its stem is "Warm" and ".Pads" counts as the extension. The
    // contents stay the same.
    fs::rename(mFolder / "src" / "Pads", mFolder / "src" / "Warm.Pads");
    Call(sub, "AddFolder", Src("Warm.Pads"));
    EXPECT_EQ(sub.GetShownCategory(), "User/wt");
    EXPECT_EQ(sub.GetShownBank(), "Warm");
    EXPECT_TRUE(fs::is_regular_file(mRoot / "User" / "wt" / "Warm" / "x.wav"));

    // A link to the folder names the bank by its own name, not by the folder it leads to.
    fs::create_directory_symlink(mFolder / "src" / "Warm.Pads", mFolder / "src" / "Strings");
    Call(sub, "AddFolder", Src("Strings"));
    EXPECT_EQ(sub.GetShownBank(), "Strings");
    EXPECT_TRUE(fs::is_regular_file(mRoot / "User" / "wt" / "Strings" / "x.wav"));
    // A path that ends in ".." names the folder it stands for.
    Call(sub, "AddFolder", Src("Warm.Pads/nested/.."));
    // "nested/.." leads back to Warm.Pads, whose stem is "Warm". The earlier import took that
    // name, hence the number.
    EXPECT_EQ(sub.GetShownBank(), "Warm(1)");
}

// Only the last item decides what is loaded. If it is a folder or not a wavetable, the value stays
// empty although Tri.wav came before it. The closing ";" of a chooser's list does not count as an
// empty last item.
TEST_F(WavetableBrowserTest, AListOfPathsLoadsOnlyItsLastFile)
{
    Touch(mFolder / "src" / "Tri.wav");
    const struct
    {
        const char* name;
        std::string list;
        std::string loaded;
        Strings userBanks;
    } cases[] = {
        {"two files", Src("Sine.wav") + ";" + Src("Tri.wav"), In("User/My Bank/Tri.wav"), {"My Bank", "Mine"}},
        {"as a chooser writes it", Src("Sine.wav") + ";" + Src("Tri.wav") + ";", In("User/My Bank/Tri.wav"),
         {"My Bank", "Mine"}},
        {"a file then a folder", Src("Tri.wav") + ";" + Src("Pads"), "", {"My Bank", "Mine", "Pads"}},
        {"other files are skipped", Src("Tri.wav") + ";" + Src("Other.txt"), "", {"My Bank", "Mine"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the case before imported. Otherwise the names would be taken, and Tri.wav
        // would arrive as "Tri(1).wav" and the folder as "Pads(1)". It has to happen before
        // Build(), whose bank list makes "My Bank" again.
        KeystrandTest::RemoveTestPath(mRoot / "User" / "My Bank");
        KeystrandTest::RemoveTestPath(mRoot / "User" / "Pads");
        WavetableBrowser& browser = Build();
        Call(browser, "AddMultipleFiles", c.list);
        EXPECT_EQ(Value(), c.loaded);
        Strings names = Names(*browser.GetBankList());
        // Skips the three Factory banks, Basic, Empty and Pads, which head the list.
        EXPECT_EQ(Strings(names.begin() + 3, names.end()), c.userBanks);
        EXPECT_FALSE(fs::exists(mRoot / "User" / "My Bank" / "Other.txt"));
    }
}

TEST_F(WavetableBrowserTest, DeletionsStayInsideTheUserBanks)
{
    // Two ways out of the user banks: a bank that is itself a link to an outside folder, and a
    // link to an outside file within a real bank.
    fs::create_directory_symlink(mFolder / "outside", mRoot / "User" / "Link");
    fs::create_symlink(mFolder / "outside" / "keep.wav", mRoot / "User" / "Mine" / "ext.wav");
    WavetableBrowser& browser = Build();
    // Also makes Mine the shown bank, and wavetable names are taken relative to that: from
    // User/Mine, "../../Factory/Basic/Saw.wav" would reach a real Factory file.
    HostSets(In("User/Mine/A.wav"));
    LogCapture log({"gui debug", "sample debug"});

    // Escapes and Factory content: nothing goes, nothing is posted.
    for (const char* name : {"../B.wav", "..", "ext.wav", "../../Factory/Basic/Saw.wav"})
        browser.DeleteWavetable(name);
    for (const char* name : {"..", "../Mine", "Link", "../../outside", "Missing"})
        browser.DeleteBank(name);
    // A plain name this time, but the shown bank is a Factory one, so the file must stay.
    browser.BankSelected("Basic", true);
    browser.DeleteWavetable("Saw.wav");
    EXPECT_TRUE(fs::is_regular_file(mFolder / "outside" / "keep.wav"));
    EXPECT_TRUE(fs::is_regular_file(mRoot / "Factory" / "Basic" / "Saw.wav"));
    EXPECT_TRUE(fs::is_regular_file(mRoot / "User" / "Mine" / "B.wav"));
    EXPECT_TRUE(fs::is_directory(mRoot / "User" / "Mine"));

    // A user wavetable: gone, and the list rebuilt once the message arrives.
    browser.BankSelected("Mine", false);
    browser.DeleteWavetable("B.wav");
    EXPECT_FALSE(fs::exists(mRoot / "User" / "Mine" / "B.wav"));
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"A.wav", "B.wav", "ext.wav"})) << "not yet";
    // The file goes at once, but the list is rebuilt by a posted message, so it still shows B.wav
    // until the message loop has run.
    RunMessagesFor(50);
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"A.wav", "ext.wav"}));

    // The bank of the current wavetable: the default bank shows again; the value stays.
    browser.DeleteBank("Mine");
    // The bank goes with all it holds, including the link ext.wav that could not be deleted by
    // name.
    EXPECT_FALSE(fs::exists(mRoot / "User" / "Mine"));
    EXPECT_TRUE(fs::is_regular_file(mFolder / "outside" / "keep.wav")) << "the link went, not its target";
    EXPECT_EQ(browser.GetShownBank(), "Basic");
    EXPECT_EQ(browser.GetCurrentBank(), "Basic");
    EXPECT_EQ(browser.GetCurrentWavetable(), "");
    // The value now names a file that is gone. Deleting changes the display only and does not
    // write the parameter.
    EXPECT_EQ(Value(), In("User/Mine/A.wav"));
    RunMessagesFor(50);
    EXPECT_EQ(Names(*browser.GetBankList()), (Strings {"Basic", "Empty", "Pads", "My Bank", "Link"}));
}

TEST_F(WavetableBrowserTest, ARowWhoseClickRebuildsItsListOutlivesTheClick)
{
    // A user bank named as the default bank lists the default entry too: choosing it shows the
    // Factory bank, so the list is rebuilt while the clicked row still handles its mouse up.
    Touch(mRoot / "User" / "Basic" / "Mine.wav");
    WavetableBrowser& browser = Build();
    browser.BankSelected("Basic", false);
    WavetableList& list = *browser.GetWavetableList();
    ASSERT_EQ(Names(list), (Strings {"Init.wav", "Mine.wav"}));
    // Loads another entry first, so that the click on the default entry below really changes the
    // value and the shown bank.
    list.ItemSelected(*list.GetItems()[1]);
    ASSERT_EQ(Value(), In("User/Basic/Mine.wav"));

    // A SafePointer turns null when its component is deleted, so the test can watch the row
    // without keeping it alive.
    juce::Component::SafePointer<WTBrowserItem> row(list.GetItems()[0].get());
    row->mouseDown(MouseAt(*row, 1, 1));
    row->mouseUp(MouseAt(*row, 1, 1));
    EXPECT_EQ(Value(), "");
    EXPECT_EQ(browser.GetShownCategory(), "Factory");
    EXPECT_EQ(Names(list), (Strings {"Init.wav", "Saw.wav", "Square.wav"}));
    EXPECT_EQ(list.GetSelectedName(), "Init.wav");
    EXPECT_NE(row.getComponent(), nullptr) << "the clicked row goes only once its click is over";
    // The row has already left the list but still exists. Deleting it right here would destroy the
    // object whose mouseUp is running; a later message does it instead.
    EXPECT_EQ(row->getParentComponent(), nullptr);
    RunMessagesFor(50);
    EXPECT_EQ(row.getComponent(), nullptr);
}

TEST_F(WavetableBrowserTest, AUserBankThatGoesLeavesTheFactoryBankOfTheSameName)
{
    // Gives the user category a bank with the same name as the Factory bank that is current, so
    // the name alone cannot tell which one is deleted.
    Touch(mRoot / "User" / "Pads" / "Mine.wav");
    WavetableBrowser& browser = Build();
    HostSets(In("Factory/Pads/Warm.wav"));

    browser.DeleteBank("Pads");
    EXPECT_FALSE(fs::exists(mRoot / "User" / "Pads"));
    EXPECT_TRUE(fs::is_regular_file(mRoot / "Factory" / "Pads" / "Warm.wav"));
    EXPECT_EQ(browser.GetCurrentCategory(), "Factory");
    EXPECT_EQ(browser.GetCurrentBank(), "Pads");
    EXPECT_EQ(browser.GetCurrentWavetable(), "Warm.wav");
    EXPECT_EQ(browser.GetShownCategory(), "Factory");
    EXPECT_EQ(browser.GetShownBank(), "Pads");
    RunMessagesFor(50);
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"Warm.wav"}));
    // Pads is not the default bank and so has no default entry, which makes Warm.wav row 0.
    EXPECT_EQ(browser.GetWavetableList()->GetSelectedIndex(), 0) << "the current wavetable stays selected";
}

TEST_F(WavetableBrowserTest, ButtonsSignalsAndTheLoadingFailedPopup)
{
    WavetableBrowser& browser = Build();
    Strings navigators;
    for (const char* signal : {"OpenFolderNavigator", "OpenFileNavigator"})
    {
        RegistryEntry entry;
        ASSERT_TRUE(browser.GetSignal(signal, entry));
        mConnections.emplace_back(boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(
            [&navigators, signal] { navigators.push_back(signal); }));
    }
    // Calls the browser's click handler directly with the child button, without sending real mouse
    // events. The ASSERT leaves only this lambda if the button is missing.
    auto click = [&](const std::string& name) {
        auto* button = mViews.back()->mBuilder.FindComponent(name);
        ASSERT_NE(button, nullptr);
        browser.onSmartComponentClicked(button, MouseAt(*button, 1, 1));
    };
    click("B_ImportFolder");
    click("B_ImportFile");
    EXPECT_EQ(navigators, (Strings {"OpenFolderNavigator", "OpenFileNavigator"}));

    browser.OpenComponent();
    EXPECT_TRUE(browser.isVisible());
    // Opening rescans: a file added behind the browser's back shows.
    Touch(mRoot / "Factory" / "Basic" / "Late.wav");
    // The browser is already open when the file appears, so it has to be closed and opened again
    // for the rescan.
    browser.CloseComponent();
    browser.OpenComponent();
    EXPECT_EQ(Names(*browser.GetWavetableList()), (Strings {"Init.wav", "Late.wav", "Saw.wav", "Square.wav"}));
    click("B_Close");
    EXPECT_FALSE(browser.isVisible());

    // The popup reached here is the fixture's own, registered as "MessagePopup" before the build,
    // which is why its texts can be read back.
    GetSlotOf<void()>(browser, "LoadingFailed")();
    EXPECT_EQ(mPopup.TitleText(), "Loading failed");
    EXPECT_EQ(mPopup.MessageText(),
              "Failed to load wavetable.\nWavetables are .wav files that must contain 1 to 256 waves of 2048 samples each.");
    EXPECT_EQ(mPopup.ButtonText(1), "OK");
    EXPECT_TRUE(mPopup.isVisible());
}

} // namespace
