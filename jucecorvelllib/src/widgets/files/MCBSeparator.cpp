/*
 * Reads a separator template from its XML node and turns it into copies that sit between a
 * column's items. A copy takes over the template's look and its declared, unscaled bounds; its
 * place is then worked out from those bounds, the scale factor and its own mItemIndex. No method
 * here sets that index, so the owner has to set it before asking for a placement.
 */
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

MCBSeparator::MCBSeparator(const std::string& name, DeclarativeUI::SShared* shared)
    : SmartComponent(name), mShared(shared)
{
}

std::unique_ptr<DeclarativeUI::SmartComponent> MCBSeparator::Create(const XmlNode& node, const std::string& name,
                                                                    DeclarativeUI::SShared& shared)
{
    auto separator = std::make_unique<MCBSeparator>(name, &shared);
    separator->ReadAttributes(node, shared);
    return separator;
}

void MCBSeparator::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    mListNames = shared.GetExpandedAttribute("list-names", &node, style, ";");
    // A missing list is only logged: the separator is still created, but names no column.
    if (mListNames.empty())
        CLog::Log("GUI", kLogDebug, "Mandatory attribute ", "list-names", " not found or is empty for component : ",
                  getName().toStdString());
    mIsVertical = GetBoolAttributeOrDefault("is-vertical", &node, style, false, shared.mNumericConstants);
}

std::unique_ptr<MCBSeparator> MCBSeparator::CreateFrom(const MCBSeparator& source)
{
    auto copy = std::make_unique<MCBSeparator>("tmp", source.mShared);
    copy->CopyAttributesFrom(source);
    copy->mIsVertical = source.mIsVertical;
    copy->mDeclaredX = source.mDeclaredX;
    copy->mDeclaredY = source.mDeclaredY;
    copy->mDeclaredW = source.mDeclaredW;
    copy->mDeclaredH = source.mDeclaredH;
    return copy;
}

void MCBSeparator::CopyLookFrom(const MCBSeparator& source, std::int64_t itemIndex, float itemExtent, float spacing,
                                std::int32_t columns)
{
    // The orientation must be set before PlaceInList, which reads this object's own mIsVertical.
    // The itemIndex argument goes into the name alone; the place follows mItemIndex.
    mIsVertical = source.mIsVertical;
    CopyAttributesFrom(source);
    if (source.HasNamedImage("bg-image") && source.GetBackgroundImagePath() != GetBackgroundImagePath())
        SetNamedImage("bg-image", source.GetBackgroundImagePath());
    mDeclaredX = source.mDeclaredX;
    mDeclaredY = source.mDeclaredY;
    mDeclaredW = source.mDeclaredW;
    mDeclaredH = source.mDeclaredH;
    const std::string name = source.getName().toStdString();
    setName(itemIndex == -1 ? name : name + "_" + std::to_string(itemIndex));
    PlaceInList(source, itemExtent, spacing, columns);
}

juce::Rectangle<int> MCBSeparator::Placement(juce::Rectangle<float> bounds, float scale, bool vertical,
                                             std::int64_t itemIndex, float itemExtent, float spacing,
                                             std::int32_t columns)
{
    // Only the template bounds are scaled here, so itemExtent and spacing must arrive in scaled
    // pixels. Rounding down comes before the multiplications below: a height of 3 at scale 1.5
    // counts as 4 per row, not 4.5.
    double x = std::floor(bounds.getX() * scale);
    double y = std::floor(bounds.getY() * scale);
    const double w = std::floor(bounds.getWidth() * scale);
    const double h = std::floor(bounds.getHeight() * scale);
    const std::int64_t c = columns < 0 ? 0 : columns;
    const std::int64_t n = itemIndex + 1;
    // With one column, an extent of 20 and a height of 2, item 0 gets y = 20 and item 1 gets y =
    // 42, which leaves room for the separator before it. A column count of zero or less keeps the
    // scaled template position.
    if (c == 1)
        y = static_cast<double>(n) * itemExtent + static_cast<double>(n - 1) * h;
    else if (c >= 2)
    {
        const auto row = static_cast<double>(n / c);
        const auto column = static_cast<double>(n % c);
        if (vertical)
        {
            x = (x + spacing) * column;
            y = (row - 1) * itemExtent + row * y;
        }
        else
            y = (y + itemExtent) * row;
    }
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

void MCBSeparator::PlaceInList(const MCBSeparator& source, float itemExtent, float spacing, std::int32_t columns)
{
    // Starts from the template's declared bounds, not the current ones, so placing again does not
    // apply the scale twice.
    const juce::Rectangle<float> bounds(static_cast<float>(source.mDeclaredX), static_cast<float>(source.mDeclaredY),
                                        static_cast<float>(source.mDeclaredW), static_cast<float>(source.mDeclaredH));
    setBounds(Placement(bounds, GetScaleFactor(), mIsVertical, mItemIndex, itemExtent, spacing, columns));
}

} // namespace Corvell::JuceCorvellLib
