#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The strip of modulation sources. It builds its node's children itself, once it has its
    place and size in the view (the builder leaves them to it). */
class ModulationStrip : public DeclarativeUI::SmartComponent
{
public:
    static std::unique_ptr<ModulationStrip> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);

    ModulationStrip(const std::string& title, const XmlNode& element, DeclarativeUI::UIBuilder& builder);

    void UpdateAfterChildrenLoading() override;

private:
    // Both live only while the view is built: the children are built from them once.
    const XmlNode* mElement;
    DeclarativeUI::UIBuilder* mBuilder;
};

} // namespace Corvell::JuceCorvellLib::Talvor
