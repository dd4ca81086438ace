/*
 * Checks that the small view's colour comes from the element first, then from its predefined
 * style, and is opaque white when neither has one, with the text kept as written beside the
 * number.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallView.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CurveSmallView;
using Corvell::JuceCorvellLib::CurveSmallViewAttributes;

TEST(CurveSmallViewAttributesTest, TheColourComesFromTheElementOrItsStyleElseOpaqueWhite)
{
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    const auto style = ParseXml(R"(<predefined-style title="blue" color="ff0000ff"/>)");
    // Stored under the name that the predefined-style attribute refers to.
    shared.mPredefinedStyles["blue"] = style->mRoot;
    struct Case
    {
        const char* mElement;
        const char* mText;
        std::uint32_t mColour;
    };
    // Without a colour the text stays empty although the number is white. In the last case both
    // sources have one, and the element's 80ffffff wins with its alpha kept.
    const Case cases[] {
        { R"(<curve-small-view/>)", "", 0xFFFFFFFFu },
        { R"(<curve-small-view color="ff102030"/>)", "ff102030", 0xff102030u },
        { R"(<curve-small-view predefined-style="blue"/>)", "ff0000ff", 0xff0000ffu },
        { R"(<curve-small-view predefined-style="blue" color="80ffffff"/>)", "80ffffff", 0x80ffffffu },
    };
    for (const Case& c : cases)
    {
        const auto document = ParseXml(c.mElement);
        const CurveSmallViewAttributes attributes = CurveSmallView::GetCurveSmallViewAttribute(*document->mRoot, shared);
        EXPECT_EQ(attributes.mColourText, c.mText) << c.mElement;
        EXPECT_EQ(attributes.mColour, c.mColour) << c.mElement;
    }
}

} // namespace
