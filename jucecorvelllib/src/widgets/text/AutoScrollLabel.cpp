/*
 * Shows a text label that slides its text sideways while the mouse is over it, if the text is
 * wider than the label. Loading, resizing and text changes all lead to a new measurement, which
 * decides whether a hover may scroll. Entering the label works out distance and duration and
 * starts a timer; each tick turns elapsed time into an offset, and leaving stops the timer and
 * puts the text back. Period, delay and reverse mode come from XML or through the attribute table.
 */
#include "jucecorvelllib/src/widgets/text/AutoScrollLabel.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::AttributesHolder;
using DeclarativeUI::AttributeValue;

// Stream formatting drops trailing zeros, so 20.0f is logged as "20".
std::string FormatMs(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// A value out of its range keeps `current` and says so.
float ReadRanged(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared, const char* attribute,
                 float current, float minimum, float maximum, const std::string& what, const std::string& name)
{
    // An attribute found neither on the element nor in its style keeps `current` without a log
    // entry.
    if (FindAttributeNode(attribute, &element, style) == nullptr)
        return current;
    const float value = GetAttribute<float>(attribute, &element, style, current, shared.mNumericConstants,
                                            std::numeric_limits<float>::max());
    // NaN needs its own test: both comparisons are false for it, so it would otherwise pass as in
    // range.
    if (std::isnan(value) || value < minimum || value > maximum)
    {
        CLog::Log("GUI", kLogWarning, what, " for component : ", name, " is out of range. Using default value of ",
                  FormatMs(current));
        return current;
    }
    return value;
}

/** A value written through the attribute table (slots, the debug editor) passes the XML reader's
    range too: the period becomes the timer's interval. */
float Ranged(float value, float current, float minimum, float maximum, const std::string& what, const std::string& name)
{
    if (std::isnan(value) || value < minimum || value > maximum)
    {
        CLog::Log("GUI", kLogWarning, what, " for component : ", name, " is out of range. Keeping ", FormatMs(current));
        return current;
    }
    return value;
}

// The cast is to a reference, so a holder of another type throws std::bad_cast instead of giving
// null.
AutoScrollLabel& Label(AttributesHolder& holder)
{
    return dynamic_cast<AutoScrollLabel&>(holder);
}

const AutoScrollLabel& Label(const AttributesHolder& holder)
{
    return dynamic_cast<const AutoScrollLabel&>(holder);
}
} // namespace

AutoScrollLabel::AutoScrollLabel(const std::string& name) : SmartComponent(name)
{
}

AutoScrollLabel::~AutoScrollLabel()
{
    stopTimer();
}

std::unique_ptr<AutoScrollLabel> AutoScrollLabel::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    auto label = std::make_unique<AutoScrollLabel>(title);
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    // The label's own value goes in as the fallback, so a missing or rejected attribute leaves the
    // field as it was constructed.
    label->mScrollPeriod = ReadRanged(element, style, shared, kScrollPeriod, label->mScrollPeriod, kMinScrollPeriod,
                                      kMaxScrollPeriod, "Scroll Period", title);
    label->mScrollDelay = ReadRanged(element, style, shared, kScrollDelay, label->mScrollDelay, kMinScrollDelay,
                                     kMaxScrollDelay, "Scroll Delay", title);
    if (FindAttributeNode(kReverseScroll, &element, style) != nullptr)
        label->mReverseScroll =
            GetBoolAttributeOrDefault(kReverseScroll, &element, style, label->mReverseScroll, shared.mNumericConstants);
    return label;
}

// Must run again whenever the text or the label's width changes, since it depends on both. The
// space added on each side counts towards the width, so text that would just fit without them can
// still scroll. A width equal to the label's does not scroll.
void AutoScrollLabel::Measure()
{
    const TextDrawable& text = GetCurrentDrawable().GetTextPart();
    mTextWidth = text.GetFont().getStringWidthFloat(juce::String::fromUTF8((" " + text.GetText() + " ").c_str()));
    mNeedsScroll = mTextWidth > static_cast<float>(getWidth());
}

void AutoScrollLabel::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    Measure();
}

void AutoScrollLabel::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    Measure();
}

void AutoScrollLabel::SetText(const std::string& text)
{
    // The base class takes the text first, because Measure reads it back from the current
    // drawable.
    SmartComponent::SetText(text);
    Measure();
}

void AutoScrollLabel::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    if (!mNeedsScroll)
        return;
    // An earlier hover may have ended on the way back, so the direction is reset.
    mDirection = 1.0f;
    // Negative when the text is too wide, because scrolling moves it left.
    const float overflow = static_cast<float>(getWidth()) - mTextWidth;
    mScrollDistance = overflow < 0.0f ? overflow : 0.0f;
    if (mScrollDistance == 0.0f)
        return;
    mElapsed = 0.0f;
    // One period per pixel of overflow: a 130 px text in a 100 px label with a period of 20 gives
    // a distance of -30 and a duration of 600, so about one pixel per tick.
    mScrollDuration = -mScrollDistance * mScrollPeriod;
    startTimer(static_cast<int>(mScrollPeriod));
}

