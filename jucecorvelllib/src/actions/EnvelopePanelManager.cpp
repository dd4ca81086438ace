/*
 * Builds the three-panel variant of the envelope selector and does its switching. Create reads the
 * ids and the envelope count, then adds the panels in document order, which fixes their indices.
 * The base class decides which parameter counts and calls ShowPanelOf, which turns that
 * parameter's discrete index into a panel to open.
 */
#include "jucecorvelllib/src/actions/EnvelopePanelManager.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kContext = "[Env Panel Manager]";
} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
EnvelopePanelManager::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, creation.mShared, "param");
    const int envelopes =
        GetAttributeNoConstants<int>("nb-env", &element, nullptr, 0, std::numeric_limits<int>::max());
    // The constructor checks the id count, so a wrong count throws before any panel is looked up.
    auto manager =
        std::make_unique<EnvelopePanelManager>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes), envelopes);
    // Children with other tags are passed over.
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        if (XMLUtilsInternal::NameOf(child) == "panel")
            manager->AddPanel(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
    return manager;
}

EnvelopePanelManager::EnvelopePanelManager(const std::string& title,
                                           DeclarativeUI::IParameterControllerGenerator* generator,
                                           const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount)
    : EnvelopePanelSelector(title, generator, paramIds, envelopeCount, kContext)
{
}

EnvelopePanelManager::~EnvelopePanelManager() = default;

void EnvelopePanelManager::AddPanel(DeclarativeUI::SmartComponent& panel)
{
    // The fourth panel throws; having too few is not an error here but keeps ShowPanel idle.
    if (mPanels.size() >= kPanelCount)
        CORVELL_THROW("[Envelope Panel Manager] Trying to have more than 3 panels.");
    mPanels.emplace_back(&panel);
}

// For selector state 0 the base passes the selector itself, whose index 0 opens the first panel.
void EnvelopePanelManager::ShowPanelOf(const DeclarativeUI::IParameterController& shown)
{
    ShowPanel(shown.GetDiscreteIndex());
}

void EnvelopePanelManager::ShowPanel(std::int32_t index)
{
    if (mPanels.size() != kPanelCount)
        return;
    OpenOnePanel(mPanels, static_cast<std::size_t>(index));
    // Recorded only after a real switch, so an incomplete set leaves the last value in place.
    mShownPanel = index;
}

} // namespace Corvell::JuceCorvellLib
