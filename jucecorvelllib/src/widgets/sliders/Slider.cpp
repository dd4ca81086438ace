/*
 * Implements a slider that can look like a knob, fader, bar, text or icon, and links it to one
 * parameter controller. Create reads the XML into Settings, builds the slider, registers its image
 * and then binds it. Mouse, text entry and the automatic reset work in the shown scale, which is
 * mirrored when mReverse is set; SetParamValue turns that back into the parameter's scale and
 * WriteParamValue rounds, stores and announces it. UpdateViewFromModel then picks the image frame
 * or item text, and the paint methods draw from the controller's current value. Presses and resets
 * share mGestureStarted, so whichever opens the host's gesture leaves one to be closed.
 */
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using namespace SliderSupport;

namespace
{

// Errors and the hit-test warning name the slider by this place, not by the build's path.
constexpr const char* kSource = "jucecorvelllib/src/widgets/Slider";
constexpr int kHitTestWarningLine = 218;

// These styles drag and measure along x. The others, knob, text and icon included, take their drag
// from y.
bool IsHorizontal(std::int32_t style) noexcept
{
    return style == Slider::kHorizontalFader || style == Slider::kHorizontalBar
           || style == Slider::kHorizontalFaderAndBar;
}

std::int32_t ReadStyle(const XmlNode& element, const XmlNode* style, const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode("style", &element, style);
    if (attribute == nullptr)
        return Slider::kRotaryKnob;
    const std::string text = shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    // The position in kStyleNames is the style number itself, so the order of the names must match
    // the style constants.
    for (std::size_t k = 0; k < Slider::kStyleNames.size(); ++k)
        if (Slider::kStyleNames[k] == text)
            return static_cast<std::int32_t>(k);
    CLog::Log("description", kLogWarning, "unknown style :", text, ", set it to default value kRotaryKnob");
    return Slider::kRotaryKnob;
}

// The leading decimal number of the text, 0 without one.
double LeadingNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reading

Slider::Settings Slider::InitFromXML(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    // Each attribute is looked up with both the element and its predefined style node. Nothing is
    // applied to a component here; the constructor and Create do that with the finished Settings.
    Settings settings;
    const std::string nodeName(element.name(), element.name_size());
    const auto& constants = shared.mNumericConstants;
    settings.mStyle = ReadStyle(element, style, shared);
    // The text goes through constant replacement before its leading number is read, so a named
    // constant can stand for the width.
    if (const XmlAttribute* inner = FindAttributeNode("inner-width", &element, style))
        settings.mInnerWidth = SanitizedInnerWidth(static_cast<float>(LeadingNumber(shared.ReplaceConstants(ValueOf(inner)))));
    if (const XmlAttribute* shift = FindAttributeNode("shift-px", &element, style))
        settings.mShiftPx = TruncateToInt(LeadingNumber(shared.ReplaceConstants(ValueOf(shift))));
    settings.mReverse = ReadStrictBool("style-reverse", element, style, false);
    settings.mCircular = ReadStrictBool("circular", element, style, false);
    settings.mFineTune = ReadStrictBool("fine-tune", element, style, true);
    settings.mFollowMouse = ReadStrictBool("follow-mouse", element, style, false);
    if (const XmlAttribute* unbounded = FindAttributeNode("unbounded-drag", &element, style))
        settings.mUnboundedDrag = xml_tools::ReadBoolAttributeWithConstants(unbounded, nodeName, constants);
    settings.mImagePath = shared.GetOptionalStringAttribute("image", &element, style, "");
    // The frame count comes from image-nb, then from the file name. With neither, a knob is
    // refused, while the other styles keep the default count. Without an image path, image-nb is
    // not read.
    if (!settings.mImagePath.empty())
    {
        if (const XmlAttribute* count = FindAttributeNode("image-nb", &element, style))
            settings.mImageNb = ParseImageCount(ValueOf(count), shared);
        else if (const auto fromName = ImageCountFromName(settings.mImagePath))
            settings.mImageNb = *fromName;
        else if (settings.mStyle == kRotaryKnob)
            throw CException("Attribute (image-nb) required not defined", kSource, __LINE__);
    }
    if (const XmlAttribute* ghost = FindAttributeNode("show-ghost", &element, style))
        settings.mShowGhost = xml_tools::ReadBoolAttributeWithConstants(ghost, nodeName, constants);
    if (const auto mapping = ReadMappingAttributes(element, style, shared))
    {
        settings.mMapping = *mapping;
        settings.mMappingGiven = true;
    }
    // The fine precision is read only together with the coarse one and falls back to it, so
    // without a separate fine value both kinds of drag round alike.
    if (FindAttributeNode("mapping-precision", &element, style) != nullptr)
    {
        settings.mPrecision = Corvell::JuceCorvellLib::GetAttribute<int>("mapping-precision", &element, style, -1, constants, INT_MAX);
        settings.mFinePrecision =
            Corvell::JuceCorvellLib::GetAttribute<int>("mapping-precision-finetune", &element, style, settings.mPrecision, constants, INT_MAX);
    }
    // The value -1 stands for "not given" and leaves the timer's own reset time in place. A given
    // 0 replaces it and turns the automatic reset off.
    settings.mResetMs = Corvell::JuceCorvellLib::GetAttribute<int>("automatic-reset-ms", &element, style, -1, constants, INT_MAX);
    settings.mFaderCursorSize = Corvell::JuceCorvellLib::GetAttribute<int>("fader-cursor-size", &element, style, 0, constants, INT_MAX);
    settings.mDiscreteValueOffset = Corvell::JuceCorvellLib::GetAttribute<int>("discrete-value-offset", &element, style, 0, constants, INT_MAX);
    settings.mOrigin = Corvell::JuceCorvellLib::GetAttribute<float>("origin", &element, style, 0.0f, constants, std::numeric_limits<float>::max());
    settings.mCroppingMin = Corvell::JuceCorvellLib::GetAttribute<int>("cropping-min", &element, style, 0, constants, INT_MAX);
    settings.mCroppingMax = Corvell::JuceCorvellLib::GetAttribute<int>("cropping-max", &element, style, 0, constants, INT_MAX);
    return settings;
}

// Registers the image under the key "image", which the painting, hit test and size code look it up
// by. An empty path is accepted and leaves the slider to be drawn from its colours; a path that
// cannot be set throws with the kind and title of the slider.
void Slider::RegisterImage(const Settings& settings, const std::string& title, std::string_view kind,
                           const char* source)
{
    if (settings.mImagePath.empty())
        return;
    // Strips are kept by path: the image manager decodes their frames on first use.
    if (!SetBackgroundImage("image", settings.mImagePath, true))
        throw CException((settings.mImageNb < 2 ? "Can't find image " : "Can't find image strip ")
                             + settings.mImagePath + " for " + std::string(kind) + " " + title,
                         source, __LINE__);
}

// Runs once the slider exists: it binds the parameters, sets up MIDI assignment with the slider as
// its component, and then applies the remaining parameter attributes.
void Slider::BindFromXml(const XmlNode& element, const std::string& title,
                         const DeclarativeUI::ParametersAttributes& parameters, MidiConfigManager* midi,
                         DeclarativeUI::SShared& shared)
{
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *this, true);
    DeclarativeUI::MidiAssignable::Init(*this, midi, this);
    DeclarativeUI::ApplyParametersAttributes(*this, *this, shared.mParamTooltipManager, parameters);
}

