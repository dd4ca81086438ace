#pragma once

/** What the mapping manager changes on the editor's parameter selector (one per mappable
    parameter): its label, markers and indicators. The selector registers itself by name. */

#include <string>

namespace Corvell::WrapperLib
{

class IMappingParamSelector
{
public:
    virtual ~IMappingParamSelector() = default;

    /** The mapping this selector shows; -1 for none. */
    virtual int GetMappingIndex() const = 0;
    virtual bool ShowsSlotPrefix() const = 0;
    virtual void SetLabel(const std::string& text) = 0;
    virtual void ShowAssignHighlight(bool show) = 0;
    /** The selector's own request for the assign highlight. */
    virtual bool WantsAssignHighlight() const = 0;
    virtual void ShowMappedIndicator(bool show) = 0;
    virtual void ShowHasMappingsIndicator(bool show) = 0;
    virtual void ShowBipolarMarker(bool show) = 0;
    virtual void ShowToggleMarker(bool show) = 0;
};

} // namespace Corvell::WrapperLib
