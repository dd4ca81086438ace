/*
 * Runs a button with an on and an off state: it reads its look and click rules from an XML
 * element, turns mouse events into state requests, and swaps texts, colours, images and effects
 * when the state changes. CreateIconButton reads the attributes first, since the constructor needs
 * the latching flag, and then applies them. The mouse handlers pass the wanted state to
 * OnClickedToState, while SetToggleState changes mToggleState and sends the signals.
 * UpdateAfterChildrenLoading records the off look and fills in active colours that were not given.
 * Painting picks a raster image by state, hover and enablement, or else an SVG.
 */
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

using namespace ButtonKeys;

// Tells DrawStateImage whether using the image as a mask would leave anything to see. An image
// without an alpha channel counts as visible at once; otherwise the scan stops at the first pixel
// with an alpha above 0, so a fully transparent image is read to its end.
bool HasVisiblePixel(const juce::Image& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0)
                return true;
    return false;
}

bool IsUnset(juce::Colour colour) noexcept
{
    // The whole ARGB value is compared, so another colour with alpha 0 still counts as given.
    return colour.getARGB() == Button::kUnsetColour;
}

bool EndsWithSvg(const std::string& path)
{
    // The test is case-sensitive: "play.svg" is a vector image, "play.SVG" is handled as a raster
    // one.
    return path.ends_with(".svg");
}

/** The hover drawable's colour of a state: the hover-active colour while on and enabled, the
    active colour while on when the state colours are given, else the hover colour; none
    without a hover colour, and none while disabled and not on. */
std::optional<juce::Colour> ChooseHoverColour(bool on, bool enabled, bool given, juce::Colour active,
                                              juce::Colour hover, juce::Colour hoverActive)
{
    // The tests run from the special case to the general one. On, disabled and with state colours
    // given, the hover-active test fails and the active colour is returned; off and disabled, the
    // result is none and the caller leaves the hover drawable as it is.
    if (IsUnset(hover))
        return std::nullopt;
    if (!IsUnset(hoverActive) && enabled && on)
        return hoverActive;
    if (given && on)
        return active;
    if (!enabled)
        return std::nullopt;
    return hover;
}

} // namespace

Button::ButtonAH::ButtonAH(Button& button) : SmartComponentAH(button, juce::AccessibilityRole::button) {}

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

