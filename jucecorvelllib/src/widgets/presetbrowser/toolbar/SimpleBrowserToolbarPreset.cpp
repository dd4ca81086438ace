/*
 * Narrows the preset browser's results through a small menu on the toolbar's name button, and can
 * delete the current preset from there. Building the menu caches the bank and type names it shows,
 * and the pick is decoded by position in those same caches, so the two must stay in step. A pick
 * changes the browser's filter selections first and then refreshes the preset list once. Deletion
 * runs through the message popup, whose Ok button leads to the actual removal.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/SimpleBrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// Both constants are 2 but fill different parameters, and GetBankNames and GetTypeNames take them
// in opposite order. The compiler can't catch a swap.
constexpr std::int32_t kAnyMode = 2;
constexpr std::int32_t kFactoryAndUser = 2;

// Gives an empty string when nothing is selected, since front() on an empty vector is undefined.
std::string FirstSelected(const SmartFilledController& list)
{
    const std::vector<std::string> names = list.GetSelectedNames();
    return names.empty() ? std::string() : names.front();
}
} // namespace

std::unique_ptr<SimpleBrowserToolbarPreset> SimpleBrowserToolbarPreset::Create(const XmlNode& node,
                                                                               const std::string& name,
                                                                               IPresetManager* presetManager,
                                                                               DeclarativeUI::SShared& shared,
                                                                               DeclarativeUI::UIBuilder* builder)
{
    WriteExtensions(node, presetManager, shared);
    auto toolbar = std::make_unique<SimpleBrowserToolbarPreset>(name, presetManager, shared.mStandalone,
                                                                ReadHostKind(shared), shared.mBuilderIndex);
    toolbar->FinishCreation(node, shared, builder);
    return toolbar;
}

juce::PopupMenu SimpleBrowserToolbarPreset::BuildFilterMenu()
{
    PresetBrowserController& controller = GetController();
    // The names are kept in members because OnFilterMenuPicked receives only an id and looks the
    // name up by position. Rebuilding the lists between showing and picking would shift that
    // mapping.
    mMenuBanks = controller.GetBankNames(kFactoryAndUser, kAnyMode, kProductInstrumentKey);
    mMenuTypes = controller.GetTypeNames(kAnyMode, "", kFactoryAndUser, kProductInstrumentKey);
    const std::string bank = FirstSelected(controller.GetFilterLists().banks);
    const std::string type = FirstSelected(controller.GetFilterLists().types);

    juce::PopupMenu menu;
    // "ALL" is also ticked when there is neither a bank nor a type to filter by, whatever the
    // filter mode says.
    menu.addItem(kAllId, "ALL", true, mFilterMode == kFilterAll || (mMenuBanks.empty() && mMenuTypes.empty()));
    menu.addSeparator();
    // One counter runs on through both submenus. With 3 banks and 4 types the banks get 2 to 4 and
    // the types 5 to 8.
    int id = kAllId + 1;
    juce::PopupMenu banks;
    for (const std::string& name : mMenuBanks)
        banks.addItem(id++, juce::String::fromUTF8(name.c_str()), true, mFilterMode == kFilterBank && name == bank);
    menu.addSubMenu("Banks", banks);
    juce::PopupMenu types;
    for (const std::string& name : mMenuTypes)
        types.addItem(id++, juce::String::fromUTF8(name.c_str()), true, mFilterMode == kFilterType && name == type);
    menu.addSubMenu("Types", types);
    if (mInlineDelete)
    {
        // The delete id is negative, so it can't collide with the counted ids, however many names
        // there are.
        menu.addItem(kDeleteId, "Delete current");
        menu.addSeparator();
    }
    return menu;
}

void SimpleBrowserToolbarPreset::ShowPresetMenu()
{
    juce::PopupMenu menu = BuildFilterMenu();
    if (mPresetButton == nullptr)
        return;
    // The menu answers through a callback, and the toolbar may be gone by then; the safe pointer
    // turns null in that case.
    juce::Component::SafePointer<SimpleBrowserToolbarPreset> self(this);
    ShowMenuAt(std::move(menu), mPresetButton, 5, [self](int chosen) {
        if (self != nullptr)
            self->OnFilterMenuPicked(chosen);
    });
}

void SimpleBrowserToolbarPreset::OnFilterMenuPicked(int chosen)
{
    // JUCE reports 0 when a menu is dismissed without a choice.
    if (chosen == 0)
        return;
    if (chosen < 0)
    {
        AskDeleteCurrentPreset();
        return;
    }
    // Undoes the numbering of BuildFilterMenu. With 3 banks and 4 types, id 6 gives 6 - 2 = 4,
    // which is no bank, then 4 - 3 = 1, so the second type is taken. An id past both lists returns
    // with filter and mode unchanged. Bank and type exclude each other: choosing one clears the
    // other's selection.
    PresetBrowserController& controller = GetController();
    SmartFilledController& banks = controller.GetFilterLists().banks;
    SmartFilledController& types = controller.GetFilterLists().types;
    const auto bankCount = static_cast<int>(mMenuBanks.size());
    const auto typeCount = static_cast<int>(mMenuTypes.size());
    if (chosen == kAllId)
    {
        banks.ClearSelection(false);
        types.ClearSelection(false);
        mFilterMode = kFilterAll;
    }
    else if (chosen - 2 < bankCount)
    {
        banks.SetSelectedNames({mMenuBanks[static_cast<std::size_t>(chosen - 2)]}, false);
        types.ClearSelection(false);
        mFilterMode = kFilterBank;
    }
    else if (chosen - 2 - bankCount < typeCount)
    {
        banks.ClearSelection(false);
        types.SetSelectedNames({mMenuTypes[static_cast<std::size_t>(chosen - 2 - bankCount)]}, false);
        mFilterMode = kFilterType;
    }
    else
        return;
    GetController().UpdatePresetList(true, true);
}

void SimpleBrowserToolbarPreset::AskDeleteCurrentPreset()
{
    const PresetDataId record = GetCurrentPartRecord();
    if (mMessagePopup == nullptr)
        return;
    IMessagePopup& popup = *mMessagePopup;
    popup.Reset();
    popup.SetTitleText("Delete Presets");
    // A factory preset may be deleted only in sound design mode; otherwise the popup just offers a
    // way to close it.
    if (record.mIsFactory && !mPresetManager->IsSoundDesignMode())
    {
        popup.SetMessage("You are not allowed to delete the selected preset");
        popup.SetButton(1, "Ok", [] { return true; }, true);
    }
    else
    {
        popup.SetMessage("Are you sure you want to delete preset " + record.mName + "?");
        // The preset the question names: another may have become current before the answer.
        juce::Component::SafePointer<SimpleBrowserToolbarPreset> self(this);
        // If the toolbar has gone by the time of the answer, the popup closes and nothing is
        // deleted.
        popup.SetButton(1, "Ok", [self, record] { return self == nullptr || self->DeleteCurrentPreset(record); }, true);
        popup.SetButton(2, "Cancel", [] { return true; }, true);
    }
    popup.GetComponent()->OpenComponent();
}

// Returns true on each path, so the popup also closes when the preset has no file and nothing was
// deleted.
bool SimpleBrowserToolbarPreset::DeleteCurrentPreset(const PresetDataId& record)
{
    PresetBrowserController& controller = GetController();
    const std::string path = controller.GetPresetFilePath(record, true);
    if (path.empty())
    {
        CLog::LogWarning("preset", "The current preset has no file in the browser; nothing deleted");
        return true;
    }
    PresetBrowserModel* model = controller.GetModel();
    // Without a model the key stays empty, but the deletion is still requested with the path.
    const std::string key = model != nullptr ? model->GetPresetKeyFromPath(path) : std::string();
    controller.DeletePreset(key, path);
    controller.UpdatePresetList(true, true);
    return true;
}

} // namespace Corvell::JuceCorvellLib
