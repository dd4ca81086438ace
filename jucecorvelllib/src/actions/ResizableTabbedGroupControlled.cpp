#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"

namespace Corvell::JuceCorvellLib
{

void ResizableTabbedGroupControlled::UpdateViewFromModel(std::int32_t paramId)
{
    TabbedGroupControlled::UpdateViewFromModel(paramId);
    const auto& pages = GetPages();
    const std::int32_t index = pages.size() == 1 ? 0 : GetParamIndex();
    if (index >= 0 && index < static_cast<std::int32_t>(pages.size()) && !pages[static_cast<std::size_t>(index)].mComponents.empty())
        FitToComponent(pages[static_cast<std::size_t>(index)].mComponents.front());
}

} // namespace Corvell::JuceCorvellLib
