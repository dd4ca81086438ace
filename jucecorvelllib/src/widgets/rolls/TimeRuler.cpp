/*
 * Builds a zoomable ruler from XML, paints its scale, and turns mouse drags and slot calls into
 * zoom and scroll. Zooming changes the component's own bounds: its width is the unzoomed width
 * times the zoom, and a negative x shows a later part of the scale. Zoom requests from mouse,
 * slots and layout go through one step, which clamps the factor and keeps the anchor, the last
 * pressed point, in place. That step resizes the component, so a flag tells the layout handler
 * that the new width is a zoom and not a new base. The base width and last size must be recorded
 * before the first zoom.
 */
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kMaxZoomFactor = "max-zoom-factor";
constexpr const char* kMinTimeInterval = "min-time-interval";
constexpr const char* kSpecificZoomLevels = "specific-zoom-levels";

// Cuts toward zero, so a negative position moves right: -2.7 becomes -2.
int Trunc(double value)
{
    return static_cast<int>(value);
}
} // namespace

std::vector<float> TimeRuler::ParseZoomLevels(const std::string& text)
{
    // The whole text must match. Blanks are accepted after a comma but not before one or at the
    // ends, and a sign fails the match.
    static const std::regex kList("([0-9]+(\\.[0-9]+)?,\\s*)*([0-9]+(\\.[0-9]+)?)");
    if (!std::regex_match(text, kList))
        return {};
    std::vector<float> levels;
    std::size_t begin = 0;
    while (begin <= text.size())
    {
        // Without a further comma, find gives npos and the minimum turns it into the text's end.
        // For "0.5, 2" the pieces are [0, 3) and [5, 6); begin then becomes 7, past the size of 6,
        // and the loop ends.
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        // The match above guarantees a digit after each comma, so this search finds one.
        const std::size_t digits = text.find_first_not_of(" \t\n\r\f\v", begin);
        // Digits alone can still leave the float range.
        levels.push_back(DeclarativeUI::FloatAttributeValue(kSpecificZoomLevels, text.substr(digits, comma - digits)));
        begin = comma + 1;
    }
    // A zero interval would become a step of the graduation and stall the paint loop.
    if (std::any_of(levels.begin(), levels.end(), [](float level) { return level <= 0.0f; }))
        return {};
    return levels;
}

std::unique_ptr<TimeRuler> TimeRuler::Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const XmlAttribute* maxTime = FindAttributeNode("max_time", &element, style);
    if (maxTime == nullptr)
        throw CException("Time Ruler - undefined max time value", __FILE__, __LINE__);
    const float maxValue = DeclarativeUI::FloatAttributeValue("max_time", std::string(XMLUtilsInternal::ValueOf(maxTime)));
    if (FindAttributeNode("ruler_height", &element, style) == nullptr)
        throw CException("Time Ruler - undefined ruler height", __FILE__, __LINE__);
    const int rulerHeight =
        JuceCorvellLib::GetAttribute<int>("ruler_height", &element, style, 0, shared.mNumericConstants, INT_MAX);
    const float defaultZoom =
        JuceCorvellLib::GetAttribute<float>("default_zoom", &element, style, 1.0f, shared.mNumericConstants, FLT_MAX);
    auto ruler = std::make_unique<TimeRuler>(title, maxValue, rulerHeight, defaultZoom);

    // "auto_zoom_reset" is read just when "zoom_reset" is present; alone it has no effect.
    if (FindAttributeNode("zoom_reset", &element, style) != nullptr)
        ruler->SetZoomReset(GetBoolAttributeOrDefault("zoom_reset", &element, style, false, shared.mNumericConstants),
                            GetBoolAttributeOrDefault("auto_zoom_reset", &element, style, false, shared.mNumericConstants));
    const bool hasMaxZoom = FindAttributeNode(kMaxZoomFactor, &element, style) != nullptr;
    const bool hasInterval = FindAttributeNode(kMinTimeInterval, &element, style) != nullptr;
    // Both attributes set mMaxZoom, so accepting the two together would let the later one win
    // silently.
    if (hasMaxZoom && hasInterval)
        throw CException("TimeRuler '" + title + "': " + kMaxZoomFactor + " and " + kMinTimeInterval
                             + " are mutually exclusive.",
                         __FILE__, __LINE__);
    if (hasMaxZoom)
    {
        ruler->SetMaxZoom(JuceCorvellLib::GetAttribute<int>(kMaxZoomFactor, &element, style, 256, shared.mNumericConstants, INT_MAX));
        // With no interval stored, a later SetMaxValue leaves the explicit maximum zoom alone.
        ruler->mMinTimeInterval = -1.0f;
    }
    if (hasInterval)
        ruler->SetMinTimeInterval(
            JuceCorvellLib::GetAttribute<float>(kMinTimeInterval, &element, style, -1.0f, shared.mNumericConstants, FLT_MAX));
    ruler->SetDisplayMouse(GetBoolAttributeOrDefault("display-mouse", &element, style, true, shared.mNumericConstants));
    // A text that ParseZoomLevels rejects leaves the default levels in place.
    if (const XmlAttribute* levels = FindAttributeNode(kSpecificZoomLevels, &element, style))
        if (auto parsed = ParseZoomLevels(shared.ReplaceConstants(XMLUtilsInternal::ValueOf(levels))); !parsed.empty())
            ruler->SetZoomLevels(std::move(parsed));
    return ruler;
}

