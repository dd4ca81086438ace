/*
 * Draws a knob over a button from a set of looks, one per button state, linked to one another as
 * parents in the constructor. SetAttributes reads the looks, the shadow and the two sides, then
 * places the knob. Paint asks for the button's present look and draws the shadow and the knob from
 * that one drawable, while UpdateArea hands the button's current size to the base look.
 */
#include "jucecorvelllib/src/widgets/buttons/features/WithToggleSwitch.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Indexed by look in both SetAttributes and DescribeAttributes, so the order here has to match the
// look constants.
constexpr std::array<const char*, ButtonFeature::kLookCount> kSwitchPrefixes {
    "switch-", "switch-hover-", "switch-disable-", "switch-active-", "switch-hover-active-", "switch-disable-active-"
};

juce::Rectangle<float> AreaOf(const juce::Component& component)
{
    return { 0.0f, 0.0f, static_cast<float>(component.getWidth()), static_cast<float>(component.getHeight()) };
}

} // namespace

WithToggleSwitch::WithToggleSwitch()
{
    // Hover, disable and active hang from the base look, the two combined looks from the active
    // one: hover-active leads to active, then to base.
    for (const std::size_t look : { kHoverLook, kDisableLook, kActiveLook })
        mSwitch[look].SetParent(&mSwitch[kBaseLook]);
    for (const std::size_t look : { kHoverActiveLook, kDisableActiveLook })
        mSwitch[look].SetParent(&mSwitch[kActiveLook]);
}

void WithToggleSwitch::Place(ADrawable& drawable, std::int32_t side, const juce::Rectangle<float>& area)
{
    const juce::Rectangle<float> bounds = drawable.GetBounds();
    const float w = bounds.getWidth();
    const float h = bounds.getHeight();
    const float W = area.getWidth();
    const float H = area.getHeight();
    // The smaller gap serves as the margin on both axes. A 30 by 30 knob in a 100 by 40 area gives
    // min(5, 35) = 5, so left is (5, 5) and right is (100 - 30 - 5, 5) = (65, 5).
    const float m = std::min((H - h) / 2.0f, (W - w) / 2.0f);
    juce::Point<float> at;
    switch (side)
    {
    case ADrawable::kTop:
    case ADrawable::kLeft: at = { m, m }; break;
    case ADrawable::kBottom: at = { m, H - h - m }; break;
    case ADrawable::kRight: at = { W - w - m, m }; break;
    default: at = { 0.0f, 0.0f }; break;
    }
    drawable.SetBounds({ at.x, at.y, w, h });
}

void WithToggleSwitch::SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    IButton& button = GetButton();
    mSwitch[kBaseLook].SetRepaintHandler(&button);
    const juce::Rectangle<float> area = AreaOf(button);
    mSwitch[kBaseLook].SetArea(area);
    for (std::size_t look = 0; look < kLookCount; ++look)
        mSwitch[look].InitFromXML(node, style, shared, kSwitchPrefixes[look], true);
    ShadowEffect::ReadDropShadow(mShadow, node, style, shared, "switch-");

    const std::string name = button.getName().toStdString();
    const std::string inactive = shared.GetOptionalStringAttribute("switch-pos", node, style, "");
    // An absent or empty attribute keeps the side the member already has.
    if (!inactive.empty())
        mInactivePosition = ADrawable::GetSidesFromAttribute(inactive, name, 1);
    const std::string active = shared.GetOptionalStringAttribute("switch-active-pos", node, style, "");
    if (!active.empty())
        mActivePosition = ADrawable::GetSidesFromAttribute(active, name, 1);
    // Placing comes after the looks are read, because Place keeps the size it finds in the
    // drawable.
    Place(mSwitch[kBaseLook], mInactivePosition, area);
    Place(mSwitch[kActiveLook], mActivePosition, area);
}

void WithToggleSwitch::UpdateArea()
{
    IButton& button = GetButton();
    // The button's scale holder is taken only while the knob finds none.
    if (IDrawable::FindScaleHolder(&mSwitch[kBaseLook]) == nullptr)
        mSwitch[kBaseLook].SetScaleHolder(IDrawable::FindScaleHolder(static_cast<const ADrawable*>(&button)));
    mSwitch[kBaseLook].SetArea(AreaOf(button));
}

void WithToggleSwitch::Paint(juce::Graphics& g)
{
    ADrawable& knob = mSwitch[CurrentLook(GetButton())];
    const float scale = knob.GetGuiScale();
    // The shadow is skipped when its colour is zero or its blur radius, at the present scale, does
    // not come out above 0.
    if (mShadow.enabled && mShadow.colour.getARGB() != 0
        && BlurRadius(static_cast<double>(mShadow.radius) * scale) > 0)
        mShadow.Draw(g, knob.GetShape().ToPath(), scale);
    knob.Paint(g);
}

void WithToggleSwitch::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributesHolder;
    const ADrawable drawable;
    for (std::size_t look = 0; look < kLookCount; ++look)
        table.AddPrefixed(
            kSwitchPrefixes[look],
            [look](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<WithToggleSwitch&>(h).mSwitch[look]; },
            drawable.GetAttributesTable());
    table.AddMember<&WithToggleSwitch::mInactivePosition>("switch-pos", 4, &ParseSide);
    table.AddMember<&WithToggleSwitch::mActivePosition>("switch-active-pos", 8, &ParseSide);
}

} // namespace Corvell::JuceCorvellLib
