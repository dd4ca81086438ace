#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/widgets/MessageManager.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The view's message manager as the "messagemanager" shared component makes it: while a
    parameter is shown it refreshes the value text every 20 ms, so a value the engine
    changes keeps showing right. */
class MessageManagerControlled : public MessageManager, private juce::Timer
{
public:
    explicit MessageManagerControlled(const std::string& name);
    ~MessageManagerControlled() override;

    /** Reads "popup-active" (default true), "text-popup-active" (false) and
        "show-description" (0). */
    static std::unique_ptr<MessageManagerControlled> Create(const XmlNode& element, const std::string& title,
                                                            BasicShared& shared);

    void ShowParamMessage(DeclarativeUI::IViewControlled* view) override;
    bool IsRefreshing() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;
};

} // namespace Corvell::JuceCorvellLib
