#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One position of a preset menu: a record and the part of it (-1 the whole record). */
struct PresetMenuEntry
{
    PresetDataId record;
    std::int32_t childIndex = 0;
};

/** The hierarchical preset menus (by pack, by type) built from the preset database at every
    show. Each item stands for one entry of a flat list, so a menu result, a loader's stepping
    and the toolbar all address presets by position: the id of entry i is i + 1.

    The menu opens through the shared menu runner, so the pick arrives later:
    @code
    PresetPopupMenu menu(&manager, PresetPopupMenu::kModeAll, true);
    menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, true, [&](int id) {
        if (id > 0) Load(menu.GetCurrent());
    });
    @endcode
    Message thread only. The manager must outlive the menu. */
class PresetPopupMenu : public IPresetManager::IListener
{
public:
    static constexpr std::int32_t kPackMenu = 0;
    static constexpr std::int32_t kTypesMenu = 1;

    static constexpr std::int32_t kModeSingle = 0;
    static constexpr std::int32_t kModeMulti = 1;
    static constexpr std::int32_t kModeAll = 2;

    /** A types-menu group: the presets having all of `name`'s "+"-separated characteristics,
        one submenu per entry of `characteristics`. */
    struct CharacteristicGroup
    {
        std::string name;
        std::vector<std::string> characteristics;
        bool operator==(const CharacteristicGroup&) const = default;
    };

    /** The picked item id; 0 when the menu was dismissed. */
    using Picked = std::function<void(int)>;

    PresetPopupMenu(IPresetManager* manager, std::int32_t mode, bool displayMultiChild);
    ~PresetPopupMenu() override;

    PresetPopupMenu(const PresetPopupMenu&) = delete;
    PresetPopupMenu& operator=(const PresetPopupMenu&) = delete;

    void OnPresetListChanged() override;
    void OnPresetLoaded() override {}

    /** Types-menu options; `characteristicsText` is "G1[C1[C2;G2|common1;common2". */
    void SetTypeMenuOptions(bool showSubtypes, const std::string& characteristicsText, bool preserveTypeOrder);

    /** Rebuilds the entries and the menu of `kind` (kPackMenu, kTypesMenu, else an empty menu)
        and shows it when `show`. Returns -1 when not shown, else 0: the pick then reaches
        `picked` once the current record is updated (0 dismissed or out of range).
        Throws std::runtime_error without a browser controller. */
    int ShowPopupMenu(std::int32_t kind, bool show, Picked picked = {});

    /** Takes the result `id` of the last shown menu: sets the current record for a valid id;
        an id beyond the entries is logged and becomes 0. */
    int TakeResult(int id);

    /** The menu of the last build. */
    const juce::PopupMenu& GetMenu() const noexcept { return mMenu; }
    const std::vector<PresetMenuEntry>& GetEntries() const noexcept { return mEntries; }

    const PresetDataId& GetCurrent() const noexcept { return mCurrent; }
    void SetCurrent(const PresetDataId& record) { mCurrent = record; }
    std::int32_t GetChildIndex() const noexcept { return mChildIndex; }
    void SetChildIndex(std::int32_t child) noexcept { mChildIndex = child; }

    std::int32_t GetMode() const noexcept { return mMode; }
    bool GetDisplayMultiChild() const noexcept { return mDisplayMultiChild; }
    std::int32_t GetBrowseKey() const noexcept { return mBrowseKey; }
    std::int32_t GetBrowseMode() const noexcept { return mBrowseMode; }
    std::int32_t GetAllPresetsCount() const noexcept { return mAllPresetsCount; }
    std::int32_t GetFilterCount() const noexcept { return mFilterCount; }
    const std::vector<CharacteristicGroup>& GetCharacteristicGroups() const noexcept { return mCharacteristicGroups; }

    void SetShowFilterEntry(bool show) noexcept { mShowFilterEntry = show; }
    void SetSubtypeTypes(std::vector<std::string> types) { mSubtypeTypes = std::move(types); }
    /** The component the menu opens attached to; null opens it at the mouse. */
    void SetTarget(juce::Component* target) { mTarget = target; }

private:
    /** The record being browsed: the current part's child of a container, else the edited preset. */
    PresetDataId GetBrowsedRecord();
    PresetBrowserController& GetController();
    juce::PopupMenu BuildPackMenu();
    juce::PopupMenu BuildTypesMenu(const std::string& pack, std::int32_t packKind);
    void AddPresets(juce::PopupMenu& menu, const std::string& pack, std::int32_t packKind, const std::string& type,
                    const std::string& subtype, const std::vector<std::string>& characteristics);
    void AddFilterResults(juce::PopupMenu& menu);
    bool IsCurrentRecord(const PresetDataId& record) const;

    IPresetManager* mManager = nullptr;
    std::int32_t mMode = kModeAll;
    bool mDisplayMultiChild = true;
    std::int32_t mBrowseKey = 60;
    std::int32_t mBrowseMode = 2;
    bool mShowFilterEntry = true;
    bool mShowSubtypes = false;
    std::vector<CharacteristicGroup> mCharacteristicGroups;
    std::vector<std::string> mSubtypeTypes;
    bool mPreserveTypeOrder = false;
    PresetDataId mCurrent;
    std::int32_t mChildIndex = 0;
    std::vector<PresetMenuEntry> mEntries;
    std::int32_t mAllPresetsCount = 0;
    std::int32_t mFilterCount = 0;
    juce::Component::SafePointer<juce::Component> mTarget;
    juce::PopupMenu mMenu;
    // Lets a pending menu's answer see whether the menu still exists.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
