#include "jucecorvelllib/src/actions/KnobMover.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

std::int32_t ReadRequiredInt(const XmlNode& node, std::string_view name)
{
    return AtoiSaturated(GetRequiredAttributeValue(name, &node, {}));
}

/** The component's bounds in its parent's coordinates, when they differ from `fake`'s. */
void TakeBounds(juce::Component& fake, const juce::Component* real)
{
    if (real != nullptr && fake.getBounds() != real->getBounds())
        fake.setBounds(real->getBounds());
}

} // namespace

// --- FakeSlider -------------------------------------------------------------------------------

FakeSlider::FakeSlider(Slider& realSlider)
    : SmartComponent("Fake " + realSlider.getName().toStdString()), mRealSlider(&realSlider)
{
}

FakeSlider::~FakeSlider()
{
    mRealSlider = nullptr;
}

Slider* FakeSlider::GetRealSlider() const noexcept
{
    return mRealSlider.getComponent();
}

// The bounds are copied unconverted: a real slider at (40, 20) puts the fake at (40, 20) of the
// overlay, so the two line up only while the overlay's top-left corner sits on that of the
// slider's parent.
void FakeSlider::SyncBounds()
{
    TakeBounds(*this, mRealSlider.getComponent());
}

// Rotary knobs, and faders with an image count above zero, show one frame stretched over the whole
// component. A fader without frames has its handle image moved along the track instead. Any other
// style draws nothing, as does a fake whose real slider is gone.
void FakeSlider::paint(juce::Graphics& g)
{
    const Slider* real = mRealSlider.getComponent();
    if (real == nullptr)
        return;
    const int w = getWidth();
    const int h = getHeight();
    const float v = mCurrentValue;
    const int frames = real->GetImageNb();
    const std::int32_t style = real->GetStyle();
    const bool fader = style == Slider::kVerticalFader || style == Slider::kHorizontalFader;
    if (style == Slider::kRotaryKnob || (fader && frames > 0))
    {
        // The value follows a parameter, which may hold NaN or lie far outside 0..1.
        const int frame = DeclarativeUI::DiscreteStepOf(v, frames);
        const juce::Image image = SliderSupport::StripFrame(*real, "image", frame + 1);
        if (image.isValid())
            g.drawImage(image, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
        return;
    }
    const juce::Image handle = fader ? real->GetNamedImage("image") : juce::Image();
    if (!handle.isValid() || handle.getWidth() <= 0 || handle.getHeight() <= 0)
        return;
    if (style == Slider::kVerticalFader)
    {
        // The handle fills the width and keeps the image's proportions: a 40 by 20 image in a
        // width of 20 becomes 20 * 20 / 40 = 10 high. In a height of 110 that leaves 100 pixels of
        // travel, and as y grows downwards the value is inverted: 0.25 gives y = 75, and 1 is the
        // top.
        const int hh = static_cast<int>(static_cast<float>(handle.getHeight()) * static_cast<float>(w)
                                        / static_cast<float>(handle.getWidth()));
        const int y = Utils::LayoutPixels((1.0f - v) * static_cast<float>(h - hh));
        g.drawImage(handle, juce::Rectangle<float>(0.0f, static_cast<float>(y), static_cast<float>(w), static_cast<float>(hh)));
    }
    else
    {
        // Here the height is filled and the value is not inverted: the same image in a height of
        // 10 becomes 20 wide, and in a width of 120 a value of 0.25 gives x = 25.
        const int hw = static_cast<int>(static_cast<float>(handle.getWidth()) * static_cast<float>(h)
                                        / static_cast<float>(handle.getHeight()));
        const int x = Utils::LayoutPixels(static_cast<float>(w - hw) * v);
        g.drawImage(handle, juce::Rectangle<float>(static_cast<float>(x), 0.0f, static_cast<float>(hw), static_cast<float>(h)));
    }
}

// --- FakeComponent ----------------------------------------------------------------------------

FakeComponent::FakeComponent(juce::Component& realComponent)
    : SmartComponent("Fake " + realComponent.getName().toStdString()), mRealComponent(&realComponent)
{
}

FakeComponent::~FakeComponent()
{
    mRealComponent = nullptr;
}

void FakeComponent::SyncBounds()
{
    TakeBounds(*this, mRealComponent.getComponent());
}

// The real component paints at its own size into this fake's graphics, so the picture fits only
// while SyncBounds keeps both sizes equal.
void FakeComponent::paint(juce::Graphics& g)
{
    if (juce::Component* real = mRealComponent.getComponent())
        real->paint(g);
}

// --- KnobMover --------------------------------------------------------------------------------

std::unique_ptr<DeclarativeUI::ISmartComponentListener> KnobMover::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& node = creation.mElement;
    DeclarativeUI::SmartComponent& overlay = creation.mShared.GetRequiredComponent(
        creation.mShared.GetRequiredStringAttribute("component", &node, nullptr, {}), {}, {});
    const std::int32_t timeMs = ReadRequiredInt(node, "time-ms");
    const std::int32_t nbStep = ReadRequiredInt(node, "nb-step");
    const std::string type = GetRequiredAttributeValue("type", &node, {});
    if (type != "show" && type != "hide")
        CORVELL_THROW("Invalid type for knob mover: valid types are 'show' and 'hide'.");
    auto mover = std::make_unique<KnobMover>(creation.mTitle, overlay, timeMs, nbStep,
                                             type == "show" ? Type::kShow : Type::kHide);
    // The children are looked up right here, so the controls they name must exist before this
    // action is created.
    mover->GetComponents(node, creation.mShared);
    return mover;
}

