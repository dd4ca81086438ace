// The effect screens through the product's builder: a tag the product does not know goes to
// the effect-screen factory, after the product's own rows.

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "orrerycommon/src/gui/CompressorScreen.h"
#include "orrerycommon/src/gui/DelayScreens.h"
#include "orrerycommon/src/gui/IFXScreen.h"
#include "orrerycommon/src/gui/MultiBandCompScreen.h"
#include "orrerycommon/src/gui/ModulationScreens.h"
#include "orrerycommon/src/gui/UnisonScreen.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::Talvor::TalvorUIBuilder;

// The shared loop builds each tag from the factory's own list and checks what the screens have in
// common. The later blocks then pin single tags to their exact class, and the last one shows that
// a tag no table knows gives null.
TEST(ProductEffectScreensTest, AnUnknownTagIsAskedOfTheEffectScreenFactory)
{
    // JUCE's GUI side has to be up before the first component is made and must stay up until the
    // last is gone. As the first local, it is destroyed last.
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    // The builder is given the addresses of root and model, so both are declared before it and
    // outlive it.
    DeclarativeUI::SmartComponent root("root");
    TalvorUIBuilder builder({}, &root, 0);
    builder.GetShared().mParameterControllerGenerator = &model;
    // The tags come from the class itself, so a tag added to its list is tried here too. It gets
    // four parameters unless the count below is changed for it.
    for (const std::string& tag : OrreryCommon::IFXScreen::ScreenTags())
    {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(tag), nullptr) << "no product row shadows the screen";
        // The reverb and the unison screens need their exact parameter count; the multiband
        // compressor copies the mappings of its first parameters.
        const int count = tag == "unison-screen" ? 5 : 4;
        std::string children;
        // Parameter numbers start at 1: a count of 4 gives children for parameters 1 to 4, and the
        // unison screen gets 1 to 5.
        for (int k = 1; k <= count; ++k)
            children += R"(<multiple_params param=")" + std::to_string(k) + R"("/>)";
        const auto document = ParseXml("<" + tag + R"( title="Screen" x="0" y="0" w="100" h="50">)" + children
                                       + "</" + tag + ">");
        // Declared inside the loop, so each tag starts from true whatever an earlier call did with
        // the variable.
        bool buildChildren = true;
        const auto screen = builder.CreateComponentByTag(*document->mRoot, tag, "Screen", buildChildren);
        // A null screen has to end the test here, because the name check below dereferences it.
        ASSERT_NE(screen, nullptr);
        // The multiband screen is painted in software, not through the OpenGL base.
        EXPECT_TRUE(dynamic_cast<OrreryCommon::IFXScreen*>(screen.get()) != nullptr
                    || dynamic_cast<OrreryCommon::MultiBandCompScreen*>(screen.get()) != nullptr);
        // The title attribute and the name argument are both "Screen", so this check does not tell
        // which of the two names the component.
        EXPECT_EQ(screen->getName(), "Screen");
    }
    // The loop above accepts either of two base classes; from here on each tag must give its own
    // class. This element has neither bounds nor parameters, so the screen must also build from a
    // bare title.
    const auto compressor = ParseXml(R"(<compressorscreen title="C"/>)");
    bool buildChildren = true;
    const auto screen = builder.CreateComponentByTag(*compressor->mRoot, "compressorscreen", "C", buildChildren);
    EXPECT_NE(dynamic_cast<OrreryCommon::CompressorScreen*>(screen.get()), nullptr);
    const auto multiBand = ParseXml(R"(<multibandcompscreen title="M"><multiple_params param="1"/>)"
                                    R"(<multiple_params param="2"/><multiple_params param="3"/>)"
                                    R"(<multiple_params param="4"/></multibandcompscreen>)");
    // The returned owner is a temporary that lives to the end of the full expression, so the raw
    // pointer is still valid while the cast reads it.
    EXPECT_NE(dynamic_cast<OrreryCommon::MultiBandCompScreen*>(
                  builder.CreateComponentByTag(*multiBand->mRoot, "multibandcompscreen", "M", buildChildren).get()),
              nullptr);

    // One element to build and the check its component must pass. The text also serves as the
    // trace message, so a failure shows which row it came from.
    struct Row
    {
        const char* xml;
        std::function<bool(const DeclarativeUI::SmartComponent*)> isItsClass;
    };
    // The argument is a null pointer that only carries a type and is never dereferenced. Passing a
    // null DelayScreen pointer, for example, returns a check that casts the component to const
    // DelayScreen.
    const auto is = [](auto* typed) {
        return [](const DeclarativeUI::SmartComponent* c) {
            return dynamic_cast<const std::remove_pointer_t<decltype(typed)>*>(c) != nullptr;
        };
    };
    // The reverb row names parameter 1 four times and the unison row five times: the number of
    // children has to match, while the parameters need not differ.
    const Row rows[] = {
        {R"(<delayscreen title="S"/>)", is(static_cast<OrreryCommon::DelayScreen*>(nullptr))},
        {R"(<pitchshiftdelayscreen title="S"/>)", is(static_cast<OrreryCommon::PitchShiftDelayScreen*>(nullptr))},
        {R"(<reverbscreen title="S"><multiple_params param="1"/><multiple_params param="1"/>)"
         R"(<multiple_params param="1"/><multiple_params param="1"/></reverbscreen>)",
         is(static_cast<OrreryCommon::ReverbScreen*>(nullptr))},
        {R"(<flangerscreen title="S"/>)", is(static_cast<OrreryCommon::FlangerScreen*>(nullptr))},
        {R"(<wisteriachorusscreen title="S"/>)", is(static_cast<OrreryCommon::WisteriaChorusScreen*>(nullptr))},
        {R"(<unison-screen title="S"><multiple_params param="1"/><multiple_params param="1"/>)"
         R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="1"/></unison-screen>)",
         is(static_cast<OrreryCommon::UnisonScreen*>(nullptr))},
        {R"(<stereopanscreen title="S"/>)", is(static_cast<OrreryCommon::StereoPanScreen*>(nullptr))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.xml);
        const auto document = ParseXml(row.xml);
        // The tag is read back from the parsed root, so a row states it once. Passing the length
        // means the name need not end in a zero.
        const std::string tag(document->mRoot->name(), document->mRoot->name_size());
        const auto built = builder.CreateComponentByTag(*document->mRoot, tag, "S", buildChildren);
        // A failed build gives a null pointer, which dynamic_cast turns into null again, so the
        // row fails its check instead of crashing.
        EXPECT_TRUE(row.isItsClass(built.get()));
    }

    // The element itself is well formed, so the null can only come from the tag lookup. An unknown
    // tag is answered with null, not with an exception.
    const auto unknown = ParseXml(R"(<nosuchscreen title="N"/>)");
    EXPECT_EQ(builder.CreateComponentByTag(*unknown->mRoot, "nosuchscreen", "N", buildChildren), nullptr);
}

} // namespace
