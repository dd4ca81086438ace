/*
 * Keeps pointers to the XML node and the builder from construction until
 * UpdateAfterChildrenLoading, which uses them once to build the children. Neither is owned, so
 * both must outlive that call.
 */
#include "talvor/src/gui/ModulationStrip.h"

namespace Corvell::JuceCorvellLib::Talvor
{

std::unique_ptr<ModulationStrip> ModulationStrip::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder)
{
    (void) shared;
    return std::make_unique<ModulationStrip>(title, element, builder);
}

ModulationStrip::ModulationStrip(const std::string& title, const XmlNode& element, DeclarativeUI::UIBuilder& builder)
    : SmartComponent(title), mElement(&element), mBuilder(&builder)
{
}

void ModulationStrip::UpdateAfterChildrenLoading()
{
    if (mElement == nullptr || mBuilder == nullptr)
        return;
    // Both pointers are cleared before building, so a further call, even one made during
    // BuildChildren, returns early.
    const XmlNode* element = std::exchange(mElement, nullptr);
    DeclarativeUI::UIBuilder* builder = std::exchange(mBuilder, nullptr);
    builder->BuildChildren(*element, *this, 1);
}

} // namespace Corvell::JuceCorvellLib::Talvor