ToggleAttributes Button::GetToggleAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    // An empty result stands for "not given", so an attribute set to an empty string leaves its
    // default in place.
    const auto text = [&](std::string_view name) { return shared.GetOptionalStringAttribute(name, &element, style, ""); };
    const auto flag = [&](std::string_view name, bool fallback) {
        return GetBoolAttributeOrDefault(name, &element, style, fallback, constants);
    };
    const auto present = [&](const std::string& name) { return FindAttributeNode(name, &element, style) != nullptr; };

    ToggleAttributes attributes;
    // The prefix gives four paths at once: "img/play" becomes "img/playOn.png", "img/playOff.png",
    // "img/playHoverOn.png" and "img/playHoverOff.png". With kNoHoverImg the hover paths are the
    // same as the plain ones. The single image attributes are read afterwards so that they can
    // replace parts of this set.
    if (const std::string prefix = text(kImgPath); !prefix.empty())
    {
        const std::string hover = flag(kNoHoverImg, false) ? "" : "Hover";
        attributes.mImageOn = prefix + "On.png";
        attributes.mImageOff = prefix + "Off.png";
        attributes.mImageHoverOn = prefix + hover + "On.png";
        attributes.mImageHoverOff = prefix + hover + "Off.png";
    }
    // The on image also becomes the hover image, which drops a hover path built from the prefix.
    // The hover attributes must therefore be read after this one and the off image, or they would
    // be overwritten.
    if (const std::string on = text(kImgOn); !on.empty())
        attributes.mImageOn = attributes.mImageHoverOn = on;
    if (const std::string off = text(kImgOff); !off.empty())
        attributes.mImageOff = attributes.mImageHoverOff = off;
    if (const std::string disable = text(kImgDisable); !disable.empty())
        attributes.mImageDisable = disable;
    if (const std::string hoverOff = text(kImgHoverOff); !hoverOff.empty())
        attributes.mImageHoverOff = hoverOff;
    if (const std::string hoverOn = text(kImgHoverOn); !hoverOn.empty())
        attributes.mImageHoverOn = hoverOn;

    // The one boolean that may be a text constant as well.
    bool monostable = false;
    if (const XmlAttribute* attribute = FindAttributeNode(kMonostable, &element, style))
        monostable = xml_tools::ParseBoolWithConstants(
            shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size())),
            std::string_view(element.name(), element.name_size()), kMonostable, constants);
    // A monostable button is not latching, and by default it acts on the press. kIsTrigOnMouseDown
    // is read later with this value as its fallback, so it can also make a latching button act on
    // the press.
    attributes.mLatching = !monostable;
    attributes.mTriggerOnMouseDown = monostable;
    attributes.mRightClickOnly = flag(kRightClickOnly, false);
    attributes.mLeftClickOnly = flag(kLeftClickOnly, false);
    // PassesClickFilter would ask for a click that is both right and not right, so the button
    // could never pass one.
    if (attributes.mLeftClickOnly && attributes.mRightClickOnly)
        CORVELL_THROW("Does not support both " + kLeftClickOnly + " and " + kRightClickOnly
                      + " used together.");
    attributes.mTriggerOnMouseDown = flag(kIsTrigOnMouseDown, attributes.mTriggerOnMouseDown);

    attributes.mActiveText = text(kTextActive);
    if (const XmlAttribute* iconText = FindAttributeNode(kIconTextActive, &element, style))
        attributes.mActiveIconText.assign(iconText->value(), iconText->value_size());
    attributes.mTextGlowWhileOn = flag(kTextGlowActive, false);

    // Transparent white means "not given", so it cannot be given explicitly.
    const std::string elementName(element.name(), element.name_size());
    const auto colour = [&](const std::string& name, juce::Colour& target) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
        if (attribute == nullptr)
            return;
        const std::uint32_t value = AColour::ColourFromAttribute(attribute, shared);
        if (value == kUnsetColour)
            CORVELL_THROW("Cannot use transparentwhite colour for attribute " + name + " on component "
                          + elementName + "as it is the default value");
        target = juce::Colour(value);
    };
    colour(kTextColorActive, attributes.mActiveTextColour);
    colour(kTextColorHover, attributes.mHoverTextColour);
    colour(kTextColorHoverActive, attributes.mHoverActiveTextColour);
    attributes.mHoverText = text(kHoverText);
    colour(kBgActiveColor, attributes.mActiveBackgroundColour);
    colour(kBorderActiveColor, attributes.mActiveBorderColour);
    colour(kBorderHoverColor, attributes.mHoverBorderColour);
    colour(kBorderHoverActiveColor, attributes.mHoverActiveBorderColour);
    colour(kHoverActiveColor, attributes.mHoverActiveColour);

    // "fx1", "fx2", ... build the effect list; pair n belongs to effect n.
    for (int n = 1;; ++n)
    {
        // The list ends at the first gap: with "fx1" and "fx3" but no "fx2" it gets one entry.
        // ApplyEffectStates matches entries to effects by index, so an entry may not be left out
        // in the middle.
        const std::string effect = "fx" + std::to_string(n);
        if (text(effect).empty())
            break;
        const std::string key = effect + "-on";
        ButtonEffectState state;
        if (present(key))
            state.mOff = flag(key, state.mOff);
        if (present(key + "-state-off"))
            state.mOff = flag(key + "-state-off", state.mOff);
        // The on state starts as a copy of the off state, so this must follow both reads of mOff
        // and come before "-state-on". With "fx1-on" true and "fx1-state-on" false, mOff is true
        // and mOn is false.
        state.mOn = state.mOff;
        if (present(key + "-state-on"))
            state.mOn = flag(key + "-state-on", state.mOn);
        attributes.mEffectStates.push_back(state);
    }
    return attributes;
}

