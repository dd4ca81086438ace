/*
 * Builds a copy icon from its XML attributes, keeps its copy/paste state and confirmation flash,
 * and draws it with OpenGL. A change of state, hover, size, setting or flash tick ends in Publish,
 * which works out the colours and size from the members and stores them as one set under
 * mRenderLock. RenderOpenGL draws from a copy of that set and reads none of the settings directly.
 * Code that changes something visible must therefore call Publish afterwards, or the icon keeps
 * drawing the old values.
 */
#include "jucecorvelllib/src/graphics/CopyIcon.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/DrawablePaint.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <cmath>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

namespace
{
juce::Colour ColourOr(const XmlNode* element, std::string_view name, const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared))
                                : juce::Colours::transparentBlack;
}

/** Red, green and blue divided by 1.3, alpha kept. */
juce::Colour DarkerCircle(juce::Colour circle)
{
    // The factor is 1 / 1.3, so a channel of 255 comes out at about 196. Alpha is left out of the
    // product, which keeps the darkened disc as opaque as the normal one.
    constexpr float kDarker = 0.7692308f;
    return juce::Colour::fromFloatRGBA(circle.getFloatRed() * kDarker, circle.getFloatGreen() * kDarker,
                                       circle.getFloatBlue() * kDarker, circle.getFloatAlpha());
}

/** On when the value's leading decimal integer is 1 ("1", not "true"). */
bool LeadingOne(const XmlNode* element, std::string_view name)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    // The value is copied by its explicit size, so no terminating zero is relied on. getIntValue
    // reads the leading digits and gives 0 without any: "1" is on, while "10", "true" and an
    // absent attribute are off.
    return attribute != nullptr
        && juce::String(std::string(attribute->value(), attribute->value_size())).getIntValue() == 1;
}
} // namespace

CopyIcon::CopyIcon(const std::string& name) : SmartComponent(name)
{
    RegisterSlot<void(int, int)>("UpdateStatus", [this](int state, int source) { SetState(state, source); });
    RegisterOpenGLUse();
}

CopyIcon::~CopyIcon()
{
    // The timer and the slot's lambda both reach back into this object, so both are ended here,
    // while the members still exist.
    stopTimer();
    EndSlotLifetime();
}

std::unique_ptr<CopyIcon> CopyIcon::Create(const XmlNode* element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    auto icon = std::make_unique<CopyIcon>(title);
    DrawablePaint::ReadNamed(title, [&] { ReadAttributes(*icon, element, shared); });
    // Must follow the reading of the attributes: SetState takes its tooltip from mTooltipCopy and
    // publishes the default colours. The source index 0 has no effect in the idle state.
    icon->SetState(Idle, 0);
    return icon;
}

void CopyIcon::ReadAttributes(CopyIcon& icon, const XmlNode* element, DeclarativeUI::SShared& shared)
{
    icon.mDefaultColour = ColourOr(element, "default-color", shared);
    icon.mSelectedColour = ColourOr(element, "selected-color", shared);
    icon.mActiveColour = ColourOr(element, "active-color", shared);
    icon.mDefaultCircleColour = ColourOr(element, "default-circle-color", shared);
    icon.mActiveCircleColour = ColourOr(element, "active-circle-color", shared);
    // Derived from the colour read just above, so the order of these two lines matters.
    icon.mActiveCircleDarkColour = DarkerCircle(icon.mActiveCircleColour);
    icon.mHover = LeadingOne(element, "hover");
    icon.mShowOnCopy = LeadingOne(element, "show-on-copy");
    if (const XmlAttribute* index = FindAttributeNode("index", element, nullptr))
    {
        const std::string_view text(index->value(), index->value_size());
        // The index may be an expression over the numeric constants. It is cut towards zero before
        // the range test, so 3.9 becomes 3 and -0.5 becomes 0. The test is a negated "inside the
        // range" because NaN fails every comparison and is thus rejected too, before the cast.
        const double value = std::trunc(ArithmeticExpression::EvaluateOrThrow(text, shared.mNumericConstants));
        // An index outside the 32-bit range (or not finite) has no integer to become.
        if (!(value >= static_cast<double>(INT32_MIN) && value <= static_cast<double>(INT32_MAX)))
            CORVELL_THROW("Attribute index out of range: " + std::string(text));
        icon.mIndex = static_cast<std::int32_t>(value);
    }
    if (const XmlAttribute* style = FindAttributeNode("sc-style", element, nullptr))
        icon.mScStyle = xml_tools::ReadBoolAttributeWithConstants(style, std::string_view(element->name(), element->name_size()),
                                                                   shared.mNumericConstants);
    icon.mTooltipCopy = shared.GetOptionalStringAttribute("tooltip-copy", element, nullptr, "");
    icon.mTooltipPaste = shared.GetOptionalStringAttribute("tooltip-paste", element, nullptr, "");
}

