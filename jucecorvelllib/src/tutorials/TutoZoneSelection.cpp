/*
 * Lets the user draw, move, resize, number and delete zones, and shades what lies outside them. A
 * left press either picks a zone, by index and DragMode, or notes the start of a new one;
 * mouseDrag changes the picked zone, and mouseUp adds the new one and resets the drag state.
 * displayArea is in the coordinates of the scrolled content, mouse events and painting in those of
 * this component: the scroll offset is taken off to hit-test or paint and added when a new zone is
 * made.
 */
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelectionNames.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = TutoZoneSelectionNames;

namespace
{
// In pixels and not scaled: how far the band that catches an edge reaches on each side of it.
constexpr int kBand = 5;
constexpr float kLabelSide = 40.0f;
constexpr float kEdgeThickness = 3.0f;
// 125 of 255 is about half opaque. The cast selects the withAlpha that takes 0 to 255.
const juce::Colour kShade = juce::Colour(0xFF000000).withAlpha(static_cast<juce::uint8>(125));
const juce::Colour kEdge(0xFFFF0000);
const juce::Colour kLabelText(0xFF000000);

bool SameZones(const std::vector<TutoZone>& a, const std::vector<TutoZone>& b)
{
    // displayArea is left out, so a change to it alone does not make the lists differ. With both
    // ends given, std::equal answers false for lists of different lengths instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TutoZone& x, const TutoZone& y) {
        return x.id == y.id && x.area == y.area && x.parent == y.parent && x.parentComponent == y.parentComponent;
    });
}
} // namespace

std::unique_ptr<TutoZoneSelection> TutoZoneSelection::Create(const XmlNode& node, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const std::string viewportName = shared.GetOptionalStringAttribute(Names::kViewport, &node, style, "");
    auto picker = std::make_unique<TutoZoneSelection>(title);
    picker->mViewportName = viewportName;
    if (viewportName.empty())
        return picker;
    // A name that finds nothing is an error, while a component of another type just leaves the
    // picker without a viewport, working on its own bounds.
    DeclarativeUI::SmartComponent* found = shared.FindComponent(viewportName);
    if (found == nullptr)
        CORVELL_THROW(title + ": viewport comp " + viewportName + " not found.");
    auto* zoomable = dynamic_cast<ZoomableComponent*>(found);
    if (zoomable == nullptr)
    {
        CLog::Log("common", kLogWarning, "The main viewport of this plugin is not a zoomable component.");
        return picker;
    }
    if (!DeclarativeUI::SignalConnector(zoomable, picker.get()).Connect(Names::kIsScrolling, Names::kViewportScrolled))
        CORVELL_THROW(title + ": can't connect to signal IsScrolling of zoomable " + viewportName);
    picker->SetViewport(zoomable);
    return picker;
}

TutoZoneSelection::TutoZoneSelection(const std::string& name) : SmartComponent(name)
{
    // Painting reads the scroll offset itself.
    RegisterSlot<void(int)>(Names::kViewportScrolled, std::function<void(int)>([this](int) { RenderZones(); }));
}

TutoZoneSelection::~TutoZoneSelection()
{
    // The slot captures this, so it has to end before the object's members are destroyed.
    EndSlotLifetime();
}

void TutoZoneSelection::SetViewport(ZoomableComponent* viewport)
{
    mViewport = viewport;
    RenderZones();
}

ZoomableComponent* TutoZoneSelection::GetViewport() const noexcept
{
    return dynamic_cast<ZoomableComponent*>(mViewport.getComponent());
}

int TutoZoneSelection::GetScrollOffset() const
{
    ZoomableComponent* viewport = GetViewport();
    // With an offset of 0, content and component coordinates are the same, which ComputeShapes
    // relies on when it falls back to the local bounds.
    if (viewport == nullptr || viewport->GetContent() == nullptr)
        return 0;
    return viewport->GetViewport().getViewPositionY();
}

