/*
 * Builds views over the process-wide basic descriptors. A textual reference is first resolved to
 * an id, and a controller is then created for, or rebound to, that id and its view. The
 * descriptors are looked up again on each call, so the builder itself caches nothing about them
 * here.
 */
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicParameterController.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"

#include <iomanip>
#include <sstream>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

BasicUIBuilder::BasicUIBuilder(SmartComponent* root, std::int32_t builderIndex, IMidiAssignmentManager* midiManager,
                               bool alternateMode)
    : UIBuilder(BasicPresetManager::GetInstance(),
                midiManager != nullptr ? midiManager : BasicMidiAssignmentManager::GetInstance(), root, builderIndex,
                alternateMode)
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

std::string DescribeBasicParameter(std::uint32_t paramId)
{
    const BasicParameterDescriptor& descriptor = BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId);
    std::ostringstream line;
    // setw holds for the next field only, while left stays in force, so a width is given again
    // before each value. It is a minimum: a name of 25 characters is written whole and pushes the
    // rest of the line to the right.
    line << std::left << "Param: " << std::setw(20) << descriptor.mName << " - Id:" << std::setw(6) << paramId
         << " - Val: " << std::setw(6) << descriptor.mValue;
    return line.str();
}

void BasicUIBuilder::DumpParameters()
{
    // The known ids, not 0..count-1: ids are sparse, and counting up would list default
    // descriptors in place of parameters.
    for (const std::uint32_t id : BasicParametersDescriptors::GetInstance()->GetParamIds())
        CLog::Log("gui", kLogNotice, DescribeBasicParameter(id));
}

std::int32_t BasicUIBuilder::ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                              bool& found)
{
    (void) componentTitle;
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    // Names are tried before numbers, so a descriptor named "12" wins over the parameter whose id
    // is 12.
    for (const std::uint32_t id : descriptors->GetParamIds())
        if (descriptors->GetDescriptor(id).mName == reference)
        {
            found = true;
            return static_cast<std::int32_t>(id);
        }
    // A decimal reference keeps the meaning the base builder gives it: the widget fixtures and
    // the tools bind by id.
    const std::int32_t id = ParseParameterId(reference, found);
    // Past this return found is false. An empty reference comes back as -1 with found still false,
    // while an unknown one throws, so a caller can tell the two apart.
    if (found)
        return id;
    // The nameless default descriptor stands for no parameter.
    if (reference.empty())
        return -1;
    // Logged before the throw, so the reason reaches the log however the exception is handled
    // further up.
    CLog::Log("gui", kLogError, "Param not found: ", reference);
    CORVELL_THROW("Param not found: " + reference);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