// Any state other than PastePossible is treated like Idle. With mIndex 2, SetState(1, 2) marks
// this icon as the source and offers to cancel, while SetState(1, 3) shows the paste tooltip. Both
// members must be stored before Publish, which compares mSourceIndex with mIndex.
void CopyIcon::SetState(std::int32_t state, std::int32_t sourceIndex)
{
    mState = state;
    if (state == PastePossible)
        mTooltip = sourceIndex == mIndex ? "Cancel Copy/Paste" : mTooltipPaste;
    else
        mTooltip = mTooltipCopy;
    mSourceIndex = sourceIndex;
    Publish();
    repaint();
}

const DeclarativeUI::AttributesTable& CopyIcon::GetAttributesTable() const
{
    // Built once, by the first icon that asks, and then shared by all of them. The rows added here
    // therefore hold member pointers and default values, nothing that belongs to one icon. The
    // defaults repeat what ReadAttributes leaves when an attribute is absent.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("copyicon");
        const juce::Colour none = juce::Colours::transparentBlack;
        t.AddField<&CopyIcon::mDefaultColour>("default-color", none);
        t.AddField<&CopyIcon::mSelectedColour>("selected-color", none);
        t.AddField<&CopyIcon::mActiveColour>("active-color", none);
        t.AddField<&CopyIcon::mDefaultCircleColour>("default-circle-color", none);
        t.AddField<&CopyIcon::mActiveCircleColour>("active-circle-color", none);
        t.AddField<&CopyIcon::mHover>("hover", false);
        t.AddField<&CopyIcon::mShowOnCopy>("show-on-copy", false);
        t.AddField<&CopyIcon::mIndex>("index", 1);
        t.AddField<&CopyIcon::mScStyle>("sc-style", false);
        t.AddField<&CopyIcon::mTooltipCopy>("tooltip-copy", std::string());
        t.AddField<&CopyIcon::mTooltipPaste>("tooltip-paste", std::string());
        return t;
    }();
    return table;
}

void CopyIcon::OnAttributeFieldChanged()
{
    // The dark colour has no row of its own in the table. Without this line a changed
    // "active-circle-color" would leave the source icon with a shade of the old colour.
    mActiveCircleDarkColour = DarkerCircle(mActiveCircleColour);
    Publish();
    repaint();
}

// A triangle wave over each cycle of 25 ticks: tick 0 gives 0, tick 5 has phase 0.2 and gives 0.4,
// and ticks 12 and 13 give the peak of 0.96. Ticks outside 0 to 74 give 0.
float CopyIcon::FlashBlend(int tick) noexcept
{
    if (tick < 0 || tick >= kFlashCycleTicks * kFlashCycles)
        return 0.0f;
    const float phase = static_cast<float>(tick % kFlashCycleTicks) / static_cast<float>(kFlashCycleTicks);
    return 1.0f - std::abs(2.0f * phase - 1.0f);
}

void CopyIcon::StartFlash()
{
    // A call during a running flash starts it over. The whole flash takes 75 ticks of 20 ms,
    // nominally 1.5 seconds.
    mFlashing = true;
    mFlashTick = 0;
    startTimer(kFlashIntervalMs);
    Publish();
}

void CopyIcon::AdvanceFlash()
{
    // AdvanceFlash is public, so it may be called with no flash running; it then only stops the
    // timer and publishes nothing.
    if (!mFlashing)
    {
        stopTimer();
        return;
    }
    if (++mFlashTick >= kFlashCycleTicks * kFlashCycles)
    {
        mFlashing = false;
        mFlashTick = 0;
        stopTimer();
    }
    // Also needed after the last tick: mFlashing is false by then, so this puts back the plain
    // colours of the state.
    Publish();
}

