/*
 * Maps the XML element names of the button family to functions that build the matching button. A
 * table entry pairs a name with a creator that unpacks a ComponentCreation and returns the
 * finished component through its base pointer. Creators differ in what they take from the builder:
 * the parameter-bound kinds also get its MIDI manager, and the resizers register themselves with
 * it. ButtonComponentTags hands the table out as a view, without copying it.
 */
#include "jucecorvelllib/src/widgets/buttons/ButtonComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/buttons/CircularButton.h"
#include "jucecorvelllib/src/widgets/buttons/ConfirmationButton.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"
#include "jucecorvelllib/src/widgets/buttons/ModulableButton.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButtonControlled.h"

#include <array>
#include <type_traits>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The builder re-applies every resizer's growth after a resolution change.
template <typename T>
std::unique_ptr<SmartComponent> CreateWindowResizer(const ComponentCreation& creation)
{
    // Held as the concrete type until the registration below, which needs more than the
    // SmartComponent interface.
    std::unique_ptr<T> button;
    // The two Create functions take different arguments. The branch not chosen is never
    // instantiated, so the plain resizer needs no overload with a MIDI manager.
    if constexpr (std::is_same_v<T, DeclarativeUI::WindowResizerButtonControlled>)
        button = T::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                           creation.mShared);
    else
        button = T::Create(creation.mElement, creation.mTitle, creation.mShared);
    // One object fills both parameters. The builder gets references while the caller gets
    // ownership; moving the unique_ptr on return leaves the button at the same address.
    creation.mBuilder.AddWindowResizer(*button, *button);
    return button;
}

std::unique_ptr<SmartComponent> CreateEditableButton(const ComponentCreation& creation)
{
    return EditableButton::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The parameter-bound buttons show the learn state of the builder's MIDI configuration;
// "icon-buttoncontrolled" shares the creator, which reads the element's name.
template <typename T>
std::unique_ptr<SmartComponent> CreateBoundButton(const ComponentCreation& creation)
{
    // T needs no common base beyond SmartComponent, only a static Create that accepts these four
    // arguments in this order.
    return T::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                     creation.mShared);
}

// The learn records show the assignments of the builder's MIDI configuration.
std::unique_ptr<SmartComponent> CreateIButton(const ComponentCreation& creation)
{
    return IButton::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                           creation.mShared);
}

// One creator for both: it reads the element name to give "icon-button" its icon.
std::unique_ptr<SmartComponent> CreateButton(const ComponentCreation& creation)
{
    return Button::CreateIconButton(creation.mElement, creation.mTitle, creation.mShared);
}

// The array size is deduced from the entries, so a new tag needs just its line here, with
// ComponentTag spelled out for the deduction.
constexpr std::array kButtonTags {
    ComponentTag { "button", &CreateButton },
    ComponentTag { "icon-button", &CreateButton },
    ComponentTag { "buttoncontrolled", &CreateBoundButton<ButtonControlled> },
    ComponentTag { "icon-buttoncontrolled", &CreateBoundButton<ButtonControlled> },
    ComponentTag { "circularbutton", &CreateBoundButton<CircularButton> },
    ComponentTag { "editablebutton", &CreateEditableButton },
    ComponentTag { "ibutton", &CreateIButton },
    ComponentTag { "windowresizerbutton", &CreateWindowResizer<DeclarativeUI::WindowResizerButton> },
    ComponentTag { "windowresizerbuttoncontrolled", &CreateWindowResizer<DeclarativeUI::WindowResizerButtonControlled> },
    ComponentTag { "modbutton", &CreateBoundButton<ModulableButton> },
    // Buttons that ask first
    ComponentTag { "confirmationbutton", &CreateBoundButton<ConfirmationButton> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ButtonComponentTags()
{
    // The span refers to an array with static storage, so callers may keep it for the whole run.
    return kButtonTags;
}

} // namespace Corvell::JuceCorvellLib
