#include "jucecorvelllib/src/dialogs/DialogWindowComponentTags.h"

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

constexpr std::array kDialogWindowTags {
    ComponentTag { "dialog", &CreateFromElement<CorvellDialog> },
    ComponentTag { "okcanceldialog", &CreateOkCancelDialog },
    ComponentTag { "sample-missing-popup", &CreateFromElement<SampleMissingPopup> },
};
} // namespace

std::span<const ComponentTag> DialogWindowComponentTags()
{
    return kDialogWindowTags;
}

} // namespace Corvell::JuceCorvellLib
