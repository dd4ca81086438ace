#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
DeclarativeUI::SmartComponent* PageComponent(const TabbedGroup& group, std::int32_t index)
{
    const auto& pages = group.GetPages();
    if (index < 0 || index >= static_cast<std::int32_t>(pages.size()))
        return nullptr;
    const auto& components = pages[static_cast<std::size_t>(index)].mComponents;
    return components.empty() ? nullptr : components.front();
}
} // namespace

void ResizableTabbedGroup::SetPage(std::int32_t index, bool byClick)
{
    TabbedGroup::SetPage(index, byClick);
    if (GetPages().size() != 1)
        FitToComponent(PageComponent(*this, index));
}

void ResizableTabbedGroup::SetToggled(bool on)
{
    TabbedGroup::SetToggled(on);
    FitToComponent(on ? PageComponent(*this, 0) : GetOffComponent());
}

} // namespace Corvell::JuceCorvellLib
