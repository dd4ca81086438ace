/*
 * Maps the mouse to X and Y parameters and moves a child component, the pin, to match. The
 * controllers hold the reference values: a mouse position is written to them, and
 * UpdatePinPosition then places the pin from what they return, as it does after a model change or
 * a resize. The pin takes no mouse events itself, so the pad tests its bounds and passes hover on.
 * Visibility follows a press, the forced lock and the optional lock parameter. The pin is looked
 * up once the children are loaded, and methods that run earlier have to cope with a null pin.
 */
#include "jucecorvelllib/src/widgets/pads/XYPad.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/pads/PadNames.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{

// A pin as large as the pad along an axis leaves it no travel: that axis stays at 0.
float AxisValue(float offset, float travel)
{
    return travel > 0.0f ? std::clamp(offset / travel, 0.0f, 1.0f) : 0.0f;
}

// Builds an event with no position, time or clicks, for hover changes that are not passed on from
// a real mouse event.
juce::MouseEvent NeutralEvent(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {}, juce::Time(), 0, false);
}

DeclarativeUI::ParamListDeclaration PadDeclaration(const DeclarativeUI::ParametersAttributes& parameters)
{
    // Untitled lists bind in the declared order.
    std::vector<std::string> titles = parameters.mNames;
    // Two untitled ids take the names of X and Y and leave the lock out; ids beyond the declared
    // names get no title.
    if (titles.empty())
        for (std::size_t k = 0; k < parameters.mIds.size() && k < XYPad::DeclaredParamNames().size(); ++k)
            titles.push_back(XYPad::DeclaredParamNames()[k]);
    return {XYPad::DeclaredParamNames(), titles, parameters.mIds};
}

} // namespace

const std::vector<std::string>& XYPad::DeclaredParamNames()
{
    // The order matters: the constructor requires entries 0 and 1, and the lock is read as entry
    // 2.
    static const std::vector<std::string> names {std::string(PadNames::kParamX), std::string(PadNames::kParamY),
                                                 std::string(PadNames::kParamLock)};
    return names;
}

std::unique_ptr<XYPad> XYPad::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const DeclarativeUI::ParamListDeclaration declaration = PadDeclaration(parameters);
    // Counts bound ids whatever their role, so X plus a lock would pass. The constructor then
    // checks X and Y individually.
    const auto bound = std::count_if(parameters.mIds.begin(), parameters.mIds.end(), DeclarativeUI::IsBoundParamId);
    if (bound < 2)
        throw CException("XYPad " + title + ": needs to have at least X and Y params.",
                         "Corvell::JuceCorvellLib::XYPad::Create", __LINE__);
    auto pad = std::make_unique<XYPad>(title, shared.mParameterControllerGenerator, declaration);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // Runs before the children exist, so SetForceLock only stores the flag here;
    // UpdateAfterChildrenLoading applies it to the pin.
    if (const XmlAttribute* forceLock = FindAttributeNode(PadNames::kForceLock, &element, style))
        pad->SetForceLock(DeclarativeUI::IntAttributeValue(PadNames::kForceLock, SliderSupport::ValueOf(forceLock)) != 0);
    pad->mJumpToMouse = SliderSupport::ReadStrictBool(PadNames::kJumpToMouse, element, style, true);
    DeclarativeUI::ApplyParametersAttributes(*pad, *pad, shared.mParamTooltipManager, parameters);
    return pad;
}

XYPad::XYPad(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
             const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(title), IViewControlledWithParamList(generator, this, declaration)
{
    CheckRequiredParam(title, 0);
    CheckRequiredParam(title, 1);
}

XYPad::~XYPad()
{
    // The slot functions capture this and use members of this class, so they are ended before
    // those members are destroyed.
    EndSlotLifetime();
}

bool XYPad::CreateSlot(const std::string& name)
{
    // Slots are made on request by name, and names not handled here go to the base class.
    if (name == PadNames::kForceLockSlot)
    {
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int value) { SetForceLock(value != 0); }));
        return true;
    }
    if (name == PadNames::kOpenOrClosePinSlot)
    {
        // Zero is only a request to hide: a pin held by either lock stays visible. Other values
        // show it without changing a lock.
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int value) {
                                    if (value == 0)
                                        HidePinIfUnlocked();
                                    else if (mPin != nullptr)
                                        mPin->setVisible(true);
                                }));
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

