/*
 * Maps four XML element names to the functions that create their components and hands the table
 * out as a span. Three entries use the CreateFromElement template directly, while the scale corner
 * goes through a small adapter. The table is fixed at compile time.
 */
#include "jucecorvelllib/src/widgets/layout/ZoomCornerComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"
#include "jucecorvelllib/src/widgets/layout/ScaleCornerComponent.h"
#include "jucecorvelllib/src/widgets/layout/ResizableCornerComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableHeader.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// Adapts ScaleCornerComponent::Create, which takes element, title and builder separately, to the
// single-argument form that ComponentTag holds.
std::unique_ptr<SmartComponent> CreateScaleCorner(const ComponentCreation& creation)
{
    return ScaleCornerComponent::Create(creation.mElement, creation.mTitle, creation.mBuilder);
}

constexpr std::array kZoomCornerTags {
    ComponentTag { "zoomablecomponent", &CreateFromElement<ZoomableComponent> },
    ComponentTag { "zoomableheader", &CreateFromElement<ZoomableHeader> },
    ComponentTag { kScaleCornerTag, &CreateScaleCorner },
    ComponentTag { kResizableCornerTag, &CreateFromElement<ResizableCornerComponent> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ZoomCornerComponentTags()
{
    // The array has static storage, so the span stays valid after the return.
    return kZoomCornerTags;
}

} // namespace Corvell::JuceCorvellLib