TutoZoneSelection::DragMode TutoZoneSelection::RegionAt(const TutoZone& zone, juce::Point<int> point, int scroll) const
{
    // The first test that hits wins. For a zone at (100, 100), 50 wide and 40 high, the body
    // covers y 105 to 134 over the full width: (148, 120) moves the zone although the right band
    // starts at x 145. At the corner, (148, 138) lies in both the right and the bottom band and
    // gives the right edge, which is tested first.
    const juce::Rectangle<int> area = zone.displayArea.translated(0, -scroll);
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();
    // Bands reach 5 pixels either side of an edge; the body keeps clear of the top and bottom bands.
    if (juce::Rectangle<int>(x, y + kBand, w, std::max(h - 2 * kBand, 0)).contains(point))
        return kMove;
    if (juce::Rectangle<int>(x + w - kBand, y, 2 * kBand, h).contains(point))
        return kRightEdge;
    if (juce::Rectangle<int>(x, y + h - kBand, w, 2 * kBand).contains(point))
        return kBottomEdge;
    if (juce::Rectangle<int>(x, y - kBand, w, 2 * kBand).contains(point))
        return kTopEdge;
    if (juce::Rectangle<int>(x - kBand, y, 2 * kBand, h).contains(point))
        return kLeftEdge;
    return kNoDrag;
}

