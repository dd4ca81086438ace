/*
 * Binds the XML tags of the sample displays to the functions that create their components, as a
 * table for the code that builds a view.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleMarker.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewer.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleWaveformViewer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The memory is the builder's: the first one of the node's "memory-index", or none.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateSampleViewer(const ComponentCreation& creation)
{
    MultiSampleMemory* memory = creation.mBuilder.GetMultiSampleMemory(creation.mElement);
    return SampleViewer::Create(creation.mElement, creation.mTitle, memory, creation.mShared);
}

// Two entries use the generic creation template; "sampleviewer" has its own function because its
// Create also takes a sample memory.
constexpr std::array kSampleViewTags {
    ComponentTag { "samplewaveformviewer", &CreateFromElement<SampleWaveformViewer> },
    ComponentTag { "sampleviewer", &CreateSampleViewer },
    ComponentTag { "samplemarker", &CreateFromElement<SampleMarker> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> SampleViewTags()
{
    // The span points into an array with static storage, so it stays valid after the return and
    // callers need no copy.
    return kSampleViewTags;
}

} // namespace Corvell::JuceCorvellLib
