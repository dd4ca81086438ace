#include "jucecorvelllib/src/widgets/files/FileWidgetTags.h"

#include "jucecorvelllib/src/widgets/files/FileDropTarget.h"
#include "jucecorvelllib/src/widgets/files/FileNavigator.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The navigator's children are built into it (one may be its selector); the browser reads its own.
constexpr std::array kFileWidgetTags {
    ComponentTag { "file_navigator", &CreateFromElement<FileNavigator>, true },
    ComponentTag { "varo_file_browser", &CreateFromElement<VaroFileBrowser>, false },
    // Drop targets
    ComponentTag { "filedroptarget", &CreateFromElement<FileDropTarget> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FileWidgetTags()
{
    return kFileWidgetTags;
}

} // namespace Corvell::JuceCorvellLib
