#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The tutorial editor's zone picker: the layer on which the author draws the zones of the
    step being edited. This form holds the zones the editor exchanges with it and redraws on
    RenderZones; the mouse editing and the drawing sit on these members. */
class TutoZoneSelection : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    explicit TutoZoneSelection(const std::string& name) : SmartComponent(name), ISmartComponentListener(name) {}

    /** The zones changed: they are drawn again. */
    virtual void RenderZones() { repaint(); }

    /** The zones of the step being edited; their displayArea is what the picker edits. */
    std::vector<TutoZone> zones;
};

} // namespace Corvell::JuceCorvellLib