juce::MouseCursor TutoZoneSelection::CursorFor(DragMode mode)
{
    switch (mode)
    {
    case kMove:
        return juce::MouseCursor::DraggingHandCursor;
    case kRightEdge:
        return juce::MouseCursor::RightEdgeResizeCursor;
    case kBottomEdge:
        return juce::MouseCursor::BottomEdgeResizeCursor;
    case kTopEdge:
        return juce::MouseCursor::TopEdgeResizeCursor;
    case kLeftEdge:
        return juce::MouseCursor::LeftEdgeResizeCursor;
    case kNoDrag:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}

void TutoZoneSelection::mouseMove(const juce::MouseEvent& event)
{
    const int scroll = GetScrollOffset();
    const juce::Point<int> point = event.getPosition();
    // Same order and same regions as in mouseDown, so the cursor announces what a left press would
    // do. Where zones overlap, the earliest in the list wins.
    for (const TutoZone& zone : zones)
        if (const DragMode mode = RegionAt(zone, point, scroll); mode != kNoDrag)
        {
            setMouseCursor(CursorFor(mode));
            return;
        }
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

void TutoZoneSelection::mouseDown(const juce::MouseEvent& event)
{
    const int scroll = GetScrollOffset();
    const juce::Point<int> point = event.getPosition();
    if (event.mods.isRightButtonDown())
    {
        for (std::size_t k = 0; k < zones.size(); ++k)
            if (RegionAt(zones[k], point, scroll) == kMove)
            {
                OpenZoneMenu(k);
                return;
            }
        return;
    }
    if (!event.mods.isLeftButtonDown())
        return;
    for (std::size_t k = 0; k < zones.size(); ++k)
        if (const DragMode mode = RegionAt(zones[k], point, scroll); mode != kNoDrag)
        {
            mSelectedZone = static_cast<int>(k);
            mDragMode = mode;
            setMouseCursor(CursorFor(mode));
            repaint();
            return;
        }
    mDragStart = point;
    mNewZonePending = true;
}

void TutoZoneSelection::mouseDrag(const juce::MouseEvent& event)
{
    // While a new zone is being drawn, no zone is picked and nothing changes until mouseUp.
    // mSelectedZone is an index, so a list that became shorter would leave it out of range.
    if (!event.mods.isLeftButtonDown() || mDragMode == kNoDrag || mSelectedZone < 0
        || mSelectedZone >= static_cast<int>(zones.size()))
        return;
    const juce::Point<int> offset = event.getOffsetFromDragStart();
    const int dx = offset.x;
    const int dy = offset.y;
    juce::Rectangle<int>& area = zones[static_cast<std::size_t>(mSelectedZone)].displayArea;
    // The offset counts from the press, not from the last event, so the previous one is taken off:
    // offsets of 4 and then 9 give steps of 4 and then 5.
    const int stepX = dx - mLastDx;
    const int stepY = dy - mLastDy;
    // Every resize stops at an empty zone: a width or height never goes below 0.
    switch (mDragMode)
    {
    case kMove:
        area.translate(stepX, stepY);
        break;
    case kRightEdge:
        area.setWidth(std::max(area.getWidth() + stepX, 0));
        break;
    case kBottomEdge:
        area.setHeight(std::max(area.getHeight() + stepY, 0));
        break;
    case kTopEdge:
    {
        // While some height is left, the bottom edge stays where it is: y 100, height 50 and a
        // step of 10 give y 110 and height 40, with the bottom still at 150. The left edge works
        // the same way across.
        const int height = area.getHeight() - stepY;
        area.setY(area.getY() + stepY);
        area.setHeight(height < 1 ? 0 : height);
        break;
    }
    case kLeftEdge:
    {
        const int width = area.getWidth() - stepX;
        area.setX(area.getX() + stepX);
        area.setWidth(width < 1 ? 0 : width);
        break;
    }
    case kNoDrag:
        break;
    }
    mLastDx = dx;
    mLastDy = dy;
    RenderZones();
}

void TutoZoneSelection::mouseUp(const juce::MouseEvent& event)
{
    // JUCE still reports the released button in the modifiers of a mouse-up, so this holds for a
    // left release.
    if (!event.mods.isLeftButtonDown())
        return;
    const juce::Point<int> release = event.getPosition();
    if (mDragMode == kNoDrag && mNewZonePending && release != mDragStart)
    {
        const int scroll = GetScrollOffset();
        const float scale = GetScaleFactor();
        // The corners may come in any order, as this constructor sorts them. Scrolled by 100 at
        // scale 2, a drag from (40, 20) to (140, 60) covers (40, 120) to (140, 160) in the content
        // and gives an area at (20, 60), 50 wide and 20 high. Fractions are rounded outwards, so
        // the area covers all that was drawn.
        const juce::Rectangle<float> drawn(juce::Point<float>(static_cast<float>(mDragStart.x),
                                                              static_cast<float>(mDragStart.y + scroll)),
                                           juce::Point<float>(static_cast<float>(release.x),
                                                              static_cast<float>(release.y + scroll)));
        TutoZone zone;
        if (scale > 0.0f)
            zone.area = (drawn / scale).getSmallestIntegerContainer();
        TutoZone::UpdateDisplayArea(zone, scale);
        zones.push_back(std::move(zone));
        mNewZonePending = false;
    }
    mDragMode = kNoDrag;
    mSelectedZone = -1;
    // The offsets of the next drag start again from 0; a value left here would make its first step
    // jump.
    mLastDx = 0;
    mLastDy = 0;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    RenderZones();
}

void TutoZoneSelection::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The editor stays scrollable under the picker.
    juce::Component* target = nullptr;
    if (ZoomableComponent* viewport = GetViewport())
        target = viewport->GetContent();
    if (target == nullptr)
        target = getParentComponent();
    if (target != nullptr)
        target->mouseWheelMove(event.getEventRelativeTo(target), wheel);
}

void TutoZoneSelection::OpenZoneMenu(std::size_t index)
{
    juce::PopupMenu ids;
    ids.addItem(kMenuNoId, "None");
    // The digits take nine item numbers in a row, which OnZoneMenu turns back into text: 3 is
    // kMenuFirstDigit + 2 and is read back as 2 + 1.
    for (int digit = 1; digit <= 9; ++digit)
        ids.addItem(kMenuFirstDigit + digit - 1, juce::String(digit));
    juce::PopupMenu menu;
    menu.addItem(kMenuDelete, "Delete");
    menu.addSubMenu("Zone ID", ids);
    juce::Component::SafePointer<TutoZoneSelection> self(this);
    // The editor may replace the zones while the menu is open: the choice belongs to the list
    // it was made for, so it applies only while that list is still the one shown.
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    [self, index, shown = zones](int item) {
                                        if (self != nullptr && SameZones(self->zones, shown))
                                            self->OnZoneMenu(index, item);
                                    });
}

