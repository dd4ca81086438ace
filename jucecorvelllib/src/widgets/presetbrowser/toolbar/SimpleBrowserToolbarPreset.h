#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

namespace Corvell::JuceCorvellLib
{

/** The preset toolbar whose name button opens a small filter menu instead of the preset list
    ("simple_browser_toolbar_preset"): "ALL", one bank or one type narrows the browser's
    results, which previous and next then walk; with "inline-delete" it also deletes the
    current preset after a confirmation. Everything else is the full toolbar's. Message
    thread only. */
class SimpleBrowserToolbarPreset : public BrowserToolbarPreset
{
public:
    static constexpr std::int32_t kFilterAll = 0;
    static constexpr std::int32_t kFilterBank = 1;
    static constexpr std::int32_t kFilterType = 2;
    static constexpr int kAllId = 1;
    static constexpr int kDeleteId = -1;

    static std::unique_ptr<SimpleBrowserToolbarPreset> Create(const XmlNode& node, const std::string& name,
                                                              IPresetManager* presetManager,
                                                              DeclarativeUI::SShared& shared,
                                                              DeclarativeUI::UIBuilder* builder);

    using BrowserToolbarPreset::BrowserToolbarPreset;

    void ShowPresetMenu() override;

    /** The filter menu as it shows now; ids: 1 "ALL", then the banks, then the types. */
    juce::PopupMenu BuildFilterMenu();
    void OnFilterMenuPicked(int chosen);
    /** Asks before deleting the part the toolbar shows; refuses factory presets. */
    void AskDeleteCurrentPreset();
    /** Deletes `record`, the preset the user confirmed; true closes the popup. */
    bool DeleteCurrentPreset(const PresetDataId& record);

    std::int32_t GetFilterMode() const noexcept { return mFilterMode; }

private:
    std::int32_t mFilterMode = kFilterAll;
    std::vector<std::string> mMenuBanks;
    std::vector<std::string> mMenuTypes;
};

} // namespace Corvell::JuceCorvellLib
