#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfileMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class DeprecatedVelocityCurveEditor;
class IMessagePopup;
class TextInputPopup;

/** A small browser of velocity profiles around the earlier product's velocity curve editor
    (tag "browsablevelocityeditor"): its list button opens a menu of the factory and user
    profiles; a row loads that profile into the curve (and writes it to the curve's
    parameters), the cross of a user row deletes its file, "Save As" asks for a name in the
    view's "TextInputPopup" and saves the curve as a user profile (asking before it replaces
    one, through the view's "MessagePopup").
    @code
    <browsablevelocityeditor title="Vel" browser-text-color="white" browser-hover-color="ff303030">
      <velocitycurveeditor title="Vel Editor" ...>...</velocitycurveeditor>
      <button title="Vel List Button" .../>
    </browsablevelocityeditor>
    @endcode
    The menu and the popups are asynchronous. Message thread only. */
class BrowsableVelocityEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kSaveTitle = "Save current velocity curve";
    static constexpr const char* kSaveMessage = "Please choose a new name \nfor this velocity curve";
    /** The rows' height at the editor's height when it finished loading. */
    static constexpr int kRowHeight = 52;

    static std::unique_ptr<BrowsableVelocityEditor> Create(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared);

    BrowsableVelocityEditor(const std::string& name, juce::Colour textColour, juce::Colour hoverColour);
    ~BrowsableVelocityEditor() override;

    /** Finds the two children; throws CException when one is missing or of another kind. */
    void UpdateAfterChildrenLoading() override;
    /** Finds the view's popups (none: Save As is logged and does nothing, replacing refused). */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void SetPopups(TextInputPopup* textInput, IMessagePopup* message) noexcept;

    /** Loads profile `name` of the user or the factory folder into the curve; false, logged,
        with nothing changed, when the file is missing or not a usable profile. */
    bool LoadProfile(const std::string& name, bool user, int index);
    /** The Save As popup's answer: true when the name is taken (the popup closes): written,
        or waiting for the user to confirm replacing it. */
    bool SaveVelocityCurveFile(const std::string& name);
    /** Opens the Save As popup. */
    void OpenSaveDialog();
    void RefreshProfileList();

    const std::vector<std::string>& GetProfileNames() const noexcept { return mProfileNames; }
    const std::vector<bool>& GetUserFlags() const noexcept { return mUserFlags; }
    const std::string& GetCurrentProfileName() const noexcept { return mCurrentProfileName; }
    int GetCurrentProfileIndex() const noexcept { return mCurrentProfileIndex; }
    DeprecatedVelocityCurveEditor* GetCurveEditor() const noexcept { return mCurveEditor; }
    /** The menu while it is open. */
    VelocityProfileMenu* GetOpenMenu() const noexcept { return mMenu.get(); }
    juce::Colour GetBrowserTextColour() const noexcept { return mTextColour; }
    juce::Colour GetBrowserHoverColour() const noexcept { return mHoverColour; }

private:
    void ShowMenu();
    void OnMenuResult(int result);
    bool WriteProfile(const std::string& name);

    DeprecatedVelocityCurveEditor* mCurveEditor = nullptr;
    Button* mListButton = nullptr;
    std::vector<std::string> mProfileNames;
    std::vector<bool> mUserFlags;
    std::string mCurrentProfileName;
    int mCurrentProfileIndex = -1;
    float mItemHeightRatio = 0.0f;
    juce::Colour mTextColour;
    juce::Colour mHoverColour;
    std::unique_ptr<VelocityProfileMenu> mMenu;
    TextInputPopup* mTextInputPopup = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
};

} // namespace Corvell::JuceCorvellLib
