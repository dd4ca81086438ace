// The controller's NKS faces with the product's instrument and the stand-in engine: what a VST3
// NKS host reads (metadata, properties), the interface it offers, the listing file, and the key
// colours and key presses the host's keyboard receives.

#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/NKSTestHost.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "platform/nks/NKSInterfaces.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "public.sdk/source/common/memorystream.h"

#include <msgpack.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using namespace KeystrandTest;
namespace WL = Corvell::WrapperLib;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

namespace
{

/** A stream that takes at most `limit` bytes of a write and reports what it took. */
class ShortStream : public Steinberg::MemoryStream
{
public:
    // The limit holds for each write call, not for the stream as a whole: a second write would
    // again take up to `limit` bytes.
    explicit ShortStream(Steinberg::int32 limit) : mLimit(limit) {}
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
    {
        // Clamping the count before the base class sees it makes `numBytesWritten` tell the truth
        // about the shortfall. With a limit of 10, a longer buffer leaves 10 bytes in the stream
        // and reports 10, so the caller has to compare counts to notice.
        return MemoryStream::write(buffer, std::min(numBytes, mLimit), numBytesWritten);
    }

private:
    Steinberg::int32 mLimit;
};

// Decodes the whole buffer from its start, wherever the write position stands. The returned handle
// owns the memory of the decoded tree, so it has to outlive every object taken from it. An empty
// or cut-off buffer makes msgpack throw, which fails the test.
msgpack::object_handle Unpack(Steinberg::MemoryStream& stream)
{
    return msgpack::unpack(stream.getData(), static_cast<size_t>(stream.getSize()));
}

/** The value under `key` of a MessagePack map; a nil object when absent. */
msgpack::object Field(const msgpack::object& map, const std::string& key)
{
    // Anything but a map falls through to the nil result, so calls can be nested without checking
    // each level; the mismatch surfaces later, when `as<>()` throws on nil. Keys are converted to
    // strings, so this suits only maps with string keys.
    if (map.type == msgpack::type::MAP)
        for (uint32_t i = 0; i < map.via.map.size; ++i)
            if (map.via.map.ptr[i].key.as<std::string>() == key)
                return map.via.map.ptr[i].val;
    return msgpack::object();
}

/** The names of a navigation's parameters, section by section. */
std::vector<std::vector<std::string>> ParameterNames(const msgpack::object& sections)
{
    // Keeps one inner vector for each section, even an empty one, so the result shows how
    // parameters are grouped as well as their order.
    std::vector<std::vector<std::string>> names;
    // `via` is a union read here without looking at the type, so `sections` has to be an array.
    for (uint32_t i = 0; i < sections.via.array.size; ++i)
    {
        // The reference is good for this pass only, since the next `emplace_back` may move the
        // vectors.
        std::vector<std::string>& section = names.emplace_back();
        const msgpack::object parameters = Field(sections.via.array.ptr[i], "parameters");
        for (uint32_t j = 0; j < parameters.via.array.size; ++j)
            section.push_back(Field(parameters.via.array.ptr[j], "name").as<std::string>());
    }
    return names;
}

// Runs each test against a started controller of its own. Configurations added by one test are
// therefore gone in the next, but they do last from step to step within a test.
class NKSControllerTest : public InitializedControllerTest
{
protected:
    // A fatal failure inside StartController only leaves that function; the wrapper passes it on,
    // and googletest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartController()); }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no instance. The component is
        // terminated before the reset because it has to be shut down while it still exists.
        if (mInstance)
            mInstance->mComponent->terminate();
        mInstance.reset();
    }

