#include "jucecorvelllib/src/DeclarativeUI/DiscreteConstantConverter.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

namespace Corvell::JuceCorvellLib
{

using namespace DeclarativeUI;

using namespace XMLUtilsInternal;

std::unique_ptr<DiscreteConstantConverter> DiscreteConstantConverter::Create(const XmlNode& element,
                                                                             const std::string& name, SShared& shared)
{
    TypeAndEntries info = GetTypeAndChildrenInfo(element, name, shared, false);
    const auto count = static_cast<int>(info.mEntries.size());
    auto converter = std::make_unique<DiscreteConstantConverter>(name, info.mType, std::move(info.mEntries));
    if (OwnAttribute(&element, "constant") == nullptr)
        CORVELL_THROW("Attribute (constant) required not defined");
    // The name prefixes the integer reader's "too big" message.
    const int constant = GetRequiredAttribute<int>("constant", &element, nullptr, shared.mNumericConstants, name, count);
    if (constant < 0)
        CORVELL_THROW(name + ": attribute constant must be positive.");
    converter->mConstant = constant;
    return converter;
}

DiscreteConstantConverter::DiscreteConstantConverter(const std::string& name, Type type, std::vector<Entry> entries)
    : DiscreteSignalConverter(name, type, std::move(entries))
{
}

bool DiscreteConstantConverter::ConnectOutput(Slots& destination, const std::string& slotText)
{
    const bool connected = DiscreteSignalConverter::ConnectOutput(destination, slotText);
    Convert(mConstant);
    return connected;
}

} // namespace Corvell::JuceCorvellLib