// The style node is found first, because the settings are looked up in it as well. Everything is
// read before Create builds a component, so an error thrown here leaves no half-made slider.
Slider::Reading Slider::ReadElement(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    Reading reading;
    reading.mStyle = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    reading.mParameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    reading.mSettings = InitFromXML(element, reading.mStyle, shared);
    return reading;
}

// The order matters: the image is registered before FitSizeToImage can measure it, and the slider
// is bound last, with its size and colours in place.
std::unique_ptr<Slider> Slider::Create(const XmlNode& element, const std::string& title, MidiConfigManager* midi,
                                       DeclarativeUI::SShared& shared)
{
    const Reading reading = ReadElement(element, title, shared);
    const XmlNode* style = reading.mStyle;
    const DeclarativeUI::ParametersAttributes& parameters = reading.mParameters;
    auto slider = std::make_unique<Slider>(title, reading.mSettings, parameters.mGenerator, parameters.mId);
    slider->RegisterImage(reading.mSettings, title, "slider", kSource);
    const XmlAttribute* focusedBg = FindAttributeNode("focused-bg-color", &element, style);
    const XmlAttribute* focusedBorder = FindAttributeNode("focused-border-color", &element, style);
    // The focus colours count as a pair; if one is missing, both are ignored.
    if (focusedBg != nullptr && focusedBorder != nullptr)
    {
        slider->mFocusedBgColour = AColour::ColourFromAttribute(focusedBg, shared);
        slider->mFocusedBorderColour = AColour::ColourFromAttribute(focusedBorder, shared);
    }
    // The presence of the attribute is what counts here, whatever its value. It makes a double
    // click on a text slider open the editor even when the parameter can be reset.
    slider->mTypeValue = FindAttributeNode("type-value", &element, style) != nullptr;
    slider->FitSizeToImage("image");
    slider->BindFromXml(element, title, parameters, midi, shared);
    return slider;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

Slider::Slider(const std::string& title, const Settings& settings,
               DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(title), IViewControlled(generator, paramId, this)
{
    // The reset timer reaches the slider through this pointer and does nothing while it is null.
    mTimerReset.mSlider = this;
    mImageNb = settings.mImageNb;
    // A style number outside the known range becomes the nearest end of it, so the style
    // comparisons and the switch in PaintComponent meet a known style.
    mStyle = std::clamp(settings.mStyle, static_cast<std::int32_t>(kRotaryKnob), static_cast<std::int32_t>(kDraggableIcon));
    mReverse = settings.mReverse;
    mCircular = settings.mCircular;
    mFaderCursorSize = settings.mFaderCursorSize;
    mFineTune = settings.mFineTune;
    mFollowMouse = settings.mFollowMouse;
    mUnboundedDrag = settings.mUnboundedDrag;
    mDiscreteValueOffset = settings.mDiscreteValueOffset;
    mOrigin = settings.mOrigin;
    mShowGhost = settings.mShowGhost;
    mInnerWidth = SanitizedInnerWidth(settings.mInnerWidth);
    mShiftPx = settings.mShiftPx;
    mCroppingMin = settings.mCroppingMin;
    mCroppingMax = settings.mCroppingMax;

    if (mStyle == kDraggableText)
    {
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        mTextEditor = std::make_unique<juce::TextEditor>(juce::String());
        // The editor takes ownership of the filter. It limits length and characters but not form:
        // "-12.50" just fits in six characters, and "-" alone also passes, which the Return
        // handler has to cope with.
        mTextEditor->setInputFilter(new juce::TextEditor::LengthAndCharacterRestriction(6, "-0.123456789"), true);
        mTextEditor->setSelectAllWhenFocused(true);
        mTextEditor->setColour(juce::TextEditor::textColourId, juce::Colour(0xFFFF0000));
        mTextEditor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFFF9900).withAlpha(static_cast<std::uint8_t>(102)));
        mTextEditor->setColour(juce::TextEditor::outlineColourId, juce::Colour(0x00000000));
        // Added without being shown; ShowTextEditor makes it visible on demand.
        addChildComponent(*mTextEditor);
    }
    else
        mTooltipPopup = true;

    // The step count must be known before the first QuantizeNormalizedValue below, which rounds by
    // it.
    ReadDiscreteValues();
    RegisterSlots();

    mMapping = GetParameterController(-1).GetMapping();
    mGuiOldValueNormalized = QuantizeNormalizedValue(CurrentValue());
    mFineRemainder = FineRemainder(mGuiOldValueNormalized);
    UpdateViewFromModel(-1);
    // A mapping given in the XML replaces the controller's own. The precision is set afterwards,
    // so it applies to whichever mapping was kept.
    if (settings.mMappingGiven)
        mMapping = settings.mMapping;
    if (settings.mPrecision != -1)
    {
        mMapping.SetPrecision(settings.mPrecision);
        mMapping.SetFinePrecision(settings.mFinePrecision != -1 ? settings.mFinePrecision : settings.mPrecision);
    }
    if (settings.mResetMs != -1)
        mTimerReset.mResetMs = settings.mResetMs;
}

Slider::~Slider()
{
    // The slots capture this slider, so their lifetime ends before its members go. The reset timer
    // stops next; a reset under way is left where it stands and not carried on to the default.
    EndSlotLifetime();
    mTimerReset.stopTimer();
    // A press or a reset cut short by the editor closing still ends its gesture at the host.
    if (mGestureStarted && HasController())
        GetParameterController(-1).EndGesture();
    if (mTextEditor != nullptr)
        mTextEditor->removeListener(this);
}

// Sets mNbDiscreteValues to the number of steps, or to -1 for a continuous parameter; the other
// methods choose their discrete or continuous path by it. An offset makes sense for step numbers
// alone, so it is refused on a continuous parameter.
void Slider::ReadDiscreteValues()
{
    const DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    if (controller.IsStepped())
        mNbDiscreteValues = controller.GetNbDiscreteValues();
    else if (mDiscreteValueOffset != 0)
        throw CException("The slider attribute discrete-value-offset can be used only for discrete parameters.", kSource,
                         __LINE__);
    else
        mNbDiscreteValues = -1;
}

void Slider::RegisterSlots()
{
    const std::string name = getName().toStdString();
    RegisterSlot<void(int)>("Reverse",
                            DeclarativeUI::GuardSlot<int>("Reverse", name, [this](int value) { mReverse = value > 0; }));
    // The count set here changes the dragging, not the parameter's own steps. With -1 the drag is
    // continuous, and with 2 a click without movement toggles the slider.
    RegisterSlot<void(int)>("SetNbDiscretizationSteps",
                            DeclarativeUI::GuardSlot<int>("SetNbDiscretizationSteps", name,
                                                          [this](int value) { mNbDiscretizationSteps = value; }));
    RegisterSlot<void(const std::string&)>(
        "SetImage", DeclarativeUI::GuardSlot<const std::string&>(
                        "SetImage", name, [this](const std::string& path) { LoadNamedImage("image", path); }));
}

bool Slider::CreateSignal(const std::string& name)
{
    // The slider's own signal is tried first, and a name it does not match goes on to the base
    // class.
    return CreateOwnSignal(name, "ValueScaledChanged", mValueScaledChanged) || SmartComponent::CreateSignal(name);
}

// ---------------------------------------------------------------------------------------------
// Values

DeclarativeUI::IParameterController* Slider::GetStepController()
{
    // Gives null without a controller, so a caller can ask before using one.
    return HasController() ? &GetParameterController(-1) : nullptr;
}

