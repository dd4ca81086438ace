/*
 * Keeps one on/off flag and carries each change of it to the bound parameters, the signals, the
 * listeners and the screen. Clicks, slots and parameter updates meet in SetToggleState, which does
 * this work in a fixed order. An update that comes from a parameter raises mUpdatingFromModel
 * first, so its value is not written back. ReadWidgetAttributes prepares the two values, the
 * looks, the images and the effect flags; painting and hit testing then pick among them by the
 * flag, the enablement and, for painting, the hover. InitAfterAllGUILoaded announces the starting
 * state, which SetToggleState would treat as no change.
 */
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Buttons.h"

#include <algorithm>
#include <climits>
#include <cfloat>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Each string is both the XML attribute read in ReadWidgetAttributes and the name its image is
// stored under, so the later lookups by role depend on the two staying equal.
constexpr const char* kActiveImage = "active-bg-image";
constexpr const char* kHoverActiveImage = "hover-active-bg-image";
constexpr const char* kDisableActiveImage = "disable-active-bg-image";

using DeclarativeUI::AttributesHolder;

IButton& Self(AttributesHolder& holder)
{
    // A cast to a reference throws std::bad_cast when the holder is not an IButton, so the table's
    // accessors have no null result to handle.
    return dynamic_cast<IButton&>(holder);
}

} // namespace

IButton::IButton(const std::string& name)
    : ButtonBase(name), IViewControlled(nullptr, std::vector<std::int32_t> {}, this)
{
    // Builds the chain for unset properties: hover and disabled look to the active drawable, and
    // that one looks to the button's own. The other constructor must build the same chain.
    mActiveDrawable.SetParent(static_cast<ADrawable*>(this));
    mHoverActiveDrawable.SetParent(&mActiveDrawable);
    mDisableActiveDrawable.SetParent(&mActiveDrawable);
}

IButton::IButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 std::int32_t paramId)
    : ButtonBase(name), IViewControlled(generator, paramId, this)
{
    mActiveDrawable.SetParent(static_cast<ADrawable*>(this));
    mHoverActiveDrawable.SetParent(&mActiveDrawable);
    mDisableActiveDrawable.SetParent(&mActiveDrawable);
}

IButton::~IButton()
{
    // The slots capture this button: none may run while its members go.
    EndSlotLifetime();
}

std::unique_ptr<DeclarativeUI::SmartComponent> IButton::Create(const XmlNode& element, const std::string& name,
                                                               MidiConfigManager* midiManager,
                                                               DeclarativeUI::SShared& shared)
{
    return Buttons::CreateButton(element, name, midiManager, shared);
}

//==============================================================================
// State

void IButton::SetToggleState(bool state)
{
    // A repeated state ends here without a write or a signal. This also stops a loop in which a
    // slot or a parameter answers a change by setting the same state again.
    if (state == mToggleState)
        return;
    // Stored before anything is told, so code called from the steps below already reads the new
    // state.
    mToggleState = state;
    if (IsBound() && !mUpdatingFromModel)
        WriteStateValue(state);
    if (mToggleStateChanged != nullptr)
        (*mToggleStateChanged)(state ? 1 : 0);
    if (state && mToggledOn != nullptr)
        (*mToggledOn)();
    if (!state && mToggledOff != nullptr)
        (*mToggledOff)();
    // The copy keeps the iteration valid while callbacks add or remove listeners. The lookup in
    // the live collection then skips a listener that an earlier callback has removed; one added
    // meanwhile waits for the next change.
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentStateChanged(this);
    repaint();
}

void IButton::WriteStateValue(bool state)
{
    // All bound parameters receive the same value; entries without a controller are passed over.
    const float value = GetValueForState(state);
    // One gesture per parameter and state change; a parameter already at the value (an
    // increment button's press) is left alone, so a click is one gesture to the host.
    for (BoundParameter& parameter : GetBoundParameters())
    {
        DeclarativeUI::IParameterController* controller = parameter.mController.get();
        if (controller == nullptr || controller->GetValue() == value)
            continue;
        // Scoped to one pass of the loop, so the gesture encloses a single SetValue and has ended
        // before the next parameter is touched.
        DeclarativeUI::ParamGesture gesture(*controller);
        controller->SetValue(value, true);
    }
}

float IButton::GetValueForState(bool state) const
{
    // Without invert, true gives the active value and false the inactive one. With invert, true
    // equals mInvert and gives the inactive value, so switching on writes 0 with the default
    // values.
    return state == mInvert ? mInactiveValue : mActiveValue;
}

bool IButton::GetStateForValue(std::int32_t index) const
{
    const float value = GetParameterControllerAt(index).GetValue();
    // Reverses GetValueForState by exact comparison. With an active value of 1 and no invert, 0.5
    // reads as off; with invert, the same 0.5 reads as on.
    return (value == mActiveValue) != mInvert;
}

