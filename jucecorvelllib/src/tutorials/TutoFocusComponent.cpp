/*
 * Turns the places a tutorial step highlights into cached rectangles and outlines, then paints and
 * hit-tests from that cache. UpdateFocus is the hub: scroll signals, listener callbacks, hover
 * changes and the async update after a layout lead to it, and it rebuilds the clear areas,
 * outlines and dark areas in that order. PaintComponent draws what the last update left, while
 * hitTest may change the hovered zone and run an update itself. The scroll is applied as a
 * difference, so lastScrollY and the displayArea of parentless zones and tooltips must change
 * together; ResetScrollReference brings both back to the start.
 */
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
const std::string kViewportScrolled = "ViewportScrolled";
const std::string kIsScrolling = "IsScrolling";
constexpr std::string_view kFocusColourAttribute = "focus-color";
constexpr std::string_view kViewportAttribute = "viewport";
/** Clear areas keep this far inside the overlay's edges, so that their outline shows. */
constexpr int kEdgeInset = 4;
// The corner radius, line thickness and label shift are plain pixels and do not grow with the GUI
// scale; the label size does.
constexpr float kOutlineCornerRadius = 5.0f;
constexpr float kOutlineThickness = 2.0f;
constexpr float kLabelCornerRadius = 4.0f;
constexpr int kLabelShift = 3;
constexpr float kLabelSizePerScale = 40.0f;
constexpr float kTooltipFontRatio = 0.85f;
constexpr int kTooltipMaxLines = 5;
constexpr float kBrightLabelBackground = 0.9f;
} // namespace

// Builds the overlay from its node, with the predefined style node as fallback for missing
// attributes. Without a viewport name the overlay still works, but it follows no scrolling. The
// unique_ptr frees the half-built overlay when a later step throws.
std::unique_ptr<TutoFocusComponent> TutoFocusComponent::Create(const XmlNode& node, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    auto overlay = std::make_unique<TutoFocusComponent>(title);
    const std::string colour = shared.GetOptionalStringAttribute(kFocusColourAttribute, &node, style, "");
    // An absent colour leaves kDefaultFocusColour in place, and the parser never sees an empty
    // string.
    if (!colour.empty())
        overlay->SetFocusColour(juce::Colour(AColour::ParseColour(shared, colour)));

    const std::string viewportName = shared.GetOptionalStringAttribute(kViewportAttribute, &node, style, "");
    // Stored before the lookup, so the "viewport" attribute reports the requested name even when
    // the component turns out not to be zoomable.
    overlay->mViewportName = viewportName;
    if (viewportName.empty())
        return overlay;
    SmartComponent* found = shared.FindComponent(viewportName);
    if (found == nullptr)
        CORVELL_THROW(title + ": viewport comp " + viewportName + " not found.");
    auto* zoomable = dynamic_cast<ZoomableComponent*>(found);
    // An unknown name is an error, but a component of another type is only logged: the overlay is
    // returned without a viewport and GetViewport gives nullptr.
    if (zoomable == nullptr)
    {
        CLog::Log("common", kLogWarning, "The main viewport of this plugin is not a zoomable component.");
        return overlay;
    }
    if (!DeclarativeUI::SignalConnector(zoomable, overlay.get()).Connect(kIsScrolling, kViewportScrolled))
        CORVELL_THROW(title + ": can't connect to signal IsScrolling of zoomable " + viewportName);
    overlay->SetViewport(zoomable);
    return overlay;
}

TutoFocusComponent::TutoFocusComponent(const std::string& name)
    : OpenGLRenderedSmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    // The slot's int is ignored because UpdateFocus reads the position from the viewport itself,
    // through GetScrollPosition.
    RegisterSlot<void(int)>(kViewportScrolled, std::function<void(int)>([this](int) { UpdateFocus(); }));
}

