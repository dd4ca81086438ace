#pragma once

#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The header over the store's result list ("storeresultlistheader"): "Name", "Designer",
    "Instrument" and "Type" over the list's columns, and an untitled fifth column. */
class StoreResultListHeader : public ResultListHeader
{
public:
    StoreResultListHeader(const std::string& componentName, const ResultListAttributes& attributes);
    ~StoreResultListHeader() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
};

} // namespace Corvell::JuceCorvellLib
