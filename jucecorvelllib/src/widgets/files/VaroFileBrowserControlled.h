#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The file browser bound to up to two data parameters: "file-path" (role 0), which holds the
    selection, and "file-name" (role 1), which holds the shown name; the view follows them. */
class VaroFileBrowserControlled : public VaroFileBrowser, public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr std::int32_t kFilePathRole = 0;
    static constexpr std::int32_t kFileNameRole = 1;

    /** Throws CException when a bound role is not a data parameter. */
    VaroFileBrowserControlled(const std::string& name, DeclarativeUI::SShared* shared,
                              const DeclarativeUI::ParamListDeclaration& declaration);
    ~VaroFileBrowserControlled() override;

    static const std::vector<std::string>& RoleNames();

    void SelectFile(const std::string& path) override;
    void ShowFileName(const std::string& name) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    /** The controller of a bound role, else null. */
    DeclarativeUI::IParameterController* RoleController(std::int32_t role) const;
    std::string RoleText(std::int32_t role) const;

    /** Set while SelectFile holds the gestures of both roles. */
    bool mSelecting = false;
};

} // namespace Corvell::JuceCorvellLib