// Detaches the overlay from what could still call it. The two lists hold raw pointers, so they
// must contain live components only; onSmartComponentDeleted takes out those that go first. The
// side panel is a SafePointer and turns null by itself.
TutoFocusComponent::~TutoFocusComponent()
{
    EndSlotLifetime();
    // A pending async update would otherwise call handleAsyncUpdate on an object that is being
    // destroyed.
    cancelPendingUpdate();
    for (SmartComponent* component : focusedComponents)
        component->RemoveListener(this);
    for (ATopLevelComponent* topLevel : topLevelComponents)
        topLevel->RemoveListener(this);
    if (mSidePanel != nullptr)
        mSidePanel->RemoveListener(this);
}

ZoomableComponent* TutoFocusComponent::GetViewport() const noexcept
{
    return mViewport.getComponent();
}

void TutoFocusComponent::SetViewport(ZoomableComponent* zoomable) noexcept
{
    mViewport = zoomable;
    // Cached answers were made against the previous viewport and say nothing about the new one.
    mOwnerCache.clear();
}

void TutoFocusComponent::SetFocusColour(juce::Colour colour)
{
    mFocusColour = colour;
    // JUCE's brightness is the largest of the three colour channels. The default yellow has 1.0,
    // above 0.9, and gets black text; a grey of 0x80 has about 0.5 and gets white.
    mLabelTextColour = colour.getBrightness() > kBrightLabelBackground ? juce::Colour(0xFF000000)
                                                                       : juce::Colour(0xFFFFFFFF);
    repaint();
}

// Looks up the components that exist only once the whole GUI is built. The old side panel is
// released before the new lookup, so a second call does not leave the overlay listening to a panel
// it no longer tracks.
void TutoFocusComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    OpenGLRenderedSmartComponent::InitAfterAllGUILoaded(shared);
    if (mSidePanel != nullptr)
        mSidePanel->RemoveListener(this);
    mSidePanel = shared.FindComponent(kSidePanelName);
    if (mSidePanel != nullptr)
        mSidePanel->AddListener(this);
    mKeyboard = shared.FindComponent(kKeyboardName);
    // Remembered so that visibilityChanged can put the keyboard's own background back when the
    // overlay is hidden.
    if (mKeyboard != nullptr)
        mKeyboardColour = mKeyboard->GetCurrentDrawable().GetBackground().GetColour();
    try
    {
        mFont = AFont::GetInstance()->GetFont(kFontName);
    }
    catch (const std::exception& error)
    {
        // A missing font file must not take the tutorials down: the toolkit's default stands in.
        CLog::Log("gui", kLogError, "Tutorials - font ", kFontName, " not loaded, using the default font: ",
                  error.what());
        mFont = juce::Font();
    }
    // Sets the same colour again to derive the matching label text colour and to repaint with the
    // font just loaded.
    SetFocusColour(mFocusColour);
}

int TutoFocusComponent::GetScrollPosition() const
{
    ZoomableComponent* zoomable = GetViewport();
    if (zoomable == nullptr || zoomable->GetContent() == nullptr)
        return 0;
    return zoomable->GetViewport().getViewPositionY();
}

