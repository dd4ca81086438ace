/*
 * Shows one chosen XML child through a scrolling viewport and turns mouse, button, slot and timer
 * input into moves and resizes of that child. Create reads the attributes in two passes,
 * UpdateAfterChildrenLoading must run before there is content to show, and InitAfterAllGUILoaded
 * sets the starting scroll. Zooming ends in setBounds on the content, and view moves come back
 * through OnVisibleAreaChanged, which records the scroll proportion that UpdateChildrenBounds
 * restores after a resize. The viewport does not own the content. Headers are held as raw
 * pointers, so the destructors on both sides unlink them.
 */
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableHeader.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;
using namespace XMLUtilsInternal;

namespace
{
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kScrollingMs = 500;
// Wait before the first step at an edge; the steps after it follow at kAutoScrollStepMs.
constexpr int kAutoScrollArmMs = 500;
constexpr int kAutoScrollStepMs = 20;
// Serves both as the height of the sensitive strip at the top and bottom edge and as the size of
// one step in mode 1, in pixels.
constexpr int kAutoScrollBand = 10;
constexpr juce::uint32 kDefaultThumbColour = 0xFF6B6B6F;
// The alpha byte is 0, so the track is invisible unless "scrollbar-bg-color" is given.
constexpr juce::uint32 kDefaultTrackColour = 0x00FFFFFF;

class DesktopPointer : public IPointerControl
{
public:
    juce::Point<float> GetScreenPosition(const juce::MouseInputSource& source) const override
    {
        return source.getScreenPosition();
    }
    void SetUnboundedMovement(juce::MouseInputSource& source, bool unbounded) override
    {
        source.enableUnboundedMouseMovement(unbounded);
    }
    void SetScreenPosition(juce::MouseInputSource& source, juce::Point<float> position) override
    {
        source.setScreenPosition(position);
    }
};

juce::Colour ColourAttribute(std::string_view name, const XmlNode& node, const XmlNode* style, const SShared& shared,
                             juce::uint32 defaultColour)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &node, style);
    return juce::Colour(attribute != nullptr ? AColour::ColourFromAttribute(attribute, shared) : defaultColour);
}

bool BoolAttribute(std::string_view name, const XmlNode& node, const XmlNode* style, const SShared& shared,
                   bool defaultValue)
{
    return GetBoolAttributeOrDefault(name, &node, style, defaultValue, shared.mNumericConstants);
}

int IntAttribute(std::string_view name, const XmlNode& node, const XmlNode* style, const SShared& shared)
{
    return JuceCorvellLib::GetAttribute<int>(name, &node, style, 0, shared.mNumericConstants, kMaxInt);
}
} // namespace

IPointerControl& DesktopPointerControl()
{
    // One stateless instance, built on first use, so Pointer() has a target for as long as
    // mPointer is null.
    static DesktopPointer pointer;
    return pointer;
}

//==============================================================================
// ZoomableComponent

ZoomableComponent::ZoomableComponent(const std::string& name, const std::string& attachedName,
                                     const std::string& controllerName, bool zooming, bool stretchWidth,
                                     bool buttonCombos, bool useKeyboard)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      mViewport(std::make_unique<CorvellViewport>("Viewport")),
      mAttachedName(attachedName),
      mControllerName(controllerName),
      mZooming(zooming),
      mStretchWidth(stretchWidth),
      mButtonCombos(buttonCombos),
      mUseKeyboard(useKeyboard)
{
    mViewport->AddListener(this);
    mIsScrollingSignal = std::make_unique<boost::signals2::signal<void(int)>>();
    RegisterSignal<void(int)>("IsScrolling", mIsScrollingSignal.get());
    RegisterSlot<void(int)>("ChildDraggedY", std::function<void(int)>([this](int y) { SetAutoScroll(y); }));
    RegisterSlot<void()>("ScrollToTopLeft", std::function<void()>([this] { mViewport->setViewPosition(0, 0); }));
    RegisterSlot<void()>("ScrollToBottomRight", std::function<void()>([this] { SetViewProportion(1.0, 1.0); }));
    RegisterSlot<void(double, double)>("ScrollToProportion", std::function<void(double, double)>([this](double x, double y) {
        // A value that is not >= 0 (NaN included) counts as 0.
        SetViewProportion(x >= 0.0 ? std::min(x, 1.0) : 0.0, y >= 0.0 ? std::min(y, 1.0) : 0.0);
    }));
    setBufferedToImage(false);
    mViewport->setWantsKeyboardFocus(mUseKeyboard);
}

