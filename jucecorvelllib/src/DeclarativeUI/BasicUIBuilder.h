#pragma once

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A builder over the basic parameter descriptors, for views built without a plug-in
    controller: the widget editor of the debug tools and the widget tests.
    @code
    BasicParametersDescriptors::GetInstance()->SetDescriptor(3, {.mName = "Volume"});
    SmartComponent root;
    BasicUIBuilder builder(&root);
    const auto built = TryBuildUI(builder, fixture);
    @endcode
    Parameter references are descriptor names (the lowest id wins among equal names) or
    decimal ids; any other reference is logged and raised as "Param not found: " + name, which
    fails the node that asked for it. The builder runs over the process-wide basic preset manager and, unless
    `midiManager` is given, the basic MIDI assignment manager; both outlive every builder, so
    builders made and destroyed in any order share them safely. */
class BasicUIBuilder : public UIBuilder
{
public:
    explicit BasicUIBuilder(SmartComponent* root, std::int32_t builderIndex = 0,
                            IMidiAssignmentManager* midiManager = nullptr, bool alternateMode = false);
    ~BasicUIBuilder() override;

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override;
    /** Only controllers this builder made can be rebound; others are left as they are. */
    void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                   IViewControlled* view) override;
    /** One "gui" notice line per basic parameter, by ascending id. */
    void DumpParameters() override;
    /** Throws CException for a reference that is neither a descriptor name nor a decimal id. */
    std::int32_t ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                  bool& found) override;
};

/** The line DumpParameters writes for one id. */
std::string DescribeBasicParameter(std::uint32_t paramId);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