float Slider::CurrentValue() const
{
    return GetParameterController(-1).GetValue();
}

// The zoom is the present height over the height stored when the children were loaded. Loaded at
// 100 and now 150 high, the scale is 1.5, and a cursor size of 20 counts as 30 pixels.
float Slider::ReferenceScale() const noexcept
{
    // Before the children are loaded (or for a slider loaded 0 high) no zoom is known.
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

// Turns a parameter value into the shown one: first to a step, then mirrored if mReverse is set.
// With 4 steps, 0.25 gives index 1 and 1 / 3 = 0.333, or 0.667 when reversed. A single step gives
// 0 instead of dividing by zero. A continuous value is only mirrored.
float Slider::QuantizeNormalizedValue(float value) const
{
    if (mNbDiscreteValues > 0)
    {
        const std::int32_t n = GetParameterController(-1).GetNbDiscreteValues();
        const std::int32_t index = ClampIndex(static_cast<double>(n) * value, n);
        value = mNbDiscreteValues - 1 != 0 ? static_cast<float>(index) / static_cast<float>(mNbDiscreteValues - 1) : 0.0f;
    }
    return mReverse ? 1.0f - value : value;
}

// Finds the part of a mapped value that only the fine precision shows, by printing it both ways
// and subtracting. With 1 and 2 decimals, 12.34 gives 12.34 - 12.3 = 0.04. WriteParamValue adds
// this part back in a coarse drag, and GetValueText uses it to decide how many digits to print.
float Slider::FineRemainder(float mapped) const
{
    const float fine = ReadFloat(Utils::FloatToString(mapped, mMapping.GetFinePrecision()));
    const float coarse = ReadFloat(Utils::FloatToString(mapped, mMapping.GetPrecision()));
    return fine - coarse;
}

// Takes a value in the shown scale and undoes the mirroring of QuantizeNormalizedValue. Code that
// already holds a parameter value calls WriteParamValue directly.
void Slider::SetParamValue(float value)
{
    WriteParamValue(mReverse ? 1.0f - value : value);
}

// Takes a value in the parameter's own scale, brings it to a step or to the mapping's precision,
// stores it and then tells the listeners. The signals are null-checked because they may not exist.
void Slider::WriteParamValue(float value)
{
    float written = value;
    if (mNbDiscreteValues >= 1)
    {
        const std::int32_t n = mNbDiscreteValues;
        const std::int32_t index = ClampIndex(static_cast<double>(n) * value, n);
        written = n - 1 != 0 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
        // This signal carries the step index and goes out before the parameter is written, unlike
        // the ones below.
        if (auto* discrete = GetDiscreteParameterValueChangedSignal())
            (*discrete)(index);
    }
    else if (mMapping.GetPrecision() != -1)
    {
        // Rounding happens in mapped units, so the stored value matches the printed number. On a
        // linear 0 to 100 mapping without decimals, 0.4217 maps to 42.17, rounds to 42 and is
        // stored as 0.42. A remainder of 0.3 from an earlier fine edit makes that 42.3, stored as
        // 0.423.
        const float mapped = mMapping.Map(value);
        float rounded = ReadFloat(Utils::FloatToString(mapped, mMapping.GetPrecision()));
        if (mFineDragActive)
            rounded = ReadFloat(Utils::FloatToString(mapped, mMapping.GetFinePrecision()));
        else if (mFineRemainder != 0.0f)
            rounded += mFineRemainder;
        written = mMapping.Unmap(rounded);
    }
    // NaN is caught first because std::clamp would let it through to the parameter.
    written = std::isnan(written) ? 0.0f : std::clamp(written, 0.0f, 1.0f);
    // The parameter is written before the signals below, so a slot that reads it finds the new
    // value.
    SetSelectedParamsValue(written, true);
    const std::int32_t paramId = GetParameterController(-1).GetParamId();
    if (mValueScaledChanged != nullptr)
        (*mValueScaledChanged)(paramId, mMapping.Map(written));
    if (auto* changed = GetParameterValueChangedSignal())
        (*changed)(written);
    if (auto* withId = GetParameterValueChangedWithParamIdSignal())
        (*withId)(paramId, written);
    // The controller does not echo the view's own edit back to it.
    UpdateViewFromModel(paramId);
}

// Gives the pixels of travel that make up the full range. It also sets mFineDragActive, which
// WriteParamValue rounds by, so mouseDrag calls it before it writes a value.
float Slider::GetDragSensitivity(const juce::MouseEvent& event)
{
    // Following the mouse makes the travel the slider's own length: 50 pixels on a slider 200 high
    // move the value by 0.25. Fine tuning is off in this mode.
    if (mFollowMouse && mStyle != kDraggableText && mStyle != kDraggableIcon)
    {
        mFineDragActive = false;
        return static_cast<float>(IsHorizontal(mStyle) ? getWidth() : getHeight());
    }
    if (mFineTune && (event.mods.isCtrlDown() || event.mods.isRightButtonDown()))
    {
        mFineDragActive = true;
        return kFineSensitivity;
    }
    mFineDragActive = false;
    // A stepped vertical fader takes twice its height for the full range, so a slider 100 high
    // needs 200 pixels.
    if (mNbDiscreteValues > 0 && mStyle == kVerticalFader)
        return 2.0f * static_cast<float>(getHeight());
    return kDefaultSensitivity;
}

// A continuous value is printed from the parameter as it is, without mirroring, and gets the fine
// digits only if it has a fine part. A stepped one prints its shown index plus the offset: index 2
// with offset 1 reads "3". That branch does not use paramId.
std::string Slider::GetValueText(std::int32_t paramId) const
{
    if (mNbDiscreteValues < 1)
    {
        const float mapped = mMapping.Map(GetParameterController(paramId).GetValue());
        const int precision = FineRemainder(mapped) != 0.0f ? mMapping.GetFinePrecision() : mMapping.GetPrecision();
        return Utils::FloatToString(mapped, precision);
    }
    const std::int32_t n = GetParameterController(-1).GetNbDiscreteValues();
    const std::int32_t index = ClampIndex(static_cast<double>(n) * QuantizeNormalizedValue(CurrentValue()), n);
    // The sum is made in 64 bits, so a large offset cannot overflow it.
    return std::to_string(static_cast<long long>(index) + mDiscreteValueOffset);
}

// Recomputes what depends on the value: the frame number for image styles, the item name for a
// stepped text slider. WriteParamValue calls it after each write as well.
void Slider::UpdateViewFromModel(std::int32_t)
{
    const float shown = QuantizeNormalizedValue(CurrentValue());
    if (mStyle != kDraggableText)
    {
        if (mImageNb != 0)
        {
            // Frames count from 1. With 64 frames, a shown value of 0.5 gives index 32 and frame
            // 33, and 1.0 is held at frame 64. If the frame stays the same, the picture does too,
            // and the repaint is skipped.
            const std::int32_t frame = ClampIndex(static_cast<double>(mImageNb) * shown, mImageNb) + 1;
            if (frame == mImageIndex)
                return;
            mImageIndex = frame;
        }
        else
            mImageIndex = 1;
    }
    else if (mNbDiscreteValues > 0)
    {
        const DeclarativeUI::IParameterController& controller = GetParameterController(-1);
        const std::int32_t n = controller.GetNbDiscreteValues();
        const std::int32_t index = ClampIndex(static_cast<double>(n) * shown, n);
        const auto& names = controller.GetItemList();
        // The index is checked against the list, since a controller may name fewer items than it
        // has steps. The text is set only when it differs.
        if (static_cast<std::size_t>(index) < names.size() && names[static_cast<std::size_t>(index)] != GetText())
            SetText(names[static_cast<std::size_t>(index)]);
    }
    repaint();
}

// The ghost marks a second value beside the slider's own. A negative value is stored and read by
// the paint methods as "no ghost"; the method then returns without asking for a repaint.
void Slider::SetGhostValue(std::int32_t, float value)
{
    if (!mShowGhost)
        return;
    mGhostValue = value;
    if (value < 0.0f || mStyle == kDraggableText)
        return;
    if (mImageNb != 0)
    {
        const std::int32_t frame = ClampIndex(static_cast<double>(mImageNb) * value, mImageNb) + 1;
        if (frame == mGhostImageIndex)
            return;
        mGhostImageIndex = frame;
    }
    else
        mGhostImageIndex = 1;
    repaint();
}

void Slider::OnValueNotification(std::int32_t paramId, float value)
{
    // A notified value moves the ghost alone; the slider's own position still comes from the
    // controller.
    SetGhostValue(paramId, value);
}

bool Slider::IsInLearnMode()
{
    const DeclarativeUI::MidiAssignable* record = GetParameterController(-1).GetMidiAssignable();
    // Without a MIDI record there is nothing to learn, so the slider behaves normally.
    return record != nullptr && record->IsInAssignmentState();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void Slider::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    // The user takes over from a reset still running; its gesture becomes the press's.
    mTimerReset.stopTimer();
    // A stopped reset may have left its gesture open. The flag keeps the press from opening a
    // second one, and mouseUp closes it once.
    if (!mGestureStarted)
    {
        controller.BeginGesture();
        mGestureStarted = true;
    }
    const float shown = QuantizeNormalizedValue(CurrentValue());
    // Keeps the fine part the value has at the press, so a coarse drag that follows does not lose
    // it.
    mFineRemainder = FineRemainder(mMapping.Map(shown));
    controller.NotifyMouseDown(event.mods.isRightButtonDown(), false);
    // In learn mode the press moves nothing. The gesture opened above is still closed by mouseUp.
    if (IsInLearnMode())
        return;
    const double cursor = static_cast<double>(ReferenceScale()) * mFaderCursorSize;
    // Screen coordinates are used for the drag, so the distances do not depend on the slider's own
    // position.
    const juce::Point<int> screen = event.getScreenPosition();
    mLastMouseX = static_cast<float>(screen.x);
    mLastMouseY = static_cast<float>(screen.y);
    const int width = getWidth();
    const int height = getHeight();
    // A press moves the value to the pointer. If jumps are limited to presses outside the handle,
    // a cursor size must be known, since the handle's extent comes from it.
    if ((cursor > 0.0 || !mJumpOnlyOutsideHandle) && width > 0 && height > 0)
    {
        const bool vertical = mStyle == kVerticalFader || mStyle == kVerticalBar || mStyle == kVerticalFaderAndBar
                              || mStyle == kDraggableIcon;
        if (vertical || IsHorizontal(mStyle))
        {
            const double t = vertical ? std::clamp(1.0 - event.position.y / height, 0.0, 1.0)
                                      : static_cast<double>(event.position.x) / width;
            // Half the cursor counts as the handle. On a fader 200 high with a cursor of 20 the
            // tolerance is 0.05: at a shown value of 0.5, a press at y = 60 gives t = 0.7 and
            // jumps, while y = 95 gives 0.525 and leaves the value alone.
            const double tolerance = mJumpOnlyOutsideHandle ? cursor * 0.5 / (vertical ? height : width) : 0.0;
            if (std::abs(t - static_cast<double>(shown)) > tolerance)
                SetParamValue(static_cast<float>(t));
        }
    }
    // Read again because the jump may have changed it; the drag starts from this value.
    mGuiOldValueNormalized = QuantizeNormalizedValue(CurrentValue());
    // Only a real mouse pointer is freed from the screen edges, not a touch.
    if (mUnboundedDrag && event.source.isMouse())
        SliderPointer::Get().SetUnboundedMovement(event, true);
    SmartComponent::mouseDown(event);
}

void Slider::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // The drag is ignored while suspended or learning, and with Shift held on a slider selected
    // for debugging. The base class still gets the event at the end.
    if (!mDragSuspended && !IsInLearnMode() && !(mDebugSelected && event.mods.isShiftDown()))
    {
        const float sensitivity = GetDragSensitivity(event);
        const juce::Point<int> screen = event.getScreenPosition();
        // Screen y grows downwards, so the difference is reversed to make an upward drag raise the
        // value.
        const float diff = IsHorizontal(mStyle) ? static_cast<float>(screen.x) - mLastMouseX
                                                : mLastMouseY - static_cast<float>(screen.y);
        // Once set, the flag holds until mouseUp, so a drag that returns to its start is still not
        // taken for a click.
        if (!mMoved)
            mMoved = diff != 0.0f;
        const float delta = diff / sensitivity;
        float next = mGuiOldValueNormalized + delta;
        bool apply = true;
        if (mNbDiscretizationSteps != -1)
        {
            // Below a tenth of the travel nothing is applied and the last mouse position stays, so
            // small moves add up. At a sensitivity of 200 pixels, one notch takes 20.
            if (std::abs(delta) < 0.1f)
                apply = false;
            else
                next = StepOneNotch(mGuiOldValueNormalized, delta, mNbDiscretizationSteps);
        }
        if (apply)
        {
            // Wrapping must come before the clamps, or a circular slider would stop at its ends.
            if (mCircular)
                next = WrapCircular(next);
            // A bound pointer may run past the end: at 1.2 it has to come back by 0.2 before the
            // value falls. A freed pointer has no visible place to return to, so its value is
            // clamped and a change of direction acts at once.
            if (mUnboundedDrag)
                next = std::clamp(next, 0.0f, 1.0f);
            // Keeps the value before rounding. Moves smaller than one step therefore accumulate
            // from event to event instead of being lost to the rounding in WriteParamValue.
            mGuiOldValueNormalized = next;
            mLastMouseX = static_cast<float>(screen.x);
            mLastMouseY = static_cast<float>(screen.y);
            SetParamValue(std::clamp(next, 0.0f, 1.0f));
        }
        CLog::Log("gui_event", kLogNotice, "Slider::MouseDrag mGuiOldValueNormalized=", mGuiOldValueNormalized,
                  " - mParamFloatValue=", QuantizeNormalizedValue(CurrentValue()), "\n[LOG] ## sensitivity = ",
                  sensitivity, "\n[LOG] ## mouseDiff = ", delta, "\n[LOG] ## offset = ", diff);
    }
    SmartComponent::mouseDrag(event);
}