ZoomableComponent::~ZoomableComponent()
{
    // The registered slots capture this, so they are ended before the timers, headers and viewport
    // they use are torn down.
    EndSlotLifetime();
    stopTimer(kScrollingTimer);
    stopTimer(kAutoScrollTimer);
    // The headers go with the children, after the viewport.
    for (ZoomableHeader* header : mHeaders)
        header->mZoomable = nullptr;
    mHeaders.clear();
    if (mController != nullptr)
        mController->removeMouseListener(this);
    mViewport->RemoveListener(this);
    // The viewport was given the content without ownership; it lets go of it here, and the
    // component tree deletes it later.
    mViewport->setViewedComponent(nullptr, false);
    mViewport.reset();
}

std::unique_ptr<ZoomableComponent> ZoomableComponent::Create(const XmlNode& node, const std::string& name,
                                                             SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const std::string attached = shared.GetRequiredStringAttribute("attached_comp", &node, style, "");
    const std::string controller = shared.GetOptionalStringAttribute("controller_comp", &node, style, "");
    const bool zooming = BoolAttribute("zooming", node, style, shared, true);
    const bool stretch = BoolAttribute("stretch-width", node, style, shared, false);
    const bool adaptHeight = BoolAttribute("adapt-to-children-height", node, style, shared, false);
    const bool adaptWidth = BoolAttribute("adapt-to-children-width", node, style, shared, false);
    const bool combos = BoolAttribute("button-combos", node, style, shared, true);
    const bool keyboard = BoolAttribute("use-keyboard", node, style, shared, true);
    // UpdateContentBounds follows either the height or the width in an if/else, so a request for
    // both is refused before the component is built.
    if (adaptHeight && adaptWidth)
        CORVELL_THROW(name + " : A zoomable comp can't adapt to children both width and height.");
    auto component = std::make_unique<ZoomableComponent>(name, attached, controller, zooming, stretch, combos, keyboard);
    component->GetZoomableAttribute(node, shared, style);
    return component;
}

void ZoomableComponent::GetZoomableAttribute(const XmlNode& node, SShared& shared, const XmlNode* style)
{
    mScrollXOnDrag = BoolAttribute("scroll-x-on-drag", node, style, shared, true);

    bool showVertical = true;
    bool showHorizontal = true;
    if (FindAttributeNode("show-scrollbar", &node, style) != nullptr)
    {
        // The attribute takes "vertical" or "horizontal" to keep just that bar; other text is read
        // as a boolean that covers both bars.
        const std::string shown = shared.GetOptionalStringAttribute("show-scrollbar", &node, style, "");
        if (shown == "vertical")
            showHorizontal = false;
        else if (shown == "horizontal")
            showVertical = false;
        else
            showVertical = showHorizontal = BoolAttribute("show-scrollbar", node, style, shared, true);
    }
    const bool withoutBar = BoolAttribute("scroll-without-bar", node, style, shared, true);
    // The last two arguments allow scrolling while a bar is hidden. Horizontally this also needs
    // "scroll-x-on-drag", vertically "scroll-without-bar" is enough.
    mViewport->setScrollBarsShown(showVertical, showHorizontal, withoutBar, withoutBar && mScrollXOnDrag);

    mViewport->getVerticalScrollBar().setAutoHide(BoolAttribute("v-scrollbar-autohide", node, style, shared, true));
    mViewport->getHorizontalScrollBar().setAutoHide(BoolAttribute("h-scrollbar-autohide", node, style, shared, true));

    const int thickness = IntAttribute("scrollbar-width", node, style, shared);
    mViewport->setScrollBarThickness(thickness > 0 ? thickness : 0);
    const float scale = GetScaleFactor();
    // Stored without the current scale so that UpdateChildrenBounds can multiply by whatever scale
    // applies then: 12 pixels at scale 1.5 are kept as 8.0 and become 16 at scale 2. A scale of 0
    // or less stores 0 rather than dividing by it.
    mScrollbarWidth = scale > 0.0f ? static_cast<double>(thickness) / static_cast<double>(scale) : 0.0;

    mAdaptToChildrenHeight = BoolAttribute("adapt-to-children-height", node, style, shared, false);
    mMaxHeight = IntAttribute("max-height", node, style, shared);
    mAdaptToChildrenWidth = BoolAttribute("adapt-to-children-width", node, style, shared, false);
    mMaxWidth = IntAttribute("max-width", node, style, shared);

    const juce::Colour thumb = ColourAttribute("scrollbar-color", node, style, shared, kDefaultThumbColour);
    const juce::Colour track = ColourAttribute("scrollbar-bg-color", node, style, shared, kDefaultTrackColour);
    for (juce::ScrollBar* bar : { &mViewport->getVerticalScrollBar(), &mViewport->getHorizontalScrollBar() })
    {
        bar->setColour(juce::ScrollBar::thumbColourId, thumb);
        bar->setColour(juce::ScrollBar::backgroundColourId, track);
    }

    // Only remembered here, because there is no content to scroll yet; InitAfterAllGUILoaded
    // applies it.
    mDefaultScroll = { IntAttribute("default-scroll-x", node, style, shared),
                       IntAttribute("default-scroll-y", node, style, shared) };
    mForceScrollToEnd = BoolAttribute("force-scroll-to-end", node, style, shared, false);
}

