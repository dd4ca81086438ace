#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <boost/signals2/signal.hpp>

#include <array>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

struct SignalSpec
{
    const char* name;
    SignalType type;
};

// The base's signals, in the order a name is matched against them.
constexpr std::array<SignalSpec, 20> kSignalSpecs { {
    {"ComponentChanged", e_void_string},  {"MouseDown", e_void_string},
    {"MouseDownVoid", e_void_void},       {"MouseUpVoid", e_void_void},
    {"MouseClick", e_void_int},           {"MouseDoubleClickVoid", e_void_void},
    {"MouseHover", e_void_int},           {"IsVisible", e_void_void},
    {"IsNotVisible", e_void_void},        {"VisibilityChanged", e_void_int},
    {"SwitchToVisible", e_void_void},     {"SwitchToNotVisible", e_void_void},
    {"IsShown", e_void_int},              {"EnablementChanged", e_void_int},
    {"HeightChanged", e_void_int},        {"WidthChanged", e_void_int},
    {"ComponentDraggedY", e_void_int},    {"TextChanged", e_void_string},
    {"TextChangedVoid", e_void_void},     {"NewTooltipMessage", e_void_string},
} };

using VoidSignal = boost::signals2::signal<void()>;
using IntSignal = boost::signals2::signal<void(int)>;
using StringSignal = boost::signals2::signal<void(const std::string&)>;

int FindSignalIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kSignalSpecs.size(); ++i)
        if (name == kSignalSpecs[i].name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

struct SmartComponent::SignalSet
{
    std::array<std::unique_ptr<boost::signals2::signal_base>, kSignalSpecs.size()> signals;
};

// ---------------------------------------------------------------------------------------------
// Construction and destruction

SmartComponent::SmartComponent(const std::string& name)
    : juce::Component(Utils::ToJuceString(name)),
      ADrawable(name),
      mSignals(std::make_unique<SignalSet>())
{
    setRepaintsOnMouseActivity(false);
    ADrawable::SetRepaintHandler(this);
    mHoverDrawable.SetParent(static_cast<ADrawable*>(this));
    mDisabledDrawable.SetParent(static_cast<ADrawable*>(this));
    mHoverDrawable.SetRepaintHandler(this);
    mDisabledDrawable.SetRepaintHandler(this);
}

SmartComponent::~SmartComponent()
{
    // Slots of this class and of derived ones capture `this`: end them before any member goes.
    EndSlotLifetime();

    const auto listeners = mListeners;
    for (ISmartComponentListener* listener : listeners)
    {
        listener->onSmartComponentDeleted(this);
        listener->ForgetComponent(this);
    }
    mListeners.clear();

    if (mOwnLookAndFeel != nullptr && &getLookAndFeel() == mOwnLookAndFeel.get())
        setLookAndFeel(nullptr);
    mBindingHook = nullptr;
    if (mUsesOpenGL && mRenderState != nullptr)
        mRenderState->UnregisterOpenGLComponent(*this);

    mSignals.reset();
    mOwnedChildren.clear();
    mExtraDrawables.clear();
    mEffects.reset();
}

// ---------------------------------------------------------------------------------------------
// Signals

bool SmartComponent::CreateSignal(const std::string& name)
{
    const int index = FindSignalIndex(name);
    if (index >= 0)
    {
        auto& slot = mSignals->signals[static_cast<std::size_t>(index)];
        // A signal already made stays: the registry and its connections point at it.
        switch (kSignalSpecs[static_cast<std::size_t>(index)].type)
        {
        case e_void_void:
            if (slot == nullptr)
                slot = std::make_unique<VoidSignal>();
            RegisterSignal<void()>(name, static_cast<VoidSignal*>(slot.get()));
            break;
        case e_void_int:
            if (slot == nullptr)
                slot = std::make_unique<IntSignal>();
            RegisterSignal<void(int)>(name, static_cast<IntSignal*>(slot.get()));
            break;
        default:
            if (slot == nullptr)
                slot = std::make_unique<StringSignal>();
            RegisterSignal<void(const std::string&)>(name, static_cast<StringSignal*>(slot.get()));
            break;
        }
        return true;
    }
    if (mBindingHook != nullptr)
        return mBindingHook->CreateSignal(*this, name);
    return false;
}

void SmartComponent::EmitSignal(const std::string& name) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<VoidSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)();
}

void SmartComponent::EmitSignal(const std::string& name, int value) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<IntSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)(value);
}

void SmartComponent::EmitSignal(const std::string& name, const std::string& value) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<StringSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)(value);
}

// ---------------------------------------------------------------------------------------------
// Listeners

void SmartComponent::AddListener(ISmartComponentListener* listener)
{
    if (listener == nullptr)
        return;
    CLog::Log("gui", kLogDebug, "Add Listeners for widget ", getName().toStdString(), " : ",
              listener->GetListenerName());
    listener->mComponents.insert(this);
    mListeners.insert(listener);
}

void SmartComponent::RemoveListener(ISmartComponentListener* listener)
{
    if (listener == nullptr)
        return;
    if (mListeners.erase(listener) > 0)
        CLog::Log("gui", kLogDebug, "Remove Listeners for widget ", getName().toStdString(), " : ",
                  listener->GetListenerName());
    listener->ForgetComponent(this);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