void Button::SetToggleAttributes(const ToggleAttributes& attributes)
{
    const std::pair<const std::string*, const std::string*> images[] = {
        {&kImgOn, &attributes.mImageOn},           {&kImgOff, &attributes.mImageOff},
        {&kImgHoverOn, &attributes.mImageHoverOn}, {&kImgHoverOff, &attributes.mImageHoverOff},
        {&kImgDisable, &attributes.mImageDisable},
    };
    // An empty path means that the button has no image of that kind and is skipped; a path that
    // cannot be loaded throws, and the button is not finished.
    for (const auto& [key, path] : images)
        if (!path->empty() && !SetNamedImageFromPath(*key, *path, true))
            CORVELL_THROW("Can't find image for button " + getName().toStdString());
    // The size comes from the on image, so the images have to be set first.
    FitSizeToImage(kImgOn);
    mClickOnMouseDown = attributes.mTriggerOnMouseDown;

    // This marks the state text colours as given even when the active colour is unset;
    // UpdateAfterChildrenLoading later puts the off colour in its place. The background and border
    // setters below work the same way.
    SetTextStateColour(mActiveTextColour, attributes.mActiveTextColour);
    mHoverTextColour = attributes.mHoverTextColour;
    mHoverActiveTextColour = attributes.mHoverActiveTextColour;

    SetActiveBackgroundColour(attributes.mActiveBackgroundColour);

    SetBorderStateColour(mActiveBorderColour, attributes.mActiveBorderColour);
    mHoverBorderColour = attributes.mHoverBorderColour;
    mHoverActiveBorderColour = attributes.mHoverActiveBorderColour;

    SetActiveText(attributes.mActiveText);
    mActiveIconText = attributes.mActiveIconText;
    mRightClickOnly = attributes.mRightClickOnly;
    mLeftClickOnly = attributes.mLeftClickOnly;
    mHoverActiveColour = attributes.mHoverActiveColour;
    mTextGlowWhileOn = attributes.mTextGlowWhileOn;
    GetTextPart().SetGlow(mToggleState);
    mHoverText = attributes.mHoverText;
    mEffectStates = attributes.mEffectStates;
}

std::unique_ptr<Button> Button::CreateIconButton(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const ToggleAttributes toggle = GetToggleAttribute(element, shared);
    auto button = std::make_unique<Button>(title, toggle.mLatching);
    button->SetToggleAttributes(toggle);

    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto flag = [&](std::string_view name) {
        return GetBoolAttributeOrDefault(name, &element, style, false, shared.mNumericConstants);
    };
    // Either the element name or the kIsIcon attribute makes an icon, so a plain "button" element
    // can become one too.
    if (std::string_view(element.name(), element.name_size()) == "icon-button" || flag(kIsIcon))
        button->ApplyIconAttributes(GetIconAttribute(element, shared));
    if (flag(kSwitch))
    {
        SwitchAttributes settings;
        GetSwitchAttribute(element, shared, settings);
        button->SetSwitchAttributes(settings);
    }
    return button;
}

// Effects and texts are swapped only on a real change, while colours are applied and the status
// signals sent on each call. A repeated call with the same value thus restores the colours and
// reports the state again, but sends no change signal and calls no listener.
void Button::SetToggleState(bool on)
{
    const bool changed = on != mToggleState;
    if (changed)
    {
        ApplyEffectStates(on);
        // Must not run twice for the same state: a second swap to on would save the active text as
        // the inactive one, and the original text would be lost.
        SwapTexts(on);
    }
    ApplyStateColours(on);
    ApplyStateTextColours(on);
    ApplyStateBackground(on);
    if (mTextGlowWhileOn)
        GetTextPart().SetGlow(on);
    if (changed)
    {
        // The new state is stored before any signal goes out, so slots and listeners that ask the
        // button see the value they are told about. Switching on sends 1 to mToggleStateChanged, 0
        // to its inverted twin, and then fires mToggleOn.
        mToggleState = on;
        const int value = on ? 1 : 0;
        if (mToggleStateChanged != nullptr)
            (*mToggleStateChanged)(value);
        if (mToggleStateChangedInverted != nullptr)
            (*mToggleStateChangedInverted)(1 - value);
        if (auto& signal = on ? mToggleOn : mToggleOff; signal != nullptr)
            (*signal)();
        // The loop walks a copy because a callback may add or remove listeners. Each one is looked
        // up again before its call, so a listener removed by an earlier callback is not called.
        const auto listeners = GetListeners();
        for (auto* listener : listeners)
            if (GetListeners().count(listener) != 0)
                listener->onSmartComponentStateChanged(this);
        repaint();
    }
    EmitToggleStatus();
}

