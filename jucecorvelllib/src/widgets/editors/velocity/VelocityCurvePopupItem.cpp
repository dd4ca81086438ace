/*
 * Paints one profile row and turns a press near its right end into a request held by the menu that
 * owns the row. The constructor settles once whether the icon font can draw the cross, and
 * PaintComponent picks the glyph or the strokes from that result. The font and normal text colour
 * are read from the menu's look while painting, so the menu must outlive its rows. mouseDown
 * deletes nothing itself; it only sets the menu's flag.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurvePopupItem.h"

#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfileMenu.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr juce::juce_wchar kDeleteGlyph = 0xE905;

} // namespace

VelocityCurvePopupItem::VelocityCurvePopupItem(const std::string& name, bool user, bool current,
                                               juce::Colour highlightedTextColour, VelocityProfileMenu& menu)
    : SmartComponent(name), mUser(user), mCurrent(current), mHighlightedTextColour(highlightedTextColour), mMenu(menu)
{
    // Only user rows draw a cross, so factory rows skip the font lookup.
    if (!mUser)
        return;
    try
    {
        mIconFont = AFont::GetInstance()->GetFont(std::string(kBrandFontFile));
        mHasIconFont = AFont::HasGlyph(mIconFont, kDeleteGlyph);
    }
    catch (const std::exception& failure)
    {
        // The cross is then drawn as two strokes.
        CLog::Log("gui", kLogWarning, "Velocity profile menu: ", failure.what());
    }
}

VelocityCurvePopupItem::~VelocityCurvePopupItem() = default;

void VelocityCurvePopupItem::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // In a row 200 wide the limit is 186: a press at 190 asks for deletion, one at 180 does not.
    if (mUser && static_cast<float>(juce::roundToInt(event.position.x)) > kDeleteZone * static_cast<float>(getWidth()))
        mMenu.RequestDelete();
}

bool VelocityCurvePopupItem::IsHighlightedByMenu() const
{
    // JUCE keeps the highlight on the wrapper it puts around a custom item. A row outside a popup
    // menu has no wrapper and counts as not highlighted.
    const auto* wrapper = findParentComponentOfClass<juce::PopupMenu::CustomComponent>();
    return wrapper != nullptr && wrapper->isItemHighlighted();
}

juce::Colour VelocityCurvePopupItem::GetNameColour() const
{
    return IsHighlightedByMenu() || mCurrent ? mHighlightedTextColour : mMenu.GetLook().mTextColour;
}

void VelocityCurvePopupItem::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const int width = getWidth();
    const auto height = static_cast<float>(getHeight());
    const juce::Colour colour = GetNameColour();
    g.setColour(colour);
    // Sizes follow the row height: at 52 the name is 28.6 high.
    g.setFont(mMenu.GetLook().mFont.withHeight(0.55f * height));
    g.drawText(getName(), juce::Rectangle<int>(static_cast<int>(0.09 * width), 0, static_cast<int>(0.9 * width), getHeight()),
               juce::Justification::centredLeft, true);
    if (!mUser)
        return;
    const juce::Rectangle<int> cross(static_cast<int>(0.9 * width), 0, static_cast<int>(0.1 * width), getHeight());
    if (mHasIconFont)
    {
        g.setFont(mIconFont.withHeight(0.7f * height));
        g.drawText(juce::String::charToString(kDeleteGlyph), cross, juce::Justification::centred, false);
        return;
    }
    const juce::Rectangle<float> box = cross.toFloat().withSizeKeepingCentre(0.35f * height, 0.35f * height);
    // The lower bound keeps the strokes at least one unit thick in rows under about 17 high.
    const float thickness = std::max(1.0f, 0.06f * height);
    g.drawLine(box.getX(), box.getY(), box.getRight(), box.getBottom(), thickness);
    g.drawLine(box.getX(), box.getBottom(), box.getRight(), box.getY(), thickness);
}

} // namespace Corvell::JuceCorvellLib