SmartComponent* ZoomableComponent::GetContent() const
{
    return mContent.getComponent();
}

void ZoomableComponent::UpdateAfterChildrenLoading()
{
    SmartComponent* content = FindChildComponent(mAttachedName, false);
    if (content == nullptr)
        CORVELL_THROW("ZoomableComponent " + getName().toStdString() + " : undefined attached_comp " + mAttachedName);
    // The content's place among the children is noted before it is removed, so that the viewport
    // can take the same place in the z-order.
    const int index = getIndexOfChildComponent(content);
    removeChildComponent(content);

    // Without a "controller_comp" the content itself supplies the mouse events. A named controller
    // is looked up inside the content, not among its siblings.
    juce::Component* controller = content;
    if (!mControllerName.empty())
        controller = content->FindChildComponent(mControllerName, false);
    if (controller == nullptr)
    {
        // Back where the builder put it, so that it goes with the tree.
        addChildComponent(content, index);
        CORVELL_THROW("ZoomableComponent " + getName().toStdString() + " : undefined controller_comp "
                      + mControllerName);
    }
    // The true argument also delivers events from components nested in the controller, so a drag
    // that starts on a nested child still zooms or pans.
    controller->addMouseListener(this, true);
    mController = controller;
    mContent = content;

    mViewport->setViewedComponent(content, false);
    mViewport->setVisible(true);
    addChildComponent(mViewport.get(), index);

    for (auto [name, button] : { std::pair { "h_zoom_in", &mZoomInButton }, std::pair { "h_zoom_out", &mZoomOutButton } })
    {
        // Both buttons are optional: a missing child, or one of that name that is not a Button, is
        // skipped. A found one is raised above the viewport, which would otherwise be able to
        // cover it, and its clicks arrive in onSmartComponentClicked.
        auto* found = dynamic_cast<Button*>(FindChildComponent(name, false));
        if (found == nullptr)
            continue;
        *button = found;
        found->toFront(false);
        found->AddListener(this);
    }
    UpdateChildrenBounds();
}

void ZoomableComponent::InitAfterAllGUILoaded(SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    if (mViewport->getViewedComponent() != nullptr)
        mViewport->setViewPosition(mDefaultScroll);
}

void ZoomableComponent::SetViewProportion(double x, double y)
{
    if (mViewport->getViewedComponent() != nullptr)
        mViewport->setViewPositionProportionately(x, y);
}