TimeRuler::TimeRuler(const std::string& name, float maxValue, int rulerHeight, float defaultZoom)
    : SmartComponent(name), mMaxValue(maxValue), mRulerHeight(rulerHeight), mDefaultZoom(std::max(defaultZoom, 1.0f))
{
    // CreateSignal is virtual, but a call from this constructor runs TimeRuler's version even when
    // a derived ruler is being built.
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    CreateSignal("ZoomChanged");
    CreateSignal("AutoZoomReset");
}

TimeRuler::~TimeRuler() = default;

bool TimeRuler::CreateSignal(const std::string& name)
{
    // The first call that returns true ends the chain, so the base class is asked just for names
    // that are not the ruler's own.
    return CreateOwnSignal(name, "ZoomChanged", mZoomChanged)
           || CreateOwnSignal(name, "AutoZoomReset", mAutoZoomResetSignal) || SmartComponent::CreateSignal(name);
}

bool TimeRuler::CreateSlot(const std::string& name)
{
    if (name == "AutoZoom")
        RegisterSlot<void(double)>(name, std::function<void(double)>([this](double f) { AutoZoom(f); }));
    else if (name == "ResetZoom")
        RegisterSlot<void()>(name, std::function<void()>([this] { SetZoom(0.0f); }));
    else if (name == "NewZoom")
        RegisterSlot<void(double, double)>(
            name, std::function<void(double, double)>([this](double v, double s) { NewZoom(v, s); }));
    else if (name == "SetMaxValue")
        RegisterSlot<void(double)>(
            name, std::function<void(double)>([this](double v) { SetMaxValue(static_cast<float>(v)); }));
    else if (name == "SetMaxValueInt")
        RegisterSlot<void(int)>(name,
                                std::function<void(int)>([this](int v) { SetMaxValue(static_cast<float>(v)); }));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

// Multiplies the current zoom and places the ruler so that the anchor stays put: the point at
// mAnchorRatio of the width lands on mAnchorX in the parent. With a base width of 400, a press at
// x 100 and a zoom going from 1 to 2, the ratio is 0.25, the new width 800 and x = -(200 - 100) =
// -100, so the pressed value, now at 200 inside the ruler, still shows at 100.
void TimeRuler::ApplyZoomFactor(float factor)
{
    float z = mZoom * factor;
    if (z <= 1.0f)
        z = 1.0f;
    if (z > static_cast<float>(mMaxZoom))
        z = static_cast<float>(mMaxZoom);
    mZoom = z;
    // Must be set before the size changes; otherwise UpdateChildrenBounds would take the zoomed
    // width as the new base width and zoom again.
    mInZoom = true;
    const int newWidth = Trunc(static_cast<float>(mBaseWidth) * z);
    int x = -Trunc(static_cast<float>(newWidth) * mAnchorRatio - static_cast<float>(mAnchorX));
    // These two limits keep the ruler covering its unzoomed width: for base 400 and width 800, x
    // stays within -400 to 0.
    x = std::min(x, 0);
    x = std::max(mBaseWidth - newWidth, x);
    SetWidth(newWidth);
    setBounds(x, getY(), newWidth, getHeight());
    mInZoom = false;
}

void TimeRuler::SetZoom(float zoom)
{
    if (zoom <= 0.0f)
        zoom = mDefaultZoom;
    // Starting from 1 makes the argument an absolute zoom and not a factor on the current one.
    mZoom = 1.0f;
    ApplyZoomFactor(zoom);
    // Shows the start of the scale and drops the old anchor, so a following zoom holds the left
    // edge.
    setBounds(0, getY(), getWidth(), getHeight());
    mAnchorRatio = 0.0f;
    mAnchorX = 0;
    NotifyZoomChanged();
}

void TimeRuler::ScrollBy(int dx)
{
    const int x = std::max(mBaseWidth - getWidth(), std::min(getX() + dx, 0));
    setBounds(x, getY(), getWidth(), getHeight());
    // The anchor takes the full dx even where x was clamped, so it keeps following the pointer
    // during a drag.
    mAnchorX += dx;
}

void TimeRuler::NotifyZoomChanged()
{
    // Two rulers following each other would otherwise bounce the change back and forth.
    if (mNotifying)
        return;
    mNotifying = true;
    const double width = getWidth();
    if (mZoomChanged != nullptr)
        (*mZoomChanged)(1.0 / mZoom, width > 0.0 ? -(getX() / width) : 0.0);
    mNotifying = false;
}

void TimeRuler::SetMinTimeInterval(float interval)
{
    mMinTimeInterval = interval;
    // At the largest zoom the visible part is about one interval long: a maximum of 60 and an
    // interval of 0.5 give a limit of 120. An interval of zero or less leaves the limit unchanged.
    if (interval > 0.0f)
        mMaxZoom = std::max(1, Trunc(mMaxValue / interval));
}

void TimeRuler::SetMaxValue(float value)
{
    mMaxValue = value;
    if (mMinTimeInterval > 0.0f)
    {
        mMaxZoom = std::max(1, Trunc(value / mMinTimeInterval));
        // A factor of 1 keeps the zoom but runs it through the clamp, which brings it down to the
        // lowered limit.
        if (static_cast<float>(mMaxZoom) < mZoom)
            ApplyZoomFactor(1.0f);
    }
    repaint();
}

void TimeRuler::AutoZoom(double fraction)
{
    if (fraction == 0.0)
        SetZoom(0.0f);
    else
        SetZoom(1.0f / static_cast<float>(fraction * 1.05));
}

// Inverse of NotifyZoomChanged: with a base width of 400, the pair 0.5 and 0.125 gives a width of
// 800 and a scroll of -100. The zoom has to come first, because the start fraction is measured on
// the zoomed width.
void TimeRuler::NewZoom(double visibleFraction, double startFraction)
{
    mZoom = 1.0f;
    ApplyZoomFactor(static_cast<float>(1.0 / visibleFraction));
    setBounds(0, getY(), getWidth(), getHeight());
    mAnchorRatio = 0.0f;
    mAnchorX = 0;
    ScrollBy(-static_cast<int>(std::trunc(getWidth() * startFraction)));
    NotifyZoomChanged();
    repaint();
}

void TimeRuler::UpdateAfterChildrenLoading()
{
    // The laid-out size is the unzoomed one. It must be stored before SetZoom, which multiplies
    // the base width and relies on the last height to have its resize recognised as a zoom.
    mBaseWidth = mLastWidth = getWidth();
    mLastHeight = getHeight();
    mRulerHeightRatio = getHeight() > 0 ? static_cast<float>(mRulerHeight) / static_cast<float>(getHeight()) : 1.0f;
    SetZoom(0.0f);
}

void TimeRuler::InitAfterAllGUILoaded(DeclarativeUI::SShared& /*shared*/)
{
    // Repeats what SetZoom announced during loading, which reaches slots connected since then too.
    NotifyZoomChanged();
}

// Tells a width change made by ApplyZoomFactor from a new layout. The first is just recorded; the
// second makes the current width the new base and applies the old zoom to it again.
void TimeRuler::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (getHeight() == mLastHeight)
    {
        if (mInZoom)
        {
            mLastWidth = getWidth();
            return;
        }
        if (getWidth() == mLastWidth)
            return;
    }
    // Scales the anchor with the layout: when the base grows from 400 to 600, an anchor at 100
    // moves to 150. It needs the old mBaseWidth, so it runs before the assignment below.
    mAnchorX = mBaseWidth > 0 ? getWidth() * mAnchorX / mBaseWidth : 0;
    const float zoom = mZoom;
    mLastWidth = mBaseWidth = getWidth();
    // Stored before ApplyZoomFactor, whose resize re-enters this method and must find the height
    // unchanged to return early.
    mLastHeight = getHeight();
    mZoom = 1.0f;
    ApplyZoomFactor(zoom);
}

