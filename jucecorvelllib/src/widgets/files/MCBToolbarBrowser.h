#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/BrowserPresetRecord.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class PresetBrowserController;

/** A preset of the toolbar's column browser: a leaf named after the preset, pointing at a
    record the browser owns (its own query's or its copy of the controller's results). */
class PresetTreeNode : public TreeNode
{
public:
    PresetTreeNode(std::string name, const PresetDataId* preset) : TreeNode(std::move(name), true), mPreset(preset) {}

    const PresetDataId* mPreset;
};

/** The toolbar's column browser of the current instrument's presets ("MCBToolbarPresetBrowser"):
    the first column lists "All", "Filter" while filters are active, then one folder per type
    (or per subtype for the types named in "show-subtypes-for-types"); the second the presets
    of the chosen folder. Opening a preset makes it the browser's current preset and may turn
    its folder into the type or subtype filter.
    @code
    <MCBToolbarPresetBrowser title="Presets" show-subtypes-for-types="Piano;Keys" x="0" y="0" w="300" h="200">
      <MCBBrowsertextitem title="Row" list-names="Folders;Presets" x="0" y="0" w="150" h="20"/>
      <MCBBrowserlistcontainer title="Folders" x="0" y="0" w="150" h="200"/>
      <MCBBrowserlistcontainer title="Presets" x="150" y="0" w="150" h="200"/>
    </MCBToolbarPresetBrowser>
    @endcode
    Building without the preset browser controller throws the runtime error "The preset
    Browser Controller hasn't been created yet"; a click then logs it and does nothing.
    Message thread only. */
class MCBToolbarBrowser : public IMCBBrowser
{
public:
    static constexpr std::int32_t kAllInstruments = 102;

    MCBToolbarBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                      const DeclarativeUI::ParamListDeclaration& declaration, IPresetManager* presetManager);
    ~MCBToolbarBrowser() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 IPresetManager* presetManager);
    /** "a;;b;" gives "a", "", "b": empty parts stay, a trailing ";" adds none. */
    static std::vector<std::string> SplitTypeList(const std::string& text);

    bool DeleteNode(TreeNode& node) override;
    void ItemClicked(TreeNode* node, bool preselect, bool flag = false) override;
    void SaveSelectedItem() override {}
    TreeNode* GetInitialNode() override;
    void CreateDataTree() override;
    void UpdateViewFromModel(std::int32_t /*paramId*/) override {}

    std::int32_t GetInstrumentKey() const noexcept { return mInstrumentKey; }
    std::int32_t GetPresetMode() const noexcept { return mPresetMode; }
    const std::vector<std::string>& GetSubtypeTypes() const noexcept { return mSubtypeTypes; }
    const std::string& GetCurrentFolderName() const noexcept { return mCurrentFolderName; }

private:
    PresetBrowserController& Controller() const;
    void ReadInstrumentAndMode();
    /** The type folders in order: the subtypes of the listed types first, then the other types. */
    std::vector<std::string> FolderNames(PresetBrowserController& controller) const;
    bool IsPlain(PresetBrowserController& controller) const;
    /** Filter category 1 or 2: one of the special views. */
    static bool InSpecialView(PresetBrowserController& controller);
    void FillFilterFolder(PresetBrowserController& controller, TreeNode& folder);
    void OpenPreset(PresetBrowserController& controller, const PresetDataId& record, const std::string& folder);

    IPresetManager* mPresetManager;
    std::int32_t mInstrumentKey = 0;
    std::int32_t mPresetMode = 2;
    std::vector<std::string> mSubtypeTypes;
    std::string mCurrentFolderName;
    std::vector<PresetDataId> mPresets;
    std::vector<BrowserPresetRecord> mFilterPresets;
    const std::vector<std::string> mTopFolderNames {"All", "Filter"};
};

} // namespace Corvell::JuceCorvellLib
