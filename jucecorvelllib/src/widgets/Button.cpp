/*
 * Turns mouse and accessibility input into an on/off state, and that state into images, signals
 * and listener calls. The mouse handlers decide whether a press or release counts and hand the
 * wanted state to OnClickedToState, while SetToggleState stores a state and announces it. Painting
 * reads the stored state together with hover and enablement to choose an image. Signals exist only
 * once CreateSignal has made them, so each is checked for null before it is sent. A latching
 * button flips per click; a non-latching one is switched off again on release.
 */
#include "jucecorvelllib/src/widgets/Button.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr const char* kImageOn = "img-on";
constexpr const char* kImageOff = "img-off";
constexpr const char* kImageDisable = "img-disable";
constexpr const char* kImageHoverOn = "img-hover-on";
constexpr const char* kImageHoverOff = "img-hover-off";

bool IsUnset(juce::Colour colour) noexcept
{
    return colour.getARGB() == Button::kUnsetColour;
}

// The match is case-sensitive. The size test comes first because the subtraction would wrap around
// for a path shorter than the suffix.
bool EndsWithSvg(const std::string& path)
{
    constexpr std::string_view suffix = ".svg";
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// An accessibility press is delivered as the return key, so it bypasses the mouse handlers with
// their click filter and hover test. The action holds a reference to the button and must not
// outlive it.
Button::ButtonAH::ButtonAH(Button& button)
    : juce::AccessibilityHandler(button, juce::AccessibilityRole::button,
                                 juce::AccessibilityActions().addAction(
                                     juce::AccessibilityActionType::press,
                                     [&button] { button.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); }))
{
}

Button::Button(const std::string& name, bool latching) : ButtonBase(name), mLatching(latching)
{
}

Button::~Button()
{
    // The signals go first, in reverse order, so no slot runs on a half-destroyed button.
    mToggleStatusInverted.reset();
    mToggleStatus.reset();
    mToggleOff.reset();
    mToggleOn.reset();
    mToggleStateChangedInverted.reset();
    mToggleStateChanged.reset();
}

// Values come from the element or its predefined style. With monostable alone the button is
// non-latching and acts on mouse down; with nothing given it latches and acts on release. Asking
// for both click filters throws, since no click could pass them together.
ToggleAttributes Button::GetToggleAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    ToggleAttributes attributes;
    const bool monostable = GetBoolAttributeOrDefault("monostable", &element, style, false, constants);
    attributes.mLatching = !monostable;
    attributes.mTriggerOnMouseDown = monostable;
    attributes.mRightClickOnly = GetBoolAttributeOrDefault("right-click-only", &element, style, false, constants);
    attributes.mLeftClickOnly = GetBoolAttributeOrDefault("left-click-only", &element, style, false, constants);
    if (attributes.mLeftClickOnly && attributes.mRightClickOnly)
        CORVELL_THROW(std::string("Does not support both ") + "left-click-only" + " and " + "right-click-only"
                      + " used together.");
    // The value derived from monostable serves as the default here, so an explicit
    // istrigonmousedown overrides it.
    attributes.mTriggerOnMouseDown = GetBoolAttributeOrDefault("istrigonmousedown", &element, style,
                                                               attributes.mTriggerOnMouseDown, constants);
    return attributes;
}

// Leaves out mLatching, which the constructor takes; a caller has to pass it there, as
// CreateIconButton does.
void Button::SetToggleAttributes(const ToggleAttributes& attributes)
{
    mClickOnMouseDown = attributes.mTriggerOnMouseDown;
    mRightClickOnly = attributes.mRightClickOnly;
    mLeftClickOnly = attributes.mLeftClickOnly;
}

std::unique_ptr<Button> Button::CreateIconButton(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const ToggleAttributes toggle = GetToggleAttribute(element, shared);
    auto button = std::make_unique<Button>(title, toggle.mLatching);
    button->SetToggleAttributes(toggle);
    return button;
}

