#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/layout/CorvellViewport.h"

#include <boost/signals2.hpp>

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class ZoomableHeader;

/** What a zoom drag needs of the pointer: where it is, unbounded movement (hidden, never
    stopped by the screen edge) and putting it back where the drag began. On X11 the last two
    warp the pointer, so tests put a fake in. */
class IPointerControl
{
public:
    virtual ~IPointerControl() = default;
    virtual juce::Point<float> GetScreenPosition(const juce::MouseInputSource& source) const = 0;
    virtual void SetUnboundedMovement(juce::MouseInputSource& source, bool unbounded) = 0;
    virtual void SetScreenPosition(juce::MouseInputSource& source, juce::Point<float> position) = 0;
};

/** The toolkit's own pointer handling. */
IPointerControl& DesktopPointerControl();

/** A container showing one of its XML children (the content) through a scrolling viewport;
    the content can be zoomed (ctrl-drag, shift for height, or the "h_zoom_in"/"h_zoom_out"
    buttons), panned by dragging, stretched to the width keeping its shape, and the component
    can follow the content's height or width up to a ceiling.
    @code
    <zoomablecomponent title="Lanes" x="0" y="0" w="400" h="200" attached_comp="Track">
      <smartcomponent title="Track" x="0" y="0" w="800" h="400"/>
      <zoomableheader title="Ruler" fixed-edge="top" x="0" y="0" w="800" h="20"/>
    </zoomablecomponent>
    @endcode
    Signal "IsScrolling"(int): 1 at every view move, 0 once the view has been still for
    500 ms. Slots "ChildDraggedY"(int), "ScrollToTopLeft", "ScrollToBottomRight",
    "ScrollToProportion"(double, double). Message thread only, timers included.
*/
class ZoomableComponent : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public juce::MultiTimer,
                          public CorvellViewport::IListener
{
public:
    enum Axis
    {
        kVertical = 0,
        kHorizontal = 1,
    };
    static constexpr int kScrollingTimer = 0;
    static constexpr int kAutoScrollTimer = 1;

    ZoomableComponent(const std::string& name, const std::string& attachedName, const std::string& controllerName,
                      bool zooming, bool stretchWidth, bool buttonCombos, bool useKeyboard);
    ~ZoomableComponent() override;

    /** The creator of "zoomablecomponent"; throws CException on a missing "attached_comp",
        on both adapt-to-children attributes and on malformed values. */
    static std::unique_ptr<ZoomableComponent> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared);
    /** Reads the attributes past the constructor's and applies them to the viewport. */
    void GetZoomableAttribute(const XmlNode& node, DeclarativeUI::SShared& shared, const XmlNode* style);

    // juce::Component / SmartComponent
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void setVisible(bool visible) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void PropagateShownState(bool shown) override;

    /** Axis 0 moves vertically, 1 horizontally, by `delta`, kept inside the content. */
    virtual void MoveContent(int axis, int delta);
    /** The viewport's auto-scroll at a point in content coordinates. */
    virtual void AutoScrollToPoint(int x, int y, int border, int speed);
    /** `factor` times the content's width (around `anchorX`) or height, never below the
        component's own size. */
    void ZoomAxis(Axis axis, double factor, int anchorX = 0);
    /** A dragged child at `y` (own coordinates): steps near the top or bottom edge (mode 1),
        or follows `y` (mode 0). */
    void SetAutoScroll(int y);
    void SetAutoScrollMode(int mode) noexcept { mAutoScrollMode = mode; }
    void UpdateContentBounds();

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    // juce::MultiTimer
    void timerCallback(int timerId) override;
    // CorvellViewport::IListener
    void OnVisibleAreaChanged(int x, int y, int width, int height) override;

    CorvellViewport& GetViewport() noexcept { return *mViewport; }
    /** The shown child; none before the children are loaded or when it is gone. */
    DeclarativeUI::SmartComponent* GetContent() const;
    const std::string& GetAttachedName() const noexcept { return mAttachedName; }
    bool IsScrolling() const noexcept { return mScrolling; }
    bool IsZoomDragActive() const noexcept { return mZoomDragActive; }
    const std::vector<ZoomableHeader*>& GetHeaders() const noexcept { return mHeaders; }
    /** Null restores the toolkit's pointer; the control must outlive its use. */
    void SetPointerControl(IPointerControl* pointer) noexcept { mPointer = pointer; }

private:
    friend class ZoomableHeader;
    void AttachHeader(ZoomableHeader& header);
    void DetachHeader(ZoomableHeader& header);
    void ZoomHorizontally(double k, int anchor);
    void SetViewProportion(double x, double y);
    /** The content's position as a proportion of its scroll range; 0 without a range. */
    void UpdateScrollProportion(const DeclarativeUI::SmartComponent& content);
    IPointerControl& Pointer() const { return mPointer != nullptr ? *mPointer : DesktopPointerControl(); }

    std::unique_ptr<CorvellViewport> mViewport;
    std::string mAttachedName;
    std::string mControllerName;
    bool mZooming;
    bool mZoomDragActive = false;
    bool mStretchWidth;
    juce::Point<float> mMouseDownScreenPos;
    juce::Point<int> mLastDragPoint { -1, -1 };
    juce::Point<int> mDefaultScroll;
    juce::Point<float> mScrollProportion;
    int mAutoScrollStep = 0;
    int mAutoScrollMode = 1;
    juce::Component::SafePointer<Button> mZoomInButton;
    juce::Component::SafePointer<Button> mZoomOutButton;
    bool mButtonCombos;
    bool mScrollXOnDrag = true;
    bool mUseKeyboard;
    bool mForceScrollToEnd = false;
    double mContentAspect = -1.0;
    double mLastContentRatio = -1.0;
    double mScrollbarWidth = 5.0;
    bool mScrolling = false;
    bool mAdaptToChildrenHeight = false;
    int mMaxHeight = 0;
    bool mAdaptToChildrenWidth = false;
    int mMaxWidth = 0;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsScrollingSignal;
    std::vector<ZoomableHeader*> mHeaders;

    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mContent;
    juce::Component::SafePointer<juce::Component> mController;
    IPointerControl* mPointer = nullptr;
};

} // namespace Corvell::JuceCorvellLib
