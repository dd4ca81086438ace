#pragma once

/** A generation-3 screen button bound to one plug-in parameter. It either shows the
    parameter's value text beside its caption (and, while on, lets the encoder move the value
    and a long press reset it), or, with "param-control-state", is the parameter: lit while
    the value is above 0.5, and switching it sets 1 or 0.
    @code
    auto button = MX3SysexButtonControlled::Create(node, "cutoff", host, shared, resolveParam);
    SignalConnector(button.get(), &valueLine).Connect("SendParamValueAndIndex", "SetText($1)");
    @endcode
    Parameter changes from other threads are taken over on the message thread. */

#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"
#include "wrapperlib/src/Params/IParamListener.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvell::WrapperLib
{

class IControlledParamHost;

class MX3SysexButtonControlled : public MX3SysexButton, public IParamListener
{
public:
    /** The parameter id of a name, kNoParamId for an unknown one. */
    using ParamResolver = std::function<std::uint32_t(const std::string& name)>;

    /** Listens to parameter `paramId`; fails with "MX3SysexButtonControlled - Unknown parameter
        for comp " + name when it is kNoParamId. */
    MX3SysexButtonControlled(std::string name, std::uint32_t paramId, IControlledParamHost& controller);
    ~MX3SysexButtonControlled() override;

    /** The button of a screen description node: its required "param" resolved to an id, then
        its attributes read. */
    static std::unique_ptr<MX3SysexButtonControlled> Create(const JuceCorvellLib::XmlNode& node, std::string name,
                                                            IControlledParamHost& controller,
                                                            const JuceCorvellLib::BasicShared& shared,
                                                            const ParamResolver& resolveParam);

    /** Reads the parameter's current value text. */
    void InitAfterAllLoaded(SysexShared& shared) override;
    /** While shown and on (and not the parameter's state): the encoder moves the value and
        its push emits ResetControl. Otherwise a button. */
    bool HandleEvent(const HWControllerEvent& event) override;
    void SetState(bool on, bool notify) override;
    /** The button attributes, then "unit" and "param-control-state". */
    void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared) override;
    /** Resets the parameter to its default. */
    void OnLongPress() override;
    std::string GetText(bool label) const override;

    void ParamChangedNotification(std::uint32_t id, const ParamValue& value, std::uint32_t changeSource) override;

    std::uint32_t GetParamId() const noexcept { return mParamId; }
    const std::string& GetValueText() const noexcept { return mValueText; }
    bool ShowsUnit() const noexcept { return mUnit; }
    bool IsParamControlState() const noexcept { return mParamControlState; }

private:
    void OnParamValue(const ParamValue& value);
    std::string ValueText(const ParamValue& value) const;
    float CurrentNormalizedValue() const;
    void SendValueText();

    IControlledParamHost& mController;
    std::uint32_t mParamId;
    std::string mValueText;
    bool mUnit = false;
    bool mParamControlState = false;
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);

    boost::signals2::signal<void(const std::string&, int)> mSendParamValueAndIndex;
    boost::signals2::signal<void()> mResetControl;
};

} // namespace Corvell::WrapperLib