int TimeRuler::GetBandHeight() const
{
    // The band keeps its share of the height: 30 of 120 pixels at loading become 60 when the
    // height is 240.
    return Trunc(static_cast<float>(getHeight()) * mRulerHeightRatio);
}

void TimeRuler::PaintComponent(juce::Graphics& g)
{
    PaintPlainScale(g);
}

void TimeRuler::PaintPlainScale(juce::Graphics& g)
{
    const int band = GetBandHeight();
    g.setColour(GetBackground().GetColour());
    g.fillRect(0, 0, getWidth(), band);
    // A zero maximum would divide by zero below, and an empty level list would make the last-entry
    // index wrap.
    if (mMaxValue == 0.0f || getWidth() <= 0 || mZoomLevels.empty())
        return;
    g.setColour(GetForeground().GetColour());
    const juce::Font font = GetTextPart().GetFont();
    g.setFont(font);

    const float ppu = static_cast<float>(getWidth()) / mMaxValue;
    const int tickH = band / 4;
    const int boxH = Trunc(1.5f * font.getHeight());
    char text[64];
    // Six decimals make this sample wider than the labels, which print at most three, so one width
    // serves for the whole scale.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(mMaxValue + 0.25f));
    const float labelW = std::ceil(font.getStringWidthFloat(text));

    float minor = 1.0f;
    float major = 1.0f;
    for (std::size_t k = 0; k < mZoomLevels.size(); ++k)
        if (labelW < 2.0f * mZoomLevels[k] * ppu)
        {
            minor = mZoomLevels[k];
            major = mZoomLevels[std::min(k + 1, mZoomLevels.size() - 1)];
            break;
        }
    // In that example a label of 70 exceeds the 66.7 pixels between ticks, so just the multiples
    // of 10 are labelled.
    const bool sparse = labelW > minor * ppu;

    const juce::Rectangle<int> clip = g.getClipBounds();
    // The range is widened by a label width on both sides, so labels reaching into the clip from
    // outside are painted too. Starting on a multiple of major keeps the ticks at the same values
    // whatever part is repainted.
    const float lo = (static_cast<float>(clip.getX()) - labelW) / ppu;
    const float start = std::max(lo - std::fmod(lo, major), 0.0f);
    const float hi = (static_cast<float>(clip.getX()) - labelW + std::max(clip.getWidth() + 2.0f * labelW, 0.0f)) / ppu;
    const float end = std::min(hi + major - std::fmod(hi, major), mMaxValue);
    // The negated test also returns when a bound is NaN.
    if (!(start <= end))
        return;
    // Counted steps: adding the interval to a large float value can leave it unchanged.
    int lastX = std::numeric_limits<int>::min();
    int wanted = lastX;
    for (double k = 0; static_cast<float>(start + k * minor) <= end; ++k)
    {
        const float t = static_cast<float>(start + k * minor);
        const int x = Trunc(t * ppu);
        // When no interval is wide enough (a long scale on a narrow ruler) many values share a
        // pixel: one tick and label a pixel, else a frame would draw a label per unit. The
        // pixel aimed at moves on at every skip, so float rounding cannot hold the walk still.
        if (x <= lastX)
        {
            wanted = std::max(wanted, lastX) + 1;
            // Jumps to the step that reaches the wanted pixel, less one for the loop's increment.
            // At 0.25 pixels per unit and interval 1, k = 1 falls on pixel 0 again; pixel 1 needs
            // k = 4, so k becomes 3.
            k = std::max(k, std::ceil((static_cast<double>(wanted) / ppu - start) / minor) - 1.0);
            continue;
        }
        lastX = x;
        wanted = x;
        int height = tickH;
        if (sparse && std::fmod(t, major) != 0.0f)
            height = Trunc(tickH * 0.6);
        else
        {
            // Prints as few decimals as the value needs: 2 as "2", 0.5 as "0.50", 0.125 as
            // "0.125".
            const char* format = std::fmod(t, 1.0f) == 0.0f ? "%.f" : std::fmod(t, 0.25f) == 0.0f ? "%.2f" : "%.3f";
            char label[16];
            std::snprintf(label, sizeof label, format, static_cast<double>(t));
            g.drawText(label, juce::Rectangle<float>(x - labelW / 2.0f, static_cast<float>(tickH), labelW,
                                                     static_cast<float>(std::min(band - tickH, boxH))),
                       juce::Justification(36), true);
        }
        // A band lower than 4 pixels has a tick height of 0 and gets no ticks.
        if (height > 0)
            g.fillRect(x, 0, 1, height);
    }
}

