/*
 * Holds a header strip against one edge of a ZoomableComponent while it follows the content's
 * scrolling along that edge. Create checks the edge, InitAfterAllGUILoaded links the header to its
 * parent and moves it into the viewport, and OnVisibleAreaChanged then recomputes its bounds at
 * each view report. mZoomable is null before that link and again once the parent's destructor has
 * cleared it, so it is tested before use.
 */
#include "jucecorvelllib/src/widgets/layout/ZoomableHeader.h"

#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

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

ZoomableHeader::ZoomableHeader(const std::string& name, int fixedEdge) : SmartComponent(name), mFixedEdge(fixedEdge) {}

ZoomableHeader::~ZoomableHeader()
{
    // Takes this raw pointer out of the parent's list and the viewport's listeners, which would
    // otherwise call a deleted header.
    if (mZoomable != nullptr)
        mZoomable->DetachHeader(*this);
}

std::unique_ptr<ZoomableHeader> ZoomableHeader::Create(const XmlNode& node, const std::string& name, SShared& shared)
{
    if (OwnAttribute(&node, "fixed-edge") == nullptr)
        CORVELL_THROW(name + " : A zoomable header must have fixed-edge attribute.");
    const std::string edge =
        shared.GetOptionalStringAttribute("fixed-edge", &node, shared.GetPredefinedStyle(&node), "");
    int code = 0;
    // The comparison is exact, so "Top" is refused like any other unknown word.
    if (edge == "top")
        code = kTop;
    else if (edge == "bottom")
        code = kBottom;
    else if (edge == "left")
        code = kLeft;
    else if (edge == "right")
        code = kRight;
    else
        CORVELL_THROW(name + " : zoomable header fixed-edge attribute should be one of \"top\", \"bottom\", \"left\", \"right\".");
    return std::make_unique<ZoomableHeader>(name, code);
}

void ZoomableHeader::InitAfterAllGUILoaded(SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Linking happens once. AttachHeader makes the viewport the parent, so a second run would fail
    // the cast below and throw.
    if (mZoomable != nullptr)
        return;
    auto* zoomable = dynamic_cast<ZoomableComponent*>(getParentComponent());
    if (zoomable == nullptr)
        throw std::runtime_error("Parent of ZoomableHeader should be a ZoomableComponent");
    mZoomable = zoomable;
    setVisible(true);
    zoomable->AttachHeader(*this);
    mBasePosition = { mDeclaredX, mDeclaredY };
}

void ZoomableHeader::OnVisibleAreaChanged(int, int, int, int)
{
    if (mZoomable == nullptr)
        return;
    CorvellViewport& viewport = mZoomable->GetViewport();
    const double s = GetScaleFactor();
    // Size and position are worked out from the declared values each time, not from the current
    // bounds, so rounding does not add up over many scrolls.
    const int width = TruncateToInt32(mDeclaredW * s);
    const int height = TruncateToInt32(mDeclaredH * s);
    const int vx = TruncateToInt32(viewport.getHorizontalScrollBar().getCurrentRangeStart());
    const int vy = TruncateToInt32(viewport.getVerticalScrollBar().getCurrentRangeStart());
    const int t = viewport.getScrollBarThickness();
    const int x0 = TruncateToInt32(mBasePosition.x * s);
    const int y0 = TruncateToInt32(mBasePosition.y * s);
    int x = x0;
    int y = y0;
    switch (mFixedEdge)
    {
    case kLeft:
        // A left or right header scrolls only vertically and makes room for a vertical bar on its
        // own side. With a bar 12 thick on the right, a right header declared at x 380 sits at 368
        // at scale 1.
        x = viewport.isVerticalScrollBarShown() && !viewport.isVerticalScrollbarOnTheRight() ? t : x0;
        y = y0 - vy;
        break;
    case kRight:
        x = viewport.isVerticalScrollBarShown() && viewport.isVerticalScrollbarOnTheRight() ? x0 - t : x0;
        y = y0 - vy;
        break;
    case kTop:
        // A top or bottom header scrolls only horizontally: declared at x 0 with the view at 100,
        // it sits at -100, in line with the content.
        x = x0 - vx;
        y = viewport.isHorizontalScrollBarShown() && !viewport.isHorizontalScrollbarAtBottom() ? t : y0;
        break;
    case kBottom:
        x = x0 - vx;
        y = viewport.isHorizontalScrollBarShown() && viewport.isHorizontalScrollbarAtBottom() ? y0 - t : y0;
        break;
    default:
        break;
    }
    setBounds(x, y, width, height);
}

} // namespace Corvell::JuceCorvellLib
