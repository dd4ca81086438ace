/*
 * Gives a soft knob pictures for its background and centre, with optional tints. InitFromXML
 * registers two colour slots and loads the named pictures; after the children are loaded,
 * UpdateAfterChildrenLoading fills in centre sizes left open, and GetCenterImageBounds relies on
 * them from then on. PaintBackground layers the background, its tint and the ring's hover picture,
 * while PaintCenter draws the centre picture, the value text and the learn overlay. Slots and
 * painting share the two colour fields, so a slot takes effect at the next repaint.
 */
#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

// Inside this class the name hides the throwing function of the same name in the namespace, so the
// slots below get the tolerant parser: the text "red" gives transparent white, not an exception.
juce::Colour SoftImageKnob::ParseSlotColour(const std::string& text)
{
    return SlotColourOrNone(text);
}

void SoftImageKnob::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SoftKnob::InitFromXML(node, shared);
    RegisterSlot<void(const std::string&)>("SetBgImageColor", std::function<void(const std::string&)>(
                                                                  [this](const std::string& text) {
                                                                      mBgImageColour = ParseSlotColour(text);
                                                                      repaint();
                                                                  }));
    RegisterSlot<void(const std::string&)>("SetSpanHoverImageColor",
                                           std::function<void(const std::string&)>([this](const std::string& text) {
                                               mSpanHoverImageColour = ParseSlotColour(text);
                                               // This colour is used only while the pointer is on
                                               // the ring, so in other zones the new value can wait
                                               // for the next repaint.
                                               if (mHoverZone == kZoneRing)
                                                   repaint();
                                           }));

    const std::string name = getName().toStdString();
    SliderViewAttributes read(node, shared, name);
    read.Colour("bg-image-color", mBgImageColour);
    std::string centre;
    read.Text("center-image", centre);
    if (!centre.empty() && !SetBackgroundImage("center-image", centre, true))
        CORVELL_THROW("Can't find center-image " + centre + " for component " + name);
    std::string centreHover;
    read.Text("center-hover-image", centreHover);
    // When only center-image is named, the else branch reuses it for hover, so the centre keeps
    // its picture under the pointer. That call's result is ignored, as the same picture was
    // already accepted above.
    if (!centreHover.empty() || centre.empty())
    {
        if (!SetBackgroundImage("center-hover-image", centreHover, true))
            CORVELL_THROW("Can't find center-hover-image " + centreHover + " for component " + name);
    }
    else
        SetBackgroundImage("center-hover-image", centre, false);
    std::string spanHover;
    read.Text("span-hover-image", spanHover);
    if (!spanHover.empty() && !SetBackgroundImage("span-hover-image", spanHover, true))
        CORVELL_THROW("Can't find span-hover-image " + spanHover + " for component " + name);
    // Absent attributes leave a field as it is, so the starting values are set here first. Width
    // and height need -1, the mark for the picture's own size; the members' initial 0 would be
    // taken as a real size, and UpdateAfterChildrenLoading replaces the mark with pixels.
    mCenterImageX = 0;
    mCenterImageY = 0;
    mCenterImageW = -1;
    mCenterImageH = -1;
    read.Integer("center-image-x", mCenterImageX);
    read.Integer("center-image-y", mCenterImageY);
    read.Integer("center-image-w", mCenterImageW);
    read.Integer("center-image-h", mCenterImageH);
    read.Colour("span-hover-image-color", mSpanHoverImageColour);
}

const AttributesTable& SoftImageKnob::GetAttributesTable() const
{
    static const AttributesTable table = [this] {
        AttributesTable t = SoftKnob::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddNamedImage("center-image");
        t.AddNamedImage("center-hover-image");
        t.AddNamedImage("span-hover-image");
        t.AddField<&SoftImageKnob::mBgImageColour>("bg-image-color", juce::Colour(kNoColour));
        t.AddField<&SoftImageKnob::mSpanHoverImageColour>("span-hover-image-color", juce::Colour(kNoColour));
        t.AddMember<&SoftImageKnob::mCenterImageX>("center-image-x", 0);
        t.AddMember<&SoftImageKnob::mCenterImageY>("center-image-y", 0);
        t.AddMember<&SoftImageKnob::mCenterImageW>("center-image-w", -1);
        t.AddMember<&SoftImageKnob::mCenterImageH>("center-image-h", -1);
        return t;
    }();
    return table;
}

void SoftImageKnob::UpdateAfterChildrenLoading()
{
    SoftKnob::UpdateAfterChildrenLoading();
    const juce::Image centre = GetNamedImage("center-image");
    if (!centre.isValid())
        return;
    // Width and height are resolved separately and proportions are not kept: a 64 by 64 picture
    // with a width of 40 and no height is drawn 40 by 64 at scale 1.
    if (mCenterImageW == -1)
        mCenterImageW = centre.getWidth();
    if (mCenterImageH == -1)
        mCenterImageH = centre.getHeight();
}