KnobMover::KnobMover(const std::string& name, DeclarativeUI::SmartComponent& overlay, std::int32_t timeMs,
                     std::int32_t nbStep, Type type)
    : ISmartComponentListener(name), mOverlay(&overlay), mTimeMs(timeMs), mNbStep(nbStep), mType(type)
{
    RegisterSlot<void()>("StartAnimation", [this] { Start(); });
    RegisterSlot<void()>("StopAnimation", [this] { Stop(); });
    RegisterSignal<void()>("AnimationEnded", &mAnimationEnded);
    RegisterSignal<void()>("AnimationLastStep", &mAnimationLastStep);
    // Brings the notice that lets onSmartComponentDeleted drop the fakes when the overlay goes
    // before the mover.
    overlay.AddListener(this);
}

// Ticks and slots end first, since both reach into the fakes destroyed last. Each fake's
// juce::Component destructor takes it out of the overlay.
KnobMover::~KnobMover()
{
    stopTimer();
    EndSlotLifetime();
    DestroyFakes();
}

// Integer division: 300 ms in 10 steps gives 30 ms, while 5 ms in 10 steps gives 0 and is raised
// to 1.
std::int32_t KnobMover::GetPeriodMs() const noexcept
{
    // nb-step 0 would divide the duration by zero.
    return std::max(mTimeMs / std::max(mNbStep, 1), 1);
}

void KnobMover::DestroyFakes()
{
    mFakeSliders.clear();
    mFakeComponents.clear();
}

// Reads all children before placing any, so nothing enters the overlay when an unknown tag, a
// missing component or a knob that is not a Slider throws. A second call replaces the fakes of the
// first.
void KnobMover::GetComponents(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    DestroyFakes();
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&node, {}); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        const std::string_view tag = XMLUtilsInternal::NameOf(child);
        if (tag != "knob" && tag != "smartcomponent")
            CORVELL_THROW("[Fake Animator] Unknown node " + std::string(tag));
        const std::string title = shared.GetRequiredStringAttribute("title", child, nullptr, {});
        DeclarativeUI::SmartComponent* real = shared.FindComponent(title);
        if (real == nullptr)
            CORVELL_THROW("The child component " + title + " has not been found.");
        if (tag == "knob")
        {
            auto* slider = dynamic_cast<Slider*>(real);
            if (slider == nullptr)
                CORVELL_THROW("The child component " + title + " is not a slider.");
            mFakeSliders.push_back(std::make_unique<FakeSlider>(*slider));
        }
        else
            mFakeComponents.push_back(std::make_unique<FakeComponent>(*real));
    }
    DeclarativeUI::SmartComponent* overlay = mOverlay.getComponent();
    const auto place = [overlay](DeclarativeUI::SmartComponent& fake, auto& syncable) {
        syncable.SyncBounds();
        if (overlay != nullptr)
            overlay->addChildComponent(fake);
        fake.setVisible(false);
    };
    for (auto& fake : mFakeSliders)
        place(*fake, *fake);
    // Added after the sliders, so fake components lie in front of fake knobs whatever their order
    // in the XML.
    for (auto& fake : mFakeComponents)
        place(*fake, *fake);
    if (overlay != nullptr)
        overlay->setVisible(false);
}

