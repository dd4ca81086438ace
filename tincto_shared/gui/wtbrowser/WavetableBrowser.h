#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "tincto_shared/gui/wtbrowser/WavetableLists.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{
class IMessagePopup;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** What the browser posts to itself after a deletion, so that the lists are rebuilt once the
    confirmation popup's button action has returned. */
struct WTBrowserMessage : juce::Message
{
    enum Kind
    {
        BanksChanged = 0,
        WavetablesChanged = 1
    };
    explicit WTBrowserMessage(int kind) : mKind(kind) {}
    int mKind;
};

/** The panel in which the user picks an oscillator's wavetable ("wavetablebrowser"): a bank
    list and a wavetable list over "<root>/Factory|User[/<bank subfolder>]/<bank>/<file>",
    imports of files and folders into the user banks, and deletions of user wavetables and
    banks. Bound to one data parameter holding the chosen file's full path (empty: the
    built-in default wavetable); everything shown is derived from it and from the disk.

    Paths are joined with std::filesystem; a parameter value or an imported path may use
    either separator. Nothing written or removed leaves the samples root. The navigator
    signals are meant for a "file_navigator" whose asynchronous dialog answers into the
    "AddFile", "AddFolder" and "AddMultipleFiles" slots. Message thread only. */
class WavetableBrowser : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::IViewControlled,
                         public DeclarativeUI::ISmartComponentListener,
                         public WavetableBankList::Owner,
                         public WavetableList::Owner,
                         public juce::MessageListener
{
public:
    /** The longest parameter value: a longer path is refused, never cut into another one. */
    static constexpr std::size_t kMaxPathBytes = 256;
    /** An imported file larger than this cannot be a wavetable the engine loads (at most
        256 waves of 2048 samples); it is refused so an import never copies gigabytes on the
        editor's thread. */
    static constexpr std::uintmax_t kMaxImportFileBytes = 16u << 20;

    struct Settings
    {
        std::string mRoot;
        std::string mDefaultBank;
        std::string mDefaultWavetable;
        std::string mDefaultUserBank;
        std::string mBankSubfolder;
    };

    WavetableBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::int32_t paramId, Settings settings);
    ~WavetableBrowser() override;

    static std::unique_ptr<WavetableBrowser> Create(const XmlNode& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared);

    const Settings& GetSettings() const noexcept { return mSettings; }
    const std::string& GetCurrentCategory() const noexcept { return mCurrentCategory; }
    const std::string& GetCurrentBank() const noexcept { return mCurrentBank; }
    const std::string& GetCurrentWavetable() const noexcept { return mCurrentWavetable; }
    const std::string& GetShownCategory() const noexcept { return mShownCategory; }
    const std::string& GetShownBank() const noexcept { return mShownBank; }
    WavetableList* GetWavetableList() const noexcept { return mWavetableList; }
    WavetableBankList* GetBankList() const noexcept { return mBankList; }
    DeclarativeUI::SmartComponent* GetImportFileButton() const noexcept { return mImportFileButton; }
    /** "Factory" or "User", then "/<bank subfolder>" when one is set. */
    std::string FactoryCategory() const { return "Factory" + mSuffix; }
    std::string UserCategory() const { return "User" + mSuffix; }
    /** The folder of `bank` in `category` under the root. */
    std::filesystem::path BankFolder(const std::string& category, const std::string& bank) const;

    void RefreshLists(bool rescanBanks, bool rescanWavetables);
    void LoadRelative(int step);
    void AddFile(const std::string& path, bool refresh, bool select);
    void AddFolder(const std::string& path, bool refresh);
    void AddMultipleFiles(const std::string& list);
    void LoadInSampleRoot(const std::string& text);
    void ShowLoadingFailed();

    // --- SmartComponent ---
    bool keyPressed(const juce::KeyPress& key) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    void CloseComponent() override;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    // --- WavetableList::Owner ---
    void WavetableSelected(const std::string& name, bool isDefault) override;
    void DeleteWavetable(const std::string& name) override;
    void WavetableDoubleClicked(const std::string& name) override;
    // --- WavetableBankList::Owner ---
    void BankSelected(const std::string& name, bool isFactory) override;
    void DeleteBank(const std::string& name) override;
    // --- juce::MessageListener ---
    void handleMessage(const juce::Message& message) override;

private:
    using TextSignal = boost::signals2::signal<void(const std::string&)>;
    using VoidSignal = boost::signals2::signal<void()>;

    std::string ParameterText() const;
    bool LiesUnderRoot(const std::string& value) const;
    /** Moves the bank selection by `direction` until a bank with wavetables shows (one round
        at most), then selects the wavetable list's last (`direction` < 0) or first entry. */
    void StepAcrossBanks(int direction);
    bool AcceptsFile(const std::string& fileName) const;

    Settings mSettings;
    std::string mSuffix;
    std::string mCurrentCategory, mCurrentBank, mCurrentWavetable;
    std::string mShownCategory, mShownBank;

    WavetableList* mWavetableList = nullptr;
    WavetableBankList* mBankList = nullptr;
    DeclarativeUI::SmartComponent* mCloseButton = nullptr;
    DeclarativeUI::SmartComponent* mImportFolderButton = nullptr;
    DeclarativeUI::SmartComponent* mImportFileButton = nullptr;
    IMessagePopup* mMessagePopup = nullptr;

    std::unique_ptr<TextSignal> mWTNameChanged;
    std::unique_ptr<TextSignal> mBankChanged;
    std::unique_ptr<VoidSignal> mOpenFolderNavigator;
    std::unique_ptr<VoidSignal> mOpenFileNavigator;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