    /** The knob configuration of the performance page: `knobs` as (controller, parameter). */
    void SetPerformanceKnobs(const std::vector<std::pair<int32_t, std::u16string>>& knobs)
    {
        // The configuration carries the same name as the key it is added under, "Quillo 3", which
        // the performance page looks for.
        Corvell::JuceCorvellLib::MidiAssignmentConfig config;
        config.SetName("Quillo 3");
        for (const auto& [controller, title] : knobs)
        {
            // FindParam answers an unknown title with -1 as an unsigned id. The assertion stops
            // only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
            // well.
            const auto id = mInstance->FindParam(title);
            ASSERT_NE(id, static_cast<Steinberg::Vst::ParamID>(-1));
            // The second argument is the channel; the page is built from assignments on channel 0.
            config.AddCCAssignment(controller, 0, static_cast<int32_t>(id), false, false);
        }
        mController->AddConfig({ "Quillo 3", true }, config, true);
        // The configuration posts parameter changes; a log capture started or stopped while the
        // message thread still logs them would pull the log from under it.
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }
};

TEST_F(NKSControllerTest, FacesAnswerQueryInterfaceAndTheHostsProperties)
{
    // Each successful queryInterface hands over a reference, which the test gives back with
    // release().
    nks::INKS1Plugin* requests = nullptr;
    ASSERT_EQ(mInstance->mController->queryInterface(nks::INKS1Plugin::iid, reinterpret_cast<void**>(&requests)),
              kResultOk);
    ASSERT_NE(requests, nullptr);
    int32_t property = 0;
    // A known request returns 1 and puts its answer in the buffer the caller passed.
    EXPECT_EQ(requests->handleNKSRequest(0x4E49000C, 4, &property), 1);
    EXPECT_EQ(property, 3);
    // This request number differs from the one above only in its top byte and is refused with 0,
    // so the handler has to compare the whole number and not just its low part.
    EXPECT_EQ(requests->handleNKSRequest(0x4B49000C, 4, &property), 0);
    requests->release();

    nks::INKSMetadataPlugin* metadata = nullptr;
    ASSERT_EQ(mInstance->mController->queryInterface(nks::INKSMetadataPlugin::iid, reinterpret_cast<void**>(&metadata)),
              kResultOk);
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->writeNKSMetadata(nullptr), kResultFalse);
    metadata->release();
}

TEST_F(NKSControllerTest, WritesTheInstrumentsMetadata)
{
    // Controller 74 comes first on the page whatever the order of assignment.
    ASSERT_NO_FATAL_FAILURE(SetPerformanceKnobs({ { 71, u"Waveform" }, { 74, u"Volume" }, { 20, u"Attack" } }));
    // Steinberg streams are reference counted: it starts with one reference and goes away through
    // release(), not delete.
    auto* stream = new Steinberg::MemoryStream();
    EXPECT_EQ(mController->writeNKSMetadata(stream), kResultOk);

    // `root` and all that Field returns below point into this handle's memory, so it stays in
    // scope to the end of the test.
    const msgpack::object_handle handle = Unpack(*stream);
    const msgpack::object& root = handle.get();
    EXPECT_EQ(Field(root, "version").as<int>(), 1);
    const msgpack::object navigation = Field(root, "parameter_navigation");
    const msgpack::object performance = Field(navigation, "performance_mode");
    // The size is asserted, not just expected, because the next lines index element 0 directly.
    ASSERT_EQ(performance.via.array.size, 1u);
    EXPECT_EQ(Field(performance.via.array.ptr[0], "name").as<std::string>(), "Main");
    // Of the three assignments, controllers 74 and 71 give Volume and then Waveform. Attack is
    // missing because controller 20 is not a knob of the page.
    EXPECT_EQ(ParameterNames(performance), (std::vector<std::vector<std::string>> { { "Volume", "Waveform" } }));

    // The pitch bend, pedal and all-notes helpers are neither saved nor in presets.
    const msgpack::object groups = Field(navigation, "groups");
    ASSERT_EQ(groups.via.array.size, 1u);
    EXPECT_EQ(Field(groups.via.array.ptr[0], "name").as<std::string>(), "Master");
    const msgpack::object sections = Field(groups.via.array.ptr[0], "sections");
    std::vector<std::string> sectionNames;
    for (uint32_t i = 0; i < sections.via.array.size; ++i)
        sectionNames.push_back(Field(sections.via.array.ptr[i], "name").as<std::string>());
    EXPECT_EQ(sectionNames, (std::vector<std::string> { "Output", "Envelope", "Tone" }));
    // The comparison pins the order inside each section too: Release comes before Decay, and the
    // listing file shows the same order.
    EXPECT_EQ(ParameterNames(sections),
              (std::vector<std::vector<std::string>> {
                  { "Volume" }, { "Attack", "Release", "Decay", "Sustain" }, { "Waveform" } }));

    // The waveform selector: three items, none of which names a known shape.
    const msgpack::object info = Field(root, "parameter_descriptive_info");
    // This map is keyed by parameter id, an integer. Field would throw on converting such a key to
    // a string, so the single entry is read directly.
    ASSERT_EQ(info.via.map.size, 1u);
    EXPECT_EQ(info.via.map.ptr[0].key.as<uint32_t>(), mInstance->FindParam(u"Waveform"));
    const msgpack::object waveform = info.via.map.ptr[0].val;
    EXPECT_EQ(Field(waveform, "type").as<int>(), 3);
    EXPECT_EQ(Field(waveform, "style").as<int>(), 6);
    // The count has to agree with the number of display values checked next, one for each item of
    // the selector.
    EXPECT_EQ(Field(waveform, "value_count").as<int>(), 3);
    EXPECT_EQ(Field(waveform, "display_values").as<std::vector<std::string>>(),
              (std::vector<std::string> { "default", "default", "default" }));
    stream->release();
}