// Tells whether the component sits at any depth inside the main viewport, by walking up its
// parents. The answer is cached by component name until SetViewport clears the cache or
// ForgetWatched drops the entry.
bool TutoFocusComponent::LiesInViewport(SmartComponent& component)
{
    ZoomableComponent* zoomable = GetViewport();
    if (zoomable == nullptr)
        return false;
    const std::string name = component.getName().toStdString();
    // A cached nullptr means "outside": zoomable is not null here, so the comparison yields false
    // for it.
    if (const auto cached = mOwnerCache.find(name); cached != mOwnerCache.end())
        return cached->second == zoomable;
    ZoomableComponent* owner = nullptr;
    for (juce::Component* parent = component.getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (parent == zoomable)
        {
            owner = zoomable;
            break;
        }
    mOwnerCache[name] = owner;
    return owner != nullptr;
}

// Keeps a hole in the overlay off its edges and drops it when nothing remains. In an 800 wide
// overlay, an area with x 0 and width 800 first gets left 4 and width 796; its right edge is still
// 800, so the width becomes 792 and the right edge 796.
void TutoFocusComponent::AddClearArea(juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return;
    // setLeft and setTop keep the opposite edge where it is and shrink the rectangle, whereas setX
    // and setY would move it.
    if (area.getX() <= kEdgeInset)
        area.setLeft(kEdgeInset);
    if (area.getY() <= kEdgeInset)
        area.setTop(kEdgeInset);
    if (area.getRight() > getWidth() - kEdgeInset)
        area.setWidth(std::max(0, area.getWidth() - kEdgeInset));
    if (area.getBottom() > getHeight() - kEdgeInset)
        area.setHeight(std::max(0, area.getHeight() - kEdgeInset));
    if (!area.isEmpty())
        mClearAreas.push_back(area);
}

// Sets only the vertical place of a tooltip. It reads the zone's effective area, so PlaceZones
// must have cut that area first, and for noCoords the tooltip's height must be known.
void TutoFocusComponent::PlaceTooltip(const TutoZone& zone, TutoTooltip& tooltip) const
{
    const juce::Rectangle<int>& effective = zone.effectiveArea;
    const int halfLabel = static_cast<int>(mLabelSize / 2.0f);
    if (tooltip.noCoords)
    {
        // Without coordinates the tooltip goes above the zone, half a label away, or below it when
        // there is no room. For a zone at y 30 with height 50, a label of 40 and a tooltip of 34,
        // 30 - 20 - 34 is negative, so y becomes 80 + 20 = 100.
        int y = effective.getY() - halfLabel - tooltip.displayArea.getHeight();
        if (y < 0)
            y = effective.getBottom() + halfLabel;
        tooltip.displayArea.setY(y);
        return;
    }
    // The distance comes from the unscaled areas, so scrolling and cutting do not alter it. A
    // tooltip starting below the zone's top has a negative d and is measured from the bottom edge
    // less the full height: that is where the top would be if scrolling had not cut it off. With
    // bottom 30, full height 50 and d -60, y is 30 - 50 + 60 = 40.
    const int d = juce::roundToInt(GetScaleFactor() * static_cast<float>(zone.area.getY() - tooltip.area.getY()));
    tooltip.displayArea.setY(d >= 0 ? effective.getY() - d
                                    : effective.getBottom() - zone.displayArea.getHeight() - d);
}

// Moves and cuts the effective area of zones that have a parent, then places their tooltips. It
// changes effectiveArea in place, so callers must set it afresh before each call. adjustForScroll
// is for areas still in unscrolled coordinates; areas measured on screen already contain the
// scroll.
void TutoFocusComponent::PlaceZones(std::vector<TutoZone>& placed, bool adjustForScroll)
{
    const float scale = GetScaleFactor();
    juce::Component* reference = getParentComponent() != nullptr ? getParentComponent() : this;
    for (TutoZone& zone : placed)
    {
        if (zone.parent.empty() || zone.parentComponent == nullptr)
            continue;
        juce::Component* parent = zone.parentComponent;
        juce::Rectangle<int>& effective = zone.effectiveArea;
        int limit = 0;
        if (auto* zoomable = dynamic_cast<ZoomableComponent*>(parent))
        {
            SmartComponent* content = zoomable->GetContent();
            const int c = content != nullptr ? content->getY() : 0;
            if (adjustForScroll)
                effective.setY(effective.getY() + c);
            const int d = content != nullptr ? content->getLocalPoint(reference, effective.getPosition()).getY()
                                             : effective.getY();
            // The zone's top is above the viewport: start it at the viewport's top and take the
            // hidden part off the height, which keeps the bottom edge. With the viewport at 0, c =
            // -100 and a zone at 80 of height 50, d is 80 and d + c is -20, so the height becomes
            // 50 + 80 - 100 = 30.
            if (d + c < 0)
            {
                const int top = getLocalPoint(zoomable->getParentComponent(), zoomable->getPosition()).getY();
                effective = { effective.getX(), top, effective.getWidth(),
                              std::max(0, effective.getHeight() + d - std::abs(c)) };
            }
            limit = getLocalPoint(zoomable->getParentComponent(), juce::Point<int>(zoomable->getX(), zoomable->getHeight()))
                        .getY();
        }
        else
        {
            // The parent's position counts twice: the editor measures offsetY from the same point.
            const int y = getLocalPoint(parent, parent->getPosition()).getY()
                          + juce::roundToInt(scale * static_cast<float>(zone.offsetY));
            effective = { zone.displayArea.getX(), y, zone.displayArea.getWidth(), zone.displayArea.getHeight() };
            limit = getLocalPoint(parent, juce::Point<int>(0, parent->getHeight())).getY();
        }
        // A zone wholly below the limit ends with height 0; AddClearArea then ignores it and
        // PaintComponent gives it no label.
        if (effective.getBottom() > limit)
            effective.setHeight(std::max(0, limit - effective.getY()));
        // Zones made from focused components have no id and therefore no tooltips.
        if (const auto found = tooltips.find(zone.id); !zone.id.empty() && found != tooltips.end())
            for (TutoTooltip& tooltip : found->second)
            {
                // A tooltip with a parent is placed from its zone, and this mark keeps UpdateFocus
                // from shifting it by the scroll as well.
                tooltip.parent = zone.parent;
                PlaceTooltip(zone, tooltip);
            }
    }
}

// Rebuilds the cached geometry from the current component positions and scroll. The hidden check
// comes before mDirty is cleared, so an update that falls due while the overlay is hidden stays
// due.
void TutoFocusComponent::UpdateFocus()
{
    if (!isVisible())
        return;
    mDirty = false;
    const float scale = GetScaleFactor();
    mLabelSize = scale * kLabelSizePerScale;
    mTooltipFontHeight = mLabelSize * kTooltipFontRatio;
    mClearAreas.clear();

    ZoomableComponent* zoomable = GetViewport();
    std::vector<TutoZone> focused;
    for (SmartComponent* component : focusedComponents)
    {
        if (!IsShownInView(*component))
            continue;
        TutoZone zone;
        zone.area = getLocalArea(component, component->getLocalBounds());
        zone.displayArea = zone.area;
        zone.effectiveArea = zone.area;
        // A true result implies that a viewport is set, so zoomable can be dereferenced here.
        if (LiesInViewport(*component))
        {
            zone.parent = zoomable->getName().toStdString();
            zone.parentComponent = zoomable;
        }
        focused.push_back(std::move(zone));
    }
    // These areas were just measured on screen and already include the scroll; passing true would
    // count it twice.
    PlaceZones(focused, false);
    for (const TutoZone& zone : focused)
        AddClearArea(zone.effectiveArea);

    // While a popup or window is shown, only the hovered zone keeps its label and its tooltips
    // stay up.
    mFilterLabels = false;
    for (ATopLevelComponent* topLevel : topLevelComponents)
        if (IsShownInView(*topLevel))
        {
            AddClearArea(getLocalArea(topLevel, topLevel->getLocalBounds()));
            mShowTooltips = true;
            mFilterLabels = true;
        }

    // PlaceZones shifts and cuts in place, so without this fresh start the scroll offset and the
    // cuts would add up from one update to the next.
    for (TutoZone& zone : zones)
        zone.effectiveArea = zone.displayArea;
    PlaceZones(zones, true);

    const int scroll = GetScrollPosition();
    // Only the change since the last update is applied, because displayArea already holds the
    // earlier scroll. Going from 100 to 150 gives -50, which moves the zones up by 50.
    const int shift = lastScrollY - scroll;
    for (TutoZone& zone : zones)
        if (zone.parent.empty())
        {
            zone.displayArea.translate(0, shift);
            // Labels and tooltip hovering use the effective area: it must follow the scroll too.
            zone.effectiveArea = zone.displayArea;
        }
    // Must follow PlaceZones, which fills in tooltip.parent for tooltips that are placed from
    // their zone.
    for (auto& [id, list] : tooltips)
        for (TutoTooltip& tooltip : list)
            if (tooltip.parent.empty())
                tooltip.displayArea.translate(0, shift);

    for (const TutoZone& zone : zones)
        AddClearArea(zone.parent.empty() ? zone.displayArea : zone.effectiveArea);

    juce::RectangleList<int> outlined;
    for (const juce::Rectangle<int>& area : mClearAreas)
        outlined.addWithoutMerging(area);
    outlined.consolidate();
    mOutlines.clear();
    Graphics::FlattenPath(outlined.toPath().createPathWithRoundedCorners(kOutlineCornerRadius), mOutlines);

    // Added after the outlines are built, so the side panel is left undarkened and clickable but
    // gets no outline of its own.
    if (mSidePanel != nullptr)
        AddClearArea(getLocalArea(mSidePanel, mSidePanel->getLocalBounds()));

    // Subtracting from a RectangleList leaves pieces that do not overlap, so the translucent fill
    // darkens each spot once. An overlay without a size yields no dark areas.
    juce::RectangleList<int> dark;
    if (getWidth() > 0 && getHeight() > 0)
        dark.add(getLocalBounds());
    for (const juce::Rectangle<int>& area : mClearAreas)
        dark.subtract(area);
    // Visible tooltips are cut out of the darkening but not added to mClearAreas, so lying over a
    // dark place they do not let clicks through.
    if (mShowTooltips)
        if (const auto found = tooltips.find(mHoverId); found != tooltips.end())
            for (const TutoTooltip& tooltip : found->second)
                dark.subtract(tooltip.displayArea);
    mDarkAreas.assign(dark.begin(), dark.end());

    // Closes the step begun with shift: the moved places now match this scroll, and a stale value
    // would move them again next time.
    lastScrollY = scroll;
    repaint();
}

// Finds each tooltip's height by wrapping its text at the tooltip's width, or at the zone's width
// when it has no coordinates. hitTest calls this for the zone under the pointer.
void TutoFocusComponent::LayOutTooltips(const TutoZone& zone)
{
    const auto found = tooltips.find(zone.id);
    if (found == tooltips.end())
        return;
    const juce::Font font = mFont.withHeight(mTooltipFontHeight);
    for (TutoTooltip& tooltip : found->second)
    {
        const int width = tooltip.noCoords ? zone.displayArea.getWidth() : tooltip.displayArea.getWidth();
        juce::AttributedString text(tooltip.text);
        text.setFont(font);
        text.setJustification(juce::Justification::centred);
        juce::TextLayout layout;
        layout.createLayout(text, static_cast<float>(std::max(width, 1)));
        const int height = static_cast<int>(std::ceil(layout.getHeight()));
        if (tooltip.noCoords)
        {
            tooltip.displayArea = { zone.displayArea.getX(), tooltip.displayArea.getY(), width, height };
            // Comes after the height is set, because placing above the zone subtracts that height.
            PlaceTooltip(zone, tooltip);
        }
        else
            tooltip.displayArea.setHeight(height);
    }
}

// Besides answering, this tracks the hovered zone, so the overlay's state can change whenever JUCE
// asks what lies under the pointer. False lets the click through to the editor.
bool TutoFocusComponent::hitTest(int x, int y)
{
    bool underZone = false;
    const std::string previousHover = mHoverId;
    for (const TutoZone& zone : zones)
    {
        const auto found = tooltips.find(zone.id);
        if (found == tooltips.end() || found->second.empty() || !zone.effectiveArea.contains(x, y))
            continue;
        // With a popup or window open, the hover stays with the zone that had it; other zones
        // under the pointer are passed over.
        if (mFilterLabels && zone.id != mHoverId)
            continue;
        // Where zones overlap, the last match in the list wins. The id is kept when the pointer
        // leaves, and only mShowTooltips goes false.
        mHoverId = zone.id;
        underZone = true;
        LayOutTooltips(zone);
    }
    // Pointer moves within one zone should not rebuild the geometry. The update runs before the
    // test below, so that test sees the new clear areas.
    if (underZone != mShowTooltips || mHoverId != previousHover)
    {
        mShowTooltips = underZone;
        UpdateFocus();
    }

    for (const juce::Rectangle<int>& area : mClearAreas)
        if (area.contains(x, y))
            return false;
    // The viewport's scroll bar takes clicks even where it lies under a dark area.
    if (ZoomableComponent* zoomable = GetViewport())
    {
        const juce::ScrollBar& bar = zoomable->GetViewport().getVerticalScrollBar();
        if (IsShownInView(bar) && getLocalArea(&bar, bar.getLocalBounds()).contains(x, y))
            return false;
    }
    return true;
}

void TutoFocusComponent::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The editor under the overlay keeps scrolling while a tutorial runs.
    juce::Component* target = nullptr;
    if (ZoomableComponent* zoomable = GetViewport())
        target = zoomable->GetViewport().getViewedComponent();
    if (target == nullptr)
        target = getParentComponent();
    // The event's position is relative to the overlay, so it is converted to the target's
    // coordinates first.
    if (target != nullptr)
        target->mouseWheelMove(event.getEventRelativeTo(target), wheel);
}

