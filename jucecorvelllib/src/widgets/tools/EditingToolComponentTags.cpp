/*
 * Ties the XML tag names of the editing tools to the functions that build them, in one constant
 * table that is handed out as a span. Entries point at the generic creator, except for the two
 * tools that also need the builder's preset manager and so go through a small wrapper.
 */
#include "jucecorvelllib/src/widgets/tools/EditingToolComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"
#include "jucecorvelllib/src/widgets/tools/DispersionPanel.h"
#include "jucecorvelllib/src/widgets/tools/MsegPresetBrowser.h"
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplay.h"
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplayList.h"
#include "jucecorvelllib/src/widgets/tools/ZoomRuler.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Passes the builder's preset manager as a fourth argument, after the element, title and shared
// state.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateCopyBlock(const ComponentCreation& creation)
{
    return CopyBlockComponent::Create(creation.mElement, creation.mTitle, creation.mShared,
                                      creation.mBuilder.GetPresetManager());
}

// The preset manager may be null here: the browser then has no undo system to open a step in.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateMsegPresetBrowser(const ComponentCreation& creation)
{
    return MsegPresetBrowser::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

constexpr std::array kEditingToolTags {
    ComponentTag { "undosystemdisplay", &CreateFromElement<UndoSystemDisplay> },
    ComponentTag { "undosystemdisplaylist", &CreateFromElement<UndoSystemDisplayList> },
    ComponentTag { "copyblockcomp", &CreateCopyBlock },
    ComponentTag { "zoomruler", &CreateFromElement<ZoomRuler> },
    ComponentTag { "msegpresetbrowser", &CreateMsegPresetBrowser },
    // The panel makes its own children.
    ComponentTag { "dispersion_panel", &CreateFromElement<DispersionPanel>, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> EditingToolComponentTags()
{
    // The table has static storage, so the span stays valid after the return.
    return kEditingToolTags;
}

} // namespace Corvell::JuceCorvellLib