void Slider::mouseUp(const juce::MouseEvent& event)
{
    // A slider disabled during its drag still closes the host's gesture and frees the pointer.
    const bool enabled = IsEffectivelyEnabled();
    // Taken before the toggle below. The pointer is placed only after a movement and the toggle
    // happens only without one, so this is still the value on display when it is used.
    const float shown = QuantizeNormalizedValue(CurrentValue());
    // A click without movement toggles a two-step slider, inside the press's gesture; not a
    // step whose value a sequencer set from the press.
    if (enabled && mNbDiscretizationSteps == 2 && !mMoved && !mDragSuspended)
        SetParamValue(shown > 0.0f ? 0.0f : 1.0f);
    if (mGestureStarted)
    {
        GetParameterController(-1).EndGesture();
        mGestureStarted = false;
    }
    // The freed pointer is given back even on a disabled slider, but it is moved onto the handle
    // only after a real drag.
    if (mUnboundedDrag && event.source.isMouse())
    {
        SliderPointer::Get().SetUnboundedMovement(event, false);
        if (enabled && mMoved)
            PlacePointerAfterDrag(event, shown);
    }
    // Cleared before the early return, so the next press starts without the movement of this one.
    mMoved = false;
    if (!enabled)
        return;
    SmartComponent::mouseUp(event);
    // Comes after the press's gesture has ended, so the return to the default is an edit of its
    // own.
    StartAutomaticReset();
}

