#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "talvor/src/gui/ParamChoiceHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

class ModStripView;

/** Keeps the modulation strips in step with the routing: amount and switch changes of the
    S x D modulation blocks reach the strips of their source. GUI XML:
    @code
    <mod-strip-notifier title="Notifier" param="Mod Src,Mod Dest,Amount 0,Switch 0" views="Strip 0,Strip 1">
      <choice> <param name="..."/> </choice>   <!-- optional choice tree -->
    </mod-strip-notifier>
    @endcode
    p0 and p1 count the sources and destinations (their discrete values minus one); within a
    block the id of source s and destination k is base + k * S + s. The node's children are
    its choice tree, not components. Invisible; message thread only. */
// The component comes first: the binding names its errors after it while it is built.
class ModStripNotifier : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::IViewControlledWithParamList,
                         public DeclarativeUI::ISmartComponentListener,
                         public ParamChoiceHandler<ModStripNotifier>
{
public:
    static constexpr std::int32_t kNotifiedSourceIndex = 11;

    /** Throws CException for fewer than four parameters, a faulty choice tree or blocks that
        reach past the parameter ids. */
    static std::unique_ptr<ModStripNotifier> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    ModStripNotifier(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& params, std::vector<std::string> viewNames, ParamChoice choices,
                     const std::vector<std::int32_t>& choiceIds);

    /** Files the named views by source; throws CException for a name that is no
        ModStripView or a source past the sources. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetSourceCount() const noexcept { return mSources; }
    std::int32_t GetDestinationCount() const noexcept { return mDestinations; }
    /** The views of that source still alive; none for a source past the sources. */
    std::vector<ModStripView*> GetViewsOfSource(std::int32_t source) const;

private:
    void OnAmount(std::int32_t offset, float amount);
    void OnSwitch(std::int32_t offset, bool on);
    std::int64_t BlockSize() const noexcept { return static_cast<std::int64_t>(mSources) * mDestinations; }

    std::int32_t mAmountBase;
    std::int32_t mSwitchBase;
    std::int32_t mSources = 0;
    std::int32_t mDestinations = 0;
    std::vector<std::string> mViewNames;
    // A view can go with its page while the notifier stays.
    std::vector<std::vector<juce::Component::SafePointer<ModStripView>>> mViewsBySource;
};

} // namespace Corvell::JuceCorvellLib::Talvor