void Button::ApplyEffectStates(bool on)
{
    ComponentFXList* effects = GetEffects();
    if (effects == nullptr)
        return;
    // The shorter list sets the limit: with three states and two effects, the third state is
    // ignored. Effects beyond the states keep their setting.
    const std::size_t count = std::min(mEffectStates.size(), effects->size());
    for (std::size_t i = 0; i < count; ++i)
        if (auto& effect = (*effects)[i]; effect != nullptr)
            effect->SetEnabled(on ? mEffectStates[i].mOn : mEffectStates[i].mOff);
}

void Button::SwapMainText(bool on)
{
    if (on)
    {
        // The text on display is saved at the moment of switching on, so a text set in the
        // meantime comes back on switching off.
        mInactiveText = GetText();
        SetText(mActiveText);
    }
    else
        SetText(mInactiveText);
}

void Button::SwapIconText(bool on, const std::string& activeText, std::string& inactiveText)
{
    if (on)
    {
        inactiveText = mIcon.mIconText;
        mIcon.mIconText = activeText;
    }
    else
        mIcon.mIconText = inactiveText;
    // The flag follows the text now in place, so an empty icon text clears it. This is done before
    // the fonts are refreshed, as both text and flag may have changed.
    mIcon.mIsIcon = !mIcon.mIconText.empty();
    RefreshFonts();
}

void Button::SwapTexts(bool on)
{
    if (!mActiveIconText.empty())
    {
        // With an active icon text given, main text and icon text are swapped separately, and each
        // keeps its own saved inactive text.
        if (!mActiveText.empty())
            SwapMainText(on);
        if (mIcon.mIsIcon)
            SwapIconText(on, mActiveIconText, mInactiveIconText);
    }
    else if (!mActiveText.empty())
    {
        // A button drawn as an icon shows its active text in the icon font.
        if (mIcon.mIsIcon)
            SwapIconText(on, mActiveText, mInactiveText);
        else
            SwapMainText(on);
    }
}

// Gives kUnsetColour when the hover background has no colour of its own, so callers can test it
// with IsUnset and pass it back to SetHoverColour to clear the colour again.
juce::Colour Button::GetHoverColour() const
{
    const FilledDrawable& hover = GetHoverDrawable().GetBackground();
    return hover.HasOwnColour() ? hover.GetColour() : juce::Colour(kUnsetColour);
}

void Button::SetHoverColour(juce::Colour colour)
{
    FilledDrawable& hover = GetHoverDrawable().GetBackground();
    if (IsUnset(colour))
    {
        hover.ClearColour();
        // Without a hover colour the mouse moving in or out needs no repaint for the background;
        // setting a colour turns these repaints on again.
        SetRepaintsOnMouseActivity(false);
        return;
    }
    hover.SetColour(colour);
    SetRepaintsOnMouseActivity(true);
}

void Button::ApplyStateBackground(bool on)
{
    if (!mStateBackgroundColoursGiven)
        return;
    ADrawable::SetBackgroundColour(on ? mActiveBackgroundColour : mInactiveBackgroundColour);
    // The hover colour of the off state is captured once, before the first SetHoverColour below
    // replaces it. Capturing it again on a later switch could save the active hover colour
    // instead.
    if (!mHoverBackgroundCaptured)
    {
        mHoverBackgroundColour = GetHoverColour();
        mHoverBackgroundCaptured = true;
    }
    // While on, the hover background is mHoverActiveColour, or the active background when that is
    // unset, so hovering does not bring back the off look.
    if (!on)
        SetHoverColour(mHoverBackgroundColour);
    else
        SetHoverColour(IsUnset(mHoverActiveColour) ? mActiveBackgroundColour : mHoverActiveColour);
}

