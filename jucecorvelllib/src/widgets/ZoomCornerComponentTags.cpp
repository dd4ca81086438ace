/*
 * Maps the XML tags of zoomable components, their header and the two corner handles to creator
 * functions, and hands the table out as a span. Each creator forwards the creation data to one
 * factory and returns a SmartComponent that the caller owns.
 */
#include "jucecorvelllib/src/widgets/ZoomCornerComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/CornerResizers.h"
#include "jucecorvelllib/src/widgets/ZoomableComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateZoomable(const ComponentCreation& creation)
{
    return ZoomableComponent::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateZoomableHeader(const ComponentCreation& creation)
{
    return ZoomableHeader::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateScaleCorner(const ComponentCreation& creation)
{
    // This factory takes the builder, where the other three take the shared data.
    return ScaleCornerComponent::Create(creation.mElement, creation.mTitle, creation.mBuilder);
}

std::unique_ptr<SmartComponent> CreateResizableCorner(const ComponentCreation& creation)
{
    return ResizableCornerComponent::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The corner tags are named constants defined outside this table, so a change to either one
// changes the tag accepted here as well.
constexpr std::array kZoomCornerTags {
    ComponentTag { "zoomablecomponent", &CreateZoomable },
    ComponentTag { "zoomableheader", &CreateZoomableHeader },
    ComponentTag { kScaleCornerTag, &CreateScaleCorner },
    ComponentTag { kResizableCornerTag, &CreateResizableCorner },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ZoomCornerComponentTags()
{
    return kZoomCornerTags;
}

} // namespace Corvell::JuceCorvellLib