// For example, after a scroll to 50 the places stand 50 higher; setting the reference to 0 without
// restoring them would make the next UpdateFocus move them up by another 50.
void TutoFocusComponent::ResetScrollReference()
{
    // The zones without a parent carry the scroll of the last update in their displayArea:
    // a reference of 0 holds only with the unscrolled places.
    lastScrollY = 0;
    const float scale = GetScaleFactor();
    for (TutoZone& zone : zones)
        TutoZone::UpdateDisplayArea(zone, scale);
    for (auto& [id, list] : tooltips)
        for (TutoTooltip& tooltip : list)
            TutoZone::UpdateDisplayArea(tooltip, scale);
    mLastScale = scale;
}

// Lends the keyboard the overlay's colour as its background while the overlay is visible, and
// returns the saved colour when it is hidden. Nothing is touched before InitAfterAllGUILoaded has
// found the keyboard.
void TutoFocusComponent::visibilityChanged()
{
    OpenGLRenderedSmartComponent::visibilityChanged();
    ResetScrollReference();
    if (mKeyboard != nullptr)
    {
        mKeyboard->GetCurrentDrawable().SetBackgroundColour(isVisible() ? mOverlayColour : mKeyboardColour);
        mKeyboard->repaint();
    }
}

// Puts the update off instead of running it during the layout; JUCE merges repeated triggers into
// one callback, so a series of bounds changes costs one update.
void TutoFocusComponent::UpdateChildrenBounds()
{
    OpenGLRenderedSmartComponent::UpdateChildrenBounds();
    ResetScrollReference();
    mDirty = true;
    triggerAsyncUpdate();
    repaint();
}

