/*
 * Turns a component's drawable at a steady rate by adding a fixed angle on a timer. Create reads
 * the attributes and the constructor turns the period into an angle per tick. SetSpinning and
 * visibilityChanged start and stop the timer, and timerCallback moves the angle on and asks for a
 * repaint. The angle itself is kept in the text part, also when a picture is drawn, so
 * PaintComponent reads it back from there.
 */
#include "jucecorvelllib/src/widgets/displays/Spinner.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/displays/SpinnerNames.h"

#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kTurn = 2.0f * juce::MathConstants<float>::pi;

/** On screen: visible, and its parent showing, or without a parent on a window not minimised. */
bool IsShown(const juce::Component& component)
{
    if (!component.isVisible())
        return false;
    if (const juce::Component* parent = component.getParentComponent())
        return parent->isShowing();
    const juce::ComponentPeer* peer = component.getPeer();
    return peer != nullptr && !peer->isMinimised();
}
} // namespace

std::unique_ptr<Spinner> Spinner::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    namespace Names = SpinnerNames;
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool spinning = GetBoolAttributeOrDefault(Names::kSpinning, &element, style, true, shared.mNumericConstants);
    const float period = JuceCorvellLib::GetRequiredAttribute<float>(Names::kPeriod, &element, style,
                                                                     shared.mNumericConstants, title,
                                                                     std::numeric_limits<float>::max());
    auto spinner = std::make_unique<Spinner>(title, period);
    spinner->SetSpinning(spinning);
    return spinner;
}

Spinner::Spinner(const std::string& name, float period) : SmartComponent(name), mPeriod(period)
{
    // One 20 ms tick's share of a full turn: 2 * pi * 20 / (period * 1000). A period of 1.5 gives
    // about 0.0838 radians, or 75 ticks a turn. The 40 has kTickMs folded in, so the two must
    // change together.
    const float step = 40.0f * juce::MathConstants<float>::pi / (period * 1000.0f);
    if (std::isfinite(step))
        mAngleStep = step;
    else
        CLog::Log("gui", kLogError, name, ": a spinner period of ", period, " s cannot turn; it stays still");
    RegisterSlot<void(int)>(SpinnerNames::kSetSpinning,
                            DeclarativeUI::GuardSlot<int>(SpinnerNames::kSetSpinning, name,
                                                          [this](int value) { SetSpinning(value != 0); }));
}

Spinner::~Spinner()
{
    // The slot's lambda holds a bare this, so slot calls are ended before the timer and the
    // members go.
    EndSlotLifetime();
    stopTimer();
}

void Spinner::SetSpinning(bool spinning)
{
    mSpinning = spinning;
    if (!spinning)
    {
        stopTimer();
        GetTextPart().SetRotationAngle(0.0f);
        GetTextPart().SetRotationType(0);
        return;
    }
    if (isVisible() && !isTimerRunning())
        startTimer(kTickMs);
}

void Spinner::visibilityChanged()
{
    SmartComponent::visibilityChanged();
    // The angle is left alone here, so a spinner shown again carries on from where it was hidden.
    if (mSpinning && IsShown(*this))
        startTimer(kTickMs);
    else
        stopTimer();
}

void Spinner::PaintComponent(juce::Graphics& g)
{
    const TextDrawable& text = GetTextPart();
    const float angle = text.GetRotationAngle();
    // The text drawable turns itself; the base painting draws a picture upright.
    if (angle == 0.0f || !text.HasNothingToDraw())
    {
        SmartComponent::PaintComponent(g);
        return;
    }
    juce::Graphics::ScopedSaveState state(g);
    // Rotation type 1 turns about the top left corner, other types about the centre.
    const juce::Point<float> pivot =
        text.GetRotationType() == 1 ? juce::Point<float>() : getLocalBounds().toFloat().getCentre();
    g.addTransform(juce::AffineTransform::rotation(angle, pivot.x, pivot.y));
    SmartComponent::PaintComponent(g);
}

void Spinner::timerCallback()
{
    TextDrawable& text = GetTextPart();
    // fmod keeps the angle within one turn, so it doesn't grow and lose float precision.
    text.SetRotationAngle(std::fmod(text.GetRotationAngle() + mAngleStep, kTurn));
    text.SetRotationType(0);
    repaint();
}

} // namespace Corvell::JuceCorvellLib
