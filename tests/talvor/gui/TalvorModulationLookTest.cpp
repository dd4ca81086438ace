/*
 * Checks how the product's modulation sliders change their look when modulation display is
 * switched on or off. Each test builds a slider from a short XML element, calls ShowModulation
 * through the slider's modulation interface or a named slot, and reads back the background colour,
 * the text colour or the knob's outline flag. Further tests count the repaints a switch causes,
 * look at the state right after set-up, and pin down which attributes are listed in the table and
 * which views parse the outline flag.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/graphics/IDrawable.h"
#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "talvor/src/gui/sliders/TalvorSliders.h"
#include "talvor/src/gui/sliders/WithTalvorModulation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

std::unique_ptr<JCL::ISlider> Product(const JCL::XmlNode& node, const std::string& title, JCL::MidiConfigManager* midi,
                                      JCL::DeclarativeUI::SShared& shared)
{
    return JCL::Talvor::Sliders::CreateSlider(node, title, midi, shared);
}

// Counts the repaints that the slider's colour parts ask for.
class ColourRepaints : public JCL::IDrawable::RepaintHandler
{
public:
    // The drawable is ignored: one handler is installed on both the background and the text part,
    // so the count is their sum.
    void RepaintDrawable(JCL::IDrawable&) override { ++mCount; }
    int mCount = 0;
};

// Counts the repaints of the component itself (the slider owns it once installed).
class ComponentRepaints : public juce::CachedComponentImage
{
public:
    // The counter belongs to the test, which reads it while the slider owns this object; it must
    // outlive this object.
    explicit ComponentRepaints(int& count) : mCount(count) {}
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++mCount;
        // False tells JUCE that the repaint has been dealt with here, so it goes no further up to
        // the parent or the window.
        return false;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++mCount;
        return false;
    }
    void releaseResources() override {}

private:
    int& mCount;
};

// Parameter 1 is the main one, 4 the modulation amount.
class TalvorModulationLookTest : public testing::Test
{
protected:
    // The attributes are pasted in after type, param and fader-size, so they must not repeat one
    // of these: XML allows an attribute only once per element. The children follow the mod-amount
    // entry.
    std::unique_ptr<JCL::ISlider> Create(const std::string& view, const std::string& attributes,
                                         const std::string& type = "talvrmodulation", const std::string& children = "")
    {
        return mBench.CreateWith(&Product, "<" + view + R"( type=")" + type + R"(" param="1" fader-size="10" )"
                                               + attributes + R"(><multiple_params param="4" title="mod-amount"/>)"
                                               + children + "</" + view + ">");
    }
    // The cast is to a reference, so a slider without the modulation interface throws
    // std::bad_cast and fails the test instead of yielding a null pointer.
    static JCL::ModulationManagerDest& Dest(JCL::ISlider& slider)
    {
        return dynamic_cast<JCL::ModulationManagerDest&>(slider);
    }
    static juce::uint32 Background(JCL::ISlider& slider) { return slider.GetBackground().GetColour().getARGB(); }
    static juce::uint32 Text(JCL::ISlider& slider) { return slider.GetTextPart().GetColour().getARGB(); }

    // GoogleTest makes a new fixture for each test, so parameter values changed in one do not
    // reach the next.
    SliderBench mBench;
};

// Alpha comes first in these strings, as in the packed value the tests compare: ff202020 reads
// back as 0xFF202020.
constexpr const char* kFullLook =
    R"(bg-color="ff101010" bg-color-on-mod-on="ff202020" text-color="ff303030" text-color-on-mod-on="ff404040")";

TEST_F(TalvorModulationLookTest, EveryCallAppliesTheLookOfItsArgument)
{
    struct Row
    {
        const char* view;
        const char* type;
        const char* attributes;
        const char* children;
        juce::uint32 backgroundOn, textOn, backgroundOff, textOff;
    };
    const Row rows[] = {
        {"softknob", "talvrmodulation", kFullLook, "", 0xFF202020, 0xFF404040, 0xFF101010, 0xFF303030},
        {"textslider", "talvrmodfader", kFullLook, "", 0xFF202020, 0xFF404040, 0xFF101010, 0xFF303030},
        // Only the off colours: both looks are the same.
        {"softbar", "magnetictalvrmodulation", R"(bg-color="ff101010" text-color="ff303030")",
         R"(<zone from="0" to="1" val-from="0" val-to="1"/>)", 0xFF101010, 0xFF303030, 0xFF101010, 0xFF303030},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(row.view, row.attributes, row.type, row.children);
        // The sequence repeats the on state, then changes both ways, and ends with off. In the
        // rows whose two looks differ, the slot call after the loop therefore has to bring the on
        // colour back itself.
        for (bool on : {true, true, false, true, false})
        {
            Dest(*slider).ShowModulation(on);
            EXPECT_EQ(Background(*slider), on ? row.backgroundOn : row.backgroundOff) << row.view << " " << on;
            EXPECT_EQ(Text(*slider), on ? row.textOn : row.textOff) << row.view << " " << on;
        }
        // The slot of the modulation display reaches the same switch.
        GetSlotOf<void(int)>(*slider, "ShowHideModulation")(3);
        EXPECT_EQ(Background(*slider), row.backgroundOn) << row.view;
    }
}

TEST_F(TalvorModulationLookTest, WithoutLookColoursTheLookIsTransparent)
{
    const auto slider = Create("softknob", "");
    // Gives the text a visible colour first, so that the zero read below shows it was replaced by
    // transparent, not merely never set.
    slider->SetTextColour(juce::Colour(0xFFC0FFEE));
    for (bool on : {true, false, true})
    {
        Dest(*slider).ShowModulation(on);
        EXPECT_EQ(Text(*slider), 0u) << on;
        EXPECT_EQ(Background(*slider), 0u) << on;
        // Set as the slider's own, so an inherited colour no longer shows through.
        EXPECT_TRUE(slider->GetBackground().HasOwnColour()) << on;
    }
}

TEST_F(TalvorModulationLookTest, RepeatedSwitchRepaintsTheKnobButNotTheUnchangedColours)
{
    // Amount 0.5 and the main value at rest: the switch itself does not repaint.
    mBench.mModel.mParameters[1].mValue = 0.0f;
    mBench.mModel.mParameters[4].mValue = 0.5f;
    const auto slider = Create("softknob", R"(bg-color-on-mod-on="ff202020")");
    ColourRepaints colours;
    slider->GetBackground().SetRepaintHandler(&colours);
    slider->GetTextPart().SetRepaintHandler(&colours);
    int component = 0;
    // JUCE drops the repaints of an invisible component before they reach its cached image, so
    // nothing would be counted without this.
    slider->setVisible(true);
    slider->setCachedComponentImage(new ComponentRepaints(component));
    // Installing the cached image itself asks for a repaint, which must not count towards the
    // switches below.
    component = 0;

    Dest(*slider).ShowModulation(true);
    EXPECT_EQ(colours.mCount, 1);
    EXPECT_EQ(component, 1);
    // The same state again: the colours are already in place and ask for nothing, so their count
    // stays at 1, while the component is repainted once more and goes from 1 to 2.
    Dest(*slider).ShowModulation(true);
    EXPECT_EQ(colours.mCount, 1);
    EXPECT_EQ(component, 2);
    // Deletes the counting image while its counter still exists. The counter is declared after the
    // slider and so is destroyed before it.
    slider->setCachedComponentImage(nullptr);
}

TEST_F(TalvorModulationLookTest, AlwaysOnAppliesTheUnreadColoursAtSetUp)
{
    const auto slider = Create("softknob", std::string(R"(mod-assign-always-on="1" )") + kFullLook);
    EXPECT_TRUE(dynamic_cast<JCL::WithModulationDisplay&>(*slider).IsModulationShown());
    EXPECT_TRUE(slider->GetBackground().HasOwnColour());
    // The look was applied during set-up, before its colours had been read from the XML, so both
    // parts are transparent although kFullLook names their colours.
    EXPECT_EQ(Background(*slider), 0u);
    EXPECT_EQ(Text(*slider), 0u);
    // Modulation already counts as shown here, yet the call is not skipped: it applies the colours
    // that have been read by now.
    Dest(*slider).ShowModulation(true);
    EXPECT_EQ(Background(*slider), 0xFF202020u);
    EXPECT_EQ(Text(*slider), 0xFF404040u);
}

TEST_F(TalvorModulationLookTest, KnobSpanOutlineFollowsTheMode)
{
    struct Row
    {
        const char* view;
        const char* attributes;
        bool on, off;
    };
    // An outline attribute left out for the on state falls back to show-span-outline, as in the
    // third row; with no show-span-outline the off state has no outline, as in the second.
    const Row rows[] = {
        {"softknob", R"(show-span-outline="1" show-span-outline-on-mod-on="0")", false, true},
        {"slidingknob", R"(show-span-outline-on-mod-on="true")", true, false},
        {"softknob", R"(show-span-outline="1")", true, true},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(row.view, row.attributes);
        auto& knob = dynamic_cast<JCL::SoftKnob&>(*slider);
        Dest(*slider).ShowModulation(true);
        EXPECT_EQ(knob.mShowSpanOutline, row.on) << row.view << " " << row.attributes;
        // Asks for the opposite of the on state before switching off. The third row depends on
        // this: the slot asks for no outline, and the switch must still bring back the configured
        // one.
        GetSlotOf<void(int)>(*slider, "ShowSpanOutline")(row.on ? 0 : 1);
        Dest(*slider).ShowModulation(false);
        EXPECT_EQ(knob.mShowSpanOutline, row.off) << row.view << " " << row.attributes;
    }
}

TEST_F(TalvorModulationLookTest, AttributeTableHasNoModulationEntries)
{
    for (const char* type : {"talvrmodulation", "talvrmodfader"})
    {
        const auto slider = Create("softknob", kFullLook, type);
        const auto& table = slider->GetAttributesTable();
        for (const char* name : {"mod-color", "mod-amount-click", "feedback-color", "bg-color-on-mod-on",
                                 "text-color-on-mod-on", "show-span-outline-on-mod-on"})
            EXPECT_EQ(table.FindEntry(name), nullptr) << type << " " << name;
        // Create writes fader-size for both types, but only the fader type lists it. Finding it
        // there also shows that the lookup works, so the null results above mean something.
        EXPECT_EQ(table.FindEntry("fader-size") != nullptr, std::string(type) == "talvrmodfader") << type;
    }
}

TEST_F(TalvorModulationLookTest, OnlyKnobsReadTheOutlineFlag)
{
    // The same unreadable value goes to both views: softbar ignores the attribute and is built,
    // while softknob parses it and throws.
    EXPECT_NO_THROW(Create("softbar", R"(show-span-outline-on-mod-on="maybe")"));
    const std::string text = ThrownText([&] { Create("softknob", R"(show-span-outline-on-mod-on="maybe")"); });
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix;
    // what follows it is left open.
    EXPECT_EQ(text.rfind("Invalid argument for attribute ", 0), 0u) << text;
}

} // namespace
