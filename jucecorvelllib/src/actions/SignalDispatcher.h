#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** Forwards what arrives on its mode's slots to a list of targets: by index, to all, with an
    index appended, through an index table, without arguments, or as the AND / OR of several
    inputs.
    @code
    <signal_dispatcher title="d" slot_transfered="TransfertIntToChildren($1, 2)" signal="IntChanged" src="knob">
      <target title="label" slot="SetValue"/><target/><target title="meter" slot="SetLevel"/>
    </signal_dispatcher>
    @endcode
    Code builds one by adding targets before InitFromXML:
    @code
    SignalDispatcher combiner("x_internal_dispatcher", "Or", 2, {});
    combiner.AddTarget(&manager, "x", "Forward");
    combiner.InitFromXML();
    @endcode
    Every dispatcher has the slot "Enable"(int). GUI thread only. */
class SignalDispatcher : public DeclarativeUI::ISmartComponentListener,
                         public DeclarativeUI::Slots,
                         public DeclarativeUI::Signals
{
public:
    /** Reads a "signal_dispatcher" node; every refusal throws CException. */
    static std::unique_ptr<SignalDispatcher> Create(const XmlNode& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared);

    /** `generatedSlots` is n of the AddIdx, And and Or modes; `arguments` the Reindex table. */
    SignalDispatcher(const std::string& name, const std::string& mode, std::int32_t generatedSlots,
                     std::vector<std::string> arguments);
    ~SignalDispatcher() override;

    /** Appends a target that receives on `slotText` of `slots` (not owned). */
    void AddTarget(DeclarativeUI::Slots* slots, const std::string& title, const std::string& slotText);
    /** Appends a target that takes an index and receives nothing. */
    void AddPlaceholder();
    void SetAlwaysEvaluate(bool always) noexcept { mAlwaysEvaluate = always; }

    /** Checks the mode against the targets and attributes, connects the targets and registers
        the mode's slots; throws CException on a refusal. Call once. */
    void InitFromXML();

    /** The broadcast of the "SignalAllVoid", "SignalAllInt" and "SignalAllString" modes, as
        their slots run it (the int and string values are kept for "Reemit"). */
    void DispatchVoid();
    void DispatchInt(std::int32_t value);
    void DispatchString(const std::string& value);

    /** The most slots "nb-generated-slots" may ask for. */
    static constexpr std::int32_t kMaxGeneratedSlots = 4096;

    const std::string& GetName() const noexcept { return GetListenerName(); }
    const std::string& GetMode() const noexcept { return mMode; }
    bool IsEnabled() const noexcept { return mEnabled; }

private:
    template <typename Sig>
    using SignalPtr = std::unique_ptr<boost::signals2::signal<Sig>>;
    using ForwardSignal =
        std::variant<std::monostate, SignalPtr<void()>, SignalPtr<void(int)>, SignalPtr<void(const std::string&)>,
                     SignalPtr<void(const std::string&, int)>, SignalPtr<void(double, int)>,
                     SignalPtr<void(double, double)>, SignalPtr<void(double)>, SignalPtr<void(int, int)>>;

    struct Target
    {
        /** Null for a placeholder. */
        DeclarativeUI::Slots* mSlots = nullptr;
        std::string mTitle;
        std::string mSlotText;
        ForwardSignal mSignal;
        /** False while the forward signal is absent or its connection failed. */
        bool mConnected = false;
    };

    template <typename Sig>
    void ConnectChildren();
    template <typename Sig, typename... Args>
    void Send(Target& target, Args... args);
    template <typename Sig, typename... Args>
    void SendAll(Args... args);
    template <typename Sig, typename... Args>
    void SendFirst(Args... args);
    template <typename Sig, typename... Args>
    void SendAt(std::int32_t index, Args... args);

    void RefuseArguments() const;
    void RefuseMoreThanOneChild() const;
    /** Negative counts and counts above kMaxGeneratedSlots. */
    void RefuseBadCount() const;
    void RegisterTransfertSlots();
    void RegisterSignalAllSlots();
    void RegisterAddIdxSlots();
    void RegisterLogicSlots();
    void RegisterReindexSlots();
    void RegisterDropSlots();
    void SetLogicInput(std::size_t input, std::int32_t value);
    /** The table entry for index k of a call, or none (logged where the index is bad). */
    std::optional<std::int32_t> Reindexed(std::int32_t index, bool indexFirst) const;

    std::string mMode;
    std::int32_t mGeneratedSlots;
    bool mEnabled = true;
    std::vector<std::string> mArguments;
    /** mArguments read as numbers; none for "_". */
    std::vector<std::optional<std::int32_t>> mIndexTable;
    std::vector<Target> mTargets;
    /** n inputs, then the previous result (kNoResult before the first). */
    std::vector<std::int32_t> mLogicInputs;
    bool mAlwaysEvaluate = false;
    std::int32_t mLastInt = 0;
    std::string mLastString;
    double mLastDouble1 = 0.0;
    double mLastDouble2 = 0.0;
    double mLastDouble = 0.0;
    bool mHasLastValue = false;
    /** Forward signals of another signature replaced by a second InitFromXML: the registry
        still points at them. */
    std::vector<ForwardSignal> mRetired;
};

} // namespace Corvell::JuceCorvellLib
