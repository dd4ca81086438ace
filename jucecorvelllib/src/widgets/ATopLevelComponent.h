#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A panel that opens above the rest of the view, placed against a reference component
    (a combo box's custom popup beside its combo box).

    Its owner copies a ReferencePosition into mReferencePosition before OpenComponent; the
    position is applied at every opening:
    @code
    popup.mReferencePosition = combobox.mReferencePosition;
    popup.OpenComponent();   // shown, in front, placed
    @endcode
    Only what the combo boxes need so far: showing, placing and hiding. Message thread only.
*/
class ATopLevelComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ReferencePositionHandler
{
public:
    explicit ATopLevelComponent(const std::string& name);
    ~ATopLevelComponent() override;

    /** Places itself by its position, then shows itself in front of its siblings. */
    void OpenComponent() override;
    void CloseComponent() override;

    /** Applies the position: its relative x and y once computed, else the alignment against
        the reference. Nothing without parent. */
    void PlaceByReference();
};

} // namespace Corvell::JuceCorvellLib
