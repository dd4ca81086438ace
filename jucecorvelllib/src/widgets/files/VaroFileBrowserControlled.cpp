/*
 * Routes the file selection and the shown name through up to two data parameters. With a path
 * parameter, SelectFile writes only that parameter, and the selection changes when
 * UpdateViewFromModel reads it back into SetCurrentFile. The name goes out through ShowFileName
 * and returns the same way as text. A role with no bound parameter falls back to the base class,
 * so either one can be bound alone.
 */
#include "jucecorvelllib/src/widgets/files/VaroFileBrowserControlled.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextServices.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/files/FilePathText.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace Corvell::JuceCorvellLib
{

VaroFileBrowserControlled::VaroFileBrowserControlled(const std::string& name, DeclarativeUI::SShared* shared,
                                                     const DeclarativeUI::ParamListDeclaration& declaration)
    : VaroFileBrowser(name, shared),
      IViewControlledWithParamList(shared != nullptr ? shared->mParameterControllerGenerator : nullptr, this, declaration)
{
    // An unbound role passes these checks. A bound one must hold data, since the path is written
    // as raw bytes and both roles are read back as text.
    const auto isData = [this](std::int32_t role) { return DeclarativeUI::IsDataController(RoleController(role)); };
    if (RoleController(kFilePathRole) != nullptr && !isData(kFilePathRole))
        CORVELL_THROW("VaroFileBrowser : file path param must be a data.");
    if (RoleController(kFileNameRole) != nullptr && !isData(kFileNameRole))
        CORVELL_THROW("VaroFileBrowser : file name param must be a data.");
}

VaroFileBrowserControlled::~VaroFileBrowserControlled()
{
    // Called while the members of this class still exist; the base destructors run after this
    // body.
    EndSlotLifetime();
}

const std::vector<std::string>& VaroFileBrowserControlled::RoleNames()
{
    // The order must match the role constants: index 0 is kFilePathRole, index 1 is kFileNameRole.
    static const std::vector<std::string> names {"file-path", "file-name"};
    return names;
}

DeclarativeUI::IParameterController* VaroFileBrowserControlled::RoleController(std::int32_t role) const
{
    // A negative role turns into a huge index here and fails the size test. The returned pointer
    // is borrowed from the bound parameter.
    const auto index = static_cast<std::size_t>(role);
    if (index >= mParamIds.size() || mParamIds[index] == -1 || index >= GetBoundParameters().size())
        return nullptr;
    return GetBoundParameters()[index].mController.get();
}

std::string VaroFileBrowserControlled::RoleText(std::int32_t role) const
{
    return DeclarativeUI::DataText(RoleController(role));
}

void VaroFileBrowserControlled::SelectFile(const std::string& path)
{
    DeclarativeUI::IParameterController* pathController = RoleController(kFilePathRole);
    if (pathController == nullptr)
    {
        VaroFileBrowser::SelectFile(path);
        return;
    }
    // Path and name change as one user action; the name follows when the path comes back.
    DeclarativeUI::ParamGesture pathGesture(*pathController);
    // Declared after the path gesture, so it ends first and the path gesture encloses it.
    std::optional<DeclarativeUI::ParamGesture> nameGesture;
    if (DeclarativeUI::IParameterController* nameController = RoleController(kFileNameRole))
        nameGesture.emplace(*nameController);
    // The old value is kept and put back, so a nested call does not clear the flag for the outer
    // one.
    const bool wasSelecting = std::exchange(mSelecting, true);
    pathController->SetValueData(reinterpret_cast<const std::uint8_t*>(path.data()), path.size(), true);
    mSelecting = wasSelecting;
}

void VaroFileBrowserControlled::ShowFileName(const std::string& name)
{
    DeclarativeUI::IParameterController* nameController = RoleController(kFileNameRole);
    if (nameController == nullptr)
    {
        VaroFileBrowser::ShowFileName(name);
        return;
    }
    // Without the clamp, a negative limit would become a huge size; a limit of -1 now cuts the
    // name to nothing.
    const auto size = static_cast<std::size_t>(std::max(nameController->GetMaxTextLength(), 0));
    std::optional<DeclarativeUI::ParamGesture> gesture;
    // During SelectFile the name's gesture is already open, so one is opened here only for a name
    // that changes by itself.
    if (!mSelecting)
        gesture.emplace(*nameController);
    std::string cut = name;
    Utf8KeepBytes(cut, size);
    SetParamText(mParamIds[kFileNameRole], cut, true);
}

void VaroFileBrowserControlled::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == -1)
        return;
    // The controller is tested first because it proves that the role has an entry in mParamIds.
    if (RoleController(kFilePathRole) != nullptr && paramId == mParamIds[kFilePathRole])
        SetCurrentFile(RoleText(kFilePathRole));
    else if (RoleController(kFileNameRole) != nullptr && paramId == mParamIds[kFileNameRole])
    {
        const std::string text = RoleText(kFileNameRole);
        // The placeholder is only displayed; the parameter itself stays empty.
        ShowText(text.empty() ? mEmptySelectionText : text);
    }
}

} // namespace Corvell::JuceCorvellLib