void ZoomableComponent::UpdateChildrenBounds()
{
    // Copied first, because the layout below can trigger OnVisibleAreaChanged, which overwrites
    // mScrollProportion with values from a half-finished layout.
    const juce::Point<float> remembered = mScrollProportion;
    {
        // The content lives in content coordinates and the headers are placed by the scrolling:
        // the proportional re-layout is for the other children only.
        std::vector<std::pair<SmartComponent*, DeclarativeUI::ChildResizeMode>> kept;
        if (SmartComponent* content = GetContent())
            kept.emplace_back(content, content->GetChildResizeMode());
        for (ZoomableHeader* header : mHeaders)
            kept.emplace_back(header, header->GetChildResizeMode());
        for (auto& [child, mode] : kept)
            child->SetChildResizeMode(DeclarativeUI::ChildResizeMode::None);
        SmartComponent::UpdateChildrenBounds();
        for (auto& [child, mode] : kept)
            child->SetChildResizeMode(mode);
    }
    if (mViewport == nullptr)
        return;
    mViewport->setBounds(getLocalBounds());

    const int thickness = TruncateToInt32(GetScaleFactor() * mScrollbarWidth);
    mViewport->setScrollBarThickness(thickness > 0 ? thickness : 0);

    // When forced to the end, the size in pixels is passed as a proportion far above 1, and
    // juce::Viewport limits the position to the end of the content. Otherwise the sign is flipped,
    // since the remembered proportions are 0 or negative for scrolled content while the viewport
    // expects 0 to 1.
    if (mForceScrollToEnd)
        SetViewProportion(getWidth(), getHeight());
    else
        SetViewProportion(-remembered.x, -remembered.y);

    for (const ZoomableHeader* header : mHeaders)
    {
        const int width = header->getWidth();
        const int height = header->getHeight();
        // Each header takes its strip away from the bar that runs past it. In a viewport 200 high,
        // a top header 20 high passes 20 and 180, a bottom one 0 and 180.
        switch (header->GetFixedEdge())
        {
        case ZoomableHeader::kTop:
            mViewport->SetScrollBarBand(true, height, mViewport->getHeight() - height);
            break;
        case ZoomableHeader::kBottom:
            mViewport->SetScrollBarBand(true, 0, mViewport->getHeight() - height);
            break;
        case ZoomableHeader::kLeft:
            mViewport->SetScrollBarBand(false, width, mViewport->getWidth() - width);
            break;
        case ZoomableHeader::kRight:
            mViewport->SetScrollBarBand(false, 0, mViewport->getWidth() - width);
            break;
        default:
            break;
        }
    }

    if (!mStretchWidth && !mAdaptToChildrenHeight)
        return;
    SmartComponent* content = GetContent();
    if (content == nullptr)
        return;
    if (mStretchWidth)
    {
        // A content without a shape (no width or no height) has no aspect to keep.
        const double ratio = static_cast<double>(content->getWidth()) / static_cast<double>(content->getHeight());
        if (content->getWidth() > 0 && content->getHeight() > 0)
        {
            // The aspect is taken anew only when the content's ratio differs from the one left by
            // the last pass, meaning that something else reshaped it.
            if (mLastContentRatio == -1.0 || mLastContentRatio != ratio)
                mContentAspect = mLastContentRatio = ratio;
            // Width is given up for the vertical bar only if both bars are showing; with a bar of
            // 12 and an own width of 400 the content gets 388.
            const bool bothBars = mViewport->isVerticalScrollBarShown() && mViewport->isHorizontalScrollBarShown();
            const int bar = bothBars ? mViewport->getVerticalScrollBar().getWidth() : 0;
            const int width = getWidth() - bar;
            // A content flatter than a pixel at that width (an empty list, hidden) still takes
            // the width: it keeps it when it fills again.
            int height = std::max(TruncateToInt32(width / mContentAspect), 1);
            // A height within two pixels of the component's own takes that height exactly, so that
            // rounding leaves no scroll range of a pixel or two: with an own height of 200, 198 to
            // 202 all become 200.
            if (height >= getHeight() - 2 && height <= getHeight() + 2)
                height = getHeight();
            if (width > 0 && height > 0)
            {
                content->setBounds(content->getX(), content->getY(), width, height);
                // The content has just changed size, so the earlier jump to the end may no longer
                // reach it.
                if (mForceScrollToEnd)
                    SetViewProportion(width, height);
                // Records the ratio after rounding to whole pixels, so the next pass does not
                // mistake it for an outside change. A 700 by 300 content has aspect 2.333; at
                // width 400 it becomes 171 high with ratio 2.339, and mContentAspect stays 2.333.
                // Without this the shape would drift with each resize.
                mLastContentRatio = static_cast<double>(content->getWidth()) / static_cast<double>(content->getHeight());
            }
        }
    }
    UpdateContentBounds();
}

