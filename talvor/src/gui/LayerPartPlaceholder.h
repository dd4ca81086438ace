#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The place a layer part is dropped on. Without a part attached it takes no drop. */
class LayerPartPlaceholder : public DeclarativeUI::SmartComponent, public juce::DragAndDropTarget
{
public:
    explicit LayerPartPlaceholder(const std::string& title) : SmartComponent(title) {}

    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDropped(const SourceDetails&) override {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