// Colours, background and glow are applied on every call, so setting the same state again
// refreshes the look. Change signals and listeners run only on a real change, the status signals
// every time: calling this twice with true on a button that is off sends ToggleOn once and
// ToggleStatus(1) twice.
void Button::SetToggleState(bool on)
{
    const bool changed = on != mToggleState;
    if (changed)
    {
        ApplyEffectStates(on);
        SwapTexts(on);
    }
    ApplyStateColours(on);
    ApplyStateTextColours(on);
    ApplyStateBackground(on);
    if (mTextGlowWhileOn)
        GetTextPart().SetGlow(on);
    if (changed)
    {
        // Stored before anything is sent, so slots and listeners that query the button see the new
        // state.
        mToggleState = on;
        const int value = on ? 1 : 0;
        if (mToggleStateChanged != nullptr)
            (*mToggleStateChanged)(value);
        if (mToggleStateChangedInverted != nullptr)
            (*mToggleStateChangedInverted)(1 - value);
        if (auto& signal = on ? mToggleOn : mToggleOff; signal != nullptr)
            (*signal)();
        // Iterates over a copy, because a callback may add or remove listeners. The lookup before
        // each call skips one that an earlier callback removed and that may no longer exist.
        const auto listeners = GetListeners();
        for (auto* listener : listeners)
            if (GetListeners().count(listener) != 0)
                listener->onSmartComponentStateChanged(this);
        repaint();
    }
    EmitToggleStatus();
}

// Empty here. SetToggleState calls it while mToggleState still holds the old state, so the new one
// is known only from the argument.
void Button::ApplyEffectStates(bool /*on*/)
{
}

void Button::SwapTexts(bool /*on*/)
{
}

void Button::ApplyStateBackground(bool /*on*/)
{
}

void Button::EmitToggleStatus()
{
    // Reads the member rather than a passed value: if a slot changed the state again during
    // SetToggleState, the outer call still reports the latest one.
    const int value = mToggleState ? 1 : 0;
    if (mToggleStatus != nullptr)
        (*mToggleStatus)(value);
    if (mToggleStatusInverted != nullptr)
        (*mToggleStatusInverted)(1 - value);
}

void Button::ApplyStateColours(bool /*on*/)
{
}

void Button::ApplyStateTextColours(bool /*on*/)
{
}

void Button::SetInactiveTextColour(juce::Colour colour)
{
    mInactiveTextColour = colour;
    mStateTextColoursGiven = true;
    ApplyStateColours(mToggleState);
}

void Button::SetActiveTextColour(juce::Colour colour)
{
    mActiveTextColour = colour;
    mStateTextColoursGiven = true;
    ApplyStateColours(mToggleState);
}

void Button::SetInactiveBackgroundColour(juce::Colour colour)
{
    mInactiveBackgroundColour = colour;
    mStateBackgroundColoursGiven = true;
    if (!mToggleState)
        ADrawable::SetBackgroundColour(colour);
}

// Only stored, even while the button is on; the inactive colour, by contrast, reaches the drawable
// at once while the button is off.
void Button::SetActiveBackgroundColour(juce::Colour colour)
{
    mActiveBackgroundColour = colour;
    mStateBackgroundColoursGiven = true;
}

void Button::SetHoverBackgroundColour(juce::Colour colour)
{
    mHoverBackgroundColour = colour;
}

void Button::SetInactiveBorderColour(juce::Colour colour)
{
    mInactiveBorderColour = colour;
    mStateBorderColoursGiven = true;
    ApplyStateTextColours(mToggleState);
}

void Button::SetActiveBorderColour(juce::Colour colour)
{
    mActiveBorderColour = colour;
    mStateBorderColoursGiven = true;
    ApplyStateTextColours(mToggleState);
}

// While the button is on, the text is only remembered and the shown text stays; SetActiveText
// mirrors this for the off state.
void Button::SetButtonText(const std::string& text)
{
    mInactiveText = text;
    if (!mToggleState)
        SetText(text);
}

void Button::SetActiveText(const std::string& text)
{
    mActiveText = text;
    if (mToggleState)
        SetText(text);
}

// A disabled button without a valid disabled image falls through to its on or off image. The hover
// images have no such fallback to the plain ones.
juce::Image Button::GetStateImage(bool on) const
{
    if (!IsEffectivelyEnabled())
        if (juce::Image image = GetNamedImage(kImageDisable); image.isValid())
            return image;
    if (on)
        return GetNamedImage(IsHovered() ? kImageHoverOn : kImageOn);
    return GetNamedImage(IsHovered() ? kImageHoverOff : kImageOff);
}

// Unlike GetStateImage, this does not fall back: a disabled button yields the disabled key whether
// or not that image exists, and HasStateImage answers for that key alone.
std::string Button::StateImageKey() const
{
    if (!IsEffectivelyEnabled())
        return kImageDisable;
    if (mToggleState)
        return IsHovered() ? kImageHoverOn : kImageOn;
    return IsHovered() ? kImageHoverOff : kImageOff;
}

