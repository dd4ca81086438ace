#include "jucecorvelllib/src/widgets/FileWidgetTags.h"

#include "jucecorvelllib/src/widgets/FileNavigator.h"
#include "jucecorvelllib/src/widgets/VaroFileBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateFileNavigator(const ComponentCreation& creation)
{
    return FileNavigator::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The view has no samples manager to ask for its folder: "is-sample-path" folders have no root.
std::unique_ptr<SmartComponent> CreateVaroFileBrowser(const ComponentCreation& creation)
{
    return VaroFileBrowser::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The navigator's children are built into it (one may be its selector); the browser reads its own.
constexpr std::array kFileWidgetTags {
    ComponentTag { "file_navigator", &CreateFileNavigator, true },
    ComponentTag { "varo_file_browser", &CreateVaroFileBrowser, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FileWidgetTags()
{
    return kFileWidgetTags;
}

} // namespace Corvell::JuceCorvellLib