TEST_F(NKSControllerTest, AnOpenEditorRefreshesTheHostsKeyColours)
{
    // The host lives on this test's stack, so the controller must let go of it before the test
    // returns.
    RecordingNKSHost host;
    RunOnMessageThread([&] { mController->GetNKSHostNotifier().SetHostInterface(&host); });
    Steinberg::IPlugView* view = RunOnMessageThread([&] { return mController->createView("editor"); });
    ASSERT_NE(view, nullptr);

    // The product has no split parameters: the periodic refresh shows one undivided range.
    std::vector<std::pair<int, int>> colours;
    // A steady clock keeps the time limit independent of changes to the system time. Polling every
    // 20 ms ends the wait soon after the first refresh instead of always using up the 10 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A full refresh is 128 messages, one for each key, so fewer than that means none has been
    // completed yet.
    while (colours.size() < 128 && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The recorded messages are copied on the message thread, so the copy cannot overlap with
        // a refresh running there.
        colours = RunOnMessageThread([&] { return host.KeyColors(); });
    }
    // The view and the host interface are given up before the assertion on the count, since a
    // failing ASSERT returns at once and would skip this step.
    RunOnMessageThread([&] {
        view->release();
        mController->GetNKSHostNotifier().SetHostInterface(nullptr);
    });
    // The loop below indexes back from the end by 128, which needs at least that many entries.
    ASSERT_GE(colours.size(), 128u) << "no refresh within 10 s";
    // Several refreshes may have been recorded, so only the last one is checked. With 256 entries
    // the window is 128 to 255. Key 0 opens the window only if the recording consists of whole
    // refreshes.
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ(colours[colours.size() - 128 + static_cast<size_t>(key)], std::make_pair(key, 16)) << key;
}

