#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

const char* const kInputs = R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)";

/** Parameters 1 to 3 route inputs to five outputs (value 0 is "None"); 9 is continuous. */
class CablesView : public FeatureView
{
public:
    CablesView()
    {
        for (std::int32_t id : {1, 2, 3})
        {
            mModel.mParameters[id].mName = "Route" + std::to_string(id);
            mModel.mParameters[id].mItems = {"None", "Osc1", "Osc2", "Osc3", "Lfo"};
        }
        mModel.mParameters[9].mName = "Level";
    }

    /** A manager "c" with the given attributes and children. */
    ViewBuildResult Build(const std::string& attributes, const std::string& children)
    {
        return FeatureView::Build(R"(<cablemanager title="c" x="0" y="0" w="100" h="100" )" + attributes + ">" + children
                                  + "</cablemanager>");
    }

    CableManager& Manager() { return Find<CableManager>("c"); }
};

/** The sub-menus as "title:entries", disabled ones marked "-": "A:0 1- B-:2". */
std::string Describe(const std::vector<CableSubMenu>& menus)
{
    std::string text;
    for (const CableSubMenu& menu : menus)
    {
        text += (text.empty() ? "" : " ") + menu.mTitle + (menu.mEnabled ? ":" : "-:");
        for (std::size_t k = 0; k < menu.mEntries.size(); ++k)
            text += (k == 0 ? "" : ",") + std::to_string(menu.mEntries[k].mIndex) + (menu.mEntries[k].mEnabled ? "" : "-");
    }
    return text;
}

TEST(CableManagerTest, TheFlagSlotsChangeOneEntryOrSubMenuAndIgnoreIndexesOutOfRange)
{
    struct Case
    {
        const char* slot;
        int index;
        int enabled;
        const char* inputs;
        const char* outputs;
    };
    const Case cases[] = {
        {"SetInputMenuItemEnabled", 2, 0, "A:0,1 B:2-", "O:1,2,3"},
        {"SetInputMenuItemEnabled", 1, 0, "A:0,1- B:2", "O:1,2,3"},
        {"SetInputMenuItemEnabled", 3, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetInputMenuItemEnabled", -1, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetInputSubMenuEnabled", 1, 0, "A:0,1 B-:2", "O:1,2,3"},
        {"SetInputSubMenuEnabled", 2, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetOutputMenuItemEnabled", 2, 0, "A:0,1 B:2", "O:1,2,3-"},
        {"SetOutputMenuItemEnabled", 3, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetOutputSubMenuEnabled", 0, 0, "A:0,1 B:2", "O-:1,2,3"},
        {"SetOutputSubMenuEnabled", -1, 0, "A:0,1 B:2", "O:1,2,3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " " + std::to_string(c.index));
        CablesView view;
        const ViewBuildResult built = view.Build(R"(nb-inputs="3" nb-outputs="5" none-index="0")",
                                                 std::string(kInputs) + R"(<input-submenu title="A" display-order="0_1"/>
            <input-submenu title="B" display-order="2"/><output-submenu title="O" display-order="1_2_3"/>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        CableManager& manager = view.Manager();
        RegistryEntry entry;
        ASSERT_TRUE(manager.GetSlot(c.slot, entry));
        const auto slot = boost::any_cast<std::function<void(int, int)>>(entry.value);
        slot(c.index, c.enabled);
        EXPECT_EQ(Describe(manager.GetInputSubMenus()), c.inputs);
        EXPECT_EQ(Describe(manager.GetOutputSubMenus()), c.outputs);
        // Any non-zero value enables again.
        slot(c.index, 7);
        EXPECT_EQ(Describe(manager.GetInputSubMenus()), "A:0,1 B:2");
        EXPECT_EQ(Describe(manager.GetOutputSubMenus()), "O:1,2,3");
    }
}

TEST(CableManagerTest, AuthoringErrors)
{
    const std::string counts = R"(nb-inputs="3" nb-outputs="5" none-index="0")";
    struct Case
    {
        std::string attributes;
        std::string children;
        const char* message;
    };
    const Case cases[] = {
        {R"(nb-outputs="5" none-index="0")", kInputs, "Attribute (nb-inputs) required not defined"},
        {R"(nb-inputs="3" none-index="0")", kInputs, "Attribute (nb-outputs) required not defined"},
        {R"(nb-inputs="3" nb-outputs="5")", kInputs, "Attribute (none-index) required not defined"},
        {R"(nb-inputs="2" nb-outputs="5" none-index="0")", kInputs,
         "Cable Manager - The number of cable inputs does not match the number of parameters"},
        {counts, R"(<multiple_params param="1"/><multiple_params param="9"/><multiple_params param="3"/>)",
         "The parameter Level(attached to c) should be discrete but isn't"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_5"/>)",
         "display-order 0_5 attribute on component c out of order for indexParam 5"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_-1"/>)",
         "display-order 0_-1 attribute on component c out of order for indexParam -1"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_1_2_0_1_2"/>)",
         "display-order 0_1_2_0_1_2 attribute on component c not well formed (idxVstX_idxVstY_...)"},
        {counts, std::string(kInputs) + R"(<output-submenu title="O" display-order="1_5"/>)",
         "display-order 1_5 attribute on component c out of order for indexParam 5"},
        {counts, std::string(kInputs) + R"(<output-submenu title="O" display-order="1_2_3_4"/>)",
         "display-order 1_2_3_4 attribute on component c not well formed (idxVstX_idxVstY_...)"},
    };
    for (const Case& c : cases)
    {
        CablesView view;
        const ViewBuildResult built = view.Build(c.attributes, c.children);
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.children << "\n" << built.mError;
    }
}

TEST(CableManagerTest, ASubMenuNeedsBothItsAttributes)
{
    CablesView view;
    const ViewBuildResult built = view.Build(R"(nb-inputs="3" nb-outputs="5" none-index="0")",
                                             std::string(kInputs) + R"(<input-submenu title="A"/>
        <input-submenu display-order="1"/><output-submenu title="O" display-order="4_0"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Describe(view.Manager().GetInputSubMenus()), "");
    EXPECT_EQ(Describe(view.Manager().GetOutputSubMenus()), "O:4,0");
    EXPECT_EQ(view.Manager().GetParamIds(), (std::vector<std::int32_t> {1, 2, 3}));
}

} // namespace
