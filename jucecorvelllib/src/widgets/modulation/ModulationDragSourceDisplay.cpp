/*
 * Answers the drag-source calls on behalf of the source that claimed the component, so a drag that
 * carries the display behaves as a drag of its owner.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSourceDisplay.h"

#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"

namespace Corvell::JuceCorvellLib
{

ModulationDragSourceDisplay::ModulationDragSourceDisplay(const std::string& name) : SmartComponent(name)
{
}

ModulationDragSourceDisplay::~ModulationDragSourceDisplay() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> ModulationDragSourceDisplay::Create(const std::string& name)
{
    return std::make_unique<ModulationDragSourceDisplay>(name);
}

void ModulationDragSourceDisplay::OnDragEnded()
{
    if (mOwnerSource != nullptr)
        mOwnerSource->OnDragEnded();
}

std::uint8_t ModulationDragSourceDisplay::GetSourceIndex() const
{
    // 0 is also a valid index, so it does not tell an unclaimed display from one owned by source
    // 0.
    return mOwnerSource != nullptr ? mOwnerSource->GetSourceIndex() : 0;
}

} // namespace Corvell::JuceCorvellLib