void IButton::UpdateViewFromModel(std::int32_t paramId)
{
    if (!IsBound())
        return;
    // A negative index means the id is not among the bound parameters, and the view stays as it
    // is.
    const std::int32_t index = GetParamIdxFromId(paramId);
    if (index < 0)
        return;
    // Stops SetToggleState from writing the value back. With several bound parameters, the one
    // that changed decides the state and the others are not written from here.
    mUpdatingFromModel = true;
    try
    {
        SetToggleState(GetStateForValue(index));
    }
    catch (...)
    {
        // Slots and listeners run inside SetToggleState and may throw. If the flag stayed set,
        // later clicks would change the look but no longer reach the parameters.
        mUpdatingFromModel = false;
        throw;
    }
    mUpdatingFromModel = false;
}

void IButton::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Sends the starting state to whatever is connected by now. The signals are emitted directly
    // because SetToggleState returns early for the present state; no parameter is written and no
    // listener is told.
    if (mToggleStateChanged != nullptr)
        (*mToggleStateChanged)(mToggleState ? 1 : 0);
    if (mToggleState && mToggledOn != nullptr)
        (*mToggledOn)();
    if (!mToggleState && mToggledOff != nullptr)
        (*mToggledOff)();
}

//==============================================================================
// Mouse

void IButton::mouseEnter(const juce::MouseEvent& event)
{
    if (IsEffectivelyEnabled())
        SmartComponent::mouseEnter(event);
}

void IButton::mouseExit(const juce::MouseEvent& event)
{
    if (IsEffectivelyEnabled())
        SmartComponent::mouseExit(event);
}

void IButton::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Monostable takes precedence over the press trigger. A plain button does nothing to its state
    // here and waits for mouseUp; with the press trigger, an off button turns on now and the
    // release leaves it on.
    if (mMonostable)
        SetToggleState(true);
    else if (mClickOnMouseDown)
        SetToggleState(!mToggleState);
    SmartComponent::mouseDown(event);
}

void IButton::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Where the release happens plays no part: a release outside still toggles.
    if (mMonostable)
        SetToggleState(false);
    else if (!mClickOnMouseDown)
        SetToggleState(!mToggleState);
    SmartComponent::mouseUp(event);
}

bool IButton::hitTest(int x, int y)
{
    // The bounds test comes first, so the costlier pixel test runs just for points inside the
    // component.
    const bool inside = juce::Component::hitTest(x, y);
    if (mSkipAlphaHitTest || !inside)
        return inside;
    return AlphaHits(x, y);
}

bool IButton::AlphaHits(int x, int y) const
{
    const bool enabled = IsEffectivelyEnabled();
    // Picks the image by state and enablement; hover images play no part. A role without an image
    // falls back to the plain background, also for an active button.
    std::string role = mToggleState ? (enabled ? kActiveImage : kDisableActiveImage)
                                    : (enabled ? "bg-image" : "disable-bg-image");
    if (!HasNamedImage(role))
        role = "bg-image";
    const juce::Image image = GetNamedImage(role);
    if (image.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        // Scales the point from component size to image size: in a button 50 wide with an image
        // 100 wide, x = 10 samples column 20.
        const int column = static_cast<int>(static_cast<float>(x) * static_cast<float>(image.getWidth())
                                            / static_cast<float>(getWidth()));
        const int row = static_cast<int>(static_cast<float>(y) * static_cast<float>(image.getHeight())
                                         / static_cast<float>(getHeight()));
        const bool within = column >= 0 && row >= 0 && column < image.getWidth() && row < image.getHeight();
        // A point that maps outside the image counts as fully transparent.
        const float alpha = within ? static_cast<float>(image.getPixelAt(column, row).getAlpha()) : 0.0f;
        // Alpha 128 gives about 0.502 and passes a threshold of 0.5, while 127 gives about 0.498
        // and lets the click through.
        return alpha / 255.0f >= mAlphaHitThreshold;
    }
    // With no usable image, the background colour of the matching look decides for the whole
    // component: any alpha above zero is a hit.
    const ADrawable& drawable = mToggleState ? (enabled ? mActiveDrawable : mDisableActiveDrawable)
                                             : (enabled ? static_cast<const ADrawable&>(*this) : GetDisabledDrawable());
    return drawable.GetBackground().GetColour().getAlpha() != 0;
}

//==============================================================================
// Looks

