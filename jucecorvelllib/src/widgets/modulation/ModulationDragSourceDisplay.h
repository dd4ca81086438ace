#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/modulation/IDragSource.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class ModulationDragSource;

/** The visible part of a modulation drag source ("modulation_drag_source_display"): the
    source that contains it claims it once its children are loaded, hides it until hovered,
    and drags it in its place. It answers for that source; unclaimed, its index is 0 and the
    end of a drag is ignored.
    @code
    <modulation_drag_source source-index="2" show-display-comp-on-hover="1">
      <modulation_drag_source_display title="Lfo3Handle"/>
    </modulation_drag_source>
    @endcode
    Message thread only. */
class ModulationDragSourceDisplay : public DeclarativeUI::SmartComponent, public IDragSource
{
public:
    explicit ModulationDragSourceDisplay(const std::string& name);
    ~ModulationDragSourceDisplay() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const std::string& name);

    void OnDragEnded() override;
    std::uint8_t GetSourceIndex() const override;

    /** Set by the source that contains the display; null until then. */
    ModulationDragSource* mOwnerSource = nullptr;
};

} // namespace Corvell::JuceCorvellLib
