/*
 * Tests the builder against real collaborators: listeners attached to a built tree, parameter
 * names and controllers backed by the basic descriptors, the managers builders share, mode marker
 * files, and the copier that brings edited XML files into a separate folder. Most builder tests
 * load a small view from a temporary file or create a bare builder, then check counters, logs or
 * ids. The descriptors are one process-wide instance, so tests that use them clear them before
 * setting their own, and those that add entries clear them again at the end. The copier tests
 * compare a snapshot of a fake bundle wherever it must stay untouched.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/FakeBundle.h"

#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/XmlFileCopier.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

using namespace KeystrandTest;

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
// comparison and not as an exception.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts callbacks without acting on them, so a listener attached twice would show as a doubled
// count.
class CountingListener : public ISmartComponentListener
{
public:
    void onSmartComponentResized(SmartComponent*) override { ++mResized; }
    void onAllGUILoaded() override { ++mLoaded; }
    int mResized = 0;
    int mLoaded = 0;
};

TEST(BuilderListenerTest, TheGlobalListenerHearsEveryComponentUntilReplaced)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(R"(<rootnode><components><label title="a" x="0" y="0" w="1" h="1"/><label title="b" x="0" y="0" w="1" h="1"/></components></rootnode>)").Failed());
    CountingListener first;
    CountingListener second;
    view.mBuilder->SetGlobalComponentListener(&first);
    // Setting the same listener again must not attach it twice: the resize below has to be heard
    // once, not two times.
    view.mBuilder->SetGlobalComponentListener(&first);
    // The root is registered as "View Component" and is watched too.
    EXPECT_EQ(first.GetListenedComponents().size(), 3u);
    // The label was built as 1 by 1, so this is a real change of size and produces a resize
    // callback.
    view.mBuilder->FindComponent("a")->setSize(5, 5);
    EXPECT_EQ(first.mResized, 1);

    // Replacing the listener detaches the old one from all three components before the counts are
    // compared.
    view.mBuilder->SetGlobalComponentListener(&second);
    EXPECT_TRUE(first.GetListenedComponents().empty());
    EXPECT_EQ(second.GetListenedComponents().size(), 3u);
    // Null detaches without a successor. It also matters for lifetime: the listeners are declared
    // after the view and are destroyed before it.
    view.mBuilder->SetGlobalComponentListener(nullptr);
    EXPECT_TRUE(second.GetListenedComponents().empty());
}

// The tutorial editor's controller: a listener that is also a component.
class ObserverComponent : public ISmartComponentListener, public SmartComponent
{
public:
    ObserverComponent() : SmartComponent("Observer") {}
    // Counts the hand-over and keeps the address of the shared state, so the test can check that
    // it is the builder's own object and not a copy.
    void InitAfterAllGUILoaded(SShared& shared) override
    {
        ++mInits;
        mShared = &shared;
    }
    int mInits = 0;
    SShared* mShared = nullptr;
};

TEST(BuilderListenerTest, TheComponentObserverIsHandedTheSharedStateAndLeavesTheGlobalListenerAlone)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(R"(<rootnode><components><label title="a" x="0" y="0" w="1" h="1"/><label title="b" x="0" y="0" w="1" h="1"/></components></rootnode>)").Failed());
    CountingListener global;
    ObserverComponent observer;
    view.mBuilder->SetGlobalComponentListener(&global);
    view.mBuilder->SetComponentObserver(&observer);
    // The repeated call must be a no-op: `mInits` stays at 1 and the listened list stays at 3. The
    // view was already built, so the init call comes from setting the observer.
    view.mBuilder->SetComponentObserver(&observer);
    EXPECT_EQ(view.mBuilder->GetComponentObserver(), &observer);
    EXPECT_EQ(observer.mInits, 1);
    EXPECT_EQ(observer.mShared, &view.mBuilder->GetShared());
    EXPECT_EQ(observer.GetListenedComponents().size(), 3u);
    EXPECT_EQ(global.GetListenedComponents().size(), 3u);

    // Removing the observer empties only its own list; the global listener still watches its three
    // components, and no further init call is made.
    view.mBuilder->SetComponentObserver(nullptr);
    EXPECT_TRUE(observer.GetListenedComponents().empty());
    EXPECT_EQ(global.GetListenedComponents().size(), 3u);
    EXPECT_EQ(observer.mInits, 1);
    // The global listener is a local that is destroyed before the view, so it is detached while
    // both exist.
    view.mBuilder->SetGlobalComponentListener(nullptr);
}

// Covers the teardown order opposite to the fixture's: the component tree is destroyed first, then
// the builder that was given the root.
TEST(BuilderListenerTest, TheTreeMayGoBeforeTheBuilderAndItsListener)
{
    CountingListener listener;
    auto root = std::make_unique<SmartComponent>("root");
    root->setSize(10, 10);
    auto builder = std::make_unique<TestBuilder>(root.get());
    const auto path = MakeTempFolder("order") / "view.xml";
    WriteFile(path, R"(<rootnode><components><label title="a" x="0" y="0" w="1" h="1"/></components><actions><test-action title="t"/></actions></rootnode>)");
    ASSERT_FALSE(TryBuildUI(*builder, path.string()).Failed());
    builder->SetGlobalComponentListener(&listener);
    // Destroying the tree must take each component out of the listener's list, otherwise the list
    // would be left with dangling pointers.
    root.reset();
    EXPECT_TRUE(listener.GetListenedComponents().empty());
    // The builder still owns the action and was given a root that is now gone; its destructor has
    // to cope with that.
    builder.reset();
}

// An action that counts the after-build call.
class LoadedAction : public ISmartComponentListener
{
public:
    explicit LoadedAction(int* loaded) : mLoaded(loaded) {}
    // Adds 100 where the loaded callback adds 1, so a single integer tells both counts apart. The
    // integer must outlive the action.
    ~LoadedAction() override { *mLoaded += 100; }
    void onAllGUILoaded() override { ++*mLoaded; }
    int* mLoaded;
};

class LoadedActionBuilder : public TestBuilder
{
public:
    LoadedActionBuilder(SmartComponent* root, int* loaded) : TestBuilder(root), mLoaded(loaded) {}
    // Ignores the tag, so any element offered as an action becomes a counting action, whatever its
    // name.
    std::unique_ptr<ISmartComponentListener> CreateProductAction(const XmlNode&, const std::string&) override
    {
        return std::make_unique<LoadedAction>(mLoaded);
    }
    int* mLoaded;
};

TEST(BuilderListenerTest, ActionsHearTheEndOfTheBuildAndDieWithTheBuilder)
{
    auto root = std::make_unique<SmartComponent>("root");
    int loaded = 0;
    auto builder = std::make_unique<LoadedActionBuilder>(root.get(), &loaded);
    const auto path = MakeTempFolder("actions") / "view.xml";
    // The nested "actions" element is a group and not an action itself: only "anything" and
    // "other" are created, which gives the count of 2 below.
    WriteFile(path, R"(<rootnode><components/><actions><anything title="x"/><actions><other title="y"/></actions></actions></rootnode>)");
    ASSERT_FALSE(TryBuildUI(*builder, path.string()).Failed());
    EXPECT_EQ(loaded, 2);
    EXPECT_NE(builder->FindAction("y"), nullptr);
    // Both actions are deleted with the builder.
    builder.reset();
    // The 2 from the loaded callbacks plus 100 from each of the two destructors makes 202.
    EXPECT_EQ(loaded, 202);
}

TEST(BasicUIBuilderTest, ParameterNamesResolveThroughTheBasicDescriptors)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    BasicParameterDescriptor volume;
    volume.mName = "Volume";
    descriptors->SetDescriptor(7, volume);
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    // Two ids share one name and are set after the builder was made, the higher id first. The
    // lookup must still see them and choose the lower id, 9, regardless of insertion order.
    BasicParameterDescriptor twin;
    twin.mName = "Twin";
    descriptors->SetDescriptor(12, twin);
    descriptors->SetDescriptor(9, twin);
    // "3" matches no descriptor name and is taken as the id itself, even though no descriptor with
    // id 3 exists.
    const std::vector<std::pair<std::string, std::int32_t>> cases { { "Volume", 7 }, { "3", 3 }, { "Twin", 9 } };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(ResolveParamId("t", builder.GetShared(), reference, false), expected) << reference;
    descriptors->Clear();
}

TEST(BasicUIBuilderTest, AnUnknownParameterNameIsLoggedAndRaised)
{
    BasicParametersDescriptors::GetInstance()->Clear();
    LogCapture log({ "gui error" });
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    bool found = true;
    try
    {
        // Expected to throw, so the failure on the next line is reached only if the name wrongly
        // resolves.
        builder.ResolveParameter("t", "Missing", found);
        ADD_FAILURE() << "an unknown name resolved";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_NE(std::string(error.what()).find("Param not found: Missing"), std::string::npos) << error.what();
    }
    // The error must be both raised and logged, and logged exactly once.
    EXPECT_EQ(log.Count("Param not found: Missing"), 1u) << log.AllLines();

    // The nameless default descriptor answers an empty reference: no parameter, no error.
    found = true;
    // Here the result is -1 with `found` cleared, where an unknown name throws. The log count
    // stays at 1, which shows that the empty reference adds no entry.
    EXPECT_EQ(builder.ResolveParameter("t", "", found), -1);
    EXPECT_FALSE(found);
    EXPECT_EQ(log.Count("Param not found"), 1u) << log.AllLines();
}

// The builders take the same process-wide managers, so destroying one builder must not destroy
// what another still points to.
TEST(BasicUIBuilderTest, BuildersShareTheBasicManagersWhicheverGoesFirst)
{
    SmartComponent root("root");
    auto first = std::make_unique<BasicUIBuilder>(&root);
    auto second = std::make_unique<BasicUIBuilder>(&root);
    IPresetManager* presets = first->GetPresetManager();
    IMidiAssignmentManager* midi = first->GetMidiAssignmentManager();
    EXPECT_EQ(presets, BasicPresetManager::GetInstance());
    EXPECT_EQ(midi, BasicMidiAssignmentManager::GetInstance());
    EXPECT_EQ(second->GetPresetManager(), presets);
    EXPECT_EQ(second->GetMidiAssignmentManager(), midi);

    // The builder that first handed out the managers goes first, which is the order that would
    // leave the second with dangling pointers if a builder owned them.
    first.reset();
    ASSERT_TRUE(BasicPresetManager::IsCreated());
    ASSERT_TRUE(BasicMidiAssignmentManager::IsCreated());
    EXPECT_EQ(BasicPresetManager::GetInstance(), presets) << "the first builder's end deleted what the second uses";
    // Calls into both managers through the second builder, since an equal pointer alone would not
    // show that the objects still work.
    EXPECT_FALSE(second->GetPresetManager()->IsSoundDesignMode());
    EXPECT_EQ(second->GetMidiAssignmentManager()->GetSelectedParamForMidiLearn(), -1);

    // The survivor still builds a bound view and takes MIDI assignments.
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    BasicParameterDescriptor mode;
    mode.mName = "Mode";
    mode.mValueNames = { "Low", "High" };
    descriptors->SetDescriptor(4, mode);
    const auto path = MakeTempFolder("survivor") / "view.xml";
    // The action names its parameter as "Mode", so this build succeeds only if the surviving
    // builder can still resolve names through the descriptors.
    WriteFile(path, R"(<rootnode><components/><actions><discrete_param_converter title="p" param="Mode" type="int"/></actions></rootnode>)");
    const ViewBuildResult built = TryBuildUI(*second, path.string());
    EXPECT_FALSE(built.Failed()) << built.mError;
    EXPECT_NE(second->FindAction("p"), nullptr);
    // Assigns parameter 4 to controller 7, then looks it up from the controller side, which has to
    // give back 4.
    ASSERT_TRUE(midi->SetMIDICCAssigned(4, 7, 0, false));
    const MidiAssignmentInfo info = midi->GetAssignmentForCC(7, 0, false);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.paramId, 4);
    midi->SetMIDICCAssigned(4, -1, 0, false);
    second.reset();
    descriptors->Clear();

    // Declared before the builder that uses it, so it is destroyed after it.
    BasicMidiAssignmentManager other;
    BasicUIBuilder own(&root, 0, &other);
    EXPECT_EQ(own.GetMidiAssignmentManager(), &other) << "a given MIDI manager is kept";
}

TEST(BasicUIBuilderTest, DumpParametersWritesOneLinePerKnownParameter)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    {
        LogCapture log({ "gui notice" });
        builder.DumpParameters();
        EXPECT_EQ(log.Count("Param: "), 0u) << log.AllLines();
    }
    BasicParameterDescriptor volume;
    volume.mName = "Volume";
    volume.mValue = 0.5f;
    descriptors->SetDescriptor(0, volume);
    BasicParameterDescriptor pan;
    pan.mName = "Pan";
    pan.mValue = 0.25f;
    descriptors->SetDescriptor(5, pan);
    // The fields are padded to fixed widths: "Volume" plus 15 spaces and "Pan" plus 18 both take
    // 21 characters before the dash, so the columns line up.
    EXPECT_EQ(DescribeBasicParameter(0), "Param: Volume               - Id:0      - Val: 0.5   ");
    EXPECT_EQ(DescribeBasicParameter(5), "Param: Pan                  - Id:5      - Val: 0.25  ");
    // An unknown id reads as the nameless default descriptor.
    EXPECT_EQ(DescribeBasicParameter(1), "Param:                      - Id:1      - Val: 0     ");
    // Sparse ids: both parameters are listed, and no default line stands in for id 1.
    LogCapture log({ "gui notice" });
    builder.DumpParameters();
    // Counts log lines of any text, so an extra line would be caught even if it did not look like
    // a parameter line.
    EXPECT_EQ(log.Count("| gui "), 2u) << log.AllLines();
    EXPECT_EQ(log.Count(DescribeBasicParameter(0)), 1u) << log.AllLines();
    EXPECT_EQ(log.Count(DescribeBasicParameter(5)), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("Id:1 "), 0u) << log.AllLines();
    descriptors->Clear();
}

// A view that records what its binding is told.
class RecordingView : public IViewControlled
{
public:
    // Starts with no parameter ids; the tests bind it afterwards through `Init`, once the object
    // is fully constructed.
    RecordingView(IParameterControllerGenerator* generator, SmartComponent* component)
        : IViewControlled(generator, std::vector<std::int32_t> {}, component)
    {
    }
    // Records the id only, so both the number of notifications and the parameter they were for can
    // be compared with one vector.
    void UpdateViewFromModel(std::int32_t paramId) override { mUpdates.push_back(paramId); }
    std::vector<std::int32_t> mUpdates;
};

TEST(BasicUIBuilderTest, ABoundViewFollowsHostChangesButNotItsOwnEdits)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    BasicParameterDescriptor mode;
    mode.mName = "Mode";
    mode.mValueNames = { "a", "b", "c", "d" };
    descriptors->SetDescriptor(4, mode);
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    SmartComponent widget("w");
    // Declared after the builder and the widget it is given, so it is destroyed before them.
    RecordingView view(&builder, &widget);
    view.Init({ 4 });
    IParameterController& controller = view.GetParameterController(4);

    // An edit through the view's own controller reaches the descriptor but is not echoed back to
    // the view. With four value names the indices run from 0 to 3, and 0.6 falls on index 2.
    controller.SetValue(0.6f, true);
    EXPECT_TRUE(view.mUpdates.empty());
    EXPECT_FLOAT_EQ(descriptors->GetDescriptor(4).mValue, 0.6f);
    EXPECT_EQ(controller.GetDiscreteIndex(), 2);
    EXPECT_EQ(controller.GetName(), "Mode");

    // A change made directly on the descriptors stands for the host's side: the view is told once,
    // with id 4, and 1.0 gives the last index, 3.
    descriptors->SetParamValue(4, 1.0f, true);
    EXPECT_EQ(view.mUpdates, std::vector<std::int32_t> { 4 });
    EXPECT_EQ(controller.GetDiscreteIndex(), 3);
    descriptors->Clear();
}

TEST(BasicUIBuilderTest, AReboundViewHearsOnlyItsNewParameter)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    BasicParameterDescriptor gain;
    gain.mName = "Gain";
    descriptors->SetDescriptor(4, gain);
    BasicParameterDescriptor pan;
    pan.mName = "Pan";
    descriptors->SetDescriptor(5, pan);
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    SmartComponent widget("w");
    RecordingView view(&builder, &widget);
    view.Init({ 4 });
    // Replaces the id in slot 0, so parameter 4 has to be released as well as parameter 5
    // attached.
    view.SetParamIdForIndex(0, 5);
    // Drops whatever the binding and rebinding themselves recorded, so that only the value changes
    // below are counted.
    view.mUpdates.clear();

    descriptors->SetParamValue(4, 0.3f, true);
    EXPECT_TRUE(view.mUpdates.empty());
    descriptors->SetParamValue(5, 0.7f, true);
    EXPECT_EQ(view.mUpdates, std::vector<std::int32_t> { 5 });
    // The controller is fetched by position here, and position 0 must now lead to the new
    // parameter.
    EXPECT_EQ(view.GetParameterControllerAt(0).GetName(), "Pan");
    EXPECT_EQ(view.GetParameterControllerAt(0).GetParamId(), 5);
    descriptors->Clear();
}

TEST(BasicUIBuilderTest, ABasicControllerShowsItsValueNameAndAnUnboundOneWritesNothing)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->Clear();
    BasicParameterDescriptor gain;
    gain.mName = "Gain";
    gain.mUnit = "dB";
    gain.mValueNames = { "low", "high" };
    // With two value names, 0.9 falls on the second, so the text is "high", a space and the unit.
    gain.mValue = 0.9f;
    descriptors->SetDescriptor(6, gain);
    SmartComponent root("root");
    BasicUIBuilder builder(&root);

    const auto bound = builder.CreateParameterController(6, nullptr, nullptr);
    EXPECT_EQ(bound->GetValueText(), "high dB");
    EXPECT_EQ(bound->GetParamId(), 6);

    // An id of -1 means no parameter. Writing through this controller must neither create a
    // descriptor at id 0 nor change the existing one at id 6.
    const auto unbound = builder.CreateParameterController(-1, nullptr, nullptr);
    unbound->SetValue(0.5f, true);
    EXPECT_EQ(unbound->GetNbDiscreteValues(), 0);
    EXPECT_FALSE(descriptors->HasDescriptor(0));
    EXPECT_FLOAT_EQ(descriptors->GetDescriptor(6).mValue, 0.9f);
    descriptors->Clear();
}

// Goes through the states of the marker path in turn: absent, a directory, then an empty file.
// Only the last switches the mode on.
TEST(ModeFileTest, OnlyAnOpenableMarkerFileSwitchesAModeOn)
{
    const std::string path = UIBuilder::ModeFilePath("debug");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "debugmode.txt");
    // Removes what an earlier run may have left, since the path is fixed and not a fresh temporary
    // folder.
    KeystrandTest::RemoveTestPath(path);
    EXPECT_FALSE(UIBuilder::ReadModeFile("debug"));
    // A directory of that name exists but cannot be opened as a file, so a mere existence check
    // would wrongly pass here.
    std::filesystem::create_directories(path);
    EXPECT_FALSE(UIBuilder::ReadModeFile("debug"));
    KeystrandTest::RemoveTestPath(path);
    WriteFile(path, "");
    EXPECT_TRUE(UIBuilder::ReadModeFile("debug"));
    EXPECT_FALSE(UIBuilder::ReadModeFile("other"));
    // The marker for "debug" is present at this point, yet a name containing a path step must not
    // reach it.
    EXPECT_FALSE(UIBuilder::ReadModeFile("../debug"));
    KeystrandTest::RemoveTestPath(path);
}

TEST(XmlFileCopierTest, CopiesGuiXmlFilesIntoTheCopiesFolderAndLeavesTheBundleAlone)
{
    const FakeBundle bundle("copier-bundle");
    const auto resources = bundle.mResources;
    const auto copies = MakeTempFolder("copies");
    const auto sources = MakeTempFolder("sources");
    WriteFile(sources / "main.xml", "<rootnode/>");
    bundle.Write(resources / "gui_xml" / "main.xml", "old");
    bundle.Write(resources / "gui_xml" / "sub" / "panel.xml", "old");
    bundle.Write(resources / "outside.xml", "keep");
    bundle.Write(resources / "gui_xml" / "notes.txt", "keep");
    const std::string source = (sources / "main.xml").string();
    // Each line is source, semicolon, destination. The first three are accepted: a relative name,
    // a path in the bundle's gui_xml with a CRLF ending, and a path in the copies folder. The next
    // three lead outside gui_xml or to a file that is not XML. The last two lack a separator or
    // name a missing source.
    WriteFile(copies / "tmp" / "xml_files.txt",
              source + ";main.xml\n" + source + ";" + (resources / "gui_xml" / "sub" / "panel.xml").string() + "\r\n"
                  + source + ";" + (copies / "gui_xml" / "own.xml").string() + "\n" + source + ";../outside.xml\n"
                  + source + ";" + (resources / "outside.xml").string() + "\n" + source + ";notes.txt\n"
                  + "no separator here\n" + (sources / "missing.xml").string() + ";main.xml\n");
    const FolderSnapshot before = bundle.Snapshot();

    const XmlFileCopier copier(resources.string(), copies.string());
    // Where the copier is not available, it must report an empty list and copy nothing, even
    // though a list file exists.
    if (!XmlFileCopier::IsAvailable())
    {
        EXPECT_TRUE(copier.GetCopies().empty());
        EXPECT_EQ(copier.CopyXmlFiles(), 0u);
        return;
    }
    // Entries are grouped by source: main.xml with its three accepted destinations, and
    // missing.xml with one, which makes 2.
    EXPECT_EQ(copier.GetCopies().size(), 2u);
    // Counts files written, not sources: three from main.xml and none from the missing source.
    EXPECT_EQ(copier.CopyXmlFiles(), 3u);
    EXPECT_EQ(bundle.Snapshot(), before);
    EXPECT_EQ(ReadText(copies / "gui_xml" / "main.xml"), "<rootnode/>");
    // This destination was listed as a bundle path. The new text lands at the matching place under
    // the copies folder, while the bundle keeps "old".
    EXPECT_EQ(ReadText(copies / "gui_xml" / "sub" / "panel.xml"), "<rootnode/>");
    EXPECT_EQ(ReadText(copies / "gui_xml" / "own.xml"), "<rootnode/>");
    EXPECT_FALSE(std::filesystem::exists(copies / "outside.xml"));
    EXPECT_FALSE(std::filesystem::exists(copies / "gui_xml" / "notes.txt"));
}

TEST(XmlFileCopierTest, ReadsTheListAnEarlierInstallKeptInTheResourcesUntilTheCopiesHaveOne)
{
    const FakeBundle bundle("copier-earlier");
    const auto copies = MakeTempFolder("copies");
    const auto sources = MakeTempFolder("sources");
    WriteFile(sources / "a.xml", "<rootnode/>");
    // The list lies in the bundle's own tmp folder and the copies folder has none yet, so the
    // copier has to fall back to it.
    bundle.Write(bundle.mResources / "tmp" / "xml_files.txt", (sources / "a.xml").string() + ";a.xml\n");
    const FolderSnapshot before = bundle.Snapshot();

    const XmlFileCopier earlier(bundle.mResources.string(), copies.string());
    if (!XmlFileCopier::IsAvailable())
        return;
    ASSERT_EQ(earlier.GetCopies().size(), 1u);
    EXPECT_EQ(earlier.CopyXmlFiles(), 1u);
    EXPECT_EQ(ReadText(copies / "gui_xml" / "a.xml"), "<rootnode/>");
    EXPECT_EQ(bundle.Snapshot(), before);

    // Now both folders have a list. A copier created after this reads the one in the copies folder
    // alone, so the same source leads to b.xml and not a.xml.
    WriteFile(copies / "tmp" / "xml_files.txt", (sources / "a.xml").string() + ";b.xml\n");
    const XmlFileCopier own(bundle.mResources.string(), copies.string());
    ASSERT_EQ(own.GetCopies().size(), 1u);
    // The first entry's key is the source and its value the collection of destinations, so this
    // reads the only destination of the only source.
    EXPECT_EQ(*own.GetCopies().begin()->second.begin(), "b.xml");
}

TEST(XmlFileCopierTest, AFileListedAsItsOwnCopyIsKept)
{
    // The copies folder's own file named as the source of its own place, directly and through
    // a relative destination.
    const FakeBundle bundle("copier-self");
    const auto copies = MakeTempFolder("copies");
    const auto own = copies / "gui_xml" / "own.xml";
    WriteFile(own, "<rootnode/>");
    // Copying a file onto itself could empty it, so both spellings of the same place must be
    // recognised and skipped: the count is 0 and the text survives.
    WriteFile(copies / "tmp" / "xml_files.txt", own.string() + ";" + own.string() + "\n" + own.string() + ";own.xml\n");
    const XmlFileCopier copier(bundle.mResources.string(), copies.string());
    if (!XmlFileCopier::IsAvailable())
        return;
    EXPECT_EQ(copier.CopyXmlFiles(), 0u);
    EXPECT_EQ(ReadText(own), "<rootnode/>");
}

TEST(XmlFileCopierTest, TheCopiesFolderLiesBelowTheDataRoot)
{
    // The trailing slash is part of the result, so callers can append a relative name directly.
    EXPECT_EQ(XmlFileCopier::GetCopiesFolder(), (DataRoot() / "dev_resources").string() + "/");
}

TEST(XmlFileCopierTest, NoListMeansNothingToCopy)
{
    // Neither folder holds a list file, so there is nothing to fall back to, and the result is an
    // empty list rather than an error.
    const XmlFileCopier copier(MakeTempFolder("empty").string(), MakeTempFolder("copies").string());
    EXPECT_TRUE(copier.GetCopies().empty());
    EXPECT_EQ(copier.CopyXmlFiles(), 0u);
}

} // namespace