TEST_F(NKSControllerTest, RefusedRecordsAndShortWritesAreReported)
{
    struct Case
    {
        const char* label;
        bool withKnobs;
        Steinberg::int32 streamLimit;  ///< 0: a plain memory stream
        const char* logged;
    };
    // The cases share one controller, and the knob assignment of the second case stays in place,
    // so the case without knobs has to come first. The expected text of the short write stops
    // before the total, which keeps the test independent of the record's size.
    const Case cases[] = {
        { "NoKnobAssigned", false, 0, "[NKS] Failed to write" },
        { "StreamTakesPart", true, 10, "[NKS] Failed to write: the stream took 10 of " },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (c.withKnobs)
        {
            ASSERT_NO_FATAL_FAILURE(SetPerformanceKnobs({ { 74, u"Volume" } }));
        }
        // The capture begins only after SetPerformanceKnobs has drained the message thread, and it
        // ends with this pass of the loop.
        LogCapture log({ "parameters info" });
        // Both kinds are used through the base pointer; `write` is virtual, so the controller
        // meets the limit without knowing of it.
        Steinberg::MemoryStream* stream = c.streamLimit > 0 ? new ShortStream(c.streamLimit)
                                                            : new Steinberg::MemoryStream();
        EXPECT_EQ(mController->writeNKSMetadata(stream), kResultFalse);
        EXPECT_TRUE(log.HasLine("parameters", "error", c.logged)) << log.AllLines();
        if (!c.withKnobs)
        {
            // A refused record must leave the stream untouched, while the short write has already
            // stored its 10 bytes. Only the first case can therefore expect size 0.
            EXPECT_EQ(stream->getSize(), 0) << "nothing reaches the host's stream";
        }
        stream->release();
        // Draining here, while `log` is still alive, keeps the message thread from logging as the
        // capture is taken down at the end of the pass.
        EXPECT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }

    // Volume is still assigned from the last case, so the failure comes from the null stream and
    // not from an empty page. Capturing from debug level shows that this refusal is silent, unlike
    // the two above.
    LogCapture log({ "parameters debug" });
    EXPECT_EQ(mController->writeNKSMetadata(nullptr), kResultFalse);
    EXPECT_EQ(log.Count("[NKS]"), 0u) << log.AllLines();
}

/** The listing's path on the desktop the test environment sets, and the menus shown. */
class NKSListingTest : public NKSControllerTest
{
protected:
    std::filesystem::path ListingPath()
    {
        // The expected path is built from the same parts as the listing's: the desktop folder, the
        // instrument's display name and the suffix.
        const char* desktop = std::getenv("XDG_DESKTOP_DIR");
        // ASSERT cannot be used in a function that returns a value, so this only records the
        // failure; the null check below keeps the path from being built from a null pointer.
        EXPECT_NE(desktop, nullptr);
        const std::string name = mController->GetInstrumentDisplayName(WL::BaseController::kProductInstrumentKey, false);
        return std::filesystem::path(desktop != nullptr ? desktop : "") / (name + "_NKS2.txt");
    }

    // Stands in for the display of menus: each one is stored as lines of text and finished at once
    // with 0, JUCE's result for no item chosen, so no test waits for a user.
    KeystrandTest::ScopedMenuRunner mMenus {
        [this](juce::PopupMenu menu, const juce::PopupMenu::Options&, Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::Done done) {
            mShown.push_back(KeystrandTest::DescribeMenuTree(menu, true));
            done(0);
        }
    };
    // One entry for each menu shown, so its size also tells how often a menu came up.
    std::vector<std::vector<std::string>> mShown;
};

TEST_F(NKSListingTest, ListingFileGoesToTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(SetPerformanceKnobs({ { 74, u"Volume" } }));
    const std::filesystem::path path = ListingPath();
    // A file left by an earlier run would otherwise let the checks pass without anything being
    // written.
    KeystrandTest::RemoveTestPath(path);

    ASSERT_TRUE(mController->WriteNKSFile());
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The ids are looked up by title because the listing prints them and the controller decides
    // them.
    const std::string volume = std::to_string(mInstance->FindParam(u"Volume"));
    const std::string attack = std::to_string(mInstance->FindParam(u"Attack"));
    const std::string release = std::to_string(mInstance->FindParam(u"Release"));
    const std::string waveform = std::to_string(mInstance->FindParam(u"Waveform"));
    const std::string decay = std::to_string(mInstance->FindParam(u"Decay"));
    const std::string sustain = std::to_string(mInstance->FindParam(u"Sustain"));
    // Volume is listed twice: under the performance page with three dashes, and under its group's
    // section with five. Sections have three equals signs and groups a single hash.
    EXPECT_EQ(text.str(), "# PERFORMANCE\n--- " + volume + " Volume\n# GROUPS\n# Master\n=== Output\n----- " + volume
                              + " Volume\n=== Envelope\n----- " + attack + " Attack\n----- " + release
                              + " Release\n----- " + decay + " Decay\n----- " + sustain + " Sustain\n=== Tone\n----- "
                              + waveform + " Waveform\n");
    ASSERT_EQ(mShown.size(), 1u);
    // The numbers run on through the whole tree instead of starting anew in each submenu. Volume
    // is 1 on the page and 2 under Output, so one parameter can hold two numbers.
    EXPECT_EQ(mShown.front(), (std::vector<std::string> { "> Performance", "  1 Volume", "> Master", "  > Output",
                                                          "    2 Volume", "  > Envelope", "    3 Attack", "    4 Release",
                                                          "    5 Decay", "    6 Sustain", "  > Tone", "    7 Waveform" }));
}