// Puts the mouse pointer where the handle is shown for the given value, so it reappears on the
// control it moved. Knobs and text sliders use the centre of the component.
void Slider::PlacePointerAfterDrag(const juce::MouseEvent& event, float value)
{
    const int width = getWidth();
    const int height = getHeight();
    juce::Point<int> point(width / 2, height / 2);
    const bool vertical = mStyle == kVerticalFader || mStyle == kVerticalFaderAndBar;
    const bool horizontal = mStyle == kHorizontalFader || mStyle == kHorizontalFaderAndBar;
    // With a single cursor image, the target is the centre of the rectangle in which it is drawn.
    if ((vertical || horizontal) && mImageNb == 0)
        point = GetCursorBounds(GetNamedImage("image"), value).getCentre();
    else if (vertical || mStyle == kVerticalBar || mStyle == kDraggableIcon)
    {
        // A margin of half the cursor, or 5 percent of the height if that is larger, keeps the
        // point away from the ends. With a height of 200, a cursor size of 30 and a value of 0.25,
        // half is 15 and y is 200 - (42 + 15) = 143.
        const int half = vertical ? TruncateToInt(std::max(mFaderCursorSize * 0.5, height * 0.05))
                                  : TruncateToInt(height * 0.05);
        point.y = height - (TruncateToInt((height - 2 * half) * static_cast<double>(value)) + half);
    }
    else if (horizontal || mStyle == kHorizontalBar)
    {
        const int half = horizontal ? TruncateToInt(std::max(mFaderCursorSize * 0.5, width * 0.05))
                                    : TruncateToInt(width * 0.05);
        point.x = half + TruncateToInt((width - 2 * half) * static_cast<double>(value));
    }
    SliderPointer::Get().SetScreenPosition(event, localPointToGlobal(point).toFloat());
}

void Slider::StartAutomaticReset()
{
    // Starts a stepped return to the default at about one step per 10 ms: 250 ms make 25 steps. It
    // runs after a press on an enabled slider whether or not the value moved, and a reset time of
    // 0 or less ends here.
    mTimerReset.stopTimer();
    mTimerReset.mStepsLeft = static_cast<std::int32_t>(std::ceil(mTimerReset.mResetMs * 0.1));
    mTimerReset.mStartValue = QuantizeNormalizedValue(CurrentValue());
    if (mTimerReset.mResetMs <= 0)
        return;
    // The host sees the return to the default as one edit of its own.
    if (!mGestureStarted)
    {
        GetParameterController(-1).BeginGesture();
        mGestureStarted = true;
    }
    mTimerReset.startTimer(std::min(mTimerReset.mResetMs, 10));
}

void Slider::TimerReset::timerCallback()
{
    if (mSlider == nullptr)
        return;
    // The timer is used as a one-shot: it stops here and is started again with a new interval
    // while steps remain.
    stopTimer();
    const double steps = std::ceil(mResetMs * 0.1);
    const float defaultValue = mSlider->GetParameterController(-1).GetDefaultValue();
    if (mStepsLeft > 1 && steps > 0.0)
    {
        // The default is brought to the shown scale, because mStartValue is in that scale and
        // SetParamValue expects it. From 0.8 to a default of 0.5 in 10 steps, the first tick
        // writes 0.5 + 0.3 * 9 / 10 = 0.77.
        const float shownDefault = mSlider->QuantizeNormalizedValue(defaultValue);
        mSlider->SetParamValue(
            static_cast<float>(shownDefault + (mStartValue - shownDefault) * (mStepsLeft - 1) / steps));
        // Ten times the step count passes the int range for the longest reset times.
        const auto interval = static_cast<int>(
            std::min<std::int64_t>(std::int64_t {mResetMs} - 10 * std::int64_t {mStepsLeft}, 10));
        --mStepsLeft;
        startTimer(interval);
        return;
    }
    // The last step writes the default itself, not its mirror image twice mirrored.
    mSlider->WriteParamValue(defaultValue);
    mStepsLeft = 0;
    // Closes the gesture that StartAutomaticReset opened. The flag is cleared with it, so neither
    // the next press nor the destructor ends it again.
    if (mSlider->mGestureStarted)
    {
        mSlider->GetParameterController(-1).EndGesture();
        mSlider->mGestureStarted = false;
    }
}

void Slider::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (IsInLearnMode())
        return;
    DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    bool reset = true;
    // A text slider opens its editor when type-value is given or when the parameter has no reset.
    // Otherwise the double click resets it like the other styles.
    if (mStyle == kDraggableText && !(controller.CanReset() && !mTypeValue))
    {
        if (!IsEffectivelyEnabled())
            return;
        ShowTextEditor(true);
        reset = false;
    }
    if (reset && controller.CanReset())
    {
        float target = controller.GetDefaultValue();
        // With Ctrl the value stays but its fine part goes: writing it again without a remainder
        // rounds it to the coarse precision, for instance 12.34 to 12.3 with one decimal.
        if (event.mods.isCtrlDown())
        {
            mFineDragActive = false;
            mFineRemainder = 0.0f;
            target = CurrentValue();
        }
        // Lives to the end of this block, so the write below falls inside it.
        const DeclarativeUI::ParamGesture gesture(controller);
        // The target is mirrored here and mirrored back in SetParamValue, so a reversed slider
        // still ends at the parameter's own target.
        SetParamValue(QuantizeNormalizedValue(target));
    }
    SmartComponent::mouseDoubleClick(event);
}

bool Slider::hitTest(int x, int y)
{
    // Only knobs and vertical faders test the picture; the other styles react over their whole
    // area.
    if (mSkipAlphaHitTest || (mStyle != kRotaryKnob && mStyle != kVerticalFader))
        return true;
    const juce::Image image = mImageNb < 2 ? GetNamedImage("image") : StripFrame("image", mImageIndex);
    if (!image.isValid())
        return true;
    // An empty component cannot be hit, and the scaling below would divide by zero.
    if (getWidth() <= 0 || getHeight() <= 0)
        return false;
    // Scales the point to image pixels: in an image 128 wide shown at a width of 64, x = 10 reads
    // pixel 20.
    const int px = TruncateToInt(static_cast<double>(image.getWidth()) / getWidth() * x);
    const int py = TruncateToInt(static_cast<double>(image.getHeight()) / getHeight() * y);
    if (px < 0 || py < 0 || px >= image.getWidth() || py >= image.getHeight())
        return false;
    // Pixels below about a quarter of full opacity, such as soft shadows, let the click through.
    return image.getPixelAt(px, py).getAlpha() >= 64;
}

// ---------------------------------------------------------------------------------------------
// Inline editor