void Button::EmitToggleStatus()
{
    const int value = mToggleState ? 1 : 0;
    if (mToggleStatus != nullptr)
        (*mToggleStatus)(value);
    if (mToggleStatusInverted != nullptr)
        (*mToggleStatusInverted)(1 - value);
}

// Handles the text colours; the border colours are in ApplyStateTextColours. The normal colour
// changes only once state colours were given, while the hover colour is chosen separately and left
// alone when ChooseHoverColour returns none.
void Button::ApplyStateColours(bool on)
{
    if (mStateTextColoursGiven)
        SetTextColour(on ? mActiveTextColour : mInactiveTextColour);
    if (const auto colour = ChooseHoverColour(on, IsEffectivelyEnabled(), mStateTextColoursGiven, mActiveTextColour,
                                              mHoverTextColour, mHoverActiveTextColour))
        GetHoverDrawable().SetTextColour(*colour);
}

void Button::ApplyStateTextColours(bool on)
{
    if (mStateBorderColoursGiven)
        SetBorderColour(on ? mActiveBorderColour : mInactiveBorderColour);
    if (const auto colour = ChooseHoverColour(on, IsEffectivelyEnabled(), mStateBorderColoursGiven,
                                              mActiveBorderColour, mHoverBorderColour, mHoverActiveBorderColour))
        GetHoverDrawable().SetBorderColour(*colour);
}

// The field is one of the button's own state colours. It is stored before the colours are applied,
// so a change to the colour of the current state shows at once, while one for the other state
// waits for the next toggle.
void Button::SetTextStateColour(juce::Colour& field, juce::Colour colour)
{
    field = colour;
    mStateTextColoursGiven = true;
    ApplyStateColours(mToggleState);
}

void Button::SetBorderStateColour(juce::Colour& field, juce::Colour colour)
{
    field = colour;
    mStateBorderColoursGiven = true;
    ApplyStateTextColours(mToggleState);
}

void Button::SetInactiveTextColour(juce::Colour colour)
{
    SetTextStateColour(mInactiveTextColour, colour);
}

void Button::SetActiveTextColour(juce::Colour colour)
{
    SetTextStateColour(mActiveTextColour, colour);
}

void Button::SetInactiveBackgroundColour(juce::Colour colour)
{
    mInactiveBackgroundColour = colour;
    mStateBackgroundColoursGiven = true;
    // While on, the colour is only stored; ApplyStateBackground uses it on switching off.
    if (!mToggleState)
        ADrawable::SetBackgroundColour(colour);
}

void Button::SetActiveBackgroundColour(juce::Colour colour)
{
    mActiveBackgroundColour = colour;
    mStateBackgroundColoursGiven = true;
    // While off, storing is enough, as SetToggleState applies the active background later. While
    // on, the hover colour has to change too, since it falls back to the active background when
    // mHoverActiveColour is unset.
    if (!mToggleState)
        return;
    ADrawable::SetBackgroundColour(colour);
    SetHoverColour(IsUnset(mHoverActiveColour) ? colour : mHoverActiveColour);
}

void Button::SetHoverBackgroundColour(juce::Colour colour)
{
    SetHoverColour(colour);
    // Stored as well as shown, because ApplyStateBackground puts this value back when the button
    // switches off.
    mHoverBackgroundColour = colour;
}

void Button::SetInactiveBorderColour(juce::Colour colour)
{
    SetBorderStateColour(mInactiveBorderColour, colour);
}

void Button::SetActiveBorderColour(juce::Colour colour)
{
    SetBorderStateColour(mActiveBorderColour, colour);
}

