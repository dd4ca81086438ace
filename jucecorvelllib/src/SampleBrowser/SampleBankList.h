#pragma once

#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The bank folders a bank column shows, under "<root>/Factory[/<subfolder>]" and
    "<root>/User[/<subfolder>]": each kind in byte order without the ignored names. Reading the
    user banks makes the user folder and the default user bank when missing (a failure is
    logged and the names found so far stay). */
struct SampleBankNames
{
    std::vector<std::string> mFactory;
    /** The default user bank exists: it leads the user rows. */
    bool mHasDefaultUserBank = false;
    /** The other user banks. */
    std::vector<std::string> mUser;
};
SampleBankNames ReadSampleBankNames(const std::filesystem::path& root, const std::string& bankSubfolder,
                                    const std::string& defaultUserBank, const std::vector<std::string>& ignoredBanks,
                                    bool factory, bool user);
/** The folder names directly inside `folder`, not ignored (exact, case-sensitive), in byte order. */
std::vector<std::string> ListSampleBankFolders(const std::filesystem::path& folder,
                                               const std::vector<std::string>& ignoredBanks);
/** An "ignore-banks" text: the pieces between "," kept exactly, blanks included. */
std::vector<std::string> SplitIgnoredBanks(const std::string& text);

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