void Slider::ShowTextEditor(bool show)
{
    if (mTextEditor == nullptr)
        return;
    if (show)
    {
        if (mFocusedBgColour != kNoColour)
            mTextEditor->setColour(juce::TextEditor::backgroundColourId, juce::Colour(mFocusedBgColour));
        // The editor opens with the text the slider shows for its current value, and is made
        // visible before it asks for the keyboard focus, which a hidden component cannot take.
        mTextEditor->setText(GetValueText(-1), true);
        mTextEditor->setVisible(true);
        mTextEditor->addListener(this);
        // While the slider is modal, a click elsewhere arrives at inputAttemptWhenModal, which
        // closes the editor.
        if (!isCurrentlyModal())
            enterModalState(false, nullptr, false);
        mTextEditor->grabKeyboardFocus();
        mTextEditor->setCaretVisible(true);
        return;
    }
    if (mFocusedBgColour != kNoColour)
        mTextEditor->setColour(juce::TextEditor::backgroundColourId, GetBackground().GetColour());
    // Closing can be asked for more than once, since hiding the editor may also take its focus
    // away. The check makes a repeated call find no modal state to leave.
    if (isCurrentlyModal())
        exitModalState(0);
    mTextEditor->setVisible(false);
    mTextEditor->setCaretVisible(false);
}

void Slider::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    const std::string text = editor.getText().toStdString();
    try
    {
        // A continuous entry is in mapped units: it is unmapped, mirrored to the shown scale and
        // mirrored back by SetParamValue. Text such as "-" makes std::stof throw and leaves the
        // value as it was.
        if (mNbDiscreteValues < 1)
            SetParamValue(QuantizeNormalizedValue(mMapping.Unmap(std::stof(text))));
        else
        {
            const int typed = std::stoi(text);
            // Reverses the numbering of GetValueText. With 5 steps and an offset of 1, typing 3
            // gives 2 / 4 = 0.5. Numbers below the offset become the first step, and
            // WriteParamValue holds numbers that are too high at the last.
            const float value = mNbDiscreteValues - 1 != 0
                                    ? static_cast<float>(std::max(static_cast<long long>(typed) - mDiscreteValueOffset, 0LL))
                                          / static_cast<float>(mNbDiscreteValues - 1)
                                    : 0.0f;
            SetParamValue(value);
        }
    }
    // Nothing is applied. Standard output goes into the log file while the log writes one.
    catch (const std::invalid_argument&)
    {
        std::cout << "std::invalid_argument" << std::endl;
    }
    catch (const std::out_of_range&)
    {
        std::cout << "std::out_of_range" << std::endl;
    }
    // Reached after an accepted entry and after a caught error alike, so the editor closes either
    // way.
    ShowTextEditor(false);
}

void Slider::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // The typed text is dropped, because Return alone writes the value.
    ShowTextEditor(false);
}

void Slider::textEditorFocusLost(juce::TextEditor&)
{
    // Losing the focus counts as cancelling, like Escape.
    ShowTextEditor(false);
}

void Slider::inputAttemptWhenModal()
{
    if (mTextEditor != nullptr && mTextEditor->isVisible())
        ShowTextEditor(false);
}

// ---------------------------------------------------------------------------------------------
// Layout

void Slider::UpdateAfterChildrenLoading()
{
    // The editor copies font and colours from the text part, which is why this waits until the
    // children are loaded.
    if (mTextEditor != nullptr)
    {
        if (mFocusedBgColour != kNoColour || mFocusedBorderColour != kNoColour)
        {
            // Selected text takes the background colour, because its highlight below takes the
            // border colour.
            const juce::Colour highlight = mFocusedBgColour != kNoColour ? juce::Colour(mFocusedBgColour)
                                                                         : GetBackground().GetColour();
            mTextEditor->setColour(juce::TextEditor::highlightedTextColourId, highlight);
            for (const int id : {static_cast<int>(juce::TextEditor::outlineColourId),
                                 static_cast<int>(juce::TextEditor::focusedOutlineColourId),
                                 static_cast<int>(juce::CaretComponent::caretColourId),
                                 static_cast<int>(juce::TextEditor::highlightColourId)})
                mTextEditor->setColour(id, juce::Colour(mFocusedBorderColour));
            mTextEditor->setColour(juce::TextEditor::textColourId, GetTextPart().GetColour());
        }
        mTextEditor->setFont(GetTextPart().GetFont());
    }
    // The height at this moment is the unzoomed reference that ReferenceScale divides by.
    mReferenceHeight = getHeight();
    // The range test relies on the fader and bar styles having consecutive numbers. One image
    // covers just the handle, whereas hitTest reads it as stretched over the whole slider, so the
    // alpha test is switched off for them.
    if (mStyle >= kVerticalFader && mStyle <= kHorizontalFaderAndBar && !mSkipAlphaHitTest && mImageNb <= 1)
    {
        CLog::Log("gui", kLogError, "The Fader/Bar slider ", getName().toStdString(),
                  " with only one image should have the attribute alpha-hit-test to 0. The fader/bar is not "
                  "supported in the hittest.",
                  kSource, kHitTestWarningLine);
        mSkipAlphaHitTest = true;
    }
}

void Slider::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (mTextEditor == nullptr)
        return;
    // The editor covers the whole slider. Its font is limited to the editor's height plus 2, so a
    // font of 20 in an editor 14 high is reduced to 16.
    mTextEditor->setBounds(getLocalBounds());
    const juce::Font font = GetTextPart().GetFont();
    mTextEditor->applyFontToAllText(font.withHeight(std::min(static_cast<float>(mTextEditor->getHeight() + 2), font.getHeight())));
}

// Fills in a missing width or height from the image, or from the current frame of a strip. A size
// above 0 is kept, so a layout can give one dimension and leave the other to the image.
void Slider::FitSizeToImage(const std::string& name)
{
    if (!HasNamedImage(name))
        return;
    const juce::Image image = mImageNb < 2 ? GetNamedImage(name) : StripFrame(name, mImageIndex);
    if (!image.isValid())
        return;
    SetSizeKeepPosition(getWidth() > 0 ? getWidth() : image.getWidth(),
                        getHeight() > 0 ? getHeight() : image.getHeight());
}

// ---------------------------------------------------------------------------------------------
// Painting

juce::Image Slider::StripFrame(const std::string& name, std::int32_t frame) const
{
    // The frame number counts from 1, as UpdateViewFromModel computes it.
    return SliderSupport::StripFrame(*this, name, frame);
}

bool Slider::PaintMidiLearnOverlay(juce::Graphics& g)
{
    // When this returns true, the paint methods draw their shape or image mask once more with the
    // colour then set in g, so the overlay follows the control's outline.
    return DeclarativeUI::PaintMidiLearnOverlay(GetParameterController(-1).GetMidiAssignable(), g);
}

juce::Colour Slider::HoverColour() const
{
    return SliderSupport::HoverColour(*this);
}

void Slider::PaintComponent(juce::Graphics& g)
{
    // The painters receive the stepped and mirrored value, so they need not deal with mReverse
    // themselves.
    const float value = QuantizeNormalizedValue(CurrentValue());
    switch (mStyle)
    {
    case kRotaryKnob: PaintImageStrip(g, "image", value); break;
    case kVerticalFader:
    case kHorizontalFader: PaintCursor(g, value); break;
    case kVerticalBar:
    case kVerticalFaderAndBar: PaintVerticalBar(g, value); break;
    case kHorizontalBar:
    case kHorizontalFaderAndBar: PaintHorizontalBar(g, value); break;
    case kDraggableText: PaintDraggableText(g); break;
    case kDraggableIcon: PaintDraggableIcon(g, value); break;
    default: break;
    }
}

