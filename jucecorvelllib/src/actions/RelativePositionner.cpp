/*
 * Places one component against the side of a reference component, following the first condition
 * that applies. Create turns the XML into a list of conditions, and the constructor listens to the
 * components they name and offers the "reposition" slot. Reposition tries the conditions in order
 * and stops at the first one ApplyCondition accepts. The components are not owned, so the deletion
 * of a watched one empties the list and makes the object inert.
 */
#include "jucecorvelllib/src/actions/RelativePositionner.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace
{
using XMLUtilsInternal::OwnAttribute;
using XMLUtilsInternal::ValueOf;

// Two cases are kept apart: a missing attribute gives null, which callers take as "not set", while
// a name that matches no component throws.
DeclarativeUI::SmartComponent* ReadComponent(const XmlNode& node, std::string_view attribute,
                                             const std::string& title, DeclarativeUI::SShared& shared)
{
    if (OwnAttribute(&node, attribute) == nullptr)
        return nullptr;
    const std::string name = shared.GetRequiredStringAttribute(attribute, &node, nullptr, "");
    DeclarativeUI::SmartComponent* component = shared.FindComponent(name);
    if (component == nullptr)
        CORVELL_THROW("Component " + name + " not found for Positionner " + title);
    return component;
}

// Halves go up, in float: 2.5 -> 3, -2.5 -> -2.
int RoundHalfUp(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}

bool IsVisible(const DeclarativeUI::SmartComponent& component)
{
    // Reads the visibility requested for the component, not the state that JUCE's isVisible()
    // reports.
    return component.mRequestedVisibility;
}
} // namespace

// Reads one condition, either from a "condition" child or from the positioner's own node; both
// take the same attributes.
RelativePositionInfo GetInfo(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared)
{
    RelativePositionInfo info;
    info.mReference = ReadComponent(node, "reference_comp", title, shared);
    info.mCondition = ReadComponent(node, "if_comp", title, shared);
    if (OwnAttribute(&node, "direction") != nullptr)
    {
        const std::string direction = shared.GetRequiredStringAttribute("direction", &node, nullptr, "");
        if (direction == "top")
            info.mDirection = kRelativeTop;
        else if (direction == "bottom")
            info.mDirection = kRelativeBottom;
        else if (direction == "left")
            info.mDirection = kRelativeLeft;
        else if (direction == "right")
            info.mDirection = kRelativeRight;
        else
            CORVELL_THROW("Direction " + direction + " unknown for Positionner " + title);
    }
    // The offset is a plain number, not an expression with the view's constants. Text that does
    // not start with a number gives 0.
    if (const XmlAttribute* offset = OwnAttribute(&node, "offset"))
        info.mOffset = static_cast<float>(std::strtod(std::string(ValueOf(offset)).c_str(), nullptr));
    info.mAdaptSize = GetBoolAttributeOrDefault("adapt_size", &node, nullptr, false, shared.mNumericConstants);
    info.mAdaptVisibility = GetBoolAttributeOrDefault("adapt_visibility", &node, nullptr, true, shared.mNumericConstants);
    // The presence of an attribute counts, not its value: even adapt_visibility="0" needs a
    // reference. A node with "if_comp" alone is accepted and means "leave the component as it is
    // while that one is visible".
    const bool placing = OwnAttribute(&node, "direction") != nullptr || OwnAttribute(&node, "offset") != nullptr
                         || OwnAttribute(&node, "adapt_size") != nullptr
                         || OwnAttribute(&node, "adapt_visibility") != nullptr;
    if (info.mReference == nullptr && placing)
        CORVELL_THROW("reference_comp is mandatory for repositionner " + title);
    return info;
}

std::unique_ptr<RelativePositionner> RelativePositionner::Create(const XmlNode& node, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const std::string name = shared.GetRequiredStringAttribute("comp", &node, nullptr, "");
    DeclarativeUI::SmartComponent* placed = shared.FindComponent(name);
    if (placed == nullptr)
        CORVELL_THROW("Component " + name + " not found for Positionner " + title);
    std::vector<RelativePositionInfo> conditions;
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&node, "condition"); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        if (XMLUtilsInternal::NameOf(child) == "condition")
            conditions.push_back(GetInfo(*child, title, shared));
    // The node's own placing attributes are read only when it has no "condition" children;
    // otherwise they are ignored.
    if (conditions.empty())
        conditions.push_back(GetInfo(node, title, shared));
    // Placing the component would move its own reference and so place it again, without end.
    for (const RelativePositionInfo& condition : conditions)
        if (condition.mReference == placed)
            CORVELL_THROW("Component " + name + " cannot be its own reference for Positionner " + title);
    return std::make_unique<RelativePositionner>(title, placed, std::move(conditions));
}

