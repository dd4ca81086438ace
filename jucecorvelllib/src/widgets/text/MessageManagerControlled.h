#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/text/MessageManager.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The view's message manager as the "messagemanager" shared component makes it.

    While a parameter is shown its value text is kept current every 20 ms. Bound to two
    parameters (the node's "multiple_params"), the text comes from the engine: the manager
    writes the shown parameter's id into the first (which must be internal: a host-visible
    one is never written) and shows the text the engine answers in
    the second ("waitingforengine" until it does). Unbound, the text is the binding's own.
    The description line then follows the description mode:
    - 0: the parameter's name, with ": " and its value when no popup can show the value; a
      value text ending in "@" takes the next description after it;
    - 1: descriptions only;
    - 2: "name: value [description]".
    GUI thread only. */
class MessageManagerControlled : public MessageManager, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    /** `paramIds`: none, or the engine's two parameters (shown id, display text). */
    MessageManagerControlled(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator = nullptr,
                             const std::vector<std::int32_t>& paramIds = {});
    ~MessageManagerControlled() override;

    /** Reads "popup-active" (default true), "text-popup-active" (false), "show-description"
        (0), "tooltip-root" and the "param" attributes of "multiple_params"; takes the hosted flag of `shared`. */
    static std::unique_ptr<MessageManagerControlled> Create(const XmlNode& element, const std::string& title,
                                                            DeclarativeUI::SShared& shared);

    void ShowParamMessage(DeclarativeUI::IViewControlled* view) override;
    void SetDescription(const std::string& description) override;
    /** A value text ending in "@" shows first; otherwise, once the engine's text stands for
        the shown parameter, the popup keeps it and `entries` are dropped. */
    void ShowMessages(const std::vector<DeclarativeUI::ParamInfoRecord>& entries,
                      DeclarativeUI::SmartComponent* anchor) override;
    /** The engine's answer arrives through the second bound parameter. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    bool IsRefreshing() const noexcept { return isTimerRunning(); }
    /** What each refresh does: asks the engine for the shown parameter's text again, or
        re-reads the binding's own. */
    void RefreshShownParam();
    /** Bound to the engine's two parameters, the first of them internal. */
    bool AsksTheEngine() const;
    /** The first bound parameter is one the host sees: it is then never written. */
    bool ShownIdParameterIsHostVisible() const;
    const std::string& GetShownParamName() const noexcept { return mParamName; }
    const std::string& GetValueText() const noexcept { return mValueText; }

    static constexpr const char* kWaitingForEngine = "waitingforengine";

private:
    void timerCallback() override;
    /** The description line once the shown parameter's value text is known. */
    void ShowValueText();
    /** The shown parameter's name and value text in the popup, in the shown widget's
        tooltip container when it names one. */
    void ShowShownEntry();
    /** Writes the line for the shown parameter, unless a notification is held. */
    void ShowParamLine(const std::string& text);
    /** Name and value text of the binding's first tooltip record. */
    static std::pair<std::string, std::string> OwnTextsOf(const DeclarativeUI::IViewControlled& view);

    std::string mParamName;
    std::string mValueText;
};

} // namespace Corvell::JuceCorvellLib
