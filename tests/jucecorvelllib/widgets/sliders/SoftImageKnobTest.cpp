/*
 * These tests check a soft knob that draws pictures: one in the centre, one for the centre under
 * the mouse, one over the whole knob while the ring is hovered, and a tinted background. The
 * fixture writes small one-colour pictures to a folder, Make loads a knob that refers to them, and
 * a pixel of a snapshot then tells which picture was drawn and where. The knob's height at loading
 * is kept as the reference for scaling, so tests that resize it afterwards depend on the size
 * passed to Make.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

/** A knob whose hover zone a test can put on the ring. */
struct Knob : JCL::SoftImageKnob
{
    using SoftImageKnob::SoftImageKnob;
    // Sets the zone directly, so no mouse event is needed; the next snapshot paints with it.
    void Zone(int zone) { mHoverZone = zone; }
};

/** Pictures: "cap" 60 x 60 green, "cap_hover" blue, "span" 100 x 100 blue, "bg" grey. */
class SoftImageKnobTest : public testing::Test
{
protected:
    // The files have to be written before any knob is made, since reading the XML looks the
    // pictures up and throws for a missing one.
    SoftImageKnobTest()
    {
        mImages.WriteImage("images/cap.png", SliderImageFolder::Solid(juce::Colours::lime, 60, 60));
        mImages.WriteImage("images/cap_hover.png", SliderImageFolder::Solid(juce::Colours::blue, 60, 60));
        mImages.WriteImage("images/span.png", SliderImageFolder::Solid(juce::Colours::blue, 100, 100));
        mImages.WriteImage("images/bg.png", SliderImageFolder::Solid(juce::Colour(0xFF808080), 100, 100));
    }

    // The size is applied before UpdateAfterChildrenLoading and so becomes the reference against
    // which later heights are scaled. Changing that order would change the scale of the centre
    // picture.
    std::unique_ptr<Knob> Make(const std::string& xml, int size = 100)
    {
        mBench.mDocuments.push_back(ParseXml(xml));
        auto knob = std::make_unique<Knob>("s", JCL::ISliderAttribute {}, &mBench.mModel, std::vector<std::int32_t> {1});
        knob->InitFromXML(*mBench.mDocuments.back()->mRoot, mBench.mBuilder.GetShared());
        knob->setBounds(0, 0, size, size);
        knob->UpdateAfterChildrenLoading();
        return knob;
    }

