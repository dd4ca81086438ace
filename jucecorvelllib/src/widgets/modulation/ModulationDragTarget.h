#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/modulation/IDragSource.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** An ordinary view that only reacts to a modulation source held over it: "IsDraggedOverByASource"()
    is emitted once the source stayed "timer-delay" ms (at once below 1), for example to switch
    to the page that holds the destinations. Leaving earlier emits nothing. Message thread only. */
template <typename View>
class ModulationDragTargetT : public View, public juce::DragAndDropTarget, private juce::Timer
{
public:
    template <typename... ViewArgs>
    explicit ModulationDragTargetT(int delayMs, ViewArgs&&... viewArgs)
        : View(std::forward<ViewArgs>(viewArgs)...), mDelayMs(delayMs)
    {
        this->template RegisterSignal<void()>("IsDraggedOverByASource", &mDraggedOver);
    }
    ~ModulationDragTargetT() override { stopTimer(); }

    int GetDelayMs() const noexcept { return mDelayMs; }
    void SetDelayMs(int delayMs) noexcept { mDelayMs = delayMs; }

    /** The view's table with "timer-delay", named "modulation-drag-target". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override
    {
        static const DeclarativeUI::AttributesTable table = [this] {
            DeclarativeUI::AttributesTable t = View::GetAttributesTable();
            t.SetName("modulation-drag-target");
            t.AddAccessors("timer-delay", 300, &ModulationDragTargetT::GetDelayMs, &ModulationDragTargetT::SetDelayMs);
            return t;
        }();
        return table;
    }

    bool isInterestedInDragSource(const SourceDetails& details) override { return IsDragSource(details); }
    void itemDragEnter(const SourceDetails& details) override
    {
        if (!IsDragSource(details))
            return;
        if (mDelayMs < 1)
            mDraggedOver();
        else
            startTimer(mDelayMs);
    }
    void itemDragMove(const SourceDetails&) override {}
    void itemDragExit(const SourceDetails&) override { stopTimer(); }
    void itemDropped(const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

private:
    static bool IsDragSource(const SourceDetails& details)
    {
        return dynamic_cast<IDragSource*>(details.sourceComponent.get()) != nullptr;
    }
    void timerCallback() override
    {
        stopTimer();
        mDraggedOver();
    }

    int mDelayMs;
    boost::signals2::signal<void()> mDraggedOver;
};

extern template class ModulationDragTargetT<Button>;
extern template class ModulationDragTargetT<DeclarativeUI::SmartComponent>;
extern template class ModulationDragTargetT<DeclarativeUI::SmartComponentMouseGroup>;

/** The creator of "modulation-drag-target". */
class ModulationDragTarget
{
public:
    static constexpr int kDefaultDelayMs = 300;

    /** Reads "timer-delay" and "view" ("button", the default, with the button attributes;
        "smartcomponent"; "smartcomponentmousegroup"); another view throws CException. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared);
};

} // namespace Corvell::JuceCorvellLib