bool Button::HasStateImage() const
{
    return HasNamedImage(StateImageKey());
}

// Judged by the hover-off image alone, and the path's ending is not enough: the image manager must
// also return a drawable for it.
bool Button::IsHoverImageSvg() const
{
    const std::string path = GetNamedImagePath(kImageHoverOff);
    return EndsWithSvg(path) && CorvellImageManager::GetInstance()->GetDrawable(path) != nullptr;
}

// The image is stretched over the whole bounds and goes first, so that the base painting, the icon
// and the switch lie on top. Those are drawn even without a valid image.
void Button::DrawStateImage(juce::Graphics& g, const juce::Image& image)
{
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat());
    SmartComponent::PaintComponent(g);
    PaintIcon(g);
    PaintSwitch(g);
}

// Left-only really means "not right", so a middle click passes it, while right-only rejects that
// click.
bool Button::PassesClickFilter(const juce::MouseEvent& event) const noexcept
{
    const bool right = event.mods.isRightButtonDown();
    return (!mRightClickOnly || right) && (!mLeftClickOnly || !right);
}

void Button::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
}

void Button::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
}

void Button::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    if (mClickOnMouseDown && PassesClickFilter(event))
        OnClickedToState(!mToggleState);
    SmartComponent::mouseDown(event);
}

void Button::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Comes before the position test and skips the click filter, so a non-latching button also
    // lets go when the pointer was dragged off it.
    if (!mLatching)
        OnClickedToState(false);
    // A release away from the button is no click; synthetic releases carry only a position.
    const bool over = IsHovered() || getLocalBounds().contains(event.getPosition());
    // Touch releases are exempt and go on even when they end outside the button.
    if (!over && event.source.getType() != juce::MouseInputSource::InputSourceType::touch)
        return;
    // A button that acts on mouse down has already flipped there; acting again here would undo the
    // click, off to on and back to off. Holding shift on a debug-selected button also suppresses
    // the flip.
    if (mLatching && !mClickOnMouseDown && !(mDebugSelected && event.mods.isShiftDown()) && PassesClickFilter(event))
        OnClickedToState(!mToggleState);
    SmartComponent::mouseUp(event);
}

bool Button::hitTest(int x, int y)
{
    return SmartComponent::hitTest(x, y);
}

void Button::enablementChanged()
{
    SmartComponent::enablementChanged();
}

std::unique_ptr<juce::AccessibilityHandler> Button::createAccessibilityHandler()
{
    return std::make_unique<ButtonAH>(*this);
}

void Button::UpdateAfterChildrenLoading()
{
    if (mIcon.mIsIcon)
        MakeIconAttributesRelative();
    RefreshFonts();
}

// Only ToggleStatus and its inverse are sent at load; the on, off and change signals wait for a
// real change.
void Button::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Everything connected in the XML receives the initial state.
    EmitToggleStatus();
}

void Button::PaintComponent(juce::Graphics& g)
{
    DrawStateImage(g, GetStateImage(mToggleState));
}

// Any valid state image replaces the overlay, including the on or off image that a disabled button
// falls back to.
void Button::PaintDisabledOverlay(juce::Graphics& g)
{
    if (GetStateImage(mToggleState).isValid())
        return;
    SmartComponent::PaintDisabledOverlay(g);
}

// The fonts are refreshed last, once the children have their new bounds.
void Button::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    RefreshFonts();
}

// A non-latching button that is on supplies its own drawable; in the other cases the base class
// chooses.
const ADrawable& Button::GetCurrentDrawable() const
{
    if (!mLatching && mToggleState)
        return *this;
    return SmartComponent::GetCurrentDrawable();
}

// The chain stops at the first name that CreateOwnSignal accepts, and names unknown here are left
// to the base class.
bool Button::CreateSignal(const std::string& name)
{
    if (CreateOwnSignal(name, "ToggleStateChanged", mToggleStateChanged)
        || CreateOwnSignal(name, "ToggleStateChangedInverted", mToggleStateChangedInverted)
        || CreateOwnSignal(name, "ToggleOn", mToggleOn) || CreateOwnSignal(name, "ToggleOff", mToggleOff)
        || CreateOwnSignal(name, "ToggleStatus", mToggleStatus)
        || CreateOwnSignal(name, "ToggleStatusInverted", mToggleStatusInverted))
        return true;
    return SmartComponent::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
