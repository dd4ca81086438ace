// The filter response screens through the product's builder: every filter tag builds its own
// class, the library's from the library's table and the shared screens from the product's.

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/CombFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tincto_shared/gui/BirchFilterScreen.h"
#include "tincto_shared/gui/CedarFilterScreen.h"
#include "tincto_shared/gui/FirFilterScreen.h"
#include "tincto_shared/gui/FormantFilterScreen.h"
#include "tincto_shared/gui/LPGFilterScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;

// Each instance is a plain function whose address fits the table's std::function. A null component
// gives false, and a class derived from T would also pass.
template <typename T>
bool Is(const SmartComponent* component)
{
    return dynamic_cast<const T*>(component) != nullptr;
}

// Each row's tag is wrapped in the same small element and built, then the result is checked for
// class and name. The last check in the loop shows that the product's tag table has no row for it.
TEST(ProductFilterScreensTest, EveryFilterTagBuildsItsOwnScreen)
{
    // Declared first and so destroyed last: the components and the builder below need JUCE's GUI
    // side for their whole life.
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    SmartComponent root("root");
    TalvorUIBuilder builder({}, &root, 0);
    builder.GetShared().mParameterControllerGenerator = &model;
    // Ties a tag to the check for the class it must build.
    struct Case
    {
        const char* mTag;
        std::function<bool(const SmartComponent*)> mIsItsClass;
    };
    // The list is written by hand, so a new filter tag is covered only once it has a row here.
    // Unqualified classes are the library's, the TinctoShared ones are the shared screens.
    const Case cases[] = {
        {"filterscreen_elm", &Is<ElmFilterScreen>},
        {"filterscreen_surgeon", &Is<SurgeonFilterScreen>},
        {"filterscreen_birch", &Is<TinctoShared::BirchFilterScreen>},
        {"filterscreen_fir", &Is<TinctoShared::FirFilterScreen>},
        {"filterscreen_cedar", &Is<TinctoShared::CedarFilterScreen>},
        {"filterscreen_phaser", &Is<PhaserFilterScreen>},
        {"filterscreen_comb", &Is<CombFilterScreen>},
        {"filterscreen_multimode", &Is<MultiModeBiquadScreen>},
        {"filterscreen_formant", &Is<TinctoShared::FormantFilterScreen>},
        {"filterscreen_lpg", &Is<TinctoShared::LPGFilterScreen>},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTag);
        // The copy makes the joins below work on std::string; a literal and a const char* cannot
        // be added.
        const std::string tag = c.mTag;
        // Both parameters a filter screen shows are supplied: 1 as Cutoff and 2 as Resonance. The
        // three raw literals are merged before the first plus is applied, and the last of them
        // already opens the closing tag that the tag name then completes.
        const auto document = ParseXml("<" + tag + R"( title="Screen" x="0" y="0" w="100" h="50">)"
                                       R"(<multiple_params param="1" title="Cutoff"/>)"
                                       R"(<multiple_params param="2" title="Resonance"/></)"
                                       + tag + ">");
        bool buildChildren = true;
        const auto screen = builder.CreateComponentByTag(*document->mRoot, tag, "Screen", buildChildren);
        // Stops before the name check, which would dereference a null screen.
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.mIsItsClass(screen.get()));
        EXPECT_EQ(screen->getName(), "Screen");
        // The library's and the shared screens' own tables make them: no stand-in row is left.
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(tag), nullptr);
    }
}

} // namespace