std::optional<juce::Point<int>> TimeRuler::DragPosition(const juce::MouseEvent& event) const
{
    const juce::Point<int> screen = event.getScreenPosition();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(screen);
    if (display == nullptr)
        return std::nullopt;
    // Scrolling moves the component under the pointer, so a component x would shift with each
    // step; the screen x does not.
    if (mDisplayMouse)
        return juce::Point<int>(screen.x, event.getPosition().y);
    const juce::Rectangle<int> area = display->totalArea;
    return juce::Point<int>(std::clamp(screen.x - area.getX(), 0, area.getWidth()), screen.y);
}

void TimeRuler::BeginDrag(int lastX, int lastY)
{
    mLastMouseX = lastX;
    mLastMouseY = lastY;
}

void TimeRuler::mouseDown(const juce::MouseEvent& event)
{
    const juce::Point<int> press = event.getPosition();
    if (press.y >= GetBandHeight())
        return;
    mMouseDownInRuler = true;
    // The ratio is the pressed point inside the ruler, mAnchorX the same point in the parent;
    // ApplyZoomFactor uses the pair to hold it in place.
    mAnchorRatio = getWidth() > 0 ? static_cast<float>(press.x) / static_cast<float>(getWidth()) : 0.0f;
    mAnchorX = press.x + getX();
    const auto position = DragPosition(event);
    if (!position)
        return;
    BeginDrag(position->x, position->y);
    // With the pointer hidden, a drag can go on past the screen edge; mouseUp ends this mode.
    if (!mDisplayMouse)
        event.source.enableUnboundedMouseMovement(true, false);
}