TEST_F(NKSListingTest, TheBrowsersPresetManagerReachesTheController)
{
    const std::filesystem::path path = ListingPath();
    KeystrandTest::RemoveTestPath(path);
    Corvell::JuceCorvellLib::IPresetManager* manager = mController->GetPresetManager();
    ASSERT_NE(manager, nullptr);
    // No knob is assigned here, yet the file and the menu are expected: unlike the metadata
    // record, the listing does not need a performance page. The call's effect is judged by these
    // two alone.
    manager->WriteNKSFile();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(mShown.size(), 1u);
}

TEST_F(NKSListingTest, AListingThatCannotBeOpenedShowsAnEmptyMenu)
{
    const std::filesystem::path path = ListingPath();
    KeystrandTest::RemoveTestPath(path);
    // A directory at the listing's path makes opening it as a file fail, whatever the user's
    // rights are.
    std::filesystem::create_directories(path); // a folder in the file's place
    EXPECT_FALSE(mController->WriteNKSFile());
    // The folder is removed before the assertions, which may return early, so that it does not
    // block tests that write the listing later.
    KeystrandTest::RemoveTestPath(path);
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_TRUE(mShown.front().empty());
}

TEST(NKSControllerHost, Vst3HostsInterfaceIsHeldFromInitializeToTerminate)
{
    SetUpControllerResources();
    // Declared before the instance, so it is destroyed after it and is still there while the
    // controller is torn down.
    NKSHostApplication host;
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&host), kResultOk);
    auto* controller = dynamic_cast<WL::BaseController*>(instance.mController);
    ASSERT_NE(controller, nullptr);
    // The count starts at 1 for the test's own share. Exactly 2 also shows that no extra reference
    // from queryInterface is left over.
    EXPECT_EQ(host.nksHost.references, 2) << "the controller holds one reference";
    EXPECT_TRUE(controller->GetNKSHostNotifier().IsNKSHost());

    // The product's instrument has no split: its keys are one range.
    RunOnMessageThread([&] { controller->UpdateKeyboardLightGuide(-1); });
    // The update was called with -1, which is no parameter's id, and still colours all 128 keys.
    const auto colors = host.nksHost.KeyColors();
    ASSERT_EQ(colors.size(), 128u);
    EXPECT_EQ(colors.front(), std::make_pair(0, 16));
    EXPECT_EQ(colors.back(), std::make_pair(127, 16));

    EXPECT_EQ(instance.mComponent->terminate(), kResultOk);
    // Terminate has to give back the reference taken in initialize, which brings the count from 2
    // to 1.
    EXPECT_EQ(host.nksHost.references, 1);
    EXPECT_FALSE(controller->GetNKSHostNotifier().IsNKSHost());
}

TEST(NKSControllerHost, PlainHostOffersNoInterface)
{
    SetUpControllerResources();
    FakeHostApplication host;
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&host), kResultOk);
    auto* controller = dynamic_cast<WL::BaseController*>(instance.mController);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->GetNKSHostNotifier().IsNKSHost());
    // Without an interface the notifier reports the message as not sent instead of failing.
    EXPECT_FALSE(controller->GetNKSHostNotifier().SendKeyColor(60, 6));
    instance.mComponent->terminate();
}