void ZoomableComponent::UpdateContentBounds()
{
    SmartComponent* content = GetContent();
    if (!mAdaptToChildrenHeight && !mAdaptToChildrenWidth)
        return;
    if (content == nullptr)
        return;
    const double scale = GetScaleFactor();
    if (mAdaptToChildrenHeight)
    {
        // The ceiling is declared unscaled: "max-height" 200 at scale 1.5 allows 300, so a content
        // 500 high gives 300 and one 120 high gives 120.
        const int height = std::min(content->getHeight(), TruncateToInt32(scale * mMaxHeight));
        // Leaving when nothing changes also ends the loop in which a resize leads back into this
        // method.
        if (height == getHeight())
            return;
        if (SmartComponent* parent = FindSmartParent())
            parent->RepaintArea(this, getX(), getY(), getWidth(), height);
        SetHeight(height);
    }
    else
    {
        const int width = std::min(content->getWidth(), TruncateToInt32(scale * mMaxWidth));
        if (width == getWidth())
            return;
        if (SmartComponent* parent = FindSmartParent())
            parent->RepaintArea(this, getX(), getY(), width, getHeight());
        SetWidth(width);
    }
}

void ZoomableComponent::setVisible(bool visible)
{
    SmartComponent::setVisible(visible);
    UpdateContentBounds();
}

void ZoomableComponent::PropagateShownState(bool shown)
{
    // The content is an owned child: the base reaches it.
    SmartComponent::PropagateShownState(shown);
    if (shown)
        UpdateContentBounds();
}

void ZoomableComponent::mouseDown(const juce::MouseEvent& event)
{
    mMouseDownScreenPos = Pointer().GetScreenPosition(event.source);
    mLastDragPoint = event.getScreenPosition();
    // With button combos on, Ctrl is needed to begin a zoom drag; with them off, a plain press
    // does. The choice is made once at the press, so letting go of Ctrl during the drag does not
    // end the zoom.
    if ((!mButtonCombos || event.mods.isCtrlDown()) && mZooming)
    {
        juce::MouseInputSource source = event.source;
        Pointer().SetUnboundedMovement(source, true);
        mZoomDragActive = true;
    }
}

void ZoomableComponent::mouseDrag(const juce::MouseEvent& event)
{
    const juce::Point<int> point = event.getScreenPosition();
    // Measured from the previous event, not from the press, because each event scales the size
    // that the last one left.
    const int dy = point.y - mLastDragPoint.y;
    SmartComponent* content = GetContent();
    if (mZoomDragActive && content != nullptr)
    {
        if (mButtonCombos && event.mods.isShiftDown())
        {
            // Dragging down enlarges: 20 pixels on a content 400 high give a factor of 1.05. The
            // height test avoids a division by zero.
            if (content->getHeight() > 0)
                ZoomAxis(kVertical, 1.0 + static_cast<double>(dy) / content->getHeight());
        }
        else if (getHeight() > 0)
        {
            // Vertical pointer travel drives the width here too, relative to the component's
            // height: 20 pixels in a component 200 high add a tenth. The press position stays the
            // anchor for the whole drag.
            ZoomHorizontally(static_cast<double>(dy) / getHeight(), juce::roundToInt(event.getMouseDownPosition().x));
        }
    }
    // The view moves against the pointer, so the content follows it: 10 pixels to the right lower
    // the view position by 10. With button combos off, a drag can zoom and pan in the same event.
    if (mScrollXOnDrag && !(mButtonCombos && mZoomDragActive) && !event.mods.isShiftDown())
        mViewport->setViewPosition(mViewport->getViewPositionX() + mLastDragPoint.x - point.x,
                                   mViewport->getViewPositionY());
    mLastDragPoint = point;
}

void ZoomableComponent::mouseUp(const juce::MouseEvent& event)
{
    if (mZoomDragActive)
    {
        juce::MouseInputSource source = event.source;
        Pointer().SetUnboundedMovement(source, false);
        // Unbounded movement lets the pointer travel far away, so it is put back where the press
        // happened.
        Pointer().SetScreenPosition(source, mMouseDownScreenPos);
        mZoomDragActive = false;
    }
    stopTimer(kAutoScrollTimer);
}

void ZoomableComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (!event.mods.isCtrlDown() || !mZooming)
        return;
    // Ctrl with a double click drops the zoom: the content is fitted exactly to the component,
    // without keeping its aspect.
    if (SmartComponent* content = GetContent())
        content->setBounds(0, 0, getWidth(), getHeight());
}

void ZoomableComponent::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The base class passes wheel events on to the parent. While this view has moved within the
    // last 500 ms they are swallowed, so an enclosing scroller does not start to move as well.
    if (mScrolling)
        return;
    juce::Component::mouseWheelMove(event, wheel);
}

void ZoomableComponent::ZoomHorizontally(double k, int anchor)
{
    SmartComponent* content = GetContent();
    if (content == nullptr)
        return;
    // The content never gets narrower than the component, so zooming out stops once it fills the
    // width.
    const int width = std::max(TruncateToInt32(content->getWidth() * (1.0 + k)), getWidth());
    // Shifts the left edge so that the spot under the anchor stays put. With x -100, width 800,
    // anchor 100 and k 0.25, the spot lies 200 into the content; it moves to 250, x becomes -150,
    // and -150 + 250 is 100 again.
    const int x = TruncateToInt32(content->getX() - (anchor - content->getX()) * k);
    content->setBounds(x, content->getY(), width, content->getHeight());
}

void ZoomableComponent::ZoomAxis(Axis axis, double factor, int anchorX)
{
    SmartComponent* content = GetContent();
    if (content == nullptr)
        return;
    if (axis == kHorizontal)
    {
        ZoomHorizontally(factor - 1.0, anchorX);
        return;
    }
    const int height = std::max(TruncateToInt32(content->getHeight() * factor), getHeight());
    // Vertical zoom has no anchor and centres the content: 600 high in a component 200 high gives
    // y -200.
    content->setBounds(content->getX(), (getHeight() - height) / 2, content->getWidth(), height);
}

void ZoomableComponent::MoveContent(int axis, int delta)
{
    SmartComponent* content = GetContent();
    if (content == nullptr)
        return;
    // The position is held between own size minus content size and 0. For a component 200 high and
    // a content 400 high, y -190 moved by -50 stops at -200 instead of -240.
    if (axis == kVertical)
        content->setTopLeftPosition(content->getX(),
                                    std::max(std::min(content->getY() + delta, 0), getHeight() - content->getHeight()));
    else if (axis == kHorizontal)
        content->setTopLeftPosition(std::max(std::min(content->getX() + delta, 0), getWidth() - content->getWidth()),
                                    content->getY());
    // Keeps the remembered proportion in step, so the next UpdateChildrenBounds returns to this
    // place and not to the previous one.
    UpdateScrollProportion(*content);
}

void ZoomableComponent::UpdateScrollProportion(const SmartComponent& content)
{
    const int dx = content.getWidth() - mViewport->getWidth();
    const int dy = content.getHeight() - mViewport->getHeight();
    // The content's position is negative once scrolled, and so is the result: x -100 with a
    // content 800 wide in a viewport 400 wide gives -100 / 400, or -0.25. Equal sizes leave no
    // range and would divide by zero, hence the 0.
    mScrollProportion = { dx != 0 ? static_cast<float>(content.getX()) / static_cast<float>(dx) : 0.0f,
                          dy != 0 ? static_cast<float>(content.getY()) / static_cast<float>(dy) : 0.0f };
}

void ZoomableComponent::AutoScrollToPoint(int x, int y, int border, int speed)
{
    // juce::Viewport::autoScroll expects a point relative to the visible area, so the view
    // position is subtracted.
    mViewport->autoScroll(x - mViewport->getViewPositionX(), y - mViewport->getViewPositionY(), border, speed);
}

