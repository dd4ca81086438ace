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
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateDialog(const ComponentCreation& creation)
{
    return CorvellDialog::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateOkCancelDialog(const ComponentCreation& creation)
{
    return OkCancelDialog::Create(creation.mElement, creation.mTitle);
}

std::unique_ptr<SmartComponent> CreateSampleMissingPopup(const ComponentCreation& creation)
{
    return SampleMissingPopup::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kDialogWindowTags {
    ComponentTag { "dialog", &CreateDialog },
    ComponentTag { "okcanceldialog", &CreateOkCancelDialog },
    ComponentTag { "sample-missing-popup", &CreateSampleMissingPopup },
};
} // namespace

std::span<const ComponentTag> DialogWindowComponentTags()
{
    return kDialogWindowTags;
}

} // namespace Corvell::JuceCorvellLib
