// The mapping manager's tables as the product builds, swaps and clears them: a part's new
// instrument, an undo step on a mapped target, assign mode against MIDI learn, and an editor
// rebuilt over the mappings.

#include "tests/support/ChildrenChangeProbe.h"
#include "tests/talvor/macros/MacroInstance.h"
#include "tests/wrapperlib/Macros/FakeMappingSelector.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace KeystrandTest::Macros;
using Corvell::WrapperLib::FindGlobalParamIdByName;
using Corvell::WrapperLib::SlotMappingData;

// Changes the mapping manager's tables through a live controller and reads them back with GetSlot,
// FindBaseValue and Target. Changes run on the message thread, and the tests drain that thread
// before they read what a posted change led to; the editor test checks inside its one callback
// instead. Slot 0 holds the macro instrument and slot 1 the part. This key names the part's
// description file, is what LoadPart is given and is what PartId searches under, so all three have
// to agree.
constexpr int32_t kPartKey = 28; // "Brindle 2"

/** The part instrument with a macro of two mappings, under its catalogue name. */
void SetUpPartResources()
{
    // The initializer of a local static runs once per process, however many tests call this. That
    // matters because copy_file without options throws when the destination already exists.
    static const bool done = [] {
        KeystrandTest::AddResourcesFolder("part-macro-resources", [](const std::filesystem::path& folder) {
            std::filesystem::copy_file(
                std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / "part_macro_instrument.xml",
                folder / (Corvell::JuceCorvellLib::GetInstrumentFullName(kPartKey, true) + ".xml"));
        });
        return true;
    }();
    (void) done;
}

/** What a preset load does for a part: its description read for the instrument, then the
    processor swap completed. */
void LoadPart(Instance& instance, int32_t key)
{
    // Both steps share one callback, so no other message runs between the new description and the
    // processor swap.
    RunOnMessageThread([&] {
        instance.mController->ReloadParameterXml(1, key);
        instance.mController->SwitchSlotProcessor(1);
    });
    // Lets whatever the two calls posted run out, so that callers can read the slot's tables
    // straight away.
    KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
}

// Looks only in slot 1 under kPartKey. A name not found fails the test but does not stop it. The
// id is returned signed, as the mapping tables keep it, where -1 means no target.
int32_t PartId(const char* name)
{
    const auto [id, found] = FindGlobalParamIdByName(kPartKey, 1, name);
    EXPECT_TRUE(found) << name;
    return static_cast<int32_t>(id);
}

TEST(MappingSlots, APartsNewInstrumentBringsItsMappingsAndTheOldOnesLetGo)
{
    // The description has to be in a resource folder before LoadPart asks for it.
    SetUpPartResources();
    Instance instance;
    LoadPart(instance, kPartKey);
    const int32_t level = PartId("Level");
    RunOnMessageThread([&] {
        const SlotMappingData& part = instance.Mappings().GetSlot(1);
        EXPECT_EQ(part.instrumentKey, kPartKey);
        EXPECT_EQ(part.macroIds, std::vector<int32_t> { PartId("__Macro1") });
        // Inside a lambda ASSERT leaves only the lambda, which is enough to keep the at() below
        // from throwing on a missing family.
        ASSERT_EQ(part.families.count("Macro1_Mapped"), 1u);
        EXPECT_EQ(part.families.at("Macro1_Mapped").mappingIds,
                  (std::vector<int32_t> { PartId("Macro1_Mapped1"), PartId("Macro1_Mapped2") }));
    });
    // The main slot's macro drives the part's level, as a preset can have it.
    instance.SetId(IdOf("Macro1_Mapped1"), ParamValue(&level, sizeof level));
    // Index 0 is Macro1_Mapped1 of slot 0, so a mapping of the main slot now points at a parameter
    // of slot 1. Without this check the -1 at the end could also mean that the mapping never took
    // hold.
    ASSERT_EQ(instance.Target(0), level);

    // Key 0 takes the same path as a real part but leaves slot 1 without families or macros.
    LoadPart(instance, 0);
    RunOnMessageThread([&] {
        const SlotMappingData& part = instance.Mappings().GetSlot(1);
        EXPECT_EQ(part.instrumentKey, 0);
        EXPECT_TRUE(part.families.empty());
        EXPECT_TRUE(part.macroIds.empty());
    });
    EXPECT_EQ(instance.Target(0), -1) << "the main macro lets go of the parameter that left";
}