void Slider::PaintVerticalBar(juce::Graphics& g, float value)
{
    const int width = getWidth();
    const int height = getHeight();
    int thickness = width;
    int x0 = 0;
    if (mInnerWidth < 1.0f)
    {
        // The inner width is a fraction of the slider. With a width of 21 and 0.5, the bar is 11
        // wide and starts at x = 5, near the centre.
        thickness = static_cast<int>(std::ceil(width * mInnerWidth));
        x0 = (width - thickness) / 2;
    }
    {
        // The saved state keeps the bar's colours from reaching the cursor, which is painted after
        // this block.
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(GetBackground().GetColour());
        g.fillRect(x0, 0, thickness, height);
        const int filled = TruncateToInt(static_cast<double>(height) * value);
        // The bar grows from the bottom: at a height of 200 and a value of 0.25 it is 50 high and
        // starts at y = 150.
        const int top = height - filled;
        const juce::Image image = GetNamedImage("image");
        // The image replaces the coloured bar in the plain bar style. In the fader and bar style,
        // the same image is the cursor drawn at the end.
        if (mStyle == kVerticalBar && image.isValid())
        {
            g.drawImage(image, juce::Rectangle<float>(x0, top, thickness, filled));
            if (PaintMidiLearnOverlay(g))
                g.drawImage(image, juce::Rectangle<float>(x0, top, width, height), juce::RectanglePlacement::stretchToFit,
                            true);
        }
        else
        {
            g.setColour(GetForeground().GetColour());
            g.fillRect(x0, top, thickness, filled);
            if (PaintMidiLearnOverlay(g))
                g.fillRect(x0, top, thickness, filled);
            if (mStyle == kVerticalBar && mShowGhost && mGhostValue >= 0.0f && mGhostValue != value)
            {
                g.setColour(GetForeground().GetColour().withAlpha(static_cast<std::uint8_t>(128)).contrasting(0.1f));
                const int ghostHeight = TruncateToInt(static_cast<double>(height) * mGhostValue);
                const int ghostY = height - ghostHeight;
                // A lower ghost is laid over the bar from the bottom, a higher one fills the gap
                // above it. At a height of 100 and a value of 0.5, a ghost of 0.25 covers y from
                // 75 to 100 and a ghost of 0.75 covers 25 to 50.
                if (ghostY > top)
                    g.fillRect(x0, ghostY, thickness, ghostHeight);
                else
                    g.fillRect(x0, ghostY, thickness, top - ghostY);
            }
        }
    }
    if (mStyle == kVerticalFaderAndBar)
        PaintCursor(g, value);
}

void Slider::PaintHorizontalBar(juce::Graphics& g, float value)
{
    const int width = getWidth();
    const int height = getHeight();
    int thickness = height;
    int y0 = 0;
    if (mInnerWidth < 1.0f)
    {
        thickness = static_cast<int>(std::ceil(height * mInnerWidth));
        y0 = (height - thickness) / 2;
    }
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(GetBackground().GetColour());
        g.fillRect(0, y0, width, thickness);
        const int length = TruncateToInt(static_cast<double>(width) * value);
        // An origin far outside the view is held within the layout range, so the bar's ends
        // and their distance stay integers.
        const int origin = Utils::LayoutPixels(static_cast<double>(width) * mOrigin);
        const juce::Image image = GetNamedImage("image");
        if (mStyle == kHorizontalBar && image.isValid())
        {
            g.drawImage(image, juce::Rectangle<float>(0, y0, length, thickness));
            if (PaintMidiLearnOverlay(g))
                g.drawImage(image, juce::Rectangle<float>(0, y0, width, height), juce::RectanglePlacement::stretchToFit,
                            true);
        }
        else
        {
            // The bar runs between the origin and the value, whichever is further left. With a
            // width of 200, an origin of 0.5 and a value of 0.25, it starts at 50 and is 50 wide.
            const int x = std::min(length, origin);
            const int w = std::abs(origin - length);
            g.setColour(GetForeground().GetColour());
            g.fillRect(x, y0, w, thickness);
            if (PaintMidiLearnOverlay(g))
                g.fillRect(x, y0, w, thickness);
            if (mStyle == kHorizontalBar && mShowGhost && mGhostValue >= 0.0f && mGhostValue != value)
            {
                g.setColour(GetForeground().GetColour().withAlpha(static_cast<std::uint8_t>(128)).contrasting(0.1f));
                const int ghostWidth = TruncateToInt(static_cast<double>(width) * mGhostValue);
                if (ghostWidth < w)
                    g.fillRect(0, y0, ghostWidth, thickness);
                else
                    g.fillRect(w, y0, ghostWidth - w, thickness);
            }
        }
    }
    if (mStyle == kHorizontalFaderAndBar)
        PaintCursor(g, value);
}

void Slider::PaintDraggableText(juce::Graphics& g)
{
    PaintBackground(g);
    const TextDrawable& text = GetTextPart();
    g.setColour(text.GetColour());
    g.setFont(text.GetFont());
    // A continuous value is formatted at paint time. The text of a stepped one was set by
    // UpdateViewFromModel from the item list.
    const std::string shown = mNbDiscreteValues < 1 ? GetValueText(-1) : GetText();
    g.drawFittedText(shown, getLocalBounds(), juce::Justification(text.GetJustification()), 1, 0.0f);
    if (PaintMidiLearnOverlay(g))
        g.fillRect(getLocalBounds());
    // Comes last, so the disabled colour tints the text as well as the background.
    if (!IsEffectivelyEnabled() && mDisabledColour.getAlpha() > 0)
    {
        g.setColour(mDisabledColour);
        g.fillRect(getLocalBounds());
    }
}

void Slider::PaintDraggableIcon(juce::Graphics& g, float value)
{
    const int width = getWidth();
    const int height = getHeight();
    const TextDrawable& text = GetTextPart();
    const juce::Font font = text.GetFont();
    const float fontHeight = font.getHeight();
    // The value is measured from the bottom and mOrigin from the top, so with an origin of 1 the
    // bar rises from the lower edge.
    const int valueY = TruncateToInt((1.0 - value) * height);
    const int originY = Utils::LayoutPixels(static_cast<double>(height) * mOrigin);
    int barX = 0;
    int barWidth = width;
    if (mInnerWidth < 1.0f)
    {
        barWidth = static_cast<int>(std::ceil(width * mInnerWidth));
        barX = barWidth / 2;
    }
    g.setColour(GetBackground().GetColour());
    g.fillRect(0, 0, width, height);
    if (GetForeground().GetColour() != juce::Colour(kNoColour))
    {
        g.setColour(GetForeground().GetColour());
        // At least one pixel is drawn, so the bar stays visible when the value sits on the origin.
        g.fillRect(barX, std::min(valueY, originY), barWidth, std::max(std::abs(valueY - originY), 1));
    }
    g.setColour(text.GetColour());
    g.setFont(font);
    // The text travels with the value: it starts half a font height above valueY, which centres it
    // on that line.
    g.drawText(GetText(),
               juce::Rectangle<float>(0.0f, static_cast<float>(valueY - TruncateToInt(fontHeight * 0.5)),
                                      static_cast<float>(std::min(width, height)),
                                      static_cast<float>(TruncateToInt(fontHeight))),
               juce::Justification(text.GetJustification()), false);
}

