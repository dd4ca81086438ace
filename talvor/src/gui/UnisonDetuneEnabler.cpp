/*
 * Reduces ten parameter readings to a single on/off signal for the unison detune. Each update
 * reads every parameter afresh, whichever one changed, and passes the snapshot to a function that
 * depends on nothing else, so the order of changes has no effect on the result. Positions in the
 * id list are the only link between the parameters and the rule, so reordering the list changes
 * the decision without any error.
 */
#include "talvor/src/gui/UnisonDetuneEnabler.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

namespace Corvell::JuceCorvellLib::Talvor
{

using namespace DeclarativeUI;

bool IsUnisonDetuneEnabled(const UnisonDetuneInputs& in) noexcept
{
    const auto& step = in.mSteps;
    const auto& value = in.mValues;
    switch (step[0])
    {
    case 0:
        return value[4] > 0.0f && step[5] != 1 && step[6] > 0;
    case 1:
        return value[1] > 0.0f && step[2] != 1 && step[3] > 0;
    // Modes 2 and 4 share this rule. With step 9 at 1, value 7 at 0.5 and step 8 at 0 the result
    // is true; step 8 at 1 makes it false, and so does step 9 at 0 whatever the rest hold.
    case 2:
    case 4:
        if (step[9] == 4)
            return true;
        return step[9] == 1 && value[7] > 0.0f && step[8] != 1;
    default:
        return true;
    }
}

std::unique_ptr<UnisonDetuneEnabler> UnisonDetuneEnabler::Create(const XmlNode& element,
                                                                  const std::string& title, SShared& shared)
{
    const ParametersAttributes attributes = ReadParametersAttributes(element, title, shared, "param");
    // The decision reads ten parameters by position: fewer would read past the list.
    if (attributes.mIds.size() < kParamCount)
        CORVELL_THROW("[UnisonDetuneEnabler] " + std::to_string(kParamCount) + " parameters needed, "
                      + std::to_string(attributes.mIds.size()) + " given [" + title + "]");
    return std::make_unique<UnisonDetuneEnabler>(shared.mParameterControllerGenerator, attributes.mIds, title);
}

UnisonDetuneEnabler::UnisonDetuneEnabler(IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds, const std::string& title)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title)
{
    RegisterSignal<void(int)>("EnableUnisonDetune", &mEnableUnisonDetune);
}

void UnisonDetuneEnabler::UpdateViewFromModel(std::int32_t)
{
    // The snapshot is filled completely before the decision, as the mode in step 0 selects which
    // of the other positions count.
    UnisonDetuneInputs inputs;
    for (std::size_t i = 0; i < kParamCount; ++i)
    {
        const IParameterController& controller = GetParameterControllerAt(static_cast<std::int32_t>(i));
        inputs.mSteps[i] = controller.GetDiscreteIndex();
        inputs.mValues[i] = controller.GetValue();
    }
    mEnableUnisonDetune(IsUnisonDetuneEnabled(inputs) ? 1 : 0);
}

} // namespace Corvell::JuceCorvellLib::Talvor