const ADrawable& IButton::GetCurrentDrawable() const
{
    if (!mToggleState)
        return SmartComponent::GetCurrentDrawable();
    // Disabled is tested before hover, so a disabled button under the pointer keeps its disabled
    // look.
    if (!IsEffectivelyEnabled())
        return mDisableActiveDrawable;
    if (IsHovered())
        return mHoverActiveDrawable;
    return mActiveDrawable;
}

std::string IButton::GetCurrentBackgroundImageName() const
{
    if (mToggleState)
    {
        // Each missing image falls through to the next test, so a disabled active button that has
        // just an active image shows that one. The inactive state, or an active one without any of
        // these images, is left to the base class.
        if (!IsEffectivelyEnabled() && HasNamedImage(kDisableActiveImage))
            return kDisableActiveImage;
        if (IsHovered() && HasNamedImage(kHoverActiveImage))
            return kHoverActiveImage;
        if (HasNamedImage(kActiveImage))
            return kActiveImage;
    }
    return SmartComponent::GetCurrentBackgroundImageName();
}

void IButton::ApplyEffectFlags()
{
    ComponentFXList* effects = GetEffects();
    if (effects == nullptr)
        return;
    // The loop stops at the shorter of the two lists, so effects without a recorded flag, for
    // instance before the attributes are read, keep their setting.
    const std::vector<bool>& wanted = mToggleState ? mActiveEffects : mInactiveEffects;
    for (std::size_t i = 0; i < effects->size() && i < wanted.size(); ++i)
        if ((*effects)[i]->IsEnabled() != wanted[i])
            (*effects)[i]->SetEnabled(wanted[i]); // switching on drops the cached rendering
}

void IButton::PaintBeforeComponent(juce::Graphics& g)
{
    SmartComponent::PaintBeforeComponent(g);
    // SetToggleState does not touch the effects itself; its repaint leads here, where they catch
    // up with the state.
    ApplyEffectFlags();
}

void IButton::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The three active looks share the area found for the button itself, so a change of state or
    // hover does not shift the background.
    const juce::Rectangle<float> area = IDrawable::FindInheritedArea(static_cast<const ADrawable*>(this));
    mActiveDrawable.SetArea(area);
    mHoverActiveDrawable.SetArea(area);
    mDisableActiveDrawable.SetArea(area);
}

//==============================================================================
// XML

void IButton::ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    const std::string name = getName().toStdString();
    // An absent "monostable" or "invert" keeps the present setting, whereas an absent
    // "trig-on-mouse-down" resets it to false.
    mMonostable = GetBoolAttributeOrDefault("monostable", node, style, mMonostable, constants);
    mClickOnMouseDown = GetBoolAttributeOrDefault("trig-on-mouse-down", node, style, false, constants);
    if (IsBound())
    {
        mInvert = GetBoolAttributeOrDefault("invert", node, style, mInvert, constants);
        const std::int32_t n = GetNbDiscreteValues(-1);
        if (n > 0)
        {
            // Discrete parameters are given by index and default to the last and the first value.
            // With n = 4 the defaults become 3/3 = 1 and 0/3 = 0, and an active index of 1 becomes
            // about 0.333.
            const int active = JuceCorvellLib::GetAttribute<int>("active-discrete-value", node, style, n - 1, constants, INT_MAX);
            const int inactive = JuceCorvellLib::GetAttribute<int>("inactive-discrete-value", node, style, 0, constants, INT_MAX);
            // An index past the parameter's values would write a normalized value outside 0..1.
            const auto limited = [&](int index, const char* attribute) {
                if (index >= 0 && index < n)
                    return index;
                CLog::Log("gui", kLogWarning, "[IButton] ", name, ": ", attribute, " ", index,
                          " is not a value of the parameter; limited to 0..", n - 1, ".");
                // With n = 4, index 7 becomes 3 and index -2 becomes 0; the button is still built.
                return std::clamp(index, 0, n - 1);
            };
            const int activeIndex = limited(active, "active-discrete-value");
            const int inactiveIndex = limited(inactive, "inactive-discrete-value");
            const float last = static_cast<float>(n - 1);
            // A parameter with a single value would divide by zero. Both results become 0 instead,
            // and the equality check below then rejects the button.
            mActiveValue = n - 1 != 0 ? static_cast<float>(activeIndex) / last : 0.0f;
            mInactiveValue = n - 1 != 0 ? static_cast<float>(inactiveIndex) / last : 0.0f;
        }
        else
        {
            // Without discrete values the normalized values are read directly; absent ones keep
            // the members' present values, initially 1 and 0.
            mActiveValue = JuceCorvellLib::GetAttribute<float>("active-value", node, style, mActiveValue, constants, FLT_MAX);
            mInactiveValue = JuceCorvellLib::GetAttribute<float>("inactive-value", node, style, mInactiveValue, constants, FLT_MAX);
        }
        // Equal values would leave GetStateForValue unable to tell the states apart. Limiting can
        // lead here too: with n = 4, an active index of 9 becomes 3 and collides with an inactive
        // index of 3.
        if (mInactiveValue == mActiveValue)
            CORVELL_THROW("[IButton] " + name + ": active-value and inactive-value cannot be the same.");
    }

    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    const std::pair<const char*, ADrawable*> looks[] = {
        { "active-", &mActiveDrawable },
        { "hover-active-", &mHoverActiveDrawable },
        { "disable-active-", &mDisableActiveDrawable },
    };
    for (const auto& [prefix, drawable] : looks)
    {
        // The area is set in any case, but a look with no attribute under its prefix is not
        // initialised and goes on inheriting through its parents.
        drawable->SetArea(area);
        if (HasAttributeWithPrefix(prefix, node, style))
            drawable->InitFromXML(node, style, shared, prefix, false);
    }

    for (const char* role : { kActiveImage, kDisableActiveImage, kHoverActiveImage })
    {
        // An absent image is fine, but a named one that can't be set stops the creation. This loop
        // must precede the transparency flag below, which asks whether the active image is there.
        const std::string path = shared.GetOptionalStringAttribute(role, node, style, "");
        if (!path.empty() && !SetBackgroundImage(role, path, true))
            CORVELL_THROW("Can't find image " + path + " for component " + name);
    }
    // Only a button with an active image tests transparency.
    mSkipAlphaHitTest = !HasNamedImage(kActiveImage);

    if (ComponentFXList* effects = GetEffects())
    {
        // The effects' enabled flags at this moment become the inactive set, so this must run
        // before ApplyEffectFlags has switched them for an active state.
        mInactiveEffects.assign(effects->size(), false);
        mActiveEffects.assign(effects->size(), false);
        for (std::size_t i = 0; i < effects->size(); ++i)
        {
            mInactiveEffects[i] = (*effects)[i]->IsEnabled();
            // Attribute numbers start at 1: index 0 reads "active-fx1-on". When it is absent, the
            // effect behaves the same in both states.
            mActiveEffects[i] = GetBoolAttributeOrDefault("active-fx" + std::to_string(i + 1) + "-on", node, style,
                                                          mInactiveEffects[i], constants);
        }
    }
}

