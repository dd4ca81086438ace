/*
 * Maps the XML tags of the popups and windows to the functions that create them, and hands the
 * table out as a view.
 */
#include "jucecorvelllib/src/widgets/windows/TopLevelComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/windows/AboutPanel.h"
#include "jucecorvelllib/src/widgets/windows/AWindow.h"
#include "jucecorvelllib/src/widgets/windows/WebBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// WebBrowser::Create takes no SShared, unlike the Create of AWindow and AboutPanel, so this
// adapter passes on just the element and the title.
std::unique_ptr<SmartComponent> CreateWebBrowser(const ComponentCreation& creation)
{
    return WebBrowser::Create(creation.mElement, creation.mTitle);
}

constexpr std::array kTopLevelTags {
    ComponentTag { "toplevel", &CreateFromElement<ATopLevelComponent> },
    ComponentTag { "window", &CreateFromElement<AWindow> },
    ComponentTag { "webbrowser", &CreateWebBrowser },
    // The about panel.
    ComponentTag { AboutPanel::kTag, &CreateFromElement<AboutPanel> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TopLevelComponentTags()
{
    // The span copies nothing; the array has static storage, so the view stays valid.
    return kTopLevelTags;
}

} // namespace Corvell::JuceCorvellLib
