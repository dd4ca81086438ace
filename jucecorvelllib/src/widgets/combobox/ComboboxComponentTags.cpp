/*
 * Maps the two combo box tags of the XML to the functions that build them. Each function unpacks
 * the builder's creation record into the arguments of the matching Create method, and the finished
 * component goes back to the caller as an owning pointer. The table of tags is handed out as a
 * view.
 */
#include "jucecorvelllib/src/widgets/combobox/ComboboxComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxCustom.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateCombobox(const ComponentCreation& creation)
{
    return Combobox::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                            creation.mShared);
}

// The popup is found among the components built so far, under the view's root.
std::unique_ptr<SmartComponent> CreateComboboxCustom(const ComponentCreation& creation)
{
    return ComboboxCustom::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetRootComponent(),
                                  creation.mBuilder.GetMidiAssignmentManager(), creation.mShared);
}

// Both read their own "submenu" children.
constexpr std::array kComboboxTags {
    ComponentTag { "combobox", &CreateCombobox, false },
    ComponentTag { "combobox-custom", &CreateComboboxCustom, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ComboboxComponentTags()
{
    // The array has static storage, so the returned span stays valid for the whole run and nothing
    // is copied.
    return kComboboxTags;
}

} // namespace Corvell::JuceCorvellLib