CopyIcon::RenderValues CopyIcon::ComputeRenderValues() const
{
    RenderValues values;
    values.width = getWidth();
    values.height = getHeight();
    // The source index counts only while a paste is possible; a number left from an earlier state
    // does not mark the icon.
    const bool source = mState == PastePossible && mSourceIndex == mIndex;
    if (mState == PastePossible)
    {
        values.circle = source ? mActiveCircleDarkColour : mActiveCircleColour;
        values.glyph = source ? mSelectedColour : mActiveColour;
    }
    else
    {
        values.circle = mDefaultCircleColour;
        values.glyph = mHover && IsHovered() ? mActiveColour : mDefaultColour;
    }
    if (mFlashing)
    {
        // Applied last, on top of the colours chosen by state and hover, so the flash starts from
        // and returns to whatever the icon currently shows.
        const float blend = FlashBlend(mFlashTick);
        values.circle = values.circle.interpolatedWith(mActiveCircleColour, blend);
        values.glyph = values.glyph.interpolatedWith(mActiveColour, blend);
    }
    return values;
}

CopyIcon::RenderValues CopyIcon::GetRenderValues() const
{
    std::lock_guard<std::mutex> lock(mRenderLock);
    return mRenderValues;
}

void CopyIcon::Publish()
{
    // Computed before the lock is taken, so the render hook waits for no more than a copy. Storing
    // the whole struct at once keeps it from seeing the circle of one state with the glyph of
    // another.
    const RenderValues values = ComputeRenderValues();
    {
        std::lock_guard<std::mutex> lock(mRenderLock);
        mRenderValues = values;
    }
    TriggerOpenGLRepaint();
}

void CopyIcon::resized()
{
    SmartComponent::resized();
    // The size is part of the published values; without this, frames would still be laid out for
    // the old bounds.
    Publish();
}

void CopyIcon::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    // Comes after the base class has handled the event, because the glyph colour depends on
    // IsHovered.
    Publish();
}

void CopyIcon::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    Publish();
}

namespace
{
using namespace juce::gl;

void FillRectangle(juce::Rectangle<float> r)
{
    glBegin(GL_QUADS);
    glVertex2f(r.getX(), r.getY());
    glVertex2f(r.getRight(), r.getY());
    glVertex2f(r.getRight(), r.getBottom());
    glVertex2f(r.getX(), r.getBottom());
    glEnd();
}

/** A sheet of the glyph: the outline of `r`, `t` wide, inside it. */
void DrawSheet(juce::Rectangle<float> r, float t)
{
    FillRectangle(r.withHeight(t));
    FillRectangle(r.withTop(r.getBottom() - t));
    FillRectangle(r.withWidth(t));
    FillRectangle(r.withLeft(r.getRight() - t));
}
} // namespace

void CopyIcon::RenderOpenGL()
{
    const RenderValues values = GetRenderValues();
    if (values.width <= 0 || values.height <= 0)
        return;
    const auto width = static_cast<float>(values.width);
    const auto height = static_cast<float>(values.height);
    const float radius = std::min(width, height) * 0.5f;
    const juce::Point<float> centre(width * 0.5f, height * 0.5f);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0); // y downwards, as the component's own coordinates
    // Saves the blend settings and the current colour changed below. The glPopAttrib at the end
    // must stay paired with it, so no return may be added in between.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OpenGLHelpers::DrawFilledCircle(centre, radius, radius, values.circle);
    // Two sheets, the front one down and to the right of the back one.
    const float side = radius * 0.8f;
    const float thickness = std::max(1.0f, radius * 0.12f);
    OpenGLHelpers::SetColour(values.glyph);
    const juce::Rectangle<float> back(centre.x - side * 0.65f, centre.y - side * 0.65f, side, side);
    DrawSheet(back, thickness);
    DrawSheet(back.translated(side * 0.3f, side * 0.3f), thickness);
    glPopAttrib();
}

} // namespace Corvell::JuceCorvellLib