TEST(MappingSlots, AnUndoneTargetTakesItsBaseFromTheValueItGoesBackTo)
{
    Instance instance;
    MapMacro(instance);
    // Past the quiet time of the fresh history.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()
        + int64_t { 10'000'000'000 };
    // The clock stands still at ten seconds (10'000'000'000 ns) past the present, since the lambda
    // returns the same captured value on every call.
    RunOnMessageThread([&] { instance.mController->SetUndoClock([now] { return now; }); });
    const uint32_t volume = instance.Param(u"Volume");
    // Keeps the optional, so a parameter without a base is told apart from one whose base is 0.
    const auto base = [&] {
        return RunOnMessageThread([&] { return instance.Mappings().FindBaseValue(static_cast<int32_t>(volume)); });
    };
    // Read after MapMacro, so this is the value with the mapping at work, and the one the undo has
    // to restore.
    const float before = static_cast<float>(instance.Value(u"Volume"));

    RunOnMessageThread([&] {
        // Sent with the editor's origin, where Instance::Set would use kShell. This is the edit
        // that Undo takes back below.
        instance.mController->SetParamValue(Corvell::WrapperLib::MappingChangeOrigin::kEditor, volume, ParamValue(0.9f));
    });
    KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
    const std::optional<float> edited = base();
    ASSERT_TRUE(edited.has_value());

    ASSERT_TRUE(RunOnMessageThread([&] { return instance.mController->GetUndoHistory().Undo(); }));
    KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
    ASSERT_NEAR(instance.Value(u"Volume"), before, 1e-5);
    const std::optional<float> undone = base();
    ASSERT_TRUE(undone.has_value());
    // Comparing differences avoids having to know what the macro itself adds. With `before` at
    // 0.5, say, the edit raises the value by 0.4, so the two bases must also lie 0.4 apart.
    EXPECT_NEAR(*edited - *undone, 0.9f - before, 1e-4f) << "the base follows the value the undo put back";
}

TEST(MappingSlots, AssignModeSwitchesMidiLearnOffAndClearsItsSelection)
{
    Instance instance;
    ASSERT_TRUE(instance.mController->GetReservedInternalParamId(Corvell::WrapperLib::kReservedInternalMidiAssign, 0));
    RunOnMessageThread([&] {
        instance.mController->SetMidiLearnMode(true);
        instance.mController->SelectParamForMidiLearn(static_cast<int32_t>(instance.Param(u"Volume")), false);
    });
    KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
    // Learn mode must really be on first, or the EXPECT_FALSE below would pass without assign mode
    // having done anything.
    ASSERT_TRUE(instance.mController->IsMidiLearnActive());

    // SetId drains the message thread before it returns, so the checks that follow see the
    // finished switch.
    instance.SetId(IdOf("MapAssignModeOn"), ParamValue(1.0f));

    EXPECT_FALSE(instance.mController->IsMidiLearnActive());
    EXPECT_EQ(RunOnMessageThread([&] { return instance.mController->GetSelectedParamForMidiLearn(); }), -1);
}

/** An editor of one panel for the macro instrument, whose parameters the product's own editor
    does not all find. */
void SetUpEditorResources()
{
    static const bool done = [] {
        KeystrandTest::AddResourcesFolder("macro-editor-resources", [](const std::filesystem::path& folder) {
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete when the callback returns. The file name listed here must match the one
            // written next.
            std::ofstream(folder / (KeystrandTest::ModuleResourceName() + "_gui.xml"))
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<rootnode><xmlfile filename=\"macro_view.xml\"/></rootnode>\n";
            std::ofstream(folder / "macro_view.xml")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rootnode>\n"
                   "  <components x=\"0\" y=\"0\" w=\"400\" h=\"300\" check-bounds=\"0\">\n"
                   "    <smartcomponent title=\"Macro Panel\" x=\"0\" y=\"0\" w=\"400\" h=\"300\"/>\n"
                   "  </components>\n</rootnode>\n";
        });
        return true;
    }();
    (void) done;
}

TEST(MappingSlots, ARebuiltEditorsSelectorsShowTheMappingsAndTheManagerCountsAsRebuildingMeanwhile)
{
    SetUpEditorResources();
    Instance instance;
    MapMacro(instance);
    MappingTest::FakeSelector selector(0);
    RunOnMessageThread([&] {
        ASSERT_TRUE(instance.mController->BuildMainGui(false));
        juce::Component* content = instance.mController->GetRootViewComponent()->GetBaseView();
        ASSERT_NE(content, nullptr);
        // The new views arrive while the mapping manager counts as rebuilding.
        KeystrandTest::ChildrenChangeProbe rebuilding([&] { return instance.Mappings().IsInPresetLoaded(); });
        content->addComponentListener(&rebuilding);
        instance.Mappings().RecordParamSelector("__Macro1", &selector);
        // The view's own rebuild, which the debug key and window and the sound designer
        // switch start.
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(content);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->RebuildGUI());
        // The manager and the component were given plain pointers to locals of this test, so both
        // are taken out again before those locals go.
        instance.Mappings().UnrecordParamSelector("__Macro1", &selector);
        content->removeComponentListener(&rebuilding);
        // An empty list would also contain no `false`, so the count below means something only if
        // the probe was called at least once.
        ASSERT_FALSE(rebuilding.mAnswers.empty());
        // Each answer is IsInPresetLoaded at the moment the children changed. One `false` would
        // mean that a view arrived outside the marked time.
        EXPECT_EQ(std::count(rebuilding.mAnswers.begin(), rebuilding.mAnswers.end(), false), 0);
        EXPECT_FALSE(instance.Mappings().IsInPresetLoaded()) << "the mark goes with the rebuild";
        instance.mController->ReleaseMainGui();
    });
    // Volume is the first target MapMacro sets, so its name in the label shows that the selector
    // was told of the mapping.
    EXPECT_NE(selector.mLabel.find("Volume"), std::string::npos) << selector.mLabel;
    EXPECT_TRUE(selector.mMapped);
}

} // namespace
