#pragma once

#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowserList.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A bank column of the new sample browser: the factory and user bank folders in one list
    (the default user bank right after the factory banks), or the folders of the sample
    root's folder index. */
class NewSampleBankList : public NewSampleBrowserList
{
public:
    using Owner = NewSampleBankListOwner;

    explicit NewSampleBankList(const std::string& name);

    /** The "newsamplebanklist" tag. */
    static std::unique_ptr<NewSampleBankList> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared);

    const NewBankListSettings& GetSettings() const noexcept { return mSettings; }
    const std::vector<std::string>& GetIgnoredBanks() const noexcept { return mIgnoredBanks; }

    bool ConfigureAsBankList(const NewBankListSettings& settings) override;
    NewSampleBrowserItem* GetCurrentItem() const override { return mCurrentItem; }
    void SelectByName(const std::string& name, bool asCue) override;
    int LayoutItems() override;
    void FillItems(bool protectedItems, bool withDefaultItem) override;
    void DeleteItem(const std::string& name) override;
    void ActivateItem(NewSampleBrowserItem* row, bool asSelection) override;
    std::string GetDeleteConfirmationText(const std::string& name) const override;
    void ForgetItem(NewSampleBrowserItem* row) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    NewBankListSettings mSettings;
    NewSampleBrowserItem* mCurrentItem = nullptr;
    std::vector<std::string> mIgnoredBanks;
};

} // namespace Corvell::JuceCorvellLib
