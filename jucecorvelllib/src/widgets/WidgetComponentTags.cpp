/*
 * Maps the XML tags of buttons and window resizers to creator functions and hands the table out as
 * a span. Each creator passes the element, title and shared data to a widget's factory and returns
 * the result as a SmartComponent that the caller owns. The resizer creators also register the new
 * button with the builder.
 */
#include "jucecorvelllib/src/widgets/WidgetComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/Button.h"
#include "jucecorvelllib/src/widgets/EditableButton.h"
#include "jucecorvelllib/src/widgets/WindowResizerButton.h"
#include "jucecorvelllib/src/widgets/WindowResizerButtonControlled.h"

#include <array>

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
    auto button = T::Create(creation.mElement, creation.mTitle, creation.mShared);
    // Registration happens here, while the pointer still has its concrete type; the builder gets
    // references and the caller gets the ownership.
    creation.mBuilder.AddWindowResizer(*button, *button);
    return button;
}

std::unique_ptr<SmartComponent> CreateEditableButton(const ComponentCreation& creation)
{
    return EditableButton::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// One creator for both: it reads the element name to give "icon-button" its icon.
std::unique_ptr<SmartComponent> CreateButton(const ComponentCreation& creation)
{
    return Button::CreateIconButton(creation.mElement, creation.mTitle, creation.mShared);
}

// The two resizer tags get their own instantiation of the template, so a further resizer type
// needs just one more row.
constexpr std::array kWidgetTags {
    ComponentTag { "button", &CreateButton },
    ComponentTag { "icon-button", &CreateButton },
    ComponentTag { "editablebutton", &CreateEditableButton },
    ComponentTag { "windowresizerbutton", &CreateWindowResizer<DeclarativeUI::WindowResizerButton> },
    ComponentTag { "windowresizerbuttoncontrolled", &CreateWindowResizer<DeclarativeUI::WindowResizerButtonControlled> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> WidgetComponentTags()
{
    return kWidgetTags;
}

} // namespace Corvell::JuceCorvellLib
