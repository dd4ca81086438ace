#pragma once

#include "tincto_shared/gui/wtbrowser/WTBrowserList.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The wavetable files of one bank folder, optionally after the built-in default entry
    ("wavetablelist"). */
class WavetableList : public WTBrowserList
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void WavetableSelected(const std::string& name, bool isDefault) = 0;
        virtual void DeleteWavetable(const std::string& name) = 0;
        virtual void WavetableDoubleClicked(const std::string& name) = 0;
    };

    explicit WavetableList(const std::string& name);

    static std::unique_ptr<WavetableList> Create(const XmlNode& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared);
    /** The "wildcard" text as extensions: the first "*" goes, the rest is lower-cased and cut
        at every ";" (empty parts stay and match nothing). */
    static std::vector<std::string> ReadExtensions(const std::string& wildcard);

    void SetOwner(Owner* owner) noexcept { mOwner = owner; }
    void SetDefaultName(const std::string& name) { mDefaultName = name; }
    const std::string& GetDefaultName() const noexcept { return mDefaultName; }
    const std::vector<std::string>& GetExtensions() const noexcept { return mExtensions; }
    /** Whether the file name's extension (with its dot, case as written) is listed. */
    bool AcceptsFile(const std::string& fileName) const;

    int LayoutItems() override;
    void CreateItems(bool readOnly, bool withDefault) override;
    void DeleteItem(const std::string& name) override;
    void ItemSelected(WTBrowserItem& row) override;
    std::string GetDeleteMessage(const std::string& name) const override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    Owner* mOwner = nullptr;
    std::string mDefaultName;
    std::vector<std::string> mExtensions;
};

/** The Factory banks (read-only, with a logo) and then the user banks, the default user bank
    first ("wavetablebanklist"). The current folder is the samples root. */
class WavetableBankList : public WTBrowserList
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void BankSelected(const std::string& name, bool isFactory) = 0;
        virtual void DeleteBank(const std::string& name) = 0;
    };

    explicit WavetableBankList(const std::string& name);

    static std::unique_ptr<WavetableBankList> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared);

    void SetOwner(Owner* owner) noexcept { mOwner = owner; }
    /** A bank is one folder name: a name with a separator or "..", which would make or list a
        folder elsewhere, is refused (logged) and the old name kept. */
    bool SetDefaultUserBank(const std::string& name);
    /** A relative path inside each category folder, "\" or "/" separated; one that climbs out
        is refused (logged) and the old one kept. */
    bool SetBankSubfolder(const std::string& subfolder);
    const std::string& GetDefaultUserBank() const noexcept { return mDefaultUserBank; }
    const std::string& GetBankSubfolder() const noexcept { return mBankSubfolder; }
    const std::vector<std::string>& GetIgnoredBanks() const noexcept { return mIgnoredBanks; }

    int LayoutItems() override;
    void CreateItems(bool readOnly, bool withDefault) override;
    void DeleteItem(const std::string& name) override;
    void ItemSelected(WTBrowserItem& row) override;
    std::string GetDeleteMessage(const std::string& name) const override;

private:
    std::filesystem::path CategoryFolder(const char* category) const;
    std::vector<std::string> ListBanks(const std::filesystem::path& folder) const;

    Owner* mOwner = nullptr;
    std::string mDefaultUserBank;
    std::string mBankSubfolder;
    std::vector<std::string> mIgnoredBanks;
};

/** Whether `name` is a single plain path element (no separator of either kind, not "." or
    ".."), so that joining it to a folder stays inside that folder. */
bool IsPlainEntryName(const std::string& name);

} // namespace Corvell::JuceCorvellLib::TinctoShared
