#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Runs the drag operation of every modulation drag source below it
    ("draggable_modulation_container") and tells which source is under the pointer through
    "FocusedSrc"(source index, or -1 when the pointer leaves a source or a drag ends away from
    it). Message thread only. */
class DraggableModulationContainer : public DeclarativeUI::SmartComponent, public juce::DragAndDropContainer
{
public:
    explicit DraggableModulationContainer(const std::string& name);
    ~DraggableModulationContainer() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const std::string& name);

    /** Starts the JUCE drag of `dragged` (a source or its display) with the shared drag image. */
    virtual void StartSourceDrag(juce::Component& dragged);
    void EmitFocusedSource(int sourceIndex);

    /** Makes itself the container of every ModulationDragSource below it. */
    void UpdateAfterChildrenLoading() override;
    /** Tells the dragged source that its drag is over. */
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;

private:
    boost::signals2::signal<void(int)> mFocusedSource;
};

} // namespace Corvell::JuceCorvellLib
