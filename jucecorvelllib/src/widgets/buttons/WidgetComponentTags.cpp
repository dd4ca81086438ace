/*
 * Ties element names to the functions that build the matching components and hands the list out as
 * one read-only span. Each row pairs a name with a function that takes a ComponentCreation, which
 * carries the element, the title, the shared data and the builder. The small adapters unpack that
 * one argument into the calls the widgets expect, while CreateFromElement serves the types that
 * need no adapter here. Ownership of the new component passes to the caller, and an exception
 * thrown while reading attributes passes through, as nothing here catches it.
 */
#include "jucecorvelllib/src/widgets/buttons/WidgetComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/routing/CableManager.h"
#include "jucecorvelllib/src/widgets/buttons/CircularButton.h"
#include "jucecorvelllib/src/widgets/text/CodeBox.h"
#include "jucecorvelllib/src/widgets/lists/DraggableSlotContainer.h"
#include "jucecorvelllib/src/widgets/lists/DraggableSlot.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/keyboards/Scales.h"
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButtonControlled.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// The builder re-applies every resizer's growth after a resolution change.
template <typename T>
std::unique_ptr<SmartComponent> CreateWindowResizer(const ComponentCreation& creation)
{
    auto button = T::Create(creation.mElement, creation.mTitle, creation.mShared);
    // The same object goes in twice, as a component and as a resizer. This has to happen before
    // the return, where the pointer becomes a plain SmartComponent and its resizer side is no
    // longer visible. The builder gets references only; the caller owns the button.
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
    // A further type can share this adapter if it has a static Create with these four parameters.
    return T::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                     creation.mShared);
}

// "data_message_textbox" is a "textbox" under an older name; the creator serves both.
std::unique_ptr<SmartComponent> CreateTextBox(const ComponentCreation& creation)
{
    return TextBoxControlled::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateCodeBox(const ComponentCreation& creation)
{
    // Built directly from the attributes that TextBox reads, so a change to GetTextBoxAttribute
    // also changes what a "codebox" element accepts.
    return std::make_unique<CodeBox>(creation.mTitle,
                                     TextBox::GetTextBoxAttribute(creation.mElement, creation.mTitle, creation.mShared));
}

// One creator for both: it reads the element name to give "icon-button" its icon.
std::unique_ptr<SmartComponent> CreateButton(const ComponentCreation& creation)
{
    return Button::CreateIconButton(creation.mElement, creation.mTitle, creation.mShared);
}

// The array takes its size from the rows, so a new tag needs only a new row. Two names may point
// to one creator where that creator looks at the element itself.
constexpr std::array kWidgetTags {
    ComponentTag { "button", &CreateButton },
    ComponentTag { "icon-button", &CreateButton },
    ComponentTag { "buttoncontrolled", &CreateBoundButton<ButtonControlled> },
    ComponentTag { "icon-buttoncontrolled", &CreateBoundButton<ButtonControlled> },
    ComponentTag { "circularbutton", &CreateBoundButton<CircularButton> },
    ComponentTag { "editablebutton", &CreateEditableButton },
    ComponentTag { "textbox", &CreateTextBox },
    ComponentTag { "data_message_textbox", &CreateTextBox },
    ComponentTag { "codebox", &CreateCodeBox },
    ComponentTag { "cablemanager", &CreateFromElement<CableManager> },
    ComponentTag { "draggable_slot_container", &CreateFromElement<DraggableSlotContainer> },
    ComponentTag { "draggable_slot", &CreateFromElement<DraggableSlot> },
    ComponentTag { "scales", &CreateFromElement<Scales> },
    ComponentTag { "windowresizerbutton", &CreateWindowResizer<DeclarativeUI::WindowResizerButton> },
    ComponentTag { "windowresizerbuttoncontrolled", &CreateWindowResizer<DeclarativeUI::WindowResizerButtonControlled> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> WidgetComponentTags()
{
    // The span refers to the constant table without copying it; the table has static storage, so
    // the span stays valid for the whole run.
    return kWidgetTags;
}

} // namespace Corvell::JuceCorvellLib
