#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The ten parameters the unison detune depends on, as discrete steps and values. */
struct UnisonDetuneInputs
{
    std::array<std::int32_t, 10> mSteps {};
    std::array<float, 10> mValues {};
};

/** Whether the unison detune is in use for these inputs: step 0 is the mode; modes 0 and 1
    need their level above 0, their switch not 1 and their voices above 0; modes 2 and 4 need
    step 9 at 4, or at 1 with value 7 above 0 and step 8 not 1; other modes always use it. */
bool IsUnisonDetuneEnabled(const UnisonDetuneInputs& inputs) noexcept;

/** An action that emits "EnableUnisonDetune" (int: 1 or 0) on every change of its ten parameters
    (the "param" lists of its node, in order). Message thread only. */
class UnisonDetuneEnabler : public DeclarativeUI::IViewControlled,
                            public DeclarativeUI::ISmartComponentListener,
                            public DeclarativeUI::Signals
{
public:
    static constexpr std::size_t kParamCount = 10;

    /** Throws CException when the node names fewer than ten parameters. */
    static std::unique_ptr<UnisonDetuneEnabler> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    UnisonDetuneEnabler(DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, const std::string& title);

    void UpdateViewFromModel(std::int32_t paramId) override;

    /// The connection table carries no bool signature: 1 enabled, 0 not.
    boost::signals2::signal<void(int)> mEnableUnisonDetune;
};

} // namespace Corvell::JuceCorvellLib::Talvor
