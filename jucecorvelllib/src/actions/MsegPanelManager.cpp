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
        if (name == "panel")
            manager->AddPanel(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
        else if (name == "presets")
            manager->AddPresets(FindPanelComponent(creation.mShared, OwnAttributeText(child, "name"), kContext));
    }
    return manager;
}

MsegPanelManager::MsegPanelManager(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title), mEnvelopeCount(envelopeCount),
      mParamIds(paramIds)
{
    const std::int64_t expected = static_cast<std::int64_t>(envelopeCount) + 1;
    if (static_cast<std::int64_t>(paramIds.size()) != expected)
        CORVELL_THROW("[Envelope Panel Manager] Wrong number of parameters, expected : " + std::to_string(expected)
                      + ", actual : " + std::to_string(paramIds.size()));
}

MsegPanelManager::~MsegPanelManager() = default;

void MsegPanelManager::AddPanel(DeclarativeUI::SmartComponent& panel)
{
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

void MsegPanelManager::UpdateViewFromModel(std::int32_t paramId)
{
    const std::optional<std::size_t> entry =
        PanelEntryToShow(*this, mParamIds, paramId, mEnvelopeCount, mSelectedEnvelope, kContext);
    if (!entry)
        return;
    if (const DeclarativeUI::IParameterController* shown = BoundControllerAt(*this, *entry))
        ShowPanel(shown->GetValue() > 0.0f ? 1 : 0);
}

void MsegPanelManager::onAllGUILoaded()
{
    if (!mParamIds.empty())
        UpdateViewFromModel(mParamIds.front());
}

void MsegPanelManager::ShowPanel(std::int32_t index)
{
    if (mPanels.size() != kPanelCount)
        return;
    for (std::size_t j = 0; j < kPanelCount; ++j)
    {
        const int open = static_cast<std::int32_t>(j) == index ? 1 : 0;
        if (DeclarativeUI::SmartComponent* panel = mPanels[j].getComponent())
            panel->OpenOrClose(open);
        if (j < mPresets.size())
            if (DeclarativeUI::SmartComponent* presets = mPresets[j].getComponent())
                presets->OpenOrClose(open);
    }
    mShownPanel = index;
}

} // namespace Corvell::JuceCorvellLib
