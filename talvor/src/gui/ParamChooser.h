#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "talvor/src/gui/ParamChoiceHandler.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** An action that follows a tree of selector parameters down to one parameter and emits its
    id: "NewParamId" (index to signal, id) on every change of a selector. GUI XML:
    @code
    <param_chooser title="Osc Param" param="Osc Mode" index-to-signal="0">
      <param name="Osc Sine Level"/>
      <choice param="Osc Shape"> <param name="Osc Saw Level"/> <param name="Osc Square Level"/> </choice>
    </param_chooser>
    @endcode
    A choice with sub-choices has one per discrete value of its parameter. Message thread only. */
class ParamChooser : public DeclarativeUI::IViewControlled,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::Signals,
                     public ParamChoiceHandler<ParamChooser>
{
public:
    /** Throws CException for a missing "param", an unknown choice element or a choice whose
        count does not match its parameter's discrete values. */
    static std::unique_ptr<ParamChooser> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    ParamChooser(DeclarativeUI::IParameterControllerGenerator* generator, ParamChoice root,
                 const std::vector<std::int32_t>& listenedIds, std::int32_t indexToSignal, const std::string& title);

    void UpdateViewFromModel(std::int32_t paramId) override;

    boost::signals2::signal<void(int, int)> mNewParamId;

private:
    std::int32_t mIndexToSignal;
};

} // namespace Corvell::JuceCorvellLib::Talvor