void TutoFocusComponent::handleAsyncUpdate()
{
    // A direct UpdateFocus may have run since the trigger and cleared the flag, which leaves
    // nothing to do.
    if (mDirty)
        UpdateFocus();
}

void TutoFocusComponent::onSmartComponentResized(SmartComponent* component)
{
    // The null test matters: with no side panel the SafePointer also gives nullptr, and a null
    // component would match it.
    if (component == nullptr || component != mSidePanel.getComponent())
        return;
    ResetScrollReference();
    UpdateFocus();
}

void TutoFocusComponent::onSmartComponentMoved(SmartComponent*)
{
    UpdateFocus();
}

void TutoFocusComponent::onSmartComponentShown(SmartComponent*, bool)
{
    UpdateFocus();
}

// Removes a component from the raw pointer lists that UpdateFocus and the destructor walk through.
// The cache entry goes too, so a later component of the same name is looked up anew.
void TutoFocusComponent::ForgetWatched(SmartComponent* component)
{
    focusedComponents.erase(std::remove(focusedComponents.begin(), focusedComponents.end(), component),
                            focusedComponents.end());
    topLevelComponents.erase(std::remove_if(topLevelComponents.begin(), topLevelComponents.end(),
                                            [component](ATopLevelComponent* topLevel) {
                                                // Cast to the base class so that both sides are
                                                // compared as SmartComponent pointers.
                                                return static_cast<SmartComponent*>(topLevel) == component;
                                            }),
                             topLevelComponents.end());
    mOwnerCache.erase(component->getName().toStdString());
}