bool XYPad::IsLocked() const
{
    // The lock parameter is optional, so its presence and binding are tested before its controller
    // is read. The forced lock is not included; callers combine the two.
    return mParamIds.size() > 2 && DeclarativeUI::IsBoundParamId(mParamIds[2])
           && GetParameterController(mParamIds[2]).GetValue() != 0.0f;
}

void XYPad::UpdateAfterChildrenLoading()
{
    const std::string name = getName().toStdString();
    const std::string pinName = name + std::string(PadNames::kPinSuffix);
    // The pin is found by a name derived from the pad's own and is mandatory. The hover overlay is
    // searched for inside the pin, and its absence is only logged.
    mPin = FindChildComponent(pinName, false);
    if (mPin == nullptr)
        throw CException("XYPad " + name + ": needs to have a Pin smartcomponent called \"" + pinName + "\" inside it.",
                         "Corvell::JuceCorvellLib::XYPad::UpdateAfterChildrenLoading", __LINE__);
    const std::string hoverName = name + std::string(PadNames::kPinHoverSuffix);
    mPinHover = mPin->FindChildComponent(hoverName, true);
    if (mPinHover == nullptr)
        CORVELL_LOG_WARNING("gui", "XYPad ", name,
                            " has no hovered pin overlay, if you want to add one, put a smartcomponent called \"",
                            hoverName, "\"");
    // Neither the pin nor its children catch the mouse, so presses and moves over the pin arrive
    // at the pad.
    mPin->setInterceptsMouseClicks(false, false);
    if (!mForceLock)
        mPin->setVisible(false);
}

void XYPad::UpdateChildrenBounds()
{
    // The base class lays out the children first, because the pin's position is computed from its
    // size.
    SmartComponent::UpdateChildrenBounds();
    UpdatePinPosition();
}

juce::Point<float> XYPad::MousePositionToValues(juce::Point<float> position) const
{
    const float w = mPin != nullptr ? static_cast<float>(mPin->getWidth()) : 0.0f;
    const float h = mPin != nullptr ? static_cast<float>(mPin->getHeight()) : 0.0f;
    // The pointer marks the pin's centre, and the travel is the pad's size less the pin's. With a
    // 220 pixel pad and a 20 pixel pin, x = 110 gives (110 - 10) / 200 = 0.5.
    const float x = AxisValue(position.x - w * 0.5f, static_cast<float>(getWidth()) - w);
    // Y grows upwards: in a pad 220 high, y = 60 gives 1 - 50 / 200 = 0.75.
    const float y = 1.0f - AxisValue(position.y - h * 0.5f, static_cast<float>(getHeight()) - h);
    return {x, y};
}

void XYPad::SetValuesFromMouse(juce::Point<float> position)
{
    const juce::Point<float> values = MousePositionToValues(position);
    mValueX = values.x;
    mValueY = values.y;
    SetParamValueById(IdX(), mValueX, false);
    SetParamValueById(IdY(), mValueY, false);
    // Reads the values back, so the pin shows what the controllers hold rather than the raw mouse
    // position.
    UpdatePinPosition();
}

void XYPad::UpdatePinPosition()
{
    if (mPin == nullptr)
        return;
    mValueX = GetParameterController(IdX()).GetValue();
    mValueY = GetParameterController(IdY()).GetValue();
    const int w = mPin->getWidth();
    const int h = mPin->getHeight();
    // Saturating: a parameter that is no number or far outside 0..1 places the pin far off, not
    // at a wrapped integer.
    const int x = Utils::LayoutPixels(static_cast<float>(getWidth() - w) * mValueX);
    // The inverse of MousePositionToValues: 0.75 in a 220 pixel pad with a 20 pixel pin gives 220
    // - 150 - 20 = 50, which puts the pin's centre at 60.
    const int y = getHeight() - Utils::LayoutPixels(static_cast<float>(getHeight() - h) * mValueY) - h;
    mPin->setBounds(x, y, w, h);
}

bool XYPad::IsOverPin(juce::Point<float> position) const
{
    // Compares bounds only, so a hidden pin still counts as hit.
    return mPin != nullptr && mPin->getBoundsInParent().toFloat().contains(position);
}

