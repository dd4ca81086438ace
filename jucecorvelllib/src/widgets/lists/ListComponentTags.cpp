#include "jucecorvelllib/src/widgets/lists/ListComponentTags.h"

#include "jucecorvelllib/src/widgets/lists/DynaList.h"
#include "jucecorvelllib/src/widgets/meters/LoggerOutputView.h"
#include "jucecorvelllib/src/widgets/lists/SCList.h"
#include "jucecorvelllib/src/widgets/meters/StatusBarControlled.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// One creator for the three kinds: it reads the element name.
std::unique_ptr<SmartComponent> CreateBar(const ComponentCreation& creation)
{
    return CreateStatusBar(creation.mElement, creation.mTag, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateLoggerOutput(const ComponentCreation& creation)
{
    return LoggerOutputView::Create(creation.mTitle);
}

constexpr std::array kListTags {
    ComponentTag { "sclist", &CreateFromElement<SCList> },
    ComponentTag { "dynalist", &CreateFromElement<DynaList> },
    ComponentTag { "statusbar", &CreateBar },
    ComponentTag { "progressbar", &CreateBar },
    ComponentTag { "circularstatusbar", &CreateBar },
    ComponentTag { "logger_output", &CreateLoggerOutput },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ListComponentTags()
{
    return kListTags;
}

} // namespace Corvell::JuceCorvellLib
