/*
 * Adds to the shared bank behaviour an XML creator for plain tiles and a reaction to changed bank
 * images.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankList.h"

namespace Corvell::JuceCorvellLib
{

SmartFilledBankList::SmartFilledBankList(const std::string& name, const FilterListSettings& settings)
    : ISmartFilledBank<SmartFilledComponent>(name, settings)
{
}

std::unique_ptr<SmartFilledBankList> SmartFilledBankList::Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<SmartFilledBankList>(name, settings);
}

void SmartFilledBankList::OnBankImageChanged(const std::string&)
{
    // The path is not looked at, so a change to whichever image leads to the same full refresh.
    RefreshFilterLists();
}

} // namespace Corvell::JuceCorvellLib
