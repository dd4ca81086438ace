#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxView.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;
class TextInputPopup;

/** What the entries of one open menu share; the entry pressed on its delete glyph sets
    mDeleteRequested, which the browser reads once the menu answered. */
struct LocalPresetMenuLook
{
    juce::Font mFont;
    juce::Colour mTextColour;
    juce::Colour mHighlightedTextColour;
    juce::Colour mBackgroundColour;
    juce::Font mGlyphFont;
    int mItemHeight = 0;
    float mScale = 1.0f;
    bool mDeleteRequested = false;
};

/** One preset entry of the menu: its text, and for user presets a delete glyph on the right. */
class LocalPresetPopupItem : public juce::PopupMenu::CustomComponent
{
public:
    static constexpr const char* kDeleteGlyph = "\xEE\xA4\x85"; // U+E905

    LocalPresetPopupItem(const std::string& text, bool showDelete, bool current,
                         std::shared_ptr<LocalPresetMenuLook> look);

    void getIdealSize(int& idealWidth, int& idealHeight) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    /** A press at `x`: beyond 85 % of the width on the glyph asks for deletion. */
    void HandlePress(int x);
    /** Where the text goes, and the glyph's column (empty without glyph). */
    juce::Rectangle<int> GetTextArea() const;
    juce::Rectangle<int> GetGlyphArea() const;
    juce::Colour GetBackground() const;
    juce::Colour GetTextColour() const;

    bool ShowsDelete() const noexcept { return mShowDelete; }
    bool IsCurrent() const noexcept { return mCurrent; }
    const std::string& GetText() const noexcept { return mText; }

private:
    std::string mText;
    bool mShowDelete;
    bool mCurrent;
    std::shared_ptr<LocalPresetMenuLook> mLook;
};

/** A drop-down of the local presets of one target of a LocalPresetManager ("localpresetcombobrowser"):
    the menu loads, saves, saves as and deletes them; the manager does all the file work and binds
    itself to this view as its handler. Slots "UnselectPreset", "CloseSavePopup",
    "ReloadCurrentPreset", "SaveGlobal", "LoadGlobal", "SetNextItem", "SetPreviousItem"; signals
    "CustomItemClicked" and "GlobalPresetClicked"(int, 1 for "Global"). Message thread only. */
class LocalPresetComboboxBrowser : public ComboboxView, public LocalPresetManager::GuiHandler
{
public:
    static constexpr const char* kGlobal = "Global";
    static constexpr const char* kSaveAsGlyph = "\xEE\xA8\x9C"; // U+EA1C

    static std::unique_ptr<LocalPresetComboboxBrowser> Create(const XmlNode& node, const std::string& name,
                                                              DeclarativeUI::SShared& shared);
    /** Reads the attributes both tags share. */
    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    explicit LocalPresetComboboxBrowser(const std::string& name);
    ~LocalPresetComboboxBrowser() override;

    void UpdateAfterChildrenLoading() override;
    /** Throws CException without a bound manager or without the shared popups. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void mouseDown(const juce::MouseEvent& event) override;

    void OnPresetNameChanged(std::int32_t target, const std::string& name) override;

    bool SavePreset(const std::string& name, bool asNew);
    void UpdateShownName(bool keepStored);
    void ShowName(const std::string& name);
    bool OnDeleteConfirmed();
    void ShowError();

    /** The menu of the current presets, with the look its entries share. */
    juce::PopupMenu BuildMenu(std::shared_ptr<LocalPresetMenuLook> look);
    /** False when the chosen preset could not be loaded. */
    bool HandleMenuResult(int result, bool deleteRequested);

    void UnselectPreset();
    void ReloadCurrentPreset();
    void SaveGlobal();
    void LoadGlobal();
    void SetNextItem();
    void SetPreviousItem();

    std::int32_t GetCurrentIndex() const noexcept { return mCurrentIndex; }
    std::int32_t GetTarget() const noexcept { return mTarget; }
    std::int32_t GetIndexToDelete() const noexcept { return mIndexToDelete; }
    const std::string& GetShownName() const noexcept { return mShownName; }

protected:
    void SetTarget(std::int32_t target) noexcept { mTarget = target; }

private:
    /** Global index of the user preset `name`; -1 when there is none. */
    std::int32_t FindUser(const std::string& name) const;
    /** The index of the first preset of that name, factory ones first; -1 when there is none. */
    std::int32_t FindPreset(const std::string& name) const;
    void Step(std::int32_t delta);
    std::shared_ptr<LocalPresetMenuLook> MakeMenuLook();
    void OpenSaveAs();
    void AskDelete(std::int32_t index);

    std::string mShownName;
    std::int32_t mCurrentIndex = -1;
    juce::Colour mMenuTextColour { kUnsetColour };
    juce::Colour mMenuItemBackground { kUnsetColour };
    std::string mMenuHeader;
    bool mShowPresetName = false;
    bool mShowSave = false;
    std::string mNoneText = "None";
    std::string mCustomItem;
    bool mUseGlobal = false;
    std::int32_t mTarget = 0;
    TextInputPopup* mSaveAsPopup = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
    std::int32_t mIndexToDelete = -1;
    boost::signals2::signal<void()> mCustomItemClicked;
    boost::signals2::signal<void(int)> mGlobalPresetClicked;
};

/** The same, its target chosen by a discrete parameter ("localpresetcombobrowser_controlled"):
    target = max(step index - "target-id-offset", 0). */
class LocalPresetComboboxBrowserControlled : public LocalPresetComboboxBrowser, public DeclarativeUI::IViewControlled
{
public:
    static std::unique_ptr<LocalPresetComboboxBrowserControlled> Create(const XmlNode& node, const std::string& name,
                                                                        DeclarativeUI::SShared& shared);

    LocalPresetComboboxBrowserControlled(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                         std::int32_t paramId, std::int32_t targetOffset);

    void UpdateViewFromModel(std::int32_t paramId) override;
    std::int32_t GetTargetOffset() const noexcept { return mTargetOffset; }

private:
    std::int32_t mTargetOffset = 0;
};

} // namespace Corvell::JuceCorvellLib