void AutoScrollLabel::mouseExit(const juce::MouseEvent& event)
{
    // The timer stops before the offset is reset, so no later tick moves the text away again.
    stopTimer();
    SetOffset(0.0f);
    mElapsed = 0.0f;
    SmartComponent::mouseExit(event);
}

void AutoScrollLabel::timerCallback()
{
    // Text or bounds may have changed during the hover so that the text now fits; the duration
    // test also guards the division below.
    if (!mNeedsScroll || mScrollDuration <= 0.0f)
        return;
    // The clamp produces the pauses: t stays 0 until the delay has passed and 1 once the duration
    // is over. With a delay of 1000 and a duration of 600, an elapsed time of 1300 gives t = 0.5,
    // half the distance.
    const float t = std::clamp((mElapsed - mScrollDelay) / mScrollDuration, 0.0f, 1.0f);
    SetOffset(t * mScrollDistance);
    mElapsed += mDirection * mScrollPeriod;
    // Without reverse mode the text rests at its end position until the mouse leaves.
    if (!mReverseScroll)
        return;
    // Turning half a delay beyond each end makes the text rest there for about one full delay,
    // half before the turn and half after it. With a delay of 1000 and a duration of 600, time
    // runs up past 2100, then back down to 500, while the text moves between 1000 and 1600.
    if (mDirection > 0.0f && mElapsed > 1.5f * mScrollDelay + mScrollDuration)
        mDirection = -1.0f;
    else if (mDirection < 0.0f && mElapsed <= 0.5f * mScrollDelay)
        mDirection = 1.0f;
}

void AutoScrollLabel::SetOffset(float offset)
{
    // Zero passes even when the text fits, so a label that no longer needs scrolling can still be
    // reset.
    if (!mNeedsScroll && offset != 0.0f)
        return;
    mOffset = offset;
    // The area grows by the distance scrolled, which keeps its right edge on the label's: at
    // offset -30 a 100 px label gets text bounds from -30 to 100.
    const float width = std::max(static_cast<float>(getWidth()) - mOffset, 0.0f);
    const float height = static_cast<float>(getHeight());
    ADrawable& drawable = GetCurrentDrawable();
    drawable.SetArea({ 0.0f, 0.0f, width, height });
    drawable.GetTextPart().SetBounds({ mOffset, 0.0f, width, height });
    repaint();
}

const DeclarativeUI::AttributesTable& AutoScrollLabel::GetAttributesTable() const
{
    // Built on the first call and shared by all labels, so the rows must reach a label through the
    // holder they are given, not through the captured `this`.
    static const DeclarativeUI::AttributesTable table = [this] {
        // The qualified call copies the base table; a virtual call would re-enter this function
        // while its static is being initialised.
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(kTag);
        const auto row = [&t](const std::string& name, DeclarativeUI::AttributeType type, AttributeValue defaultValue,
                              DeclarativeUI::AttributeEntry::Getter getter, DeclarativeUI::AttributeEntry::Setter setter) {
            DeclarativeUI::AttributeEntry& entry = t.Add(name);
            // Starts from a blank entry, so nothing already held in the row carries over.
            entry = DeclarativeUI::AttributeEntry {};
            entry.type = type;
            entry.defaultValue = std::move(defaultValue);
            entry.getter = std::move(getter);
            entry.setter = std::move(setter);
        };
        row(kScrollPeriod, DeclarativeUI::AttributeType::Double, AttributeValue(kDefaultScrollPeriod),
            [](const AttributesHolder& h) { return AttributeValue(Label(h).GetScrollPeriod()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                AutoScrollLabel& label = Label(h);
                label.mScrollPeriod = Ranged(v.ToFloat(), label.mScrollPeriod, kMinScrollPeriod, kMaxScrollPeriod,
                                             "Scroll Period", label.getName().toStdString());
            });
        row(kScrollDelay, DeclarativeUI::AttributeType::Double, AttributeValue(kDefaultScrollDelay),
            [](const AttributesHolder& h) { return AttributeValue(Label(h).GetScrollDelay()); },
            [](AttributesHolder& h, const AttributeValue& v) { Label(h).mScrollDelay = v.ToFloat(); });
        row(kReverseScroll, DeclarativeUI::AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) { return AttributeValue(Label(h).GetReverseScroll()); },
            [](AttributesHolder& h, const AttributeValue& v) { Label(h).mReverseScroll = v.ToBool(); });
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