//==============================================================================
// Signals, slots, attribute table

bool IButton::CreateSignal(const std::string& name)
{
    if (name == "ToggledOn" || name == "ToggledOff")
    {
        // The signals are created on request and their pointers are null until then, which is why
        // the emitting code tests them.
        RegisterOwnedSignal<void()>(name, name == "ToggledOn" ? mToggledOn : mToggledOff);
        return true;
    }
    return CreateOwnSignal<void(int)>(name, "ToggleStateChanged", mToggleStateChanged)
           || SmartComponent::CreateSignal(name);
}

// The slots go through SetToggleState and so also write the bound parameters. "SetToggleState"
// takes numbers above zero as on: 1 and 5 switch on, 0 and -1 switch off. Other names go to the
// base class.
bool IButton::CreateSlot(const std::string& name)
{
    const std::string component = getName().toStdString();
    if (name == "SwitchOn")
        RegisterSlot<void()>(name, DeclarativeUI::GuardSlot<>(name, component, [this] { SetToggleState(true); }));
    else if (name == "SwitchOff")
        RegisterSlot<void()>(name, DeclarativeUI::GuardSlot<>(name, component, [this] { SetToggleState(false); }));
    else if (name == "SetToggleState")
        RegisterSlot<void(int)>(name,
                                DeclarativeUI::GuardSlot<int>(name, component, [this](int v) { SetToggleState(v > 0); }));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

const DeclarativeUI::AttributesTable& IButton::GetAttributesTable() const
{
    // Built once, by the first button that asks, and shared by the later ones. The accessors
    // therefore take the holder as an argument; capturing this button would tie them to one
    // instance and dangle after it is gone.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(std::string(kTableName));
        const DeclarativeUI::AttributesTable& drawable = mActiveDrawable.GetAttributesTable();
        t.AddPrefixed("active-", [](AttributesHolder& h) -> AttributesHolder* { return &Self(h).mActiveDrawable; },
                      drawable);
        t.AddPrefixed("hover-active-",
                      [](AttributesHolder& h) -> AttributesHolder* { return &Self(h).mHoverActiveDrawable; }, drawable);
        t.AddPrefixed("disable-active-",
                      [](AttributesHolder& h) -> AttributesHolder* { return &Self(h).mDisableActiveDrawable; },
                      drawable);
        t.AddField<&IButton::mMonostable>("monostable", false);
        t.AddMember<&SmartComponent::mClickOnMouseDown>("trig-on-mouse-down", false);
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
