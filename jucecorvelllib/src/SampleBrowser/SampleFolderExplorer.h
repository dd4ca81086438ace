#pragma once

#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"

namespace Corvell::JuceCorvellLib
{

/** The tree form of the new sample browser's sample column ("samplefolderexplorer"): a folder's
    sub-folders and samples, with the content of every opened folder below its row, indented
    by depth. The chain of the folder opened last is re-opened on every reload.
    @code
    <samplefolderexplorer wildcard="*.wav;*.aif" folder-item-offsetx="20" item-height="24"/>
    @endcode */
class SampleFolderExplorer : public NewSampleList
{
public:
    SampleFolderExplorer(const std::string& name, const std::string& wildcard);
    ~SampleFolderExplorer() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    bool keyPressed(const juce::KeyPress& key) override;
    int LayoutItems() override;
    void FillItems(bool protectedItems, bool withDefaultItem) override;
    void ActivateItem(NewSampleBrowserItem* row, bool asSelection) override;

    /** Inserts the sub-folders, then the samples, of `folderPath` from `position` on; the
        number of rows inserted. */
    std::size_t ListFolder(const std::string& folderPath, std::size_t position, std::int64_t depth, bool isProtected);
    void InsertItem(const std::string& path, std::size_t position, bool isFolder, std::int64_t depth, bool isProtected);
    void RestoreExpandedChain();
    void ApplyToggles();
    void SelectItem(const NewSampleBrowserItem* row);
    void SetExpandedChain(const NewSampleBrowserItem* row);

    const std::vector<std::string>& GetExpandedChain() const noexcept { return expandedChain; }
    std::int64_t GetCurrentRowIndex() const noexcept { return currentRow; }

    float folderItemOffset = 20.0f;

private:
    void OpenRow(std::size_t index);
    void CloseRow(std::size_t index);
    /** The row at the cued index (-1 counts as 0, others modulo the rows). */
    std::int64_t CuedRowIndex() const;
    void HighlightCurrentRow(std::int64_t previous);

    std::int64_t currentRow = -1;
    std::vector<std::string> expandedChain;
};

} // namespace Corvell::JuceCorvellLib
