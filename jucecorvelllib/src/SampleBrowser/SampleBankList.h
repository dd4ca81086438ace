#pragma once

#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The banks column of the sample browser: the bank folders under
    "<root>/Factory[/<subfolder>]" and/or "<root>/User[/<subfolder>]", in byte order, the
    default user bank first among the user banks (made when missing). */
class SampleBankList : public SampleBrowserList
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** `isFactory`: a protected row other than the default user bank. */
        virtual void OnBankSelected(const std::string& name, bool isFactory) = 0;
        virtual void OnDeleteBank(const std::string& name) = 0;
        virtual void OnFocusSampleList() = 0;
    };

    explicit SampleBankList(const std::string& name);

    /** The "samplebanklist" tag. */
    static std::unique_ptr<SampleBankList> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);

    void SetOwner(Owner* owner) noexcept { mOwner = owner; }
    void SetDefaultUserBank(const std::string& bank) { mDefaultUserBank = bank; }
    void SetBankSubfolder(const std::string& subfolder) { mBankSubfolder = subfolder; }
    void SetShown(bool factory, bool user) noexcept
    {
        mShowFactory = factory;
        mShowUser = user;
    }
    bool ShowsFactory() const noexcept { return mShowFactory; }
    const std::vector<std::string>& GetIgnoredBanks() const noexcept { return mIgnoredBanks; }

    /** The folder names directly inside `folder`, not ignored, in byte order. */
    std::vector<std::string> ListBankFolders(const std::filesystem::path& folder) const;

    int LayoutItems() override;
    void FillItems(bool protectedItems, bool withDefaultItem) override;
    void DeleteItem(const std::string& name) override;
    void ActivateItem(SampleBrowserItem& item) override;
    std::string GetDeleteConfirmationText(const std::string& name) const override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    Owner* mOwner = nullptr;
    std::string mDefaultUserBank;
    std::string mBankSubfolder;
    std::vector<std::string> mIgnoredBanks;
    bool mShowFactory = true;
    bool mShowUser = true;
};

} // namespace Corvell::JuceCorvellLib
