#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
} // namespace DeclarativeUI

/** The action of "multicomponentlistener": watches an ordered list of components and, whenever
    the shown state of one of them changes, emits "sendfirstvisible"(int) with the index of the
    first one whose own visible flag is set (nothing when none is).
    @code
    <multicomponentlistener title="panels">
      <smartcomponent title="pageA"/>
      <smartcomponent title="pageB"/>
    </multicomponentlistener>
    @endcode
    Once a watched component is deleted the list is emptied and nothing more is emitted.
    Message thread only. */
class MultiComponentListener : public DeclarativeUI::ISmartComponentListener,
                               public DeclarativeUI::Signals,
                               public DeclarativeUI::Slots
{
public:
    explicit MultiComponentListener(const std::string& title);
    ~MultiComponentListener() override;

    /** Reads the element's "smartcomponent" children; throws CException on an unknown child, a
        missing "title" or an unknown component. */
    static std::unique_ptr<MultiComponentListener> Create(const XmlNode& node, const std::string& title,
                                                          DeclarativeUI::SShared& shared);

    /** Appends a component to the watched list (null is ignored). */
    void Watch(DeclarativeUI::SmartComponent* component);
    const std::vector<DeclarativeUI::SmartComponent*>& GetWatchedComponents() const noexcept { return mWatched; }

    void onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool shown) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    std::vector<DeclarativeUI::SmartComponent*> mWatched;
    boost::signals2::signal<void(int)> mSendFirstVisible;
};

} // namespace Corvell::JuceCorvellLib
