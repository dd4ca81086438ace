#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <memory>
#include <string>
#include <vector>

class XmlNode;

namespace Corvell::JuceCorvellLib
{

class ZoomableComponent;

namespace DeclarativeUI
{
class SShared;
}

/** The tutorial editor's zone picker, laid over the editor: a press and drag on empty space
    draws a new zone, a drag moves a zone by its body or resizes it by one of its edge bands,
    and a right click on a body deletes the zone or gives it an id. The editor outside the
    zones is darkened and every zone is outlined in red; zones with an id carry a label.
    @code
    <tuto_zones_selection title="Zone Picker" viewport="Main Viewport" x="0" y="0" w="PW" h="PH"/>
    @endcode
    Zone areas are in view pixels of the viewport's content and scroll with it; "viewport" names
    the editor's main zoomable viewport. Slot "ViewportScrolled"(int) takes the viewport's
    "IsScrolling". Message thread only. The shade and outlines are painted, with OpenGL running
    too: the view's window lays its painted components over its OpenGL frame. */
class TutoZoneSelection : public DeclarativeUI::SmartComponent
{
public:
    enum DragMode : std::int32_t
    {
        kNoDrag = 0,
        kMove = 1,
        kRightEdge = 2,
        kBottomEdge = 3,
        kTopEdge = 4,
        kLeftEdge = 5
    };
    /** The menu of a zone: "Delete", then "Zone ID" with "None" and the digits 1 to 9. */
    static constexpr int kMenuDelete = 1;
    static constexpr int kMenuNoId = 2;
    static constexpr int kMenuFirstDigit = 3;

    explicit TutoZoneSelection(const std::string& name);
    ~TutoZoneSelection() override;

    /** The creator of "tuto_zones_selection"; throws CException on an unknown viewport or a
        viewport whose "IsScrolling" does not connect. */
    static std::unique_ptr<TutoZoneSelection> Create(const XmlNode& node, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    /** The viewport whose content the zones lie in; null: the picker's own area. */
    void SetViewport(ZoomableComponent* viewport);
    ZoomableComponent* GetViewport() const noexcept;

    /** Recomputes what is darkened and outlined, and redraws. */
    void RenderZones();

    /** The viewport's vertical view position, 0 without a viewport or content. */
    int GetScrollOffset() const;

    // juce::Component
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    // SmartComponent
    void PaintComponent(juce::Graphics& g) override;
    /** "viewport" (read only). */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** The step's zones, read and replaced by the tutorial editor; call RenderZones after. */
    std::vector<TutoZone> zones;

private:
    /** The drag mode a press at `point` starts on `zone`, kNoDrag outside its regions. */
    DragMode RegionAt(const TutoZone& zone, juce::Point<int> point, int scroll) const;
    static juce::MouseCursor CursorFor(DragMode mode);
    void OpenZoneMenu(std::size_t index);
    void OnZoneMenu(std::size_t index, int item);
    /** The darkened rectangles and the zones as drawn, in the picker's coordinates. */
    struct Shapes
    {
        std::vector<juce::Rectangle<int>> dark;
        std::vector<juce::Rectangle<int>> outlines;
    };
    Shapes ComputeShapes() const;

    juce::Component::SafePointer<juce::Component> mViewport;
    std::string mViewportName;
    juce::Point<int> mDragStart;
    bool mNewZonePending = false;
    int mLastDx = 0;
    int mLastDy = 0;
    /** Index into zones of the zone being dragged; -1 when none. */
    int mSelectedZone = -1;
    DragMode mDragMode = kNoDrag;
};

} // namespace Corvell::JuceCorvellLib
