/*
 * Maps the XML tags of the EQ editors to the functions that create them. The table is a
 * compile-time constant, while the choice between the two "param-eq" editors waits until an
 * element is created.
 */
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/MultiBandEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/ParamEQ.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The earlier product's views keep the editor they were drawn for.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateParamEQ(const ComponentCreation& creation)
{
    // Asked anew for each element, because the answer depends on the builder in use.
    if (creation.mBuilder.IsSlotViewOf("Brevik"))
        return DeprecatedParamEQ::Create(creation.mElement, creation.mTitle, creation.mShared);
    return ParamEQ::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kEqEditorTags {
    ComponentTag { "param-eq", &CreateParamEQ },
    // The editor reads its "band" children itself.
    ComponentTag { "multibandeq", &CreateFromElement<MultiBandEQ>, false },
};
} // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const DeclarativeUI::ComponentTag> EqEditorComponentTags()
{
    return kEqEditorTags;
}

} // namespace Corvell::JuceCorvellLib
