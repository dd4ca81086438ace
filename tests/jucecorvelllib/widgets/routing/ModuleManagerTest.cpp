/*
 * Checks how a module manager places modules side by side, one per slot parameter, and keeps a
 * module from being shown in two slots. ModulesView sets the slot values and builds a manager with
 * four modules; a test then changes a slot through HostChange and compares the parameter writes,
 * the ModuleChanged signals and the positions of the visible modules. The remaining cases cover
 * the empty index, resizing, indexes that match no module, and the smallest allowed setup.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/routing/ModuleManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Gives the normalised value of an item: index 3 of five is 0.75 and index 4 is 1. The count must
// be above 1, or the division is by zero.
float Item(std::int32_t index, std::int32_t count = 5)
{
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

/** A manager "Modules", 600 wide, over slot parameters 1 to 3 of five items, holding the
    modules "M0" to "M3" (200 x 50 at y 10). */
class ModulesView : public FeatureView
{
public:
    ModulesView()
    {
        for (std::int32_t id : {1, 2, 3})
        {
            mModel.mParameters[id].mName = "Slot" + std::to_string(id);
            mModel.mParameters[id].mItems = {"M0", "M1", "M2", "M3", "Empty"};
        }
    }

    // Slot s belongs to parameter s + 1. Passing an empty attribute string leaves empty-index out,
    // so the manager falls back to its default of 0.
    ViewBuildResult Build(std::array<std::int32_t, 3> indexes, const std::string& attributes = R"(empty-index="4")")
    {
        for (std::int32_t slot = 0; slot < 3; ++slot)
            mModel.mParameters[slot + 1].mValue = Item(indexes[static_cast<std::size_t>(slot)]);
        std::string modules;
        for (int k = 0; k < 4; ++k)
            modules += R"(<smartcomponent title="M)" + std::to_string(k) + R"(" x="0" y="10" w="200" h="50"/>)";
        return FeatureView::Build(R"(<modulemanager title="Modules" x="0" y="0" w="600" h="100" check-bounds="0" )" + attributes
                                  + R"(><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)"
                                  + modules + "</modulemanager>");
    }

    ModuleManager& Manager() { return Find<ModuleManager>("Modules"); }

    /** The visible modules with their x: "M0@0 M1@200". */
    std::string Shown()
    {
        // The text follows the module number, not the slot, so modules in swapped places read as
        // "M1@400 M3@0".
        std::string text;
        for (int k = 0; k < 4; ++k)
        {
            SmartComponent& module = Find<SmartComponent>("M" + std::to_string(k));
            if (module.isVisible())
                text += (text.empty() ? "" : " ") + module.getName().toStdString() + "@" + std::to_string(module.getX());
        }
        return text;
    }
};

// A slot is 600 / 3 = 200 wide, so slot s puts its module at x = 200 x s. In the signals the first
// number is the module and the second is 1 for shown or 0 for hidden. The module that leaves the
// view is reported first, then the modules still on show; choosing the same module again hides
// nothing and gives no 0. In the first case the empty index gives 4 / 3, which is written as 1.
TEST(ModuleManagerTest, ASlotChangeEmptiesTheSlotThatShowedTheModuleAndReportsEveryShownModule)
{
    struct Case
    {
        const char* name;
        std::int32_t slot;
        std::int32_t chosen;
        std::vector<std::string> writes;
        std::vector<std::string> signals;
        const char* shown;
    };
    const Case cases[] = {
        // The empty index over the module count is past 1: written as the last item.
        {"the module of another slot", 1, 0, {"quiet 1 1.000000"},
         {"ModuleChanged(1,0)", "ModuleChanged(0,1)", "ModuleChanged(2,1)"}, "M0@200 M2@400"},
        {"an unused module", 2, 3, {}, {"ModuleChanged(2,0)", "ModuleChanged(0,1)", "ModuleChanged(1,1)", "ModuleChanged(3,1)"},
         "M0@0 M1@200 M3@400"},
        {"the empty index", 0, 4, {}, {"ModuleChanged(0,0)", "ModuleChanged(1,1)", "ModuleChanged(2,1)"}, "M1@200 M2@400"},
        {"the same module again", 0, 0, {}, {"ModuleChanged(0,1)", "ModuleChanged(1,1)", "ModuleChanged(2,1)"},
         "M0@0 M1@200 M2@400"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModulesView view;
        { const ViewBuildResult b = view.Build({0, 1, 2}); ASSERT_FALSE(b.Failed()) << b.mError; }
        EXPECT_EQ(view.Shown(), "M0@0 M1@200 M2@400");
        // Connected after the build, so the recorder holds just the signals of the host change
        // below.
        SignalRecorder signals(view.Manager(), {"ModuleChanged"});
        view.mModel.HostChange(c.slot + 1, Item(c.chosen));
        EXPECT_EQ(view.TakeEvents(), c.writes);
        EXPECT_EQ(signals.Take(), c.signals);
        EXPECT_EQ(view.Shown(), c.shown);
    }
}

// Slot 1 takes M3 from slot 0, which becomes empty. Halving the width to 300 makes a slot 100
// wide, so M3 in slot 1 moves to 100 and M1 in slot 2 to 200.
TEST(ModuleManagerTest, ModulesKeepTheirSlotPlaceThroughAResize)
{
    ModulesView view;
    { const ViewBuildResult b = view.Build({3, 4, 1}); ASSERT_FALSE(b.Failed()) << b.mError; }
    EXPECT_EQ(view.Shown(), "M1@400 M3@0");
    view.mModel.HostChange(2, Item(3));
    view.Manager().setSize(300, 100);
    EXPECT_EQ(view.Shown(), "M1@200 M3@100");
}

// The default empty index is 0, so item 0 means an empty slot and M0 cannot be chosen. Unlike a
// slot change, InitAfterAllGUILoaded reports the hidden modules too, in module order.
TEST(ModuleManagerTest, WithoutEmptyIndexModuleZeroIsNeverShown)
{
    ModulesView view;
    { const ViewBuildResult b = view.Build({0, 1, 2}, ""); ASSERT_FALSE(b.Failed()) << b.mError; }
    EXPECT_EQ(view.Manager().GetEmptyIndex(), 0);
    EXPECT_EQ(view.Shown(), "M1@200 M2@400");
    SignalRecorder signals(view.Manager(), {"ModuleChanged"});
    SShared shared;
    view.Manager().InitAfterAllGUILoaded(shared);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ModuleChanged(0,0)", "ModuleChanged(1,1)", "ModuleChanged(2,1)",
                                                          "ModuleChanged(3,0)"}));
}