//==============================================================================
// Key colours and key presses of an instrument with the reserved keyboard parameters

constexpr int32_t kKeyboardInstrument = 9871;

bool TestThreadCountsAsMessageThread()
{
    // Asking without creating matters: making a MessageManager would turn the calling thread into
    // the message thread and so change the very answer. With no manager there is no other message
    // thread, which counts as true.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->currentThreadHasLockedMessageManager();
}

void AddKeyboardInstrument()
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // The registry is one shared instance, so a repeated run in the same process finds the table
    // already there and must not add its descriptors again.
    if (registry->Contains(kKeyboardInstrument))
        return;
    registry->Add(kKeyboardInstrument);
    WL::InstrumentParamDesc& table = registry->Find(kKeyboardInstrument);
    uint32_t index = 0;
    for (const char* name : { "KeyboardNote1", "Split Mode", "Split Point" })
    {
        WL::ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mDisplayName = name;
        descriptor.mDefaultValue = WL::ParamValue(0.0f);
        table.AddDescriptor(table.mVstParamDescriptors, descriptor, index++);
    }
}

// A controller with no component or host around it, for tests that fill in their own parameter
// tables. It holds the one reference that `new` creates and returns it with release(), so it must
// not be copied.
struct BareController
{
    BareController() : mController(new WL::BaseController()) {}
    ~BareController()
    {
        mController->GetNKSHostNotifier().SetHostInterface(nullptr);
        mController->release();
    }
    WL::BaseController* operator->() const noexcept { return mController; }
    WL::BaseController* mController;
};

// Differs from the keyboard instrument's id because both tables live in the same registry.
constexpr int32_t kKnobInstrument = 9872;

/** Nine parameters "Knob 0" to "Knob 8"; "Knob 2" has the short name "Cut". */
void AddKnobInstrument()
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    if (registry->Contains(kKnobInstrument))
        return;
    registry->Add(kKnobInstrument);
    WL::InstrumentParamDesc& table = registry->Find(kKnobInstrument);
    for (uint32_t index = 0; index < 9; ++index)
    {
        WL::ParameterDescriptor descriptor;
        descriptor.mName = "Knob " + std::to_string(index);
        descriptor.mDisplayName = descriptor.mName;
        if (index == 2)
            descriptor.mShortDisplayName = "Cut";
        descriptor.mDefaultValue = WL::ParamValue(0.0f);
        table.AddDescriptor(table.mVstParamDescriptors, descriptor, index);
    }
}

TEST(NKSKnobPage, FollowsTheSmallControllersKnobOrder)
{
    if (!TestThreadCountsAsMessageThread())
        GTEST_SKIP() << "needs the test thread to count as the message thread";
    AddKnobInstrument();
    BareController controller;
    ASSERT_TRUE(controller->AddParameters(controller->GetSlotLookup(0), controller->GetReservedParamTable(false),
                                          kKnobInstrument));
    // The controller assigns the ids, so they are found by searching the first 64 for the
    // descriptor's name. A name that is not found fails the test and yields -1.
    auto idOf = [&](const std::string& name) {
        for (uint32_t id = 0; id < 64; ++id)
            if (controller->GetParamDescriptor(id).mName == name)
                return static_cast<int32_t>(id);
        ADD_FAILURE() << name;
        return -1;
    };
    EXPECT_TRUE(controller->GetDefaultPerformanceAssignments().empty()) << "no configuration of that name";

    // Controller 74 is left out; 20 is not a knob of the page. The page keeps the knob order,
    // whatever the order of assignment, and the short name where there is one.
    Corvell::JuceCorvellLib::MidiAssignmentConfig config;
    config.SetName("Quillo 3");
    // In page order the controllers here are 71, 76, 77, 93, 18, 19 and 16. Controller 16 is
    // assigned first but comes last, as "Knob 7".
    const std::vector<std::pair<int32_t, std::string>> knobs { { 16, "Knob 7" }, { 20, "Knob 8" }, { 71, "Knob 1" },
                                                              { 76, "Knob 2" }, { 77, "Knob 3" }, { 93, "Knob 4" },
                                                              { 18, "Knob 5" }, { 19, "Knob 6" } };
    for (const auto& [cc, name] : knobs)
        config.AddCCAssignment(cc, 0, idOf(name), false, false);
    // The assignment exists but is on channel 1, so the page passes over controller 74 and closes
    // the gap: the first entry is "Knob 1", not an empty place.
    config.AddCCAssignment(74, 1, idOf("Knob 0"), false, false); // another channel
    controller->AddConfig({ "Quillo 3", true }, config, true);

    WL::NKSPerformanceAssignments expected;
    for (const char* name : { "Knob 1", "Knob 2", "Knob 3", "Knob 4", "Knob 5", "Knob 6", "Knob 7" })
        expected.emplace_back(static_cast<uint32_t>(idOf(name)), std::string(name) == "Knob 2" ? "Cut" : name);
    // Equality covers ids, names, order and count at once: seven entries, with "Cut" in second
    // place.
    EXPECT_EQ(controller->GetDefaultPerformanceAssignments(), expected);
}

