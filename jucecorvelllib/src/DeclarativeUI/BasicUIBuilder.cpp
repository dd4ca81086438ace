#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicParameterController.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

BasicUIBuilder::BasicUIBuilder(SmartComponent* root, std::int32_t builderIndex, IMidiAssignmentManager* midiManager)
    : UIBuilder(nullptr, midiManager, root, builderIndex)
{
}

BasicUIBuilder::~BasicUIBuilder() = default;

std::unique_ptr<IParameterController> BasicUIBuilder::CreateParameterController(std::int32_t paramId,
                                                                               SmartComponent* component,
                                                                               IViewControlled* view)
{
    (void) component;
    return std::make_unique<BasicParameterController>(paramId, view);
}

void BasicUIBuilder::RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                               IViewControlled* view)
{
    if (auto* basic = dynamic_cast<BasicParameterController*>(&controller))
        basic->Rebind(paramId, view);
}

std::int32_t BasicUIBuilder::ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                              bool& found)
{
    (void) componentTitle;
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    for (const std::uint32_t id : descriptors->GetParamIds())
        if (descriptors->GetDescriptor(id).mName == reference)
        {
            found = true;
            return static_cast<std::int32_t>(id);
        }
    const std::int32_t id = ParseParameterId(reference, found);
    if (!found)
        CLog::Log("gui", kLogError, "Param not found: ", reference);
    return id;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
