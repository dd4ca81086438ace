/*
 * Builds an envelope panel switcher from its XML element and flips the panels when a parameter
 * value calls for it. Create resolves the parameter ids and the envelope count, then hands the
 * named components to AddPanel and AddPresets in document order. That order is the index used
 * later: ShowPanelOf turns a controller's value into 0 or 1, and ShowPanel applies it to both
 * lists.
 */
#include "jucecorvelllib/src/actions/MsegPanelManager.h"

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
constexpr const char* kContext = "[Mseg Panel Manager]";
} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener> MsegPanelManager::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, creation.mShared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(creation.mShared, &element);
    const int envelopes = GetAttributeNoConstants<int>("nb-envs", &element, style, 0, std::numeric_limits<int>::max());
    auto manager =
        std::make_unique<MsegPanelManager>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes), envelopes);
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        const std::string_view name = XMLUtilsInternal::NameOf(child);
        // Other child names are passed over without an error, because the parameter elements sit
        // beside the panels.
        if (name == "panel")
            manager->AddPanel(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
        else if (name == "presets")
            manager->AddPresets(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
    }
    return manager;
}

MsegPanelManager::MsegPanelManager(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount)
    : EnvelopePanelSelector(title, generator, paramIds, envelopeCount, kContext)
{
}

MsegPanelManager::~MsegPanelManager() = default;

void MsegPanelManager::AddPanel(DeclarativeUI::SmartComponent& panel)
{
    // Tested before the append, so a third call throws and leaves the list at two entries.
    if (mPanels.size() >= kPanelCount)
        CORVELL_THROW(std::string(kContext) + " " + GetListenerName() + " : Trying to have more than 2 panels.");
    mPanels.emplace_back(&panel);
}

void MsegPanelManager::AddPresets(DeclarativeUI::SmartComponent& presets)
{
    if (mPresets.size() >= kPanelCount)
        CORVELL_THROW(std::string(kContext) + " " + GetListenerName() + " : Trying to have more than 2 presets.");
    mPresets.emplace_back(&presets);
}

void MsegPanelManager::ShowPanelOf(const DeclarativeUI::IParameterController& shown)
{
    // Everything above zero counts as on: 0.0 gives panel 0, 0.2 and 1.0 both give panel 1.
    ShowPanel(shown.GetValue() > 0.0f ? 1 : 0);
}

void MsegPanelManager::ShowPanel(std::int32_t index)
{
    // An early return also leaves mShownPanel as it was.
    if (mPanels.size() != kPanelCount)
        return;
    for (std::size_t j = 0; j < kPanelCount; ++j)
    {
        // With index 1, j = 0 gets 0 (close) and j = 1 gets 1 (open). An index outside 0 and 1
        // would close both.
        const int open = static_cast<std::int32_t>(j) == index ? 1 : 0;
        if (DeclarativeUI::SmartComponent* panel = mPanels[j].getComponent())
            panel->OpenOrClose(open);
        // Presets may be fewer than panels, so the list is bounds-checked apart from them; a null
        // entry is skipped while the rest still switch.
        if (j < mPresets.size())
            if (DeclarativeUI::SmartComponent* presets = mPresets[j].getComponent())
                presets->OpenOrClose(open);
    }
    mShownPanel = index;
}

} // namespace Corvell::JuceCorvellLib
