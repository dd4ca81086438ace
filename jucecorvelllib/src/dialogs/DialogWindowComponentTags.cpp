#include "jucecorvelllib/src/dialogs/DialogWindowComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"
#include "jucecorvelllib/src/dialogs/OkCancelDialog.h"
#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateOkCancelDialog(const ComponentCreation& creation)
{
    return OkCancelDialog::Create(creation.mElement, creation.mTitle);
}

// Whoever meets missing samples reaches the popup through the builder.
std::unique_ptr<SmartComponent> CreateSampleMissingPopup(const ComponentCreation& creation)
{
    auto popup = SampleMissingPopup::Create(creation.mElement, creation.mTitle, creation.mShared);
    if (popup != nullptr)
        creation.mBuilder.SetSampleMissingPopup(*popup);
    return popup;
}

constexpr std::array kDialogWindowTags {
    ComponentTag { "dialog", &CreateFromElement<CorvellDialog> },
    ComponentTag { "okcanceldialog", &CreateOkCancelDialog },
    ComponentTag { "sample-missing-popup", &CreateSampleMissingPopup },
};
} // namespace

std::span<const ComponentTag> DialogWindowComponentTags()
{
    return kDialogWindowTags;
}

} // namespace Corvell::JuceCorvellLib
