#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/layout/CorvellViewport.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class ZoomableComponent;

/** A child of a ZoomableComponent pinned to one edge of its visible area (a ruler or a column
    header): it follows the scrolling along that edge and stays put across it.
    @code
    <zoomableheader title="Ruler" fixed-edge="top" x="0" y="0" w="800" h="20"/>
    @endcode
    It leaves its zoomable component when it goes first. Message thread only. */
class ZoomableHeader : public DeclarativeUI::SmartComponent, public CorvellViewport::IListener
{
public:
    enum FixedEdge
    {
        kTop = 1,
        kBottom = 2,
        kLeft = 4,
        kRight = 8,
    };

    ZoomableHeader(const std::string& name, int fixedEdge);
    ~ZoomableHeader() override;

    /** The creator of "zoomableheader"; throws CException on a missing or unknown "fixed-edge". */
    static std::unique_ptr<ZoomableHeader> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);

    /** Throws std::runtime_error when the parent is not a ZoomableComponent. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OnVisibleAreaChanged(int x, int y, int width, int height) override;

    int GetFixedEdge() const noexcept { return mFixedEdge; }
    ZoomableComponent* GetZoomable() const noexcept { return mZoomable; }

private:
    friend class ZoomableComponent;

    juce::Point<int> mBasePosition;
    int mFixedEdge;
    ZoomableComponent* mZoomable = nullptr;
};

} // namespace Corvell::JuceCorvellLib
