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
    auto manager =
        std::make_unique<EnvelopePanelManager>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes), envelopes);
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        if (XMLUtilsInternal::NameOf(child) == "panel")
            manager->AddPanel(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
    return manager;
}

EnvelopePanelManager::EnvelopePanelManager(const std::string& title,
                                           DeclarativeUI::IParameterControllerGenerator* generator,
                                           const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title), mEnvelopeCount(envelopeCount),
      mParamIds(paramIds)
{
    const std::int64_t expected = static_cast<std::int64_t>(envelopeCount) + 1;
    if (static_cast<std::int64_t>(paramIds.size()) != expected)
        CORVELL_THROW("[Envelope Panel Manager] Wrong number of parameters, expected : " + std::to_string(expected)
                      + ", actual : " + std::to_string(paramIds.size()));
}

EnvelopePanelManager::~EnvelopePanelManager() = default;

void EnvelopePanelManager::AddPanel(DeclarativeUI::SmartComponent& panel)
{
    if (mPanels.size() >= kPanelCount)
        CORVELL_THROW("[Envelope Panel Manager] Trying to have more than 3 panels.");
    mPanels.emplace_back(&panel);
}

void EnvelopePanelManager::UpdateViewFromModel(std::int32_t paramId)
{
    const std::optional<std::size_t> entry =
        PanelEntryToShow(*this, mParamIds, paramId, mEnvelopeCount, mSelectedEnvelope, kContext);
    if (!entry)
        return;
    if (const DeclarativeUI::IParameterController* shown = BoundControllerAt(*this, *entry))
        ShowPanel(shown->GetDiscreteIndex());
}

void EnvelopePanelManager::onAllGUILoaded()
{
    if (!mParamIds.empty())
        UpdateViewFromModel(mParamIds.front());
}

void EnvelopePanelManager::ShowPanel(std::int32_t index)
{
    if (mPanels.size() != kPanelCount)
        return;
    OpenOnePanel(mPanels, static_cast<std::size_t>(index));
    mShownPanel = index;
}

} // namespace Corvell::JuceCorvellLib
