#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The creator every parameter-bound envelope editor shares: the element's "param" list, the
    editor over it with the builder's undo history, then its attributes. */
template <typename Editor>
std::unique_ptr<DeclarativeUI::SmartComponent> CreateBoundEnvelopeEditor(const DeclarativeUI::ComponentCreation& creation)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    auto editor = std::make_unique<Editor>(creation.mTitle, creation.mShared.mParameterControllerGenerator,
                                           parameters.mIds);
    editor->SetPresetManager(creation.mBuilder.GetPresetManager());
    editor->SetAttributes(parameters, creation.mElement, creation.mShared);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, creation.mShared.mParamTooltipManager, parameters);
    return editor;
}

} // namespace Corvell::JuceCorvellLib
