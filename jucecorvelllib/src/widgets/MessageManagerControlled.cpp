/*
 * Builds a message manager from an XML element and keeps a shown parameter's text current. Create
 * fills the public settings after construction; ShowParamMessage then starts or stops the timer,
 * and each tick calls RefreshParamMessage in the base class.
 */
#include "jucecorvelllib/src/widgets/MessageManagerControlled.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kRefreshMs = 20;
}

MessageManagerControlled::MessageManagerControlled(const std::string& name) : MessageManager(name)
{
}

MessageManagerControlled::~MessageManagerControlled()
{
    // Stops the ticks before the base parts go, since timerCallback works on their state.
    stopTimer();
}

std::unique_ptr<MessageManagerControlled> MessageManagerControlled::Create(const XmlNode& element,
                                                                           const std::string& title,
                                                                           BasicShared& shared)
{
    auto manager = std::make_unique<MessageManagerControlled>(title);
    const auto& constants = shared.mNumericConstants;
    manager->mPopupActive = GetBoolAttributeOrDefault("popup-active", &element, nullptr, true, constants);
    manager->mTextPopupActive = GetBoolAttributeOrDefault("text-popup-active", &element, nullptr, false, constants);
    manager->mShowDescription = JuceCorvellLib::GetAttribute<int>("show-description", &element, nullptr, 0, constants,
                                                  std::numeric_limits<int>::max());
    return manager;
}

void MessageManagerControlled::ShowParamMessage(DeclarativeUI::IViewControlled* view)
{
    MessageManager::ShowParamMessage(view);
    // The base has already handled the new view, so the timer only has to follow later value
    // changes. With no view there is nothing to refresh and it stops.
    if (view == nullptr)
        stopTimer();
    else
        startTimer(kRefreshMs);
}

void MessageManagerControlled::timerCallback()
{
    RefreshParamMessage();
}

} // namespace Corvell::JuceCorvellLib