// The larger movement decides between scrolling and zooming, a tie going to zoom. The first
// vertical movement has to reach half the band height, so a slightly unsteady press does not zoom.
void TimeRuler::DragTo(int x, int y)
{
    const int dx = x - mLastMouseX;
    int dy = y - mLastMouseY;
    mLastMouseX = x;
    if (std::abs(dx) > std::abs(dy))
        ScrollBy(dx);
    else
    {
        if (!mDragging)
        {
            if (std::abs(dy) < GetBandHeight() / 2)
            {
                // mLastMouseY is left as it was, so small vertical steps add up until they reach
                // the threshold.
                NotifyZoomChanged();
                return;
            }
            // The distance spent on reaching the threshold is dropped, else the zoom would jump as
            // it starts.
            dy = 0;
        }
        // Ten pixels down multiply the zoom by 1.1, ten up by 0.9.
        ApplyZoomFactor(1.0f + static_cast<float>(dy) * 0.01f);
    }
    mLastMouseY = y;
    mDragging = true;
    NotifyZoomChanged();
}

void TimeRuler::mouseDrag(const juce::MouseEvent& event)
{
    if (!mMouseDownInRuler)
        return;
    if (const auto position = DragPosition(event))
        DragTo(position->x, position->y);
}

void TimeRuler::mouseUp(const juce::MouseEvent& event)
{
    mMouseDownInRuler = false;
    mDragging = false;
    if (!mDisplayMouse)
    {
        event.source.enableUnboundedMouseMovement(false, false);
        // The event is const, so the pointer is moved through a copy of its source; it returns to
        // where the press began.
        juce::MouseInputSource source = event.source;
        source.setScreenPosition(localPointToGlobal(event.mouseDownPosition));
    }
}

void TimeRuler::mouseDoubleClick(const juce::MouseEvent& /*event*/)
{
    if (!mZoomReset)
        return;
    if (mAutoZoomReset)
    {
        // In automatic mode the receiver of the signal chooses the zoom; the ruler does not change
        // it here.
        if (mAutoZoomResetSignal != nullptr)
            (*mAutoZoomResetSignal)();
    }
    else
        SetZoom(0.0f);
    NotifyZoomChanged();
}

} // namespace Corvell::JuceCorvellLib