void XYPad::SetPinHover(bool hovered)
{
    // Callers compare with this flag first, so the pin hears of changes and not of each mouse
    // move.
    mPinHovered = hovered;
    if (mPinHover != nullptr)
        mPinHover->setVisible(hovered);
    if (mPin != nullptr)
    {
        const juce::MouseEvent neutral = NeutralEvent(*mPin);
        if (hovered)
            mPin->mouseEnter(neutral);
        else
            mPin->mouseExit(neutral);
    }
    repaint();
}

void XYPad::ForwardHoverToPin(bool hovered, const juce::MouseEvent& event)
{
    if (mPin == nullptr)
        return;
    if (hovered)
        mPin->mouseEnter(event);
    else
        mPin->mouseExit(event);
}

void XYPad::SetForceLock(bool forceLock)
{
    mForceLock = forceLock;
    if (mPin == nullptr)
        return;
    // Dropping the forced lock hides the pin unless the lock parameter still holds it.
    mPin->setVisible(forceLock || IsLocked());
}

void XYPad::HidePinIfUnlocked()
{
    if (!mForceLock && mPin != nullptr && !IsLocked())
        mPin->setVisible(false);
}

juce::Point<int> XYPad::GetTooltipAnchor() const
{
    if (mPin == nullptr)
        return {};
    // The middle of the pin's right edge, in the coordinates of the pin's parent.
    return {mPin->getRight(), mPin->getBounds().getCentreY()};
}

void XYPad::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == IdX() || paramId == IdY())
    {
        UpdatePinPosition();
        return;
    }
    // The forced lock outranks the lock parameter, so a change of the parameter leaves the pin's
    // visibility alone while it is on. The binding test keeps an unbound third id from matching.
    if (mParamIds.size() > 2 && paramId == mParamIds[2] && DeclarativeUI::IsBoundParamId(paramId) && mPin != nullptr
        && !mForceLock)
        mPin->setVisible(IsLocked());
}

void XYPad::mouseMove(const juce::MouseEvent& event)
{
    const bool over = IsOverPin(event.position);
    if (over != mPinHovered)
    {
        SetPinHover(over);
        // SetPinHover sent a neutral event; this passes on the real one, with its position still
        // relative to the pad.
        ForwardHoverToPin(over, event);
    }
    SmartComponent::mouseMove(event);
}

void XYPad::mouseEnter(const juce::MouseEvent& event)
{
    if (const bool over = IsOverPin(event.position); over != mPinHovered)
        SetPinHover(over);
    SmartComponent::mouseEnter(event);
}

void XYPad::mouseExit(const juce::MouseEvent& event)
{
    // A drag that began on the pin may leave the pad without losing the hover look; mouseUp
    // settles it.
    if (mPinHovered && !mPressedOnPin)
        SetPinHover(false);
    SmartComponent::mouseExit(event);
}

void XYPad::mouseDown(const juce::MouseEvent& event)
{
    if (mPin != nullptr)
        mPin->setVisible(true);
    // The jump comes before the hover and press tests below, which therefore see the pin at its
    // new place, under the pointer.
    if (mJumpToMouse)
        SetValuesFromMouse(event.position);
    SmartComponent::mouseDown(event);
    if (const bool over = IsOverPin(event.position); over != mPinHovered)
        SetPinHover(over);
    // Without jumping, this decides whether the drag moves the pin: a press beside it shows the
    // pin but leaves the values alone.
    mPressedOnPin = IsOverPin(event.position);
}

void XYPad::mouseDrag(const juce::MouseEvent& event)
{
    // The pin's centre goes to the pointer, so the offset at which the pin was grabbed is not
    // kept.
    if (mJumpToMouse || mPressedOnPin)
        SetValuesFromMouse(event.position);
    SmartComponent::mouseDrag(event);
}

void XYPad::mouseUp(const juce::MouseEvent& event)
{
    HidePinIfUnlocked();
    SmartComponent::mouseUp(event);
    // The hover state is worked out afresh at the release point, since mouseExit may have been
    // held back during the press.
    if (const bool over = IsOverPin(event.position); over != mPinHovered)
        SetPinHover(over);
    mPressedOnPin = false;
}

} // namespace Corvell::JuceCorvellLib
