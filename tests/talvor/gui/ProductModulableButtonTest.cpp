// The modulable button through the product's builder: the library's row, not a product one.

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/buttons/ModulableButton.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::Talvor::TalvorUIBuilder;

// Builds one modbutton element through the product's builder, with a test model supplying the
// parameters, and checks that the result is the library's ModulableButton with feedback. The
// product's tag lookup must return null for the tag first, which shows that no product row stands
// in front of the library's.
TEST(ProductModulableButtonTest, TheProductBuilderMakesTheLibrarysButton)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[2].mItems = {"Off", "On"};
    model.mParameters[3].mItems = {"Off", "Not Assigned Off", "Assigned On", "On"};
    DeclarativeUI::SmartComponent root("root");
    TalvorUIBuilder builder({}, &root, 0);
    // Set before the element is built, so that the model is in place when controllers for the
    // three multiple_params are requested.
    builder.GetShared().mParameterControllerGenerator = &model;
    EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag("modbutton"), nullptr);
    const auto document = ParseXml(R"(<modbutton title="B" x="0" y="0" w="40" h="20"><multiple_params param="1"/>)"
                                   R"(<multiple_params param="2"/><multiple_params param="3"/></modbutton>)");
    bool buildChildren = true;
    const auto button = builder.CreateComponentByTag(*document->mRoot, "modbutton", "B", buildChildren);
    const auto* modulable = dynamic_cast<const ModulableButton*>(button.get());
    // A fatal check, because the next line dereferences the pointer; a null component or one of
    // another class ends the test here.
    ASSERT_NE(modulable, nullptr);
    EXPECT_TRUE(modulable->HasFeedback());
}

} // namespace
