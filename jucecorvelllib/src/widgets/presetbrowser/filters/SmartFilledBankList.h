#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/ISmartFilledBank.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The preset banks as plain tiles with the bank menu (XML tag "smartfilledbanklist").
    @code
    <smartfilledbanklist title="Browser Sound Banks Filter" item-h="30" elem-by-row="3" padding="5"/>
    @endcode
    Message thread only. */
class SmartFilledBankList : public ISmartFilledBank<SmartFilledComponent>
{
public:
    static constexpr const char* kTag = "smartfilledbanklist";

    SmartFilledBankList(const std::string& name, const FilterListSettings& settings);

    static std::unique_ptr<SmartFilledBankList> Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared);

    /** The lists of the filter controller refresh. */
    void OnBankImageChanged(const std::string& path) override;
};

} // namespace Corvell::JuceCorvellLib
