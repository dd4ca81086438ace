#include "jucecorvelllib/src/dialogs/DialogComponentTags.h"

#include "jucecorvelllib/src/dialogs/BrowserComboboxMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/ProgressBarPopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The class gives the default top-level flags; the element's attributes change them.
template <typename Popup>
std::unique_ptr<SmartComponent> CreatePopup(const ComponentCreation& creation)
{
    auto popup = std::make_unique<Popup>(creation.mTitle);
    popup->SetTopLevelAttributes(creation.mElement, creation.mTitle, creation.mShared);
    return popup;
}

// The popups' parts are their children, found by name once loaded.
constexpr std::array kDialogTags {
    ComponentTag { "message-popup", &CreatePopup<MessagePopup> },
    ComponentTag { "text-input-popup", &CreatePopup<TextInputPopup> },
    ComponentTag { "progressbar-popup", &CreatePopup<ProgressBarPopup> },
    ComponentTag { "combobox-popup", &CreatePopup<BrowserComboboxMessagePopup> },
};
} // namespace

std::span<const ComponentTag> DialogComponentTags()
{
    return kDialogTags;
}

} // namespace Corvell::JuceCorvellLib