void Button::SetButtonText(const std::string& text)
{
    // While on, the text goes only into mInactiveText, from which SwapMainText takes it when
    // switching back.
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

juce::Image Button::NamedStateImage(const std::string& key) const
{
    // Vector images are drawn from the image manager's drawables; asking the raster cache for
    // them would try to decode the file at every paint.
    const std::string path = GetNamedImagePath(key);
    // An invalid image tells the callers that there is no raster image, and DrawStateImage then
    // tries the path as an SVG.
    if (path.empty() || EndsWithSvg(path))
        return {};
    return GetNamedImage(key);
}

juce::Image Button::GetStateImage(bool on) const
{
    // A disabled button without a valid disable image goes on to the images of its on or off
    // state, which DrawStateImage then tints.
    if (!IsEffectivelyEnabled())
        if (juce::Image image = NamedStateImage(kImgDisable); image.isValid())
            return image;
    if (on)
        return NamedStateImage(IsHovered() ? kImgHoverOn : kImgOn);
    return NamedStateImage(IsHovered() ? kImgHoverOff : kImgOff);
}

const std::string& Button::StateImageKey() const
{
    if (!IsEffectivelyEnabled())
        return kImgDisable;
    if (mToggleState)
        return IsHovered() ? kImgHoverOn : kImgOn;
    return IsHovered() ? kImgHoverOff : kImgOff;
}

// Asks only whether a name is registered, so SVG images count here, unlike in GetStateImage. A
// missing disable image falls back to the image of the current state.
bool Button::HasStateImage() const
{
    if (!IsEffectivelyEnabled() && HasNamedImage(kImgDisable))
        return true;
    if (mToggleState)
        return HasNamedImage(IsHovered() ? kImgHoverOn : kImgOn);
    return HasNamedImage(IsHovered() ? kImgHoverOff : kImgOff);
}

bool Button::IsHoverImageSvg() const
{
    const std::string path = GetNamedImagePath(kImgHoverOff);
    return EndsWithSvg(path) && CorvellImageManager::GetInstance()->GetDrawable(path) != nullptr;
}

bool Button::HasDistinctHoverOffImage() const
{
    const juce::Image hover = NamedStateImage(kImgHoverOff);
    // Comparing two juce::Image objects compares the pixel data they share, not the pixels, so two
    // handles to one loaded image count as the same and need no repaint on hover.
    return hover.isValid() && hover != NamedStateImage(kImgOff);
}

void Button::DrawStateImage(juce::Graphics& g, const juce::Image& image)
{
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    const bool enabled = IsEffectivelyEnabled();
    if (image.isValid())
    {
        g.drawImage(image, bounds);
        const juce::Colour hover = GetHoverColour();
        // The tint is left out while a mouse button is held, so a press shows the plain image.
        if (IsHovered() && !isMouseButtonDown() && enabled && hover.getAlpha() > 0)
        {
            g.setColour(hover);
            // The last argument of drawImage uses the image's alpha as a mask filled with the
            // current colour, so the tint follows the image's shape. A fully transparent image
            // would mask everything away, so its whole area is filled instead.
            if (HasVisiblePixel(image))
                g.drawImage(image, bounds, juce::RectanglePlacement::stretchToFit, true);
            else
                g.fillRect(bounds);
        }
        else if (!enabled)
        {
            g.setColour(mDisabledColour);
            g.drawImage(image, bounds);
            g.drawImage(image, bounds, juce::RectanglePlacement::stretchToFit, true);
        }
    }
    else
    {
        const std::string path = GetNamedImagePath(StateImageKey());
        if (EndsWithSvg(path))
            if (const juce::Drawable* svg = CorvellImageManager::GetInstance()->GetDrawable(path))
            {
                // The image manager's drawable is shared by every button showing it: tint a copy.
                const juce::Colour colour = GetTextPart().GetColour();
                g.setColour(colour);
                auto tinted = svg->createCopy();
                // Only parts drawn in opaque black take the text colour; the other colours of the
                // SVG stay as they are.
                tinted->replaceColour(juce::Colour(0xFF000000), colour);
                tinted->drawWithin(g, bounds, juce::RectanglePlacement::centred, 1.0f);
            }
    }
    // The base class, the icon and the switch paint after the image and so lie on top of it.
    SmartComponent::PaintComponent(g);
    PaintIcon(g);
    PaintSwitch(g);
}

bool Button::PassesClickFilter(const juce::MouseEvent& event) const noexcept
{
    const bool right = event.mods.isRightButtonDown();
    // With neither flag set, all clicks pass. Left-only is tested as "not right", so a middle
    // click passes it as well.
    return (!mRightClickOnly || right) && (!mLeftClickOnly || !right);
}

void Button::mouseEnter(const juce::MouseEvent& event)
{
    const bool on = mToggleState;
    // Each state has its own hover colour: while off the hover colour counts, while on the
    // hover-active one. The colours are chosen again here because enablement may have changed
    // since the last toggle.
    if ((!on && !IsUnset(mHoverTextColour)) || (on && !IsUnset(mHoverActiveTextColour)))
    {
        ApplyStateColours(on);
        repaint();
    }
    if ((!on && !IsUnset(mHoverBorderColour)) || (on && !IsUnset(mHoverActiveBorderColour)))
    {
        ApplyStateTextColours(on);
        repaint();
    }
    if (HasDistinctHoverOffImage() || IsHoverImageSvg())
        repaint();
    if (!mHoverText.empty())
    {
        // The hover text goes into the hover drawable only, so mText-like state of the button
        // itself is not needed to undo it.
        GetHoverDrawable().SetText(mHoverText);
        repaint();
    }
    SmartComponent::mouseEnter(event);
}

void Button::mouseExit(const juce::MouseEvent& event)
{
    const bool on = mToggleState;
    if (!IsUnset(on ? mHoverActiveTextColour : mHoverTextColour)
        || !IsUnset(on ? mHoverActiveBorderColour : mHoverBorderColour) || !IsUnset(GetHoverColour())
        || HasDistinctHoverOffImage() || IsHoverImageSvg())
        repaint();
    if (!mHoverText.empty())
    {
        // An empty stored text is skipped, so leaving the button does not blank its label.
        if (const std::string& text = on ? mActiveText : mInactiveText; !text.empty())
            SetText(text);
        repaint();
    }
    SmartComponent::mouseExit(event);
}

void Button::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // A click that acts on the press asks for the opposite of the current state; mouseUp then
    // leaves a latching button alone.
    if (mClickOnMouseDown && PassesClickFilter(event))
        OnClickedToState(!mToggleState);
    SmartComponent::mouseDown(event);
}

