#include "jucecorvelllib/src/dialogs/DialogComponentTags.h"

#include "jucecorvelllib/src/dialogs/MessagePopup.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateMessagePopup(const ComponentCreation& creation)
{
    return std::make_unique<MessagePopup>(creation.mTitle);
}

constexpr std::array kDialogTags {
    // The popup makes its own title, message and buttons.
    ComponentTag { "message-popup", &CreateMessagePopup, false },
};
} // namespace

std::span<const ComponentTag> DialogComponentTags()
{
    return kDialogTags;
}

} // namespace Corvell::JuceCorvellLib
