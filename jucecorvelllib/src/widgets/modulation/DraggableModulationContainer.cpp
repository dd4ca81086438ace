/*
 * Links the modulation drag sources nested below a component to that component, which runs their
 * drags and emits the focused source index. Sources are claimed once the children are loaded, and
 * the end of a drag is reported back to the dragged component.
 */
#include "jucecorvelllib/src/widgets/modulation/DraggableModulationContainer.h"

#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

// Walks the whole subtree depth first, descending into sources too. The starting component itself
// is not tested, and a source added after this pass is not claimed by it.
void ClaimSources(juce::Component& component, DraggableModulationContainer& container)
{
    for (juce::Component* child : component.getChildren())
    {
        if (auto* source = dynamic_cast<ModulationDragSource*>(child))
            source->SetContainer(&container);
        ClaimSources(*child, container);
    }
}

} // namespace

DraggableModulationContainer::DraggableModulationContainer(const std::string& name) : SmartComponent(name)
{
    RegisterSignal<void(int)>("FocusedSrc", &mFocusedSource);
}

DraggableModulationContainer::~DraggableModulationContainer() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> DraggableModulationContainer::Create(const std::string& name)
{
    return std::make_unique<DraggableModulationContainer>(name);
}

void DraggableModulationContainer::StartSourceDrag(juce::Component& dragged)
{
    startDragging(juce::var(juce::String()), &dragged, juce::ScaledImage(ModulationDragSource::DragImage()), false,
                  nullptr, nullptr);
}

void DraggableModulationContainer::EmitFocusedSource(int sourceIndex)
{
    mFocusedSource(sourceIndex);
}

void DraggableModulationContainer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    ClaimSources(*this, *this);
}

void DraggableModulationContainer::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details)
{
    // The source component is held weakly, so it may be null if deleted during the drag; the cast
    // then yields null and nobody is notified.
    if (auto* source = dynamic_cast<IDragSource*>(details.sourceComponent.get()))
        source->OnDragEnded();
}

} // namespace Corvell::JuceCorvellLib