RelativePositionner::RelativePositionner(const std::string& title, DeclarativeUI::SmartComponent* placed,
                                         std::vector<RelativePositionInfo> conditions)
    : ISmartComponentListener(title), mPlaced(placed), mConditions(std::move(conditions))
{
    // The slot captures `this`, so the destructor ends the slots' lifetime before it does anything
    // else.
    RegisterSlot<void()>("reposition", std::function<void()>([this] { Reposition(); }));
    // Either pointer of a condition may be null. The destructor walks the same pairs, so the list
    // must not change in between except by being emptied when a component is deleted.
    for (const RelativePositionInfo& condition : mConditions)
        for (DeclarativeUI::SmartComponent* component : { condition.mReference, condition.mCondition })
            if (component != nullptr)
                component->AddListener(this);
}

RelativePositionner::~RelativePositionner()
{
    EndSlotLifetime();
    for (const RelativePositionInfo& condition : mConditions)
        for (DeclarativeUI::SmartComponent* component : { condition.mReference, condition.mCondition })
            if (component != nullptr)
                component->RemoveListener(this);
}

void RelativePositionner::Reposition()
{
    // Placing notifies the listeners of the placed component; one of them may be another
    // positioner that moves a component this one listens to, which would come back here.
    if (mPlacing)
        return;
    // Restores the flag on every way out, including the early return in the loop.
    const juce::ScopedValueSetter<bool> placing(mPlacing, true);
    // Order is priority: if the first condition's "if_comp" is hidden and the second's is visible,
    // the second places the component and a third is not looked at.
    for (const RelativePositionInfo& condition : mConditions)
        if (ApplyCondition(condition))
            return;
}

// True means the condition applied and ends the search, even when nothing was moved; false lets
// Reposition try the next one.
bool RelativePositionner::ApplyCondition(const RelativePositionInfo& condition)
{
    if (mInert || mPlaced == nullptr)
        return false;
    if (condition.mCondition != nullptr && !IsVisible(*condition.mCondition))
        return false;
    // Without a reference there is nothing to copy or to place against: hold still.
    if (condition.mReference == nullptr)
        return true;
    const DeclarativeUI::SmartComponent& reference = *condition.mReference;
    if (condition.mAdaptVisibility)
        mPlaced->setVisible(IsVisible(reference));
    // A hidden component is not moved, yet the condition counts as met, so later conditions cannot
    // place it either.
    if (!IsVisible(*mPlaced))
        return true;

    const int w = mPlaced->getWidth();
    const int h = mPlaced->getHeight();
    // Bounds are relative to a component's own parent and are used here without conversion, so the
    // two line up when they share a parent.
    const juce::Rectangle<int> ref = reference.getBounds();
    int x = mPlaced->getX();
    int y = mPlaced->getY();
    // Position and size start from the present values, so whatever the chosen direction does not
    // set stays as it is.
    int width = w;
    int height = h;
    switch (condition.mDirection)
    {
    case kRelativeTop:
    case kRelativeBottom:
        y = condition.mDirection == kRelativeTop ? ref.getY() - h : ref.getBottom();
        // The offset is a fraction of the placed component's own height. With a height of 40, a
        // reference at y 100, direction "top" and offset -0.25, y is 100 - 40 - 10 = 50, which
        // leaves a gap of 10.
        y += RoundHalfUp(static_cast<float>(h) * condition.mOffset);
        if (condition.mAdaptSize)
        {
            x = ref.getX();
            width = ref.getWidth();
        }
        break;
    case kRelativeLeft:
    case kRelativeRight:
        x = condition.mDirection == kRelativeLeft ? ref.getX() - w : ref.getRight();
        // The same along x with the placed width: for a width of 30, a reference whose right edge
        // is at 200 and offset 0.5, x is 200 + 15 = 215.
        x += RoundHalfUp(static_cast<float>(w) * condition.mOffset);
        if (condition.mAdaptSize)
        {
            // Beside the reference the height is the size to match; above or below it, the width
            // is.
            y = ref.getY();
            height = ref.getHeight();
        }
        break;
    }
    mPlaced->setBounds(x, y, width, height);
    return true;
}

void RelativePositionner::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    // The view is being torn down; the listener base leaves the other components.
    mConditions.clear();
    mInert = true;
}

} // namespace Corvell::JuceCorvellLib
