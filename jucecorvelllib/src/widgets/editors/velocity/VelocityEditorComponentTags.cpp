/*
 * Pairs the velocity editors' tags with the functions that build their components. The creators
 * take one ComponentCreation and hand on the parts their editor needs, while the curve editor's
 * creator first asks the builder which class to make.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BrowsableVelocityEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditor.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

/** The earlier piano product keeps its own editor in the views its builder makes past the first. */
bool IsEarlierProductView(const ComponentCreation& creation)
{
    return creation.mBuilder.IsSlotViewOf("Brevik");
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateBasicCurveEditor(const ComponentCreation& creation)
{
    // The basic editor is built from the element and title alone, without the shared state.
    return BasicCurveEditor::Create(creation.mElement, creation.mTitle);
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateVelocityCurveEditor(const ComponentCreation& creation)
{
    // Both classes answer to the same tag, so the choice is made here for each element created.
    if (IsEarlierProductView(creation))
        return DeprecatedVelocityCurveEditor::Create(creation.mElement, creation.mTitle, creation.mShared);
    return VelocityCurveEditor::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The array has static storage, which keeps the span returned by VelocityEditorComponentTags valid
// after the call.
constexpr std::array kVelocityEditorTags {
    ComponentTag {"basiccurveeditor", &CreateBasicCurveEditor},
    ComponentTag {"velocitycurveeditor", &CreateVelocityCurveEditor},
    ComponentTag {"browsablevelocityeditor", &CreateFromElement<BrowsableVelocityEditor>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> VelocityEditorComponentTags()
{
    return kVelocityEditorTags;
}

} // namespace Corvell::JuceCorvellLib
