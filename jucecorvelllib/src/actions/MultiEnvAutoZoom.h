#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Where the last point of a group of envelope editors lies, for a time axis shared by all of
    them (action "multienvautozoom"): slot "LastPtPositionAsked"() answers on the signal
    "SendLastPtPosition"(double) with the largest last-point position of the editors, never
    below 0.
    @code
    <multienvautozoom title="envZoom"><comp name="Env1Editor"/><comp name="Env2Editor"/></multienvautozoom>
    <connect src="TimeRuler" signal="AskLastPoint" dest="envZoom" slot="LastPtPositionAsked"/>
    @endcode
    GUI thread only. */
class MultiEnvAutoZoom : public DeclarativeUI::Signals,
                         public DeclarativeUI::Slots,
                         public DeclarativeUI::ISmartComponentListener
{
public:
    /** Reads the "comp" children: each names a registered editor that owns draggable points. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    explicit MultiEnvAutoZoom(const std::string& title);
    ~MultiEnvAutoZoom() override;

    /** `owner` is `component` seen as the owner of its points. */
    void AddOwner(DeclarativeUI::SmartComponent& component, DraggablePoint::Owner& owner);

    /** The largest last-point position of the editors still alive, 0 at least. */
    double ComputeLastPointPosition() const;

private:
    struct Editor
    {
        juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
        DraggablePoint::Owner* mOwner = nullptr;
    };

    std::vector<Editor> mOwners;
    boost::signals2::signal<void(double)> mSendLastPtPosition;
};

} // namespace Corvell::JuceCorvellLib