void ZoomableComponent::SetAutoScroll(int y)
{
    if (mAutoScrollMode == 0)
    {
        stopTimer(kAutoScrollTimer);
        // In mode 0 this field holds a position to follow, whereas in mode 1 it holds a signed
        // step; timerCallback reads it according to the mode.
        mAutoScrollStep = y;
        startTimer(kAutoScrollTimer, kAutoScrollStepMs);
        return;
    }
    if (y < kAutoScrollBand && mAutoScrollStep == 0)
    {
        mAutoScrollStep = -kAutoScrollBand;
        startTimer(kAutoScrollTimer, kAutoScrollArmMs);
    }
    else if (y > getHeight() - kAutoScrollBand)
    {
        if (mAutoScrollStep == 0)
        {
            mAutoScrollStep = kAutoScrollBand;
            startTimer(kAutoScrollTimer, kAutoScrollArmMs);
        }
        else
        {
            mAutoScrollStep = 0;
            stopTimer(kAutoScrollTimer);
        }
    }
    else if (mAutoScrollStep != 0)
    {
        mAutoScrollStep = 0;
        stopTimer(kAutoScrollTimer);
    }
}

void ZoomableComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // A button that was not found leaves a null pointer, which a null component would match, so
    // this test has to come first.
    if (component == nullptr)
        return;
    const int anchor = juce::roundToInt(event.getMouseDownPosition().x);
    // The buttons zoom by about a tenth in either direction: a content 800 wide becomes about 880
    // or 720, but not narrower than the component.
    if (component == mZoomInButton.getComponent())
        ZoomHorizontally(static_cast<double>(1.1f) - 1.0, anchor);
    else if (component == mZoomOutButton.getComponent())
        ZoomHorizontally(static_cast<double>(0.9f) - 1.0, anchor);
}

void ZoomableComponent::onSmartComponentResized(SmartComponent*)
{
    UpdateContentBounds();
}

void ZoomableComponent::timerCallback(int timerId)
{
    if (timerId == kScrollingTimer)
    {
        // OnVisibleAreaChanged restarts this timer at every reported move, so it gets here only
        // after 500 ms without one.
        if (!mScrolling)
            return;
        (*mIsScrollingSignal)(0);
        mScrolling = false;
        stopTimer(kScrollingTimer);
        return;
    }
    if (timerId != kAutoScrollTimer)
        return;
    const int before = mViewport->getViewPositionY();
    if (mAutoScrollMode == 1)
    {
        // The timer is stopped and started again only if the view really moved. This replaces the
        // 500 ms first wait with 20 ms steps and ends the scrolling at the edge of the content.
        stopTimer(kAutoScrollTimer);
        mViewport->setViewPosition(mViewport->getViewPositionX(), before + mAutoScrollStep);
        if (mViewport->getViewPositionY() != before)
            startTimer(kAutoScrollTimer, kAutoScrollStepMs);
        return;
    }
    // The x lies in the middle of the width, away from the side borders, so that only vertical
    // scrolling results.
    mViewport->autoScroll(getWidth() / 2, mAutoScrollStep - before, kAutoScrollBand, 100);
    // The target moves along with the view, so its place on screen stays the same: target 395 with
    // the view at 200 is tested at 195, and after a move of 10 it is 405 - 210, again 195.
    const int moved = mViewport->getViewPositionY() - before;
    if (moved == 0)
        stopTimer(kAutoScrollTimer);
    else
        mAutoScrollStep += moved;
}

void ZoomableComponent::OnVisibleAreaChanged(int, int, int width, int height)
{
    // A visible area as large as the whole component returns before the proportion, the timer and
    // the signal are touched.
    if (width == getWidth() && height == getHeight())
        return;
    if (SmartComponent* content = GetContent())
        UpdateScrollProportion(*content);
    startTimer(kScrollingTimer, kScrollingMs);
    (*mIsScrollingSignal)(1);
    // Set after the signal, so a slot that calls IsScrolling() during the first 1 still reads
    // false.
    mScrolling = true;
}

void ZoomableComponent::AttachHeader(ZoomableHeader& header)
{
    // This takes the header out of the component's own children and makes the viewport its parent,
    // where it lies over the content. As a listener it is then told of view changes and can place
    // itself.
    mViewport->addAndMakeVisible(header);
    mViewport->AddListener(&header);
    if (std::find(mHeaders.begin(), mHeaders.end(), &header) == mHeaders.end())
        mHeaders.push_back(&header);
}

void ZoomableComponent::DetachHeader(ZoomableHeader& header)
{
    if (mViewport != nullptr)
        mViewport->RemoveListener(&header);
    mHeaders.erase(std::remove(mHeaders.begin(), mHeaders.end(), &header), mHeaders.end());
}

} // namespace Corvell::JuceCorvellLib