TEST(NKSKeyboard, SplitAndKeyboardNotesReachTheHostKeyboard)
{
    if (!TestThreadCountsAsMessageThread())
        GTEST_SKIP() << "needs the test thread to count as the message thread";
    AddKeyboardInstrument();
    BareController controller;
    ASSERT_TRUE(controller->AddParameters(controller->GetSlotLookup(0), controller->GetReservedParamTable(false),
                                          kKeyboardInstrument));
    const auto note = controller->GetReservedParamId(WL::kReservedKeyboardNote1, 0);
    const auto splitMode = controller->GetReservedParamId(WL::kReservedSplitMode, 0);
    const auto splitPoint = controller->GetReservedParamId(WL::kReservedSplitPoint, 0);
    // The ids are optional values, and the lines below dereference them.
    ASSERT_TRUE(note && splitMode && splitPoint);

    // Outside an NKS host nothing is sent and nothing fails.
    controller->UpdateKeyboardLightGuide(static_cast<int32_t>(*splitMode));

    RecordingNKSHost host;
    controller->GetNKSHostNotifier().SetHostInterface(&host);
    // 1.0 turns the split on, and 0.5 then puts the split point in the middle of the 128 keys.
    controller->SetParamValue(WL::ChangeSource::kShell, *splitMode, WL::ParamValue(1.0f));
    controller->SetParamValue(WL::ChangeSource::kShell, *splitPoint, WL::ParamValue(0.5f));
    // Setting the parameters may already have sent colours. Clearing them means the 128 counted
    // below come from the one explicit update.
    host.messages.clear();
    controller->UpdateKeyboardLightGuide(static_cast<int32_t>(*splitPoint));
    const auto colors = host.KeyColors();
    ASSERT_EQ(colors.size(), 128u);
    // Keys 0 to 63 lie below the split and get 1; keys 64 to 127 get 6. Key 64 itself belongs to
    // the upper range.
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ(colors[static_cast<size_t>(key)], std::make_pair(key, key < 64 ? 1 : 6)) << key;

    // The keyboard-note parameter of the first key: the press and the release become key presses.
    host.messages.clear();
    // Any velocity above zero, here 100 of 127, should arrive as state 1 and zero as state 0; the
    // velocity itself is not passed on.
    controller->ShowOnHostKeyboard(*note, WL::ParamValue(100.0f / 127.0f));
    controller->ShowOnHostKeyboard(*note, WL::ParamValue(0.0f));
    EXPECT_EQ(host.KeyPresses(), (std::vector<std::pair<int, int>> { { 0, 1 }, { 0, 0 } }));
    // The messages were cleared before the presses, so an empty list shows that a key press does
    // not trigger a colour refresh.
    EXPECT_TRUE(host.KeyColors().empty());
}

} // namespace
