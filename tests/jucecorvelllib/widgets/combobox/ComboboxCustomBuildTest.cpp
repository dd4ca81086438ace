// A custom combo box built from GUI XML with its panel: the panel's item buttons stand for
// the parameter's values, and choosing one writes it in one gesture.

#include "tests/jucecorvelllib/widgets/buttons/ControlledButtonsTestSupport.h"

#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxCustom.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ATopLevelComponent;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::ComboboxCustom;

class ComboboxCustomBuildTest : public ControlledButtonsFixture
{
};

TEST_F(ComboboxCustomBuildTest, ThePanelOfAToplevelElementOpensAndItsButtonsChooseValues)
{
    // With 0.0 the parameter stands on its first value, which is why P_Item1 is the button
    // expected to be on once the panel opens.
    mModel.mParameters[7].mValue = 0.0f;
    // The toplevel comes before the combobox-custom in the XML, because creating the combo box
    // looks its panel up by name and needs the panel's buttons to be there already.
    const auto built = Build(R"(
        <toplevel title="P" x="0" y="40" w="200" h="100">
          <button title="P_Item1" x="0" y="0" w="60" h="20" bg-color="FF303030"/>
          <button title="P_Item2" x="0" y="30" w="60" h="20" bg-color="FF303030"/>
          <button title="P_Item3" x="0" y="60" w="60" h="20" bg-color="FF303030"/>
        </toplevel>
        <combobox-custom title="c" param="7" custom-comp="P" x="0" y="0" w="120" h="24"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& combobox = Find<ComboboxCustom>("c");
    auto& panel = Find<ATopLevelComponent>("P");
    auto& third = Find<Button>("P_Item3");
    ASSERT_EQ(combobox.GetItemButtons().size(), 3u);
    EXPECT_EQ(combobox.GetItemButtons()[2], &third);

    // Whatever building recorded is dropped here, so the exact comparison further down sees
    // nothing but the gesture of the click.
    mModel.mEvents.clear();
    combobox.mouseDown(MouseAt(combobox, 4.0f, 4.0f));
    EXPECT_TRUE(combobox.IsOpen());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(Find<Button>("P_Item1").GetToggleState()) << "the current value's button is on";

    Click(third);
    // P_Item3 stands for value index 2 of three, which is written as 2 / (3 - 1) = 1.0. The
    // perform must lie between one begin and one end.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 7", "perform 7 1.000000", "end 7"}));
    EXPECT_FALSE(combobox.IsOpen());
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
