#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDest.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A plain smart component that is also a modulation drop destination
    ("modulation_drag_dest"): "dest-index" (integer expression, default 0) and
    "source-editor-name" (required). It finds its source editor once the whole GUI is built.
    Message thread only. */
class ModulationDragDestComponent : public DeclarativeUI::SmartComponent, public ModulationDragDest
{
public:
    ModulationDragDestComponent(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared);
    ~ModulationDragDestComponent() override;

    /** Throws CException on a missing "source-editor-name" or a malformed "dest-index". */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** The table "modulation_drag_dest": the component's rows and the destination's. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
