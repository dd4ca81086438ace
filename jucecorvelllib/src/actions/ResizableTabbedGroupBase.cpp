/*
 * Sizes a base component to the page on screen plus a margin, for the resizable groups that
 * inherit it. Base, margins and flags come from SetBaseComponent or from the XML and must be set
 * before FitToComponent can resize anything. A page change leads straight to FitToComponent, while
 * RefitOnResize handles a page that changes size by itself. Both components are held in
 * SafePointers, which turn null when the component is deleted.
 */
#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "basictools/stlutils/CException.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

void ResizableTabbedGroupBase::SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width,
                                                std::int32_t height)
{
    mBase = component;
    // Without a component the base is cleared and the old margins stay; FitToComponent then only
    // remembers its argument.
    if (component == nullptr)
        return;
    // With width 0 and a base 200 pixels wide the margin becomes 200, so a page 300 wide gives a
    // base 500 wide when flag bit 0 is set.
    mBaseWidth = width > 0 ? width : component->getWidth();
    mBaseHeight = height > 0 ? height : component->getHeight();
}

void ResizableTabbedGroupBase::SetResizeAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    if (const XmlAttribute* base = XMLUtilsInternal::OwnAttribute(&element, "base-component"))
        mBase = shared.FindComponent(shared.ReplaceConstants(XMLUtilsInternal::ValueOf(base)));
    constexpr int kMax = std::numeric_limits<int>::max();
    const auto& constants = shared.mNumericConstants;
    // The current value is passed as the default. Unlike in SetBaseComponent, a margin of 0 is not
    // replaced by the base's size.
    mBaseWidth = JuceCorvellLib::GetAttribute<int>("base-w", &element, nullptr, mBaseWidth, constants, kMax);
    mBaseHeight = JuceCorvellLib::GetAttribute<int>("base-h", &element, nullptr, mBaseHeight, constants, kMax);
    mResizeFlags = JuceCorvellLib::GetAttribute<int>("resize-flags", &element, nullptr, mResizeFlags, constants, kMax);
}

void ResizableTabbedGroupBase::FitToComponent(DeclarativeUI::SmartComponent* component)
{
    mFitted = component;
    DeclarativeUI::SmartComponent* base = mBase.getComponent();
    if (base == nullptr)
        return;
    // A margin from the XML may be near the int limit: the sum is taken wide and saturated.
    const int width = (mResizeFlags & 1) != 0
                          ? Utils::LayoutPixels(static_cast<double>(component != nullptr ? component->getWidth() : 0)
                                                + mBaseWidth)
                          : base->getWidth();
    // With flags 2, a margin of 40 and a page 300 high, the base becomes 340 high and keeps its
    // width. Without a component the height is the margin alone.
    const int height = (mResizeFlags & 2) != 0
                           ? Utils::LayoutPixels(static_cast<double>(component != nullptr ? component->getHeight() : 0)
                                                 + mBaseHeight)
                           : base->getHeight();
    base->setBounds(base->getX(), base->getY(), width, height);
}

DeclarativeUI::SmartComponent* ResizableTabbedGroupBase::PageComponent(const TabbedGroup& group, std::int32_t index)
{
    const auto& pages = group.GetPages();
    if (index < 0 || index >= static_cast<std::int32_t>(pages.size()))
        return nullptr;
    const auto& components = pages[static_cast<std::size_t>(index)].mComponents;
    return components.empty() ? nullptr : components.front();
}

DeclarativeUI::SmartComponent* ResizableTabbedGroupBase::ShownPageComponent(const TabbedGroup& group)
{
    if (DeclarativeUI::SmartComponent* off = group.GetOffComponent(); off != nullptr && off->isVisible())
        return off;
    for (const TabbedGroupPage& page : group.GetPages())
        if (!page.mComponents.empty() && page.mComponents.front()->isVisible())
            return page.mComponents.front();
    return nullptr;
}

void ResizableTabbedGroupBase::CheckOneComponentPerPage(const TabbedGroup& group, const std::string& className)
{
    for (const TabbedGroupPage& page : group.GetPages())
        if (page.mComponents.size() > 1)
            CORVELL_THROW(className + " can only deal with 1 component per controller. Name:" + group.GetListenerName());
}

void ResizableTabbedGroupBase::RefitOnResize(const TabbedGroup& group, DeclarativeUI::SmartComponent* component)
{
    // The test drops resizes of hidden pages, and those of a listened base, which FitToComponent
    // itself causes.
    if (component != nullptr && component == ShownPageComponent(group))
        FitToComponent(component);
}

bool ResizableTabbedGroupBase::ForgetBaseComponent(const DeclarativeUI::SmartComponent* component)
{
    // Null is refused first: with no base set it would match the empty pointer.
    if (component == nullptr || component != mBase.getComponent())
        return false;
    mBase = nullptr;
    return true;
}

} // namespace Corvell::JuceCorvellLib
