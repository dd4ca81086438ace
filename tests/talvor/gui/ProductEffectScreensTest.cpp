// The effect screens through the product's builder: a tag the product does not know goes to
// the effect-screen factory, after the product's own rows.

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "orrerycommon/src/gui/CompressorScreen.h"
#include "orrerycommon/src/gui/IFXScreen.h"
#include "orrerycommon/src/gui/MultiBandCompScreen.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::Talvor::TalvorUIBuilder;

TEST(ProductEffectScreensTest, AnUnknownTagIsAskedOfTheEffectScreenFactory)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    DeclarativeUI::SmartComponent root("root");
    TalvorUIBuilder builder({}, &root, 0);
    builder.GetShared().mParameterControllerGenerator = &model;
    for (const std::string& tag : OrreryCommon::IFXScreen::ScreenTags())
    {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(tag), nullptr) << "no product row shadows the screen";
        const auto document = ParseXml("<" + tag + R"( title="Screen" x="0" y="0" w="100" h="50">)"
                                       R"(<multiple_params param="1"/><multiple_params param="2"/>)"
                                       R"(<multiple_params param="3"/><multiple_params param="4"/></)" + tag + ">");
        bool buildChildren = true;
        const auto screen = builder.CreateComponentByTag(*document->mRoot, tag, "Screen", buildChildren);
        ASSERT_NE(screen, nullptr);
        // The multiband screen is painted in software, not through the OpenGL base.
        EXPECT_TRUE(dynamic_cast<OrreryCommon::IFXScreen*>(screen.get()) != nullptr
                    || dynamic_cast<OrreryCommon::MultiBandCompScreen*>(screen.get()) != nullptr);
        EXPECT_EQ(screen->getName(), "Screen");
    }
    const auto compressor = ParseXml(R"(<compressorscreen title="C"/>)");
    bool buildChildren = true;
    const auto screen = builder.CreateComponentByTag(*compressor->mRoot, "compressorscreen", "C", buildChildren);
    EXPECT_NE(dynamic_cast<OrreryCommon::CompressorScreen*>(screen.get()), nullptr);
    const auto multiBand = ParseXml(R"(<multibandcompscreen title="M"><multiple_params param="1"/>)"
                                    R"(<multiple_params param="2"/><multiple_params param="3"/>)"
                                    R"(<multiple_params param="4"/></multibandcompscreen>)");
    EXPECT_NE(dynamic_cast<OrreryCommon::MultiBandCompScreen*>(
                  builder.CreateComponentByTag(*multiBand->mRoot, "multibandcompscreen", "M", buildChildren).get()),
              nullptr);

    const auto unknown = ParseXml(R"(<nosuchscreen title="N"/>)");
    EXPECT_EQ(builder.CreateComponentByTag(*unknown->mRoot, "nosuchscreen", "N", buildChildren), nullptr);
}

} // namespace
