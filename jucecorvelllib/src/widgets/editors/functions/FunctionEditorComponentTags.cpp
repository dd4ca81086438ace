/*
 * Offers the function editor's XML tag, paired with the function that creates a
 * ParamDataFunctionEditor, as a span over a constant table with static storage, so the span stays
 * valid after the call.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kFunctionEditorTags {
    ComponentTag { FunctionEditorNames::kParamDataFunctionEditorTag, &CreateFromElement<ParamDataFunctionEditor> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FunctionEditorComponentTags()
{
    return kFunctionEditorTags;
}

} // namespace Corvell::JuceCorvellLib
