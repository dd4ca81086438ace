#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvell::WrapperLib
{

/** What ParseActionsNode found: the last samples-manager declaration of an actions tree. */
struct ActionsNodeSamplesDeclaration
{
    bool mFound = false;
    SampleExportParameters mParameters;
};

/** The instrument's display name (with its prefix) for an instrument key. */
using InstrumentDisplayNameLookup = std::function<std::string(int32_t instrumentKey)>;

/** Finds the samples-manager declaration of an actions root, for the sample export: reads the
    root's constants into `holder`, follows "xmlfile_actions" includes until a declaration is
    found, and reads every "samplesmanager" element (the last one counts). Other actions are
    not built. An include already on the current include chain is logged and not followed.
    Throws CException for invalid elements, like the actions builder.
    @code
    ActionsNodeSamplesDeclaration found;
    ParseActionsNode(found, root, holder, 82, displayNameOf);
    @endcode */
ActionsNodeSamplesDeclaration& ParseActionsNode(ActionsNodeSamplesDeclaration& result,
                                                const JuceCorvellLib::XmlNode& node,
                                                JuceCorvellLib::BasicShared& holder, int32_t instrumentKey,
                                                const InstrumentDisplayNameLookup& displayNameOf);

} // namespace Corvell::WrapperLib
