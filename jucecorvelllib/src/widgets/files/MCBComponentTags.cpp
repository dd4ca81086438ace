#include "jucecorvelllib/src/widgets/files/MCBComponentTags.h"

#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"
#include "jucecorvelllib/src/widgets/files/MCBFileBrowser.h"
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"
#include "jucecorvelllib/src/widgets/files/MCBToolbarBrowser.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The toolbar's browser reads the presets of the builder's preset manager.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateToolbarBrowser(const DeclarativeUI::ComponentCreation& creation)
{
    return MCBToolbarBrowser::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

// The browser's columns are built as its children; it finds them once they are loaded.
constexpr std::array kMCBTags {
    ComponentTag { "MCBFileBrowser", &CreateFromElement<MCBFileBrowser>, true },
    ComponentTag { "MCBToolbarPresetBrowser", &CreateToolbarBrowser, true },
    ComponentTag { "MCBBrowserlistcontainer", &CreateFromElement<MCBBrowserListContainer>, true },
    ComponentTag { "MCBBrowsertextitem", &CreateFromElement<MCBBrowserItem>, true },
    ComponentTag { "MCBItemseparator", &CreateFromElement<MCBSeparator>, true },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> MCBComponentTags()
{
    return kMCBTags;
}

} // namespace Corvell::JuceCorvellLib
