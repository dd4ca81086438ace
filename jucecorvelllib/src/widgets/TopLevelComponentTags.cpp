#include "jucecorvelllib/src/widgets/TopLevelComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/AWindow.h"
#include "jucecorvelllib/src/widgets/WebBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateTopLevel(const ComponentCreation& creation)
{
    return ATopLevelComponent::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateWindow(const ComponentCreation& creation)
{
    return AWindow::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateWebBrowser(const ComponentCreation& creation)
{
    return WebBrowser::Create(creation.mElement, creation.mTitle);
}

constexpr std::array kTopLevelTags {
    ComponentTag { "toplevel", &CreateTopLevel },
    ComponentTag { "window", &CreateWindow },
    ComponentTag { "webbrowser", &CreateWebBrowser },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TopLevelComponentTags()
{
    return kTopLevelTags;
}

} // namespace Corvell::JuceCorvellLib
