#pragma once

#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** Whether one effect of the component's effect list is enabled while off and while on. */
struct ButtonEffectState
{
    bool mOff = true;
    bool mOn = true;

    bool operator==(const ButtonEffectState& other) const noexcept = default;
};

/** The toggle vocabulary of one "button" element, read from the element and then its
    predefined style: behaviour, images per state, state colours and texts, effect states.
    Colours of transparent white (kUnsetColour) mean "not given". */
struct ToggleAttributes
{
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    std::string mImageOn;
    std::string mImageHoverOn;
    std::string mImageOff;
    std::string mImageDisable;
    std::string mImageHoverOff;
    /** A click toggles the state; cleared by "monostable". */
    bool mLatching = true;
    /** The press acts at mouse-down rather than at mouse-up. */
    bool mTriggerOnMouseDown = false;
    bool mRightClickOnly = false;
    bool mLeftClickOnly = false;
    juce::Colour mActiveTextColour { kUnsetColour };
    juce::Colour mHoverTextColour { kUnsetColour };
    juce::Colour mHoverActiveTextColour { kUnsetColour };
    juce::Colour mActiveBackgroundColour { kUnsetColour };
    juce::Colour mActiveBorderColour { kUnsetColour };
    juce::Colour mHoverBorderColour { kUnsetColour };
    juce::Colour mHoverActiveBorderColour { kUnsetColour };
    juce::Colour mHoverActiveColour { kUnsetColour };
    std::string mActiveText;
    std::string mActiveIconText;
    std::string mHoverText;
    bool mTextGlowWhileOn = false;
    /** Pair i belongs to effect i of the component's effect list ("fx1", "fx2", ...). */
    std::vector<ButtonEffectState> mEffectStates;
};

/** The icon of a button: a short text drawn in an icon font beside, above or below the
    button's text, or in an explicit rectangle. As read, sizes are pixels; once the button is
    loaded they are fractions of its width (x, width, font size, margins) and height (y, height). */
struct IconAttributes
{
    bool mIsIcon = false;
    std::string mIconText;
    std::string mFontName;
    juce::Font mFont;
    float mFontSize = 0;
    float mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    /** -1: not given (8 pixels). */
    float mMarginBefore = -1;
    float mMarginAfter = -1;
    /** Unscaled pixels kept free after the text. */
    float mTextMarginAfter = 0;
    bool mVerticalIcon = false;
    bool mTextBeforeIcon = false;
    bool mMarginsRelative = true;
    /** False when an explicit icon rectangle is given. */
    bool mAutomaticLayout = true;
    /** Radians. */
    float mRotation = 0;
};

/** The toggle-switch handle of a button: drawn at one side while off and another while on.
    Sides are the drawables' side flags: top 1, bottom 2, left 4, right 8. */
struct SwitchAttributes
{
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    bool mEnabled = false;
    float mWidth = 0, mHeight = 0;
    juce::Colour mColour { kUnsetColour };
    juce::Colour mInactiveColour { kUnsetColour };
    bool mHasInactiveColour = false;
    int mPosition = 4;
    int mActivePosition = 8;
    float mShadowRadius = 0;
    juce::Colour mShadowColour { 0x80000000 };
    float mShadowX = 0, mShadowY = 0;
    float mBorderThickness = 0;
    juce::Colour mBorderColour { kUnsetColour };
};

/** The clickable widget of the editor and the base of most clickable widgets: a toggle state
    (latching, or monostable: on only while pressed), per-state images ("img-on", "img-off",
    "img-disable", "img-hover-on", "img-hover-off"), per-state texts, icon texts and text,
    border and background colours with their own hover variants, per-state effects, an
    optional font icon and toggle-switch handle.
    @code
    auto button = Button::CreateIconButton(element, title, shared); // "button", "icon-button"
    button->SetToggleState(true);  // the single entry point of every state change
    @endcode
    Signals, created when something looks their name up: "ToggleStateChanged"(int),
    "ToggleStateChangedInverted"(int), "ToggleOn"(), "ToggleOff"() at each change;
    "ToggleStatus"(int) and "ToggleStatusInverted"(int) at every SetToggleState call and once
    the whole GUI is loaded. Colours of transparent white (kUnsetColour) mean "not given".
    Message thread only.
*/
class Button : public ButtonBase
{
public:
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    /** The accessibility handler of a SmartComponent (a press sends Return) with the role of
        a button. */
    class ButtonAH : public SmartComponentAH
    {
    public:
        explicit ButtonAH(Button& button);
    };

