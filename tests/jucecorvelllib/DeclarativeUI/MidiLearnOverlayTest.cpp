/*
 * Checks which overlay colour a MidiAssignable record yields and how that overlay is painted on a
 * widget. The colour is tested alone, through a table of record flags; the painting is tested by
 * drawing an OverlaidWidget into an image and reading single pixels. Both tests fill in the
 * record's component and manager before they switch on a mode. The paint test is one sequence on a
 * single record, so each step builds on the flags that the earlier ones left set.
 */
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Corvell::JuceCorvellLib::DeclarativeUI::GetMidiLearnOverlayColour;
using Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable;
using Corvell::JuceCorvellLib::DeclarativeUI::PaintMidiLearnOverlay;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// The values are ARGB and compared exactly: "no overlay" is white with alpha 0, not transparent
// black.
constexpr std::uint32_t kNone = 0x00FFFFFF;
constexpr std::uint32_t kRed = 0x80FF0000;
constexpr std::uint32_t kViolet = 0x808A2BE2;

/** A parameter widget as the widgets paint it: the overlay over the whole widget. */
class OverlaidWidget : public SmartComponent
{
public:
    // In a widget of 40 x 30, the probe at (20, 15) hits the middle and the one at (1, 1) the rim
    // that the tint leaves free.
    OverlaidWidget() : SmartComponent("Widget") { setSize(40, 30); }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::white);
        // A true result means that the overlay colour is now set in `g` for the widget to fill its
        // own shape with. The inset of 4 tints 32 x 22 pixels from (4, 4) on, so an outline on the
        // rim can be probed apart from the tint.
        if (PaintMidiLearnOverlay(&mRecord, g))
            g.fillRect(getLocalBounds().reduced(4));
    }
    MidiAssignable mRecord;
};

// Each call paints the component anew, without a window, so it shows the record's present flags.
// Scale 1 makes image pixels equal component coordinates.
juce::Colour Probe(juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
}

TEST(MidiLearnOverlayColour, ModesDecideInTheirOrderAndTheCapabilitiesGateThem)
{
    struct Case
    {
        const char* mName;
        std::function<void(MidiAssignable&)> mSet;
        std::uint32_t mColour;
    };
    // Where several modes are on, the later one decides: learn without a controller gives violet
    // although the mapped parameter alone would be red, and the third mode without its target
    // gives violet although controller 3 would make learn red. A mode counts only if its
    // capability flag is set as well.
    const std::vector<Case> cases = {
        { "no mode", [](MidiAssignable& r) { r.mAssignable = true; }, kNone },
        { "learn, no controller", [](MidiAssignable& r) { r.mAssignable = r.mLearnActive = true; }, kViolet },
        { "learn, controller", [](MidiAssignable& r) { r.mAssignable = r.mLearnActive = true; r.mCc = 7; }, kRed },
        { "learn, not assignable", [](MidiAssignable& r) { r.mLearnActive = true; }, kNone },
        { "learn target without controller",
          [](MidiAssignable& r) { r.mAssignable = r.mLearnActive = r.mLearnTarget = true; }, kViolet },
        { "mapping, mappable", [](MidiAssignable& r) { r.mMappable = r.mMappingModeB = true; }, kViolet },
        { "mapping, mapped", [](MidiAssignable& r) { r.mMappable = r.mMappingModeA = r.mMapped = true; }, kRed },
        { "mapping target", [](MidiAssignable& r) { r.mMappable = r.mMappingModeA = r.mMappingTarget = true; }, kRed },
        { "learn after mapping",
          [](MidiAssignable& r) { r.mMappable = r.mMappingModeA = r.mMapped = r.mAssignable = r.mLearnActive = true; },
          kViolet },
        { "third mode after learn",
          [](MidiAssignable& r) { r.mAssignable = r.mLearnActive = r.mThirdAssignable = r.mThirdModeActive = true; r.mCc = 3; },
          kViolet },
        { "third target",
          [](MidiAssignable& r) { r.mThirdAssignable = r.mThirdModeActive = r.mThirdTarget = true; }, kRed },
    };
    // Has to be declared before the components, so that it is destroyed after them.
    juce::ScopedJuceInitialiser_GUI juce;
    BasicMidiAssignmentManager manager;
    for (const Case& c : cases)
    {
        OverlaidWidget widget;
        widget.mRecord.component = &widget;
        widget.mRecord.manager = &manager;
        c.mSet(widget.mRecord);
        EXPECT_EQ(GetMidiLearnOverlayColour(&widget.mRecord).getARGB(), c.mColour) << c.mName;
    }
}

TEST(MidiLearnOverlayPaint, TintsAndOutlinesTheTargetAndNothingInsideADisabledParent)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BasicMidiAssignmentManager manager;
    juce::Component parent;
    parent.setSize(100, 100);
    OverlaidWidget widget;
    parent.addAndMakeVisible(widget);
    MidiAssignable& record = widget.mRecord;
    record.component = &widget;
    record.manager = &manager;
    record.mAssignable = true;
    EXPECT_EQ(Probe(widget, 20, 15), juce::Colours::white) << "no overlay outside learn mode";

    record.mLearnActive = true;
    const juce::Colour violet = Probe(widget, 20, 15);
    EXPECT_GT(violet.getBlue(), violet.getGreen());
    // Alpha 0x80 mixes about half of the overlay with the white below: (255 + 138) / 2 is 196, and
    // the tolerance of 2 takes up rounding.
    EXPECT_NEAR(violet.getRed(), (0xFF + 0x8A) / 2, 2);
    EXPECT_EQ(Probe(widget, 1, 1), juce::Colours::white) << "no outline but on the target";

    // The assignment record gives the parameter its controller: the widget turns red.
    record.mCc = 12;
    record.mChannel = 0;
    const juce::Colour red = Probe(widget, 20, 15);
    EXPECT_NEAR(red.getRed(), 0xFF, 2);
    // Red has no green or blue part, so half of the white remains: about 127, or 0x7F.
    EXPECT_NEAR(red.getGreen(), 0x7F, 2);
    EXPECT_NEAR(red.getBlue(), 0x7F, 2);

    record.mLearnTarget = true;
    EXPECT_LT(Probe(widget, 1, 1).getBrightness(), 0.2f) << "the black outline of the learn target";
    EXPECT_EQ(Probe(widget, 20, 15), red);

    // A component counts as disabled when its parent is, so the overlay and the outline both
    // vanish although the record still has learn mode, target and controller set.
    parent.setEnabled(false);
    EXPECT_EQ(GetMidiLearnOverlayColour(&record).getAlpha(), 0);
    EXPECT_EQ(Probe(widget, 20, 15), juce::Colours::white);
    EXPECT_EQ(Probe(widget, 1, 1), juce::Colours::white);
    parent.setEnabled(true);

    // The second mapping mode's target is tinted red but gets no outline.
    record.mLearnTarget = false;
    record.mLearnActive = false;
    record.mThirdAssignable = record.mThirdModeActive = record.mThirdTarget = true;
    EXPECT_NEAR(Probe(widget, 20, 15).getRed(), 0xFF, 2);
    EXPECT_NEAR(Probe(widget, 1, 1).getGreen(), 0xFF, 2) << "no outline";

    // Without the manager nothing is painted.
    record.manager = nullptr;
    // The third mode and its target are still set, so it is the missing manager alone that turns
    // the overlay off.
    EXPECT_EQ(Probe(widget, 20, 15), juce::Colours::white);
    EXPECT_EQ(Probe(widget, 1, 1), juce::Colours::white);
}

} // namespace