void TutoZoneSelection::OnZoneMenu(std::size_t index, int item)
{
    // JUCE answers 0 for a menu closed without a choice.
    if (index >= zones.size() || item <= 0)
        return;
    if (item == kMenuDelete)
    {
        zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(index));
        RenderZones();
        return;
    }
    if (item == kMenuNoId)
        zones[index].id.clear();
    else if (item >= kMenuFirstDigit && item < kMenuFirstDigit + 9)
        zones[index].id = std::to_string(item - kMenuFirstDigit + 1);
    repaint();
}

TutoZoneSelection::Shapes TutoZoneSelection::ComputeShapes() const
{
    Shapes shapes;
    const int scroll = GetScrollOffset();
    // Worked out in content coordinates, where the zones are: scrolled by 100, a view 600 high
    // spans y 100 to 700 and is moved back to 0 to 600 below. A juce::RectangleList keeps its
    // rectangles from overlapping, so the translucent shade is not laid twice on a pixel.
    juce::RectangleList<int> dark;
    if (ZoomableComponent* viewport = GetViewport(); viewport != nullptr && viewport->GetContent() != nullptr)
        dark.add(viewport->GetViewport().getViewArea());
    else
        dark.add(getLocalBounds());
    for (const TutoZone& zone : zones)
        dark.subtract(zone.displayArea);
    for (const juce::Rectangle<int>& rectangle : dark)
        shapes.dark.push_back(rectangle.translated(0, -scroll));
    for (const TutoZone& zone : zones)
        shapes.outlines.push_back(zone.displayArea.translated(0, -scroll));
    return shapes;
}

void TutoZoneSelection::RenderZones()
{
    repaint();
}

void TutoZoneSelection::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const int scroll = GetScrollOffset();
    // Painted, never drawn in OpenGL: the window lays the painted layer over the OpenGL frame,
    // which would hide the shade under the components it covers.
    const Shapes shapes = ComputeShapes();
    g.setColour(kShade);
    for (const juce::Rectangle<int>& rectangle : shapes.dark)
        g.fillRect(rectangle);
    g.setColour(kEdge);
    for (const juce::Rectangle<int>& outline : shapes.outlines)
        g.drawRect(outline.toFloat(), kEdgeThickness);
    // The label and its text follow the scale: 60 at scale 1.5. Labels have their own loop after
    // the outlines, so that no outline crosses them.
    const float side = GetScaleFactor() * kLabelSide;
    g.setFont(juce::Font(side));
    for (const TutoZone& zone : zones)
    {
        if (zone.id.empty())
            continue;
        const juce::Rectangle<float> label(static_cast<float>(zone.displayArea.getX()),
                                           static_cast<float>(zone.displayArea.getY() - scroll), side, side);
        g.setColour(kEdge);
        g.fillRect(label);
        g.setColour(kLabelText);
        g.drawText(zone.id, label, juce::Justification::centred, false);
    }
}

const DeclarativeUI::AttributesTable& TutoZoneSelection::GetAttributesTable() const
{
    // Built once, at the first call, and shared by all instances. The base class is named in the
    // call because a virtual call would come back into this function while the table is still
    // being initialised.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(std::string(Names::kTag));
        t.AddField<&TutoZoneSelection::mViewportName>(Names::kViewport, std::string(),
                                                      DeclarativeUI::kAttributeReadOnly);
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