    // Paints the whole knob anew on each call, so it shows the state at that moment.
    static juce::Colour Pixel(Knob& knob, int x, int y)
    {
        return knob.createComponentSnapshot(knob.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
    }

    SliderBench mBench;
    SliderImageFolder mImages;
};

// Loaded at 80 and resized to 120, the knob scales its centre rectangle by 1.5: position 10
// becomes 15, and a side of 60 becomes 90.
TEST_F(SoftImageKnobTest, TheCentrePictureScalesWithTheHeight)
{
    struct Row
    {
        const char* size;
        juce::Rectangle<int> atLoading;
    };
    // Width and height fall back to the picture's own size separately: with only the width given
    // as 40, the height is still 60.
    const Row rows[] = {
        {R"(center-image-w="60" center-image-h="60")", {10, 10, 60, 60}},
        {"", {10, 10, 60, 60}},  // the picture's own size
        {R"(center-image-w="40")", {10, 10, 40, 60}},
    };
    for (const Row& row : rows)
    {
        const auto knob = Make(std::string(R"(<softimageknob param="1" center-image="images/cap.png" center-image-x="10" center-image-y="10" )")
                                   + row.size + "/>",
                               80);
        EXPECT_EQ(knob->GetCenterImageBounds(), row.atLoading) << row.size;
        knob->setSize(120, 120);
        const juce::Rectangle<int> shown = knob->GetCenterImageBounds();
        EXPECT_EQ(shown, (juce::Rectangle<int>(15, 15, row.atLoading.getWidth() * 3 / 2, 90))) << row.size;
        const juce::Image picture = knob->createComponentSnapshot(knob->getLocalBounds(), false, 1.0f);
        // Samples just inside the left and right edges and just outside the left one. In the last
        // row the rectangle runs from 15 to 75, so its right sample at 74 shows that the picture
        // is stretched to the rectangle.
        EXPECT_EQ(picture.getPixelAt(16, 60), juce::Colour(juce::Colours::lime)) << row.size;
        EXPECT_EQ(picture.getPixelAt(shown.getRight() - 1, 60), juce::Colour(juce::Colours::lime)) << row.size;
        EXPECT_EQ(picture.getPixelAt(13, 60).getAlpha(), 0) << row.size;
    }
}

// With a reference height of 0 there is no ratio to scale by, so the rectangle stays at 10, 10,
// 60, 60 instead of being divided by zero.
TEST_F(SoftImageKnobTest, AKnobZeroHighAtLoadingDrawsItsCentreUnscaled)
{
    const auto knob = Make(R"(<softimageknob param="1" center-image="images/cap.png" center-image-x="10" center-image-y="10"/>)", 0);
    knob->setSize(120, 120);
    EXPECT_EQ(knob->GetCenterImageBounds(), juce::Rectangle<int>(10, 10, 60, 60));
}

TEST_F(SoftImageKnobTest, ACentreRectangleFarOutsideTheViewSaturatesAndStillPaints)
{
    // Shown 1.5 times its height at loading: an int32 value times the scale no longer fits.
    constexpr int kMax = JCL::Utils::kMaxLayoutPixels;
    struct Row
    {
        const char* rectangle;
        juce::Rectangle<int> shown;
    };
    // The edges are limited, not the sizes. In the first row left and right both end at kMax,
    // which leaves a width of 0. In the second the left edge is 10 * 1.5 = 15 and the right one
    // stops at kMax, giving kMax - 15. A negative width is kept as negative and limited to -kMax,
    // while the height of 60 scales to 90 as usual.
    const Row rows[] = {
        {R"(center-image-x="2147483647" center-image-y="-2147483647" center-image-w="60" center-image-h="60")",
         {kMax, -kMax, 0, 0}},
        {R"(center-image-x="10" center-image-y="10" center-image-w="2147483647" center-image-h="2147483647")",
         {15, 15, kMax - 15, kMax - 15}},
        {R"(center-image-x="0" center-image-y="0" center-image-w="-2147483647" center-image-h="60")",
         {0, 0, -kMax, 90}},
    };
    for (const Row& row : rows)
    {
        const auto knob =
            Make(std::string(R"(<softimageknob param="1" center-image="images/cap.png" )") + row.rectangle + "/>", 80);
        knob->setSize(120, 120);
        EXPECT_EQ(knob->GetCenterImageBounds(), row.shown) << row.rectangle;
        Pixel(*knob, 60, 60);  // and the paint draws it without fault
    }
}

TEST_F(SoftImageKnobTest, TheHoverPictureIsTheCentreOneUnlessGiven)
{
    struct Row
    {
        const char* attributes;
        juce::Colour hovered;
    };
    // Either picture is enough for a knob: the centre one also serves for hovering, and in the
    // last row the hover picture is given alone.
    const Row rows[] = {
        {R"(center-image="images/cap.png")", juce::Colours::lime},
        {R"(center-image="images/cap.png" center-hover-image="images/cap_hover.png")", juce::Colours::blue},
        {R"(center-hover-image="images/cap_hover.png")", juce::Colours::blue},
    };
    for (const Row& row : rows)
    {
        const auto knob = Make(std::string(R"(<softimageknob param="1" center-image-x="20" center-image-y="20" center-image-w="60" center-image-h="60" )")
                               + row.attributes + "/>");
        // Takes the place of a mouse over the knob. The sampled point 50, 50 lies inside the
        // centre rectangle, which spans 20 to 80.
        knob->mSimulatedHover = true;
        EXPECT_EQ(Pixel(*knob, 50, 50), row.hovered) << row.attributes;
    }
}

TEST_F(SoftImageKnobTest, ReadingErrorsKeepTheirTexts)
{
    // With neither picture given, the error names center-hover-image with an empty path, which
    // leaves two blanks in the text. An unknown centre picture is reported under its own name.
    ExpectErrorTexts(R"(softimageknob param="1")", {
        {"", "Can't find center-hover-image  for component s"},
        {R"(center-image="images/none.png")", "Can't find center-image images/none.png for component s"},
        {R"(center-image="images/cap.png" center-hover-image="images/none.png")",
         "Can't find center-hover-image images/none.png for component s"},
        {R"(center-image="images/cap.png" span-hover-image="images/none.png")",
         "Can't find span-hover-image images/none.png for component s"},
    }, [&](const std::string& xml) { Make(xml); });
}

TEST_F(SoftImageKnobTest, BackgroundTintAndSpanPicture)
{
    struct Row
    {
        const char* attributes;
        bool onRing;
        juce::Colour corner;
    };
    const juce::Colour grey(0xFF808080);
    // The tint replaces the picture's colour rather than multiplying it: grey under FFFF0000 comes
    // out as full red. A tint with alpha 00 makes the span picture invisible, so the grey shows
    // through. Off the ring the span picture is not drawn, whatever its tint.
    const Row rows[] = {
        {"", false, grey},
        {R"(bg-image-color="FFFF0000")", false, juce::Colours::red},
        {"", true, juce::Colours::blue},
        {R"(span-hover-image-color="FFFF0000")", true, juce::Colours::red},
        {R"(span-hover-image-color="00FF0000")", true, grey},
        {R"(span-hover-image-color="FFFF0000")", false, grey},
    };
    for (const Row& row : rows)
    {
        const auto knob = Make(std::string(R"(<softimageknob param="1" center-image="images/cap.png" center-image-x="20" center-image-y="20" span-hover-image="images/span.png" )")
                               + row.attributes + "/>");
        // The background is added after loading, and a failure has to stop the test, because every
        // expected corner colour depends on it.
        ASSERT_TRUE(knob->SetBackgroundImage("bg-image", "images/bg.png", true));
        knob->Zone(row.onRing ? JCL::SoftKnob::kZoneRing : JCL::SoftKnob::kZoneNone);
        // The corner lies outside the round ring, so only the background and the span picture can
        // colour it.
        EXPECT_EQ(Pixel(*knob, 2, 2), row.corner) << row.attributes << " on ring " << row.onRing;
    }
}

TEST_F(SoftImageKnobTest, TheColourSlotsTakeHexTextsAndNeverThrow)
{
    const auto knob = Make(R"(<softimageknob param="1" center-image="images/cap.png"/>)");
    struct Row
    {
        const char* text;
        std::uint32_t colour;
    };
    // The texts are ARGB in hex, in either case. Anything else, such as a trailing letter, more
    // than 32 bits, a sign or no text, stores the fully transparent 0x00FFFFFF. One knob takes all
    // rows in turn, so "zz" after "80ff0000" also shows that a bad text overwrites the earlier
    // colour.
    for (const Row& row : {Row {"FF00FF00", 0xFF00FF00u}, Row {"80ff0000", 0x80FF0000u}, Row {"zz", 0x00FFFFFFu},
                           Row {"", 0x00FFFFFFu}, Row {"FF00FF00x", 0x00FFFFFFu}, Row {"1FFFFFFFFF", 0x00FFFFFFu},
                           Row {"-1", 0x00FFFFFFu}})
        for (const char* slot : {"SetBgImageColor", "SetSpanHoverImageColor"})
        {
            JCL::DeclarativeUI::RegistryEntry entry;
            ASSERT_TRUE(knob->GetSlot(slot, entry)) << slot;
            // The cast throws unless the slot holds exactly this signature, so it fixes the slot's
            // type as well.
            const auto call = boost::any_cast<std::function<void(const std::string&)>>(entry.value);
            EXPECT_NO_THROW(call(row.text)) << slot << " " << row.text;
            const juce::Colour stored =
                std::string(slot) == "SetBgImageColor" ? knob->mBgImageColour : knob->mSpanHoverImageColour;
            EXPECT_EQ(stored.getARGB(), row.colour) << slot << " " << row.text;
        }
}

TEST_F(SoftImageKnobTest, TheTableReadsAndWritesTheKnobsOwnRows)
{
    const auto knob = Make(R"(<softimageknob param="1" center-image="images/cap.png" center-image-y="7"/>)");
    const auto& table = knob->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "softimageknob");
    EXPECT_NE(table.FindEntry("ring-color"), nullptr) << "the soft knob's rows are kept";
    EXPECT_EQ(table.GetEntry("center-image-y").getter(*knob).ToInt(), 7);
    EXPECT_EQ(table.GetEntry("center-image-w").getter(*knob).ToInt(), 60) << "the picture's own width";
    EXPECT_EQ(table.GetEntry("center-image").getter(*knob).ToString(), knob->GetNamedImagePath("center-image"));
    EXPECT_FALSE(table.GetEntry("center-image").getter(*knob).ToString().empty());