void Button::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Comes before the position test and the click filter, so a button that is on only while held
    // is released even when the pointer has left it. Press and release of such a button give on,
    // then off.
    if (!mLatching)
        OnClickedToState(false);
    // A release away from the button is no click; synthetic releases carry only a position.
    const bool over = IsHovered() || getLocalBounds().contains(event.getPosition());
    // A touch release goes on even outside the bounds, while other input sources need the pointer
    // over the button.
    if (!over && event.source.getType() != juce::MouseInputSource::InputSourceType::touch)
        return;
    // Alt-clicks belong to the widget inspector while it watches, and Shift on the component it
    // selected moves that component instead of clicking it.
    if (mLatching && !mClickOnMouseDown && !IsInspectorClick(event) && PassesClickFilter(event))
        OnClickedToState(!mToggleState);
    SmartComponent::mouseUp(event);
}

bool Button::IsInspectorClick(const juce::MouseEvent& event) const noexcept
{
    return (IsAttachedToGlobalListener() && event.mods.isAltDown()) || (mDebugSelected && event.mods.isShiftDown());
}

bool Button::hitTest(int x, int y)
{
    const bool hit = juce::Component::hitTest(x, y);
    if (mSkipAlphaHitTest)
        return hit;
    // The plain image of the state is tested, not the hover or disable one, so the clickable shape
    // does not change as the mouse enters.
    const juce::Image image = NamedStateImage(mToggleState ? kImgOn : kImgOff);
    if (image.isValid())
    {
        if (getWidth() <= 0 || getHeight() <= 0)
            return false;
        // Scales the position from button to image pixels: with an image 200 wide on a button 100
        // wide, x = 30 reads column 60. The size test above keeps the division from having a zero
        // divisor.
        const int px = static_cast<int>(static_cast<double>(image.getWidth()) / getWidth() * x);
        const int py = static_cast<int>(static_cast<double>(image.getHeight()) / getHeight() * y);
        const bool inside = px >= 0 && px < image.getWidth() && py >= 0 && py < image.getHeight();
        const int alpha = inside ? image.getPixelAt(px, py).getAlpha() : 0;
        // Alpha is brought to the range 0 to 1 first: a pixel alpha of 51 gives 0.2, which misses
        // with a threshold of 0.5. A position outside the image counts as alpha 0.
        if (static_cast<float>(alpha) / 255.0f < mAlphaHitThreshold)
            return false;
    }
    else if (GetBackground().GetColour().getAlpha() == 0)
        return false;
    return hit;
}