// Computes where the single cursor image is drawn. PaintCursor and PlacePointerAfterDrag both use
// it, so the pointer returns to the painted handle.
juce::Rectangle<int> Slider::GetCursorBounds(const juce::Image& image, float value) const
{
    // An image without size gives an empty rectangle and keeps the divisions below from having a
    // zero divisor.
    if (!image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return {};
    const int width = getWidth();
    const int height = getHeight();
    const double imageWidth = image.getWidth();
    const double imageHeight = image.getHeight();
    if (mStyle == kHorizontalFader || mStyle == kHorizontalFaderAndBar)
    {
        // The cursor fills the height and keeps its proportions. An image of 30 by 60 in a slider
        // 220 wide and 40 high is 20 wide, and a value of 0.5 puts it at (220 - 20) * 0.5 = 100.
        const int cursorWidth = TruncateToInt(imageWidth * height / imageHeight);
        return {TruncateToInt((width - cursorWidth) * static_cast<double>(value)), 0, cursorWidth, height};
    }
    const int cursorHeight = TruncateToInt(imageHeight * width / imageWidth);
    // The travel is what the cursor leaves free, and the value 1 is at the top. With a height of
    // 220, a cursor of 20 and a value of 0.25, top is 0.75 * 200 = 150.
    const int travel = height - cursorHeight;
    int top = TruncateToInt((1.0 - value) * travel);
    int left = 0;
    int cursorWidth = width;
    const double scale = ReferenceScale();
    if (mShiftPx != 0)
    {
        // The shift narrows the cursor and moves it sideways along its travel. With a shift of 10,
        // it goes from left 0 at the bottom to left 10 at the top; a negative shift leans the
        // other way.
        const int shift = std::abs(Utils::LayoutPixels(mShiftPx * scale));
        cursorWidth = width - shift;
        left = mShiftPx > 0 ? TruncateToInt(shift * static_cast<double>(value))
                            : TruncateToInt(shift * (1.0 - value));
    }
    if (mCroppingMin != 0 || mCroppingMax != 0)
    {
        // The cropping lets the cursor run past the ends. With a travel of 160, a cropping-min of
        // 10 and a cropping-max of 30, top goes from -10 at the upper end to 1.25 * 160 - 10 = 190
        // at the lower, 30 beyond the travel.
        const double above = mCroppingMin * scale;
        const double below = mCroppingMax * scale;
        // A cursor as tall as the slider has no travel to stretch: it runs over the cropping alone.
        top = travel > 0 ? TruncateToInt(((below + above) / travel + 1.0) * top - above)
                         : TruncateToInt((1.0 - value) * (below + above) - above);
    }
    return {left, top, cursorWidth, cursorHeight};
}

void Slider::PaintCursor(juce::Graphics& g, float value)
{
    const juce::Image image = GetNamedImage("image");
    // Strips, and sliders without an image, are left to PaintImageStrip, which also draws the
    // plain bar.
    if (mImageNb >= 1 || !image.isValid())
    {
        PaintImageStrip(g, "image", value);
        return;
    }
    const juce::Rectangle<int> bounds = GetCursorBounds(image, value);
    g.drawImage(image, bounds.toFloat());
    if (PaintMidiLearnOverlay(g))
        g.drawImage(image, bounds.toFloat(), juce::RectanglePlacement::stretchToFit, true);
    if (mShowGhost && mGhostValue >= 0.0f && mGhostValue != value)
    {
        juce::Graphics::ScopedSaveState state(g);
        // Only the alpha of this colour is used, and it is set to 128 first, so the ghost is about
        // half transparent whatever the background. The saved state keeps that opacity from the
        // hover layer.
        g.setOpacity(GetBackground().GetColour().withAlpha(static_cast<std::uint8_t>(128)).getFloatAlpha());
        juce::Rectangle<int> ghost = bounds;
        if (IsHorizontal(mStyle))
            ghost.setX(TruncateToInt((getWidth() - bounds.getWidth()) * static_cast<double>(mGhostValue)));
        else
            ghost.setY(TruncateToInt((getHeight() - bounds.getHeight()) * (1.0 - mGhostValue)));
        g.drawImage(image, ghost.toFloat());
    }
    const juce::Colour hover = HoverColour();
    if (IsEffectivelyEnabled() && isMouseOver() && hover.getAlpha() != 0)
    {
        g.setColour(hover);
        // The last argument makes the image a mask: its opaque parts are filled with the hover
        // colour.
        g.drawImage(image, bounds.toFloat(), juce::RectanglePlacement::stretchToFit, true);
    }
}

void Slider::PaintImageStrip(juce::Graphics& g, const std::string& name, float value)
{
    const juce::Image image = mImageNb < 2 ? GetNamedImage(name) : StripFrame(name, mImageIndex);
    const juce::Rectangle<float> area = getLocalBounds().toFloat();
    // The layers go on in a fixed order: picture, learn overlay, ghost, hover, foreground tint and
    // disabled colour. The later ones use the image as a mask, so transparent parts stay clear.
    if (image.isValid() && mImageNb > 0)
    {
        g.drawImage(image, area);
        if (PaintMidiLearnOverlay(g))
            g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
        if (mShowGhost && mGhostValue >= 0.0f)
        {
            // With a single image the ghost is that same picture; a strip uses the frame that
            // SetGhostValue chose.
            const juce::Image ghost = mImageNb < 2 ? image : StripFrame(name, mGhostImageIndex);
            if (ghost.isValid())
            {
                juce::Graphics::ScopedSaveState state(g);
                g.setOpacity(GetBackground().GetColour().withAlpha(static_cast<std::uint8_t>(128)).getFloatAlpha());
                g.drawImage(ghost, area);
            }
        }
        const juce::Colour hover = HoverColour();
        if (IsEffectivelyEnabled() && isMouseOver() && hover.getAlpha() != 0)
        {
            g.setColour(hover);
            g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
        }
        g.setColour(GetForeground().GetColour());
        // The foreground colour tints the picture through its mask; a fully transparent one leaves
        // it unchanged.
        g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
        if (!IsEffectivelyEnabled() && mDisabledColour.getAlpha() != 0)
        {
            g.setColour(mDisabledColour);
            g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
        }
        return;
    }
    const int height = getHeight();
    const int valueY = TruncateToInt((1.0 - value) * height);
    const int originY = Utils::LayoutPixels(static_cast<double>(height) * mOrigin);
    // Without an image, a bar stands between the value and the origin, at least one pixel high.
    // The background colour fills this bar alone and not the whole slider.
    const juce::Rectangle<int> bar(0, std::min(valueY, originY), getWidth(), std::max(std::abs(valueY - originY), 1));
    g.setColour(GetBackground().GetColour());
    g.fillRect(bar);
    const juce::Colour foreground = GetForeground().GetColour();
    if (foreground != juce::Colour(kNoColour))
    {
        // The gradient has the full foreground colour at the value and fades out towards the
        // origin.
        if (GetBackground().GetUseGradient())
            g.setGradientFill(juce::ColourGradient(foreground, 0.0f, static_cast<float>(valueY), juce::Colour(kNoColour),
                                                   0.0f, static_cast<float>(originY), false));
        else
            g.setColour(foreground);
        g.fillRect(bar);
    }
    PaintBorder(g);
}

} // namespace Corvell::JuceCorvellLib