    table.GetEntry("center-image-x").setter(*knob, 12);
    EXPECT_EQ(knob->mCenterImageX, 12);
    table.GetEntry("bg-image-color").setter(*knob, juce::Colour(0xFF112233));
    EXPECT_EQ(knob->mBgImageColour.getARGB(), 0xFF112233u);
    table.GetEntry("span-hover-image").setter(*knob, std::string("images/span.png"));
    EXPECT_TRUE(knob->HasNamedImage("span-hover-image"));
    // A failed load must keep both the earlier path and the earlier picture; the last two checks
    // cover one each.
    table.GetEntry("span-hover-image").setter(*knob, std::string("images/none.png"));
    EXPECT_EQ(table.GetEntry("span-hover-image").getter(*knob).ToString(), knob->GetNamedImagePath("span-hover-image"))
        << "an unknown picture leaves the row as it was";
    EXPECT_TRUE(knob->GetNamedImage("span-hover-image").isValid());
}

TEST_F(SoftImageKnobTest, TheSoftKnobRingIsKept)
{
    using Row = RingProbe;
    // The ring ends at 135 degrees on either side. Normally it is lit from the left end up to the
    // value: 0.5 reaches the top, so -90 is lit and 90 is not. Bipolar, it is lit from the top
    // outwards: 0.75 covers 0 to 67.5, so 45 is lit, and 0.25 covers -67.5 to 0, so -45 is.
    const Row rows[] = {
        {0.0f, false, -90.0f, false}, {0.5f, false, -90.0f, true}, {0.5f, false, 90.0f, false},
        {1.0f, false, 130.0f, true},  {0.75f, true, 45.0f, true},  {0.75f, true, -45.0f, false},
        {0.25f, true, -45.0f, true},
    };
    for (const Row& row : rows)
    {
        // Set before the knob is made, so that it loads with this value already in the model.
        mBench.mModel.mParameters[1].mValue = row.v;
        const auto knob = Make(std::string(R"(<softimageknob param="1" center-image="images/cap.png" center-image-x="20" center-image-y="20" ring-width="10" ring-color="FF404040" ring-value-color="FFFF0000" bipolar=")")
                               + (row.bipolar ? "1" : "0") + "\"/>");
        const juce::Image image = knob->createComponentSnapshot(knob->getLocalBounds(), false, 1.0f);
        EXPECT_EQ(RingPixel(image, row.degrees).getARGB(), row.lit ? 0xFFFF0000u : 0xFF404040u)
            << "v " << row.v << " bipolar " << row.bipolar << " at " << row.degrees;
        EXPECT_EQ(image.getPixelAt(50, 50), juce::Colour(juce::Colours::lime)) << "the centre picture";
    }
}

} // namespace