void KnobMover::Start()
{
    DeclarativeUI::SmartComponent* overlay = mOverlay.getComponent();
    if (overlay == nullptr)
        return;
    stopTimer();
    const bool show = mType == Type::kShow;
    for (auto& fake : mFakeSliders)
    {
        const Slider* real = fake->GetRealSlider();
        // With a parameter at 0.9, "show" runs from 0.5 to 0.9 and "hide" from 0.9 to 0.5. A
        // slider without a controller, or one that is gone, stays at 0.5.
        const float position =
            real != nullptr && real->HasController()
                ? real->QuantizeNormalizedValue(real->GetParameterController(-1).GetValue())
                : 0.5f;
        fake->mStartValue = fake->mCurrentValue = show ? 0.5f : position;
        fake->mTargetValue = show ? position : 0.5f;
        // The real controls may have moved since GetComponents placed the fakes.
        fake->SyncBounds();
        fake->setVisible(true);
    }
    for (auto& fake : mFakeComponents)
    {
        fake->SyncBounds();
        fake->setVisible(true);
        fake->setAlpha(show ? 0.0f : 1.0f);
    }
    overlay->setVisible(true);
    startTimer(GetPeriodMs());
}

// Freezes the picture: the overlay and the fakes stay as they are and "AnimationEnded" is not
// emitted.
void KnobMover::Stop()
{
    if (isTimerRunning())
        stopTimer();
}

// With 10 steps, ticks 0 to 8 each move a knob by a tenth of its way and tick 9 ends the run, so
// the last drawn position is nine tenths along; hiding the overlay then uncovers the real control.
void KnobMover::timerCallback()
{
    DeclarativeUI::SmartComponent* overlay = mOverlay.getComponent();
    const std::int32_t nbStep = std::max(mNbStep, 1);
    if (mStep >= nbStep - 1)
    {
        stopTimer();
        for (auto& fake : mFakeSliders)
            fake->setVisible(false);
        // Emitted while the overlay is still up, so listeners act before the real controls are
        // uncovered.
        mAnimationEnded();
        mStep = 0;
        if (overlay != nullptr)
            overlay->setVisible(false);
        return;
    }
    // Comes before the last move, at step 8 of 10. With a single step the first tick already ends
    // the run and this signal is not sent.
    if (mStep == nbStep - 2)
        mAnimationLastStep();
    for (auto& fake : mFakeSliders)
        fake->mCurrentValue += (fake->mTargetValue - fake->mStartValue) / static_cast<float>(nbStep);
    float x = static_cast<float>(mStep) / static_cast<float>(nbStep);
    if (mType == Type::kHide)
        x = 1.0f - x;
    // juce keeps a component's alpha in 255ths; rounding to the same grid lets the comparison
    // below find an unchanged alpha and skip the call.
    const float alpha = std::clamp(std::nearbyint(x * 255.0f), 0.0f, 255.0f) / 255.0f;
    for (auto& fake : mFakeComponents)
        if (fake->getAlpha() != alpha)
            fake->setAlpha(alpha);
    if (overlay != nullptr)
        overlay->repaint();
    ++mStep;
}

// The overlay is the one component this class listens to, so the argument needs no test. With the
// pointer cleared, a later Start returns at once.
void KnobMover::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    stopTimer();
    DestroyFakes();
    mOverlay = nullptr;
}

} // namespace Corvell::JuceCorvellLib