void Button::enablementChanged()
{
    SmartComponent::enablementChanged();
    // The foreground colour shows enablement only for buttons that have no image for their current
    // state.
    if (HasStateImage())
        return;
    GetForeground().SetColour(IsEffectivelyEnabled() ? mEnabledForegroundColour : mDisabledColour);
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> Button::createAccessibilityHandler()
{
    return std::make_unique<ButtonAH>(*this);
}

// Records the colours now in place as the off look, so the button must still be off when this
// runs. An active colour that was not given becomes the off colour, so switching on leaves that
// part unchanged.
void Button::UpdateAfterChildrenLoading()
{
    mInactiveTextColour = GetTextPart().GetColour();
    if (IsUnset(mActiveTextColour))
        mActiveTextColour = mInactiveTextColour;
    mInactiveBackgroundColour = GetBackground().GetColour();
    if (IsUnset(mActiveBackgroundColour))
        mActiveBackgroundColour = mInactiveBackgroundColour;
    mInactiveBorderColour = GetBorderPart().GetColour();
    if (IsUnset(mActiveBorderColour))
        mActiveBorderColour = mInactiveBorderColour;
    if (!IsUnset(mEnabledForegroundColour))
        mEnabledForegroundColour = GetForeground().GetColour();
    if (mIcon.mIsIcon)
        MakeIconAttributesRelative();
    RefreshFonts();
}

// No toggle has happened yet, so only the two status signals are sent. A slot that needs the
// starting value has to be connected to one of them, not to a change signal.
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

void Button::PaintDisabledOverlay(juce::Graphics& g)
{
    // DrawStateImage has already tinted a valid raster image with the disabled colour, and the
    // overlay would dim it a second time. Buttons with an SVG or no image still get the overlay.
    if (GetStateImage(mToggleState).isValid())
        return;
    SmartComponent::PaintDisabledOverlay(g);
}

void Button::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    RefreshFonts();
}

const ADrawable& Button::GetCurrentDrawable() const
{
    // A non-latching button that is on draws with its own drawable, whatever the base class would
    // choose, so the colours of the on state show while it is held.
    if (!mLatching && mToggleState)
        return *this;
    return SmartComponent::GetCurrentDrawable();
}

bool Button::CreateSignal(const std::string& name)
{
    // The chain stops at the first name that matches, and names unknown here go to the base class.
    // A signal nobody asked for can stay null, which is why the senders test each pointer before
    // use.
    if (CreateOwnSignal(name, kToggleStateChanged.c_str(), mToggleStateChanged)
        || CreateOwnSignal(name, kToggleStateChangedInverted.c_str(), mToggleStateChangedInverted)
        || CreateOwnSignal(name, kToggleOn.c_str(), mToggleOn) || CreateOwnSignal(name, kToggleOff.c_str(), mToggleOff)
        || CreateOwnSignal(name, kToggleStatus.c_str(), mToggleStatus)
        || CreateOwnSignal(name, kToggleStatusInverted.c_str(), mToggleStatusInverted))
        return true;
    return SmartComponent::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