bool SoftImageKnob::PaintsCentre() const
{
    // Either picture is enough, so a knob with just a hover picture still reports a centre to
    // paint.
    return SoftKnob::PaintsCentre() || HasNamedImage("center-image") || HasNamedImage("center-hover-image");
}

juce::Rectangle<int> SoftImageKnob::GetCenterImageBounds() const
{
    const float scale = GetReferenceScale();
    const float x = static_cast<float>(mCenterImageX) * scale;
    const float y = static_cast<float>(mCenterImageY) * scale;
    // The rectangle comes from XML integers times the scale: its ends saturate instead of
    // leaving the int range.
    const auto floorPixel = [](float v) { return Utils::LayoutPixels(std::floor(static_cast<double>(v))); };
    const auto ceilPixel = [](float v) { return Utils::LayoutPixels(std::ceil(static_cast<double>(v))); };
    // Left and top round down, right and bottom round up, so the whole-pixel rectangle covers the
    // scaled one. With scale 1.5, x 5 and width 10, the span 7.5 to 22.5 becomes 7 to 23, a width
    // of 16. The size is taken from the rounded edges; rounding the width by itself would give 15
    // and end short at 22.
    const int left = floorPixel(x);
    const int top = floorPixel(y);
    return { left, top, ceilPixel(x + static_cast<float>(mCenterImageW) * scale) - left,
             ceilPixel(y + static_cast<float>(mCenterImageH) * scale) - top };
}

void SoftImageKnob::PaintBackground(juce::Graphics& g)
{
    const juce::Rectangle<float> area = getLocalBounds().toFloat();
    if (const juce::Image background = GetNamedImage("bg-image"); background.isValid())
    {
        // drawImage takes its opacity from the current colour, so opaque white is set to draw the
        // picture at full strength.
        g.setColour(juce::Colours::white);
        g.drawImage(background, area);
        if (mBgImageColour.getAlpha() != 0)
        {
            // The final true argument makes the picture's alpha a mask filled with the current
            // colour. The tint therefore stays within the picture's shape and blends over it by
            // its own alpha: 80FF0000 lays half-transparent red on top.
            g.setColour(mBgImageColour);
            g.drawImage(background, area, juce::RectanglePlacement::stretchToFit, true);
        }
    }
    if (mHoverZone != kZoneRing)
        return;
    const juce::Image spanHover = GetNamedImage("span-hover-image");
    if (!spanHover.isValid())
        return;
    // Unlike the background's tint, a colour here replaces the picture with a silhouette of
    // itself. Transparent white keeps the picture's own colours, while another colour with alpha
    // 0, such as 00000000, hides it.
    if (mSpanHoverImageColour.getARGB() == kNoColour)
    {
        g.setColour(juce::Colours::white);
        g.drawImage(spanHover, area);
    }
    else if (mSpanHoverImageColour.getAlpha() != 0)
    {
        g.setColour(mSpanHoverImageColour);
        g.drawImage(spanHover, area, juce::RectanglePlacement::stretchToFit, true);
    }
}

void SoftImageKnob::PaintCenter(juce::Graphics& g, bool centreHover, bool enabled)
{
    // For a disabled knob the overlay is kNoColour; its alpha of 0 skips the tint of the picture
    // below.
    const juce::Colour overlay =
        enabled ? DeclarativeUI::GetMidiLearnOverlayColour(&GetMidiAssignable(GetShownParamId())) : juce::Colour(kNoColour);
    const juce::Image picture = GetNamedImage(centreHover ? "center-hover-image" : "center-image");
    if (picture.isValid())
    {
        const juce::Rectangle<float> area = GetCenterImageBounds().toFloat();
        g.setColour(juce::Colours::white);
        g.drawImage(picture, area);
        if (overlay.getAlpha() != 0)
        {
            g.setColour(overlay);
            g.drawImage(picture, area, juce::RectanglePlacement::stretchToFit, true);
        }
    }
    // Text and learn overlay follow the picture so that it can't cover them, and both calls are
    // made even when there is no picture for this state.
    PaintValueText(g);
    PaintLearnOverlay(g, overlay);
}

void SoftImageKnob::mouseEnter(const juce::MouseEvent& event)
{
    SoftKnob::mouseEnter(event);
    // What is drawn depends on the pointer, so entering asks for a repaint on top of the soft
    // knob's own handling.
    repaint();
}

void SoftImageKnob::mouseExit(const juce::MouseEvent& event)
{
    SoftKnob::mouseExit(event);
    // Leaving needs the same, so that hover pictures can give way to the plain ones.
    repaint();
}

} // namespace Corvell::JuceCorvellLib