// Only forgets the component; the cached areas keep its place until the next UpdateFocus.
void TutoFocusComponent::onSmartComponentDeleted(SmartComponent* component)
{
    if (component != nullptr)
        ForgetWatched(component);
}

// Draws from the cache alone, in layers: darkening, outlines, zone labels, then the hovered zone's
// tooltips on top.
void TutoFocusComponent::PaintComponent(juce::Graphics& g)
{
    OpenGLRenderedSmartComponent::PaintComponent(g);
    // Painted, never drawn in OpenGL: the window lays the painted layer over the OpenGL frame,
    // which would hide the darkening under the very components it dims.
    g.setColour(mOverlayColour);
    for (const juce::Rectangle<int>& area : mDarkAreas)
        g.fillRect(area);
    g.setColour(mFocusColour);
    // Starting at 1 pairs each point with the one before it, so an outline of fewer than two
    // points draws nothing.
    for (const std::vector<juce::Point<float>>& outline : mOutlines)
        for (std::size_t k = 1; k < outline.size(); ++k)
            g.drawLine({ outline[k - 1], outline[k] }, kOutlineThickness);

    g.setFont(mFont.withHeight(mLabelSize));
    for (const TutoZone& zone : zones)
    {
        // A label needs a zone taller than itself: at scale 1 a zone 40 high gets none and one 41
        // high does. This also leaves out zones scrolled out of sight, whose height was cut to 0.
        if (zone.id.empty() || (mFilterLabels && zone.id != mHoverId)
            || static_cast<float>(zone.effectiveArea.getHeight()) <= mLabelSize)
            continue;
        const juce::Rectangle<float> label(static_cast<float>(zone.effectiveArea.getX() - kLabelShift),
                                           static_cast<float>(zone.effectiveArea.getY() - kLabelShift), mLabelSize,
                                           mLabelSize);
        g.setColour(mFocusColour);
        g.fillRoundedRectangle(label, kLabelCornerRadius);
        g.setColour(mLabelTextColour);
        g.drawText(zone.id, label, juce::Justification::centred, false);
    }

    if (!mShowTooltips)
        return;
    const auto found = tooltips.find(mHoverId);
    if (found == tooltips.end())
        return;
    g.setFont(mFont.withHeight(mTooltipFontHeight));
    for (const TutoTooltip& tooltip : found->second)
    {
        g.setColour(mFocusColour);
        g.fillRoundedRectangle(tooltip.displayArea.toFloat(), kLabelCornerRadius);
        g.setColour(mLabelTextColour);
        g.drawFittedText(tooltip.text, tooltip.displayArea, juce::Justification::centred, kTooltipMaxLines);
    }
}

void TutoFocusComponent::RenderOpenGL()
{
    // The frame draws nothing of the overlay (see PaintComponent); a due update is made on the
    // message thread, which places the zones.
    if (mDirty)
        triggerAsyncUpdate();
}

const DeclarativeUI::AttributesTable& TutoFocusComponent::GetAttributesTable() const
{
    // Built on the first call and shared by later calls on any instance, so it must hold nothing
    // that belongs to one overlay.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = OpenGLRenderedSmartComponent::GetAttributesTable();
        t.SetName(std::string(kTag));
        t.AddAccessors(kFocusColourAttribute, juce::Colour(kDefaultFocusColour), &TutoFocusComponent::GetFocusColour,
                       &TutoFocusComponent::SetFocusColour);
        // Read only because Create resolves the name once; a new name set later would not connect
        // another viewport.
        t.AddField<&TutoFocusComponent::mViewportName>(kViewportAttribute, std::string(),
                                                       DeclarativeUI::kAttributeReadOnly);
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
