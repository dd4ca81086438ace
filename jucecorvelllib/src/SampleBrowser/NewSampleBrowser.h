#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"

#include <boost/signals2/signal.hpp>

#include <functional>

namespace Corvell::JuceCorvellLib
{

class SampleStore;

/** Posted by the browser to itself after a deletion: the lists refresh when it arrives. */
class NewSampleBrowserMessage : public juce::Message
{
public:
    static constexpr int kBankDeleted = 0;
    static constexpr int kSampleDeleted = 1;
    explicit NewSampleBrowserMessage(int messageKind) : kind(messageKind) {}
    const int kind;
};

/** Chooses the sample a sample-playing panel plays ("newsamplebrowser"): a bank column, a
    folder-index column and a sample column, bound to the "sample-path..." data parameters
    (the active one picked by "current-sample") and to "cue-sample-path" for previews. Imports
    and deletions go through SampleStore; stepping crosses banks.
    @code
    <newsamplebrowser title="Browser" default-bank="Pianos" default-sample="Grand" default-user-bank="My Samples">
      <multiple_params param="SamplePath1" title="sample-path-1"/>
      <zoomablecomponent ...><newsamplebanklist title="Browser_FactoryBankList" .../></zoomablecomponent>
      ... "Browser_UserBankList", "Browser_SampleList", "Browser_Close", "Browser_ImportFolder", "Browser_ImportSample"
    </newsamplebrowser>
    @endcode
    Message thread only. */
class NewSampleBrowser : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::IViewControlled,
                         public NewSampleBankListOwner,
                         public NewSampleList::Owner,
                         public DeclarativeUI::ISmartComponentListener,
                         public juce::MessageListener
{
public:
    static constexpr std::size_t kMaxSamplePathLength = 256;

    struct Settings
    {
        std::vector<std::int32_t> samplePathParams;
        std::int32_t currentSampleParam = -1;
        std::int32_t cueParam = -1;
        std::string samplesRoot;
        std::string defaultBank;
        std::string defaultSample;
        std::string defaultUserBank;
        std::string bankSubfolder;
    };

    /** Throws CException for the checks of a bad binding or a missing sample root. */
    NewSampleBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& allParams, Settings settings);
    ~NewSampleBrowser() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
    /** The sample root when the view has no samples manager of its own (see
        SetSampleWidgetsManager, which the product's builder sets); none: empty. */
    using SamplesRootProvider = std::function<std::string(DeclarativeUI::SShared&)>;
    static void SetSamplesRootProvider(SamplesRootProvider provider);

    // --- the browser's operations ---
    void RefreshLists(bool reloadBanks, bool forceSamples, bool refillSamples, bool cue);
    void ShowBankList(int n);
    void SwitchBankList(bool isFactory, const std::string& bank);
    void LoadInSampleRoot(const std::string& text);
    void ShowLoadingFailed(const std::string& reason);
    void Open();
    void Close();
    void AddFolder(const std::string& path, bool refresh);
    void AddSample(const std::string& path, bool refresh, bool load);
    void AddSamples(const std::string& list);
    void AddMultipleSamples(const std::string& list);
    void StepSample(int step, bool mark, bool readMark);

    // --- NewSampleBankListOwner, NewSampleList::Owner ---
    void OnBankSelected(const std::string& name, bool isFactory) override;
    void OnDeleteBank(const std::string& name) override;
    void OnFocusSampleList() override;
    void OnFocusBankList() override;
    void OnSampleSelected(const std::string& path, bool isDefault, std::int64_t depth) override;
    void OnSampleCued(const std::string& path, std::int64_t depth) override;
    void OnDeleteSample(const std::string& path) override;
    void OnSampleDoubleClicked(const std::string& name) override;

    // --- SmartComponent, IViewControlled, listeners ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void OpenComponent() override { Open(); }
    void CloseComponent() override { Close(); }
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void handleMessage(const juce::Message& message) override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSignal;
    using IViewControlled::CreateSlot;

