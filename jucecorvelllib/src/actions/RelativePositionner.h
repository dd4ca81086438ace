#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The side of the reference component a relative positioner places its component on. */
enum RelativeDirection : std::int32_t
{
    kRelativeTop = 0,
    kRelativeBottom = 1,
    kRelativeLeft = 2,
    kRelativeRight = 3
};

/** One condition of a relative positioner. */
struct RelativePositionInfo
{
    /** Null for a condition that only holds the component still (see ApplyCondition). */
    DeclarativeUI::SmartComponent* mReference = nullptr;
    RelativeDirection mDirection = kRelativeTop;
    /** Shift along the direction axis, in units of the placed component's own size. */
    float mOffset = 0.0f;
    /** Take over the reference's x and width (top, bottom) or y and height (left, right). */
    bool mAdaptSize = false;
    /** Give the placed component the reference's visibility first. */
    bool mAdaptVisibility = true;
    /** When set, the condition applies only while this component is visible. */
    DeclarativeUI::SmartComponent* mCondition = nullptr;
};

/** The condition read from the attributes of `node`; every error is a CException. */
RelativePositionInfo GetInfo(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared);

/** The "relative-positionner" action: keeps one component glued to a side of a sibling.
    @code
    <relative-positionner title="glue" comp="label">
      <condition if_comp="bigKnob" reference_comp="bigKnob" direction="bottom" adapt_size="1"/>
      <condition reference_comp="knob" direction="bottom" offset="0.5"/>
    </relative-positionner>
    @endcode
    The first condition whose "if_comp" is visible (requested visibility) places the component,
    whenever a listened component is resized, moved, shown or hidden, once the GUI is loaded
    and on the slot "reposition"(). A destroyed listened component makes it inert for good.
    Message thread only. */
class RelativePositionner : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::Slots
{
public:
    static std::unique_ptr<RelativePositionner> Create(const XmlNode& node, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    /** Listens to every reference and condition component. */
    RelativePositionner(const std::string& title, DeclarativeUI::SmartComponent* placed,
                        std::vector<RelativePositionInfo> conditions);
    ~RelativePositionner() override;

    /** Applies the conditions in order up to the first that stops the walk; a call from within
        a placement does nothing. */
    void Reposition();
    /** True when the walk stops here. A condition without a reference stops it and leaves the
        component as it is. */
    bool ApplyCondition(const RelativePositionInfo& condition);

    void onSmartComponentResized(DeclarativeUI::SmartComponent*) override { Reposition(); }
    void onSmartComponentNotified(DeclarativeUI::SmartComponent*) override { Reposition(); }
    void onSmartComponentMoved(DeclarativeUI::SmartComponent*) override { Reposition(); }
    void onSmartComponentShown(DeclarativeUI::SmartComponent*, bool) override { Reposition(); }
    void onAllGUILoaded() override { Reposition(); }
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    const std::vector<RelativePositionInfo>& GetConditions() const noexcept { return mConditions; }
    bool IsInert() const noexcept { return mInert; }

private:
    DeclarativeUI::SmartComponent* mPlaced = nullptr;
    std::vector<RelativePositionInfo> mConditions;
    bool mInert = false;
    /** Set while Reposition runs: a placement that comes back to it is dropped. */
    bool mPlacing = false;
};

} // namespace Corvell::JuceCorvellLib