TEST(ModuleManagerTest, AnIndexPastTheModulesIsLoggedAndChangesNothing)
{
    ModulesView view;
    { const ViewBuildResult b = view.Build({0, 1, 2}, ""); ASSERT_FALSE(b.Failed()) << b.mError; }
    LogCapture log({"parameters error"});
    SignalRecorder signals(view.Manager(), {"ModuleChanged"});
    // Index 4 is neither one of the modules 0 to 3 nor the empty index 0, so the change is refused
    // before any signal, write or move.
    view.mModel.HostChange(1, Item(4));
    EXPECT_EQ(log.Count("Module Manager - Incorrect index value"), 1u) << log.AllLines();
    EXPECT_EQ(signals.Take(), std::vector<std::string> {});
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string> {});
    EXPECT_EQ(view.Shown(), "M1@200 M2@400");
}

TEST(ModuleManagerTest, AnotherSlotsIndexPastTheModulesPlacesNothing)
{
    // Slot 0 holds an index past the modules when slot 1 places its own.
    ModulesView view;
    // The capture starts before the build because slot 0 already holds the unmatched index then.
    // The single entry shows that placing slots 1 and 2 does not log it again.
    LogCapture log({"parameters error"});
    { const ViewBuildResult b = view.Build({4, 1, 2}, ""); ASSERT_FALSE(b.Failed()) << b.mError; }
    EXPECT_EQ(log.Count("Module Manager - Incorrect index value"), 1u) << log.AllLines();
    EXPECT_EQ(view.Shown(), "M1@200 M2@400");
}

TEST(ModuleManagerTest, OneModuleEmptiesTheOtherSlotWithTheParametersOwnScale)
{
    // With one module the module count gives no scale for the empty index.
    FeatureView view;
    for (std::int32_t id : {1, 2})
        view.mModel.mParameters[id].mItems = {"M0", "Empty"};
    view.mModel.mParameters[1].mValue = 0.0f;
    view.mModel.mParameters[2].mValue = 1.0f;
    const ViewBuildResult built = view.Build(
        R"(<modulemanager title="Modules" x="0" y="0" w="400" h="100" empty-index="1">
             <multiple_params param="1"/><multiple_params param="2"/>
             <smartcomponent title="M0" x="0" y="0" w="200" h="50"/></modulemanager>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // M0 moves from slot 0 to slot 1, at x = 400 / 2 = 200. Slot 0 is emptied with the parameter's
    // own two items: 1 / (2 - 1) = 1.
    view.mModel.HostChange(2, 0.0f);
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string> {"quiet 1 1.000000"});
    EXPECT_EQ(view.Find<SmartComponent>("M0").getX(), 200);
    EXPECT_TRUE(view.Find<SmartComponent>("M0").isVisible());
}

// The limit applies to the slot parameters: the test above builds with a single module and two
// parameters, while one parameter ends in this error.
TEST(ModuleManagerTest, NeedsTwoSlotParameters)
{
    FeatureView view;
    view.mModel.mParameters[1].mItems = {"M0", "M1"};
    const ViewBuildResult built = view.Build(R"(<modulemanager title="Modules" x="0" y="0" w="400" h="100">
        <multiple_params param="1"/><smartcomponent title="M0" x="0" y="0" w="200" h="50"/></modulemanager>)");
    EXPECT_NE(built.mError.find("Module Manager - This component must contain at least two modules"), std::string::npos)
        << built.mError;
}

} // namespace