    /** The parameter the chosen sample goes to; -1 when the node names no sample-path parameter. */
    std::int32_t GetActiveSampleParam() const;
    std::string GetSubfolderSuffix() const;

    const std::string& GetLoadedBankRoot() const noexcept { return loadedBankRoot; }
    const std::string& GetLoadedBank() const noexcept { return loadedBank; }
    const std::string& GetLoadedSamplePath() const noexcept { return loadedSamplePath; }
    const std::string& GetCuedSamplePath() const noexcept { return cuedSamplePath; }
    const std::string& GetShownBankRoot() const noexcept { return shownBankRoot; }
    const std::string& GetShownBank() const noexcept { return shownBank; }
    bool IsFolderMode() const noexcept { return folderMode; }
    NewSampleBrowserList* GetBankList() const noexcept { return bankList; }
    NewSampleBrowserList* GetFolderList() const noexcept { return folderList; }
    NewSampleBrowserList* GetCurrentBankList() const noexcept { return currentBankList; }
    NewSampleList* GetSampleList() const noexcept { return sampleList; }
    void SetPopup(IMessagePopup* messagePopup) noexcept { popup = messagePopup; }
    const Settings& GetSettings() const noexcept { return settings; }

private:
    using TextSignal = boost::signals2::signal<void(const std::string&)>;
    using VoidSignal = boost::signals2::signal<void()>;
    using IntSignal = boost::signals2::signal<void(int)>;

    SampleStore MakeStore() const;
    std::string ParamText(std::int32_t paramId) const;
    /** Writes `value` into `paramId` inside one edit gesture; false (logged, popup) when too long. */
    bool WriteSamplePath(std::int32_t paramId, const std::string& value);
    /** Goes to row `index` of `list` with the mark; false when out of range. */
    static bool GoTo(NewSampleBrowserList& list, std::int64_t index, bool mark);
    static std::int64_t PreviousIndex(const NewSampleBrowserList& list, bool mark);
    static std::int64_t NextIndex(const NewSampleBrowserList& list, bool mark);
    void EmitText(TextSignal* signal, const std::string& text) const;
    void ListenTo(DeclarativeUI::SmartComponent* component, DeclarativeUI::SmartComponent*& field);
    /** Posts the message, or handles it at once when no message loop runs (tests, teardown). */
    void Post(int kind);

    Settings settings;
    std::string loadedBankRoot;
    std::string loadedBank;
    std::string loadedSamplePath;
    std::string cuedSamplePath;
    std::string shownBankRoot;
    std::string shownBank;
    bool shownBankIsProtected = false;
    NewSampleBrowserList* currentBankList = nullptr;
    NewSampleBrowserList* bankList = nullptr;
    NewSampleBrowserList* folderList = nullptr;
    NewSampleList* sampleList = nullptr;
    DeclarativeUI::SmartComponent* closeButton = nullptr;
    DeclarativeUI::SmartComponent* importFolderButton = nullptr;
    DeclarativeUI::SmartComponent* importSampleButton = nullptr;
    IMessagePopup* popup = nullptr;
    bool folderMode = false;
    std::int64_t sampleDepth = 0;
    bool switchingLists = false;

    std::unique_ptr<TextSignal> mFileNameChanged;
    std::unique_ptr<TextSignal> mSamplePathChanged;
    std::unique_ptr<VoidSignal> mOpenFolderNavigator;
    std::unique_ptr<VoidSignal> mOpenFileNavigator;
    std::unique_ptr<TextSignal> mRemovedSample;
    std::unique_ptr<TextSignal> mRemovedFolder;
    std::unique_ptr<IntSignal> mSwitchedToFactoryBankList;
    std::unique_ptr<VoidSignal> mSampleDoubleClicked;
};

} // namespace Corvell::JuceCorvellLib