    Button(const std::string& name, bool latching);
    ~Button() override;

    // --- XML ---
    /** Throws CException on bad values, both click-only options and unset state colours. */
    static ToggleAttributes GetToggleAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared);
    /** Applies the record (latching is the constructor's); throws on an image it cannot find. */
    void SetToggleAttributes(const ToggleAttributes& attributes);
    /** The creator of "button" and "icon-button"; throws CException on bad attributes. */
    static std::unique_ptr<Button> CreateIconButton(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    /** Throws CException on incompatible layout attributes and bad values. */
    static IconAttributes GetIconAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared);
    /** Fills `settings` from the element's switch attributes; untouched ones keep their value. */
    static void GetSwitchAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared,
                                   SwitchAttributes& settings);

    // --- toggle state ---
    bool GetToggleState() const override { return mToggleState; }
    /** Applies the state's texts, colours and effects; a change emits the change signals,
        tells the listeners and repaints. "ToggleStatus" is emitted always. */
    void SetToggleState(bool on) override;
    bool IsLatching() const noexcept { return mLatching; }
    void SetLatching(bool latching) noexcept { mLatching = latching; }
    bool IsTriggerOnMouseDown() const noexcept { return mClickOnMouseDown; }
    void SetTriggerOnMouseDown(bool trigger) noexcept { mClickOnMouseDown = trigger; }
    bool IsRightClickOnly() const noexcept { return mRightClickOnly; }
    void SetRightClickOnly(bool only) noexcept { mRightClickOnly = only; }
    bool IsLeftClickOnly() const noexcept { return mLeftClickOnly; }
    void SetLeftClickOnly(bool only) noexcept { mLeftClickOnly = only; }

    // --- images ---
    /** The named image of the state: "img-disable" when disabled and given, else the hover
        or plain image of `on`; possibly an empty image. */
    virtual juce::Image GetStateImage(bool on) const;
    /** True when the named image list holds the key of the current state. */
    bool HasStateImage() const;
    /** True when "img-hover-off" is an ".svg" the image manager has a vector drawable for. */
    bool IsHoverImageSvg() const;
    /** Paints `image` over the bounds with the hover overlay or the disabled tint, or the
        state's vector image in the text colour when `image` is empty; then the drawables,
        the icon and the switch. */
    void DrawStateImage(juce::Graphics& g, const juce::Image& image);

    // --- colours and texts per state ---
    /** Applies the state text colours to the main and hover drawables. */
    void ApplyStateColours(bool on);
    /** Applies the state border colours to the main and hover drawables. */
    void ApplyStateTextColours(bool on);
    juce::Colour GetInactiveTextColour() const noexcept { return mInactiveTextColour; }
    juce::Colour GetActiveTextColour() const noexcept { return mActiveTextColour; }
    juce::Colour GetHoverTextColour() const noexcept { return mHoverTextColour; }
    juce::Colour GetHoverActiveTextColour() const noexcept { return mHoverActiveTextColour; }
    juce::Colour GetInactiveBackgroundColour() const noexcept { return mInactiveBackgroundColour; }
    juce::Colour GetActiveBackgroundColour() const noexcept { return mActiveBackgroundColour; }
    juce::Colour GetInactiveBorderColour() const noexcept { return mInactiveBorderColour; }
    juce::Colour GetActiveBorderColour() const noexcept { return mActiveBorderColour; }
    juce::Colour GetHoverBorderColour() const noexcept { return mHoverBorderColour; }
    juce::Colour GetHoverActiveBorderColour() const noexcept { return mHoverActiveBorderColour; }
    juce::Colour GetHoverBackgroundColour() const noexcept { return mHoverBackgroundColour; }
    juce::Colour GetHoverActiveColour() const noexcept { return mHoverActiveColour; }
    juce::Colour GetEnabledForegroundColour() const noexcept { return mEnabledForegroundColour; }
    /** The hover drawable's own background colour, kUnsetColour when it has none. */
    juce::Colour GetHoverColour() const;
    /** Marks the state text colours given and applies them. */
    void SetInactiveTextColour(juce::Colour colour);
    void SetActiveTextColour(juce::Colour colour);
    /** Stored only; applied at the next mouse entry or state change. */
    void SetHoverTextColour(juce::Colour colour) noexcept { mHoverTextColour = colour; }
    void SetHoverActiveTextColour(juce::Colour colour) noexcept { mHoverActiveTextColour = colour; }
    /** Marks the state background colours given; while off the main background takes it. */
    void SetInactiveBackgroundColour(juce::Colour colour);
    /** Marks the state background colours given; while on the main background takes it and
        the hover colour becomes the hover-active colour, or this one when that is unset. */
    void SetActiveBackgroundColour(juce::Colour colour);
    /** The hover colour of the drawables (kUnsetColour clears it) and of the off state. */
    void SetHoverBackgroundColour(juce::Colour colour);
    /** Marks the state border colours given and applies them. */
    void SetInactiveBorderColour(juce::Colour colour);
    void SetActiveBorderColour(juce::Colour colour);
    void SetHoverBorderColour(juce::Colour colour) noexcept { mHoverBorderColour = colour; }
    void SetHoverActiveBorderColour(juce::Colour colour) noexcept { mHoverActiveBorderColour = colour; }
    void SetHoverActiveColour(juce::Colour colour) noexcept { mHoverActiveColour = colour; }
    void SetEnabledForegroundColour(juce::Colour colour) noexcept { mEnabledForegroundColour = colour; }
    const std::string& GetActiveText() const noexcept { return mActiveText; }
    const std::string& GetInactiveText() const noexcept { return mInactiveText; }
    /** The text of the off state; while off it is shown at once. */
    void SetButtonText(const std::string& text);
    /** The text of the on state; while on it is shown at once. */
    void SetActiveText(const std::string& text);
    const std::string& GetActiveIconText() const noexcept { return mActiveIconText; }
    void SetActiveIconText(const std::string& text) { mActiveIconText = text; }
    const std::string& GetHoverText() const noexcept { return mHoverText; }
    void SetHoverText(const std::string& text) { mHoverText = text; }
    bool IsTextGlowWhileOn() const noexcept { return mTextGlowWhileOn; }
    const std::vector<ButtonEffectState>& GetEffectStates() const noexcept { return mEffectStates; }
    void SetEffectStates(std::vector<ButtonEffectState> states) { mEffectStates = std::move(states); }

    // --- icon and switch ---
    /** Installs icon settings, loads the icon font and gives the button the icon-button look. */
    void ApplyIconAttributes(const IconAttributes& settings);
    /** Changes the icon font by name. */
    void SetFontName(const std::string& name);
    /** Icon text; the icon flag follows whether it is non-empty. */
    void SetIconText(const std::string& text);
    /** Rescales the icon font and lays out icon and text; after loading, resizes and any
        change of text, icon text, icon font, margins or layout flags. */
    void RefreshFonts();
    /** Brings the icon settings as read (pixels) into their form relative to the size. */
    void MakeIconAttributesRelative();
    void PaintIcon(juce::Graphics& g);
    void PaintSwitch(juce::Graphics& g);
    const IconAttributes& GetIconAttributes() const noexcept { return mIcon; }
    IconAttributes& GetIconAttributes() noexcept { return mIcon; }
    bool IsIconFontFollowingWidth() const noexcept { return mIconFontFollowsWidth; }
    void SetIconFontFollowsWidth(bool follows) noexcept { mIconFontFollowsWidth = follows; }
    const SwitchAttributes& GetSwitchAttributes() const noexcept { return mSwitch; }
    void SetSwitchAttributes(const SwitchAttributes& settings) { mSwitch = settings; }
    void SetSwitchColour(juce::Colour colour);

    // --- SmartComponent ---
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    void PaintDisabledOverlay(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    const ADrawable& GetCurrentDrawable() const override;
    using SmartComponent::GetCurrentDrawable;
    /** The table "button". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;

protected:
    /** A mouse click asks for `state`; the parameter-bound button writes its parameter too. */
    virtual void OnClickedToState(bool state) { SetToggleState(state); }

private:
    bool PassesClickFilter(const juce::MouseEvent& event) const noexcept;
    /** A click meant for the widget inspector, not for the button. */
    bool IsInspectorClick(const juce::MouseEvent& event) const noexcept;
    void ApplyEffectStates(bool on);
    void SwapTexts(bool on);
    void SwapMainText(bool on);
    void SwapIconText(bool on, const std::string& activeText, std::string& inactiveText);
    void ApplyStateBackground(bool on);
    void SetHoverColour(juce::Colour colour);
    void SetTextStateColour(juce::Colour& field, juce::Colour colour);
    void SetBorderStateColour(juce::Colour& field, juce::Colour colour);
    void EmitToggleStatus();
    /** The key of the state's image: "img-disable" when disabled, with no fallback. */
    const std::string& StateImageKey() const;
    /** The named image, empty for vector images. */
    juce::Image NamedStateImage(const std::string& key) const;
    bool HasDistinctHoverOffImage() const;

    using IntSignal = boost::signals2::signal<void(int)>;
    using VoidSignal = boost::signals2::signal<void()>;

    bool mLatching;
    bool mToggleState = false;
    bool mRightClickOnly = false;
    bool mLeftClickOnly = false;
    bool mStateTextColoursGiven = false;
    juce::Colour mInactiveTextColour { kUnsetColour };
    juce::Colour mActiveTextColour { kUnsetColour };
    juce::Colour mHoverTextColour { kUnsetColour };
    juce::Colour mHoverActiveTextColour { kUnsetColour };
    bool mStateBackgroundColoursGiven = false;
    bool mStateBorderColoursGiven = false;
    juce::Colour mActiveBackgroundColour { kUnsetColour };
    juce::Colour mInactiveBackgroundColour { 0 };
    juce::Colour mEnabledForegroundColour { 0 };
    juce::Colour mActiveBorderColour { kUnsetColour };
    juce::Colour mInactiveBorderColour { 0 };
    juce::Colour mHoverBorderColour { kUnsetColour };
    juce::Colour mHoverActiveBorderColour { kUnsetColour };
    juce::Colour mHoverBackgroundColour { kUnsetColour };
    bool mHoverBackgroundCaptured = false;
    juce::Colour mHoverActiveColour { kUnsetColour };
    std::string mActiveText;
    std::string mInactiveText;
    std::string mActiveIconText;
    std::string mInactiveIconText;
    std::string mHoverText;
    bool mTextGlowWhileOn = false;
    IconAttributes mIcon;
    bool mIconFontFollowsWidth = true;
    /** The icon settings still hold pixels: the button had no size when it was loaded. */
    bool mIconRelativePending = false;
    SwitchAttributes mSwitch;
    std::vector<ButtonEffectState> mEffectStates;
    std::unique_ptr<IntSignal> mToggleStateChanged;
    std::unique_ptr<IntSignal> mToggleStateChangedInverted;
    std::unique_ptr<VoidSignal> mToggleOn;
    std::unique_ptr<VoidSignal> mToggleOff;
    std::unique_ptr<IntSignal> mToggleStatus;
    std::unique_ptr<IntSignal> mToggleStatusInverted;
};

} // namespace Corvell::JuceCorvellLib
