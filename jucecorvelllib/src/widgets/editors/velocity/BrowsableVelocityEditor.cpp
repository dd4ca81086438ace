/*
 * Combines a velocity curve editor and a list button into a browser for profile files. A click on
 * the button rescans the folders and shows a menu; its result returns through a callback to
 * OnMenuResult, which deletes a row and reopens the menu, loads a profile, or opens the save
 * dialog. Saving passes from the text popup's validator to WriteProfile, with a confirmation in
 * between if the file exists. The children must be resolved by UpdateAfterChildrenLoading and the
 * popups by InitAfterAllGUILoaded before these paths can work.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/BrowsableVelocityEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = VelocityEditorNames;
namespace fs = std::filesystem;

juce::Colour ReadColour(const std::string& key, const XmlNode& node, const XmlNode* style,
                        const DeclarativeUI::SShared& shared)
{
    // The lookup is given both the element and its predefined style. If it finds no attribute the
    // result is a default juce::Colour, which is fully transparent.
    const XmlAttribute* attribute = FindAttributeNode(key, &node, style);
    return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : juce::Colour();
}
} // namespace

std::unique_ptr<BrowsableVelocityEditor> BrowsableVelocityEditor::Create(const XmlNode& node, const std::string& name,
                                                                         DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    return std::make_unique<BrowsableVelocityEditor>(name, ReadColour(Names::kBrowserTextColor, node, style, shared),
                                                     ReadColour(Names::kBrowserHoverColor, node, style, shared));
}

BrowsableVelocityEditor::BrowsableVelocityEditor(const std::string& name, juce::Colour textColour,
                                                 juce::Colour hoverColour)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mTextColour(textColour),
      mHoverColour(hoverColour)
{
}

BrowsableVelocityEditor::~BrowsableVelocityEditor() = default;

void BrowsableVelocityEditor::UpdateAfterChildrenLoading()
{
    const std::string name = getName().toStdString();
    // Both children are found by this component's name plus a fixed suffix. The cast gives null
    // for a missing child and for one of another type, so either case ends in the exceptions
    // below.
    mCurveEditor = dynamic_cast<DeprecatedVelocityCurveEditor*>(FindChildComponent(name + Names::kEditorSuffix, false));
    mListButton = dynamic_cast<Button*>(FindChildComponent(name + Names::kListButtonSuffix, false));
    if (mCurveEditor == nullptr)
        CORVELL_THROW("BrowsableVelocityEditor " + name + ": needs a velocitycurveeditor \"" + name
                      + Names::kEditorSuffix + "\" of the earlier product inside it.");
    if (mListButton == nullptr)
        CORVELL_THROW("BrowsableVelocityEditor " + name + ": needs a button \"" + name + Names::kListButtonSuffix
                      + "\" inside it.");
    mListButton->AddListener(this);
    RefreshProfileList();
    mCurrentProfileName.clear();
    // Stores the row height as a share of the height at load time, so menu rows grow with the
    // editor. Zero means there was no height to relate to, and the fixed row height is used
    // instead.
    mItemHeightRatio = getHeight() > 0 ? static_cast<float>(kRowHeight) / static_cast<float>(getHeight()) : 0.0f;
}

void BrowsableVelocityEditor::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // The popups are looked up in the shared view rather than among the children. Either may be
    // null; the saving code tests for that when it needs them.
    SetPopups(dynamic_cast<TextInputPopup*>(shared.FindComponent("TextInputPopup")),
              dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup")));
}

void BrowsableVelocityEditor::SetPopups(TextInputPopup* textInput, IMessagePopup* message) noexcept
{
    mTextInputPopup = textInput;
    mMessagePopup = message;
}

void BrowsableVelocityEditor::RefreshProfileList()
{
    // Cleared before the folder test, so an early return leaves an empty list and not an outdated
    // one.
    mProfileNames.clear();
    mUserFlags.clear();
    const VelocityProfile::Folders folders = VelocityProfile::GetFolders();
    // The error_code overload reports a failed query as false instead of throwing.
    std::error_code error;
    // Without the shipped profiles nothing is listed, as the earlier product did.
    if (folders.mFactory.empty() || !fs::is_directory(folders.mFactory, error))
        return;
    // Factory names come first, then user names. The two vectors grow in step, so one index gives
    // both a name and its origin.
    for (const std::string& name : VelocityProfile::List(folders.mFactory))
    {
        mProfileNames.push_back(name);
        mUserFlags.push_back(false);
    }
    for (const std::string& name : VelocityProfile::List(folders.mUser))
    {
        mProfileNames.push_back(name);
        mUserFlags.push_back(true);
    }
}

void BrowsableVelocityEditor::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || component != mListButton)
        return;
    // Scans again on each click, so profiles added or removed on disk since the last one show up.
    RefreshProfileList();
    VelocityProfileMenu::Look look;
    look.mFont = mListButton->GetTextPart().GetFont();
    look.mTextColour = mListButton->GetTextPart().GetColour();
    look.mHoverColour = mHoverColour;
    // The browser's text colour is for the highlighted row; ordinary rows take font and colour
    // from the button.
    look.mHighlightedTextColour = mTextColour;
    // A ratio of 0.125 at a height of 240 gives rows of 30 pixels.
    look.mRowHeight = mItemHeightRatio > 0.0f ? static_cast<int>(static_cast<float>(getHeight()) * mItemHeightRatio)
                                              : kRowHeight;
    std::vector<VelocityProfileMenu::Row> rows;
    const bool unmodified = mCurveEditor != nullptr && !mCurveEditor->IsModified();
    // The current profile is marked only while the curve is unmodified, because an edited curve no
    // longer matches the file.
    for (std::size_t k = 0; k < mProfileNames.size(); ++k)
        rows.push_back({mProfileNames[k], mUserFlags[k], unmodified && static_cast<int>(k) == mCurrentProfileIndex});
    // Kept in a member because OnMenuResult still needs its rows and delete request once the menu
    // has closed.
    mMenu = std::make_unique<VelocityProfileMenu>(std::move(look), std::move(rows), VelocityProfile::GetFolders().mUser);
    ShowMenu();
}

void BrowsableVelocityEditor::ShowMenu()
{
    // The editor may be destroyed while the menu is open; the callback then does nothing.
    juce::Component::SafePointer<BrowsableVelocityEditor> self(this);
    DeclarativeUI::MenuRunner::Show(mMenu->BuildMenu(), juce::PopupMenu::Options().withTargetComponent(mListButton),
                                    [self](int result) {
                                        if (self != nullptr)
                                            self->OnMenuResult(result);
                                    });
}

void BrowsableVelocityEditor::OnMenuResult(int result)
{
    if (mMenu == nullptr)
        return;
    // Results from 1 to the row count select a row and the next number saves. With 5 rows, 3 loads
    // index 2 and 6 opens the save dialog; other values only close the menu.
    const int rows = static_cast<int>(mMenu->GetRows().size());
    if (mMenu->IsDeleteRequested() && result >= 1 && result <= rows)
    {
        // The menu opens again without the deleted row; a file already gone leaves it as it was.
        mMenu->DeleteRow(result);
        // Without this the next plain selection in the reopened menu would be taken as another
        // deletion.
        mMenu->ClearDeleteRequest();
        ShowMenu();
        return;
    }
    // Moved to a local so that mMenu is empty from here on, while the row referenced below stays
    // alive until the function ends.
    const std::unique_ptr<VelocityProfileMenu> menu = std::move(mMenu);
    RefreshProfileList();
    if (result >= 1 && result <= rows)
    {
        const VelocityProfileMenu::Row& row = menu->GetRows()[static_cast<std::size_t>(result - 1)];
        LoadProfile(row.mName, row.mUser, result - 1);
    }
    else if (result == rows + 1)
        OpenSaveDialog();
}

bool BrowsableVelocityEditor::LoadProfile(const std::string& name, bool user, int index)
{
    if (mCurveEditor == nullptr)
        return false;
    const VelocityProfile::Folders folders = VelocityProfile::GetFolders();
    const fs::path file = VelocityProfile::FileOf(user ? folders.mUser : folders.mFactory, name);
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error))
        return false;
    const VelocityProfile::ReadResult read = VelocityProfile::ReadFile(file, mCurveEditor->GetMaxPoints());
    // Nothing has been changed up to this point, so a failed read leaves the previous curve, name
    // and index in place. A silent failure also returns false but is not logged.
    if (!read.Ok())
    {
        if (!read.mSilent)
            CLog::Log("gui", kLogError, "Velocity profile ", file.string(), " not loaded: ", read.mError);
        return false;
    }
    mCurveEditor->SetNormalizedPoints(read.mPoints);
    // The curve lives in its parameters: a profile the host never heard of would be lost
    // with the next preset.
    mCurveEditor->WriteCurveToParameters();
    // Cleared only after the points and parameters are set, so the freshly loaded profile counts
    // as unmodified.
    mCurveEditor->SetModified(false);
    mCurrentProfileName = name;
    mCurrentProfileIndex = index;
    return true;
}

void BrowsableVelocityEditor::OpenSaveDialog()
{
    if (mTextInputPopup == nullptr)
    {
        CLog::Log("gui", kLogError, "BrowsableVelocityEditor ", getName().toStdString(),
                  ": no TextInputPopup in the view, the curve cannot be saved");
        return;
    }
    TextInputPopup& popup = *mTextInputPopup;
    popup.Reset();
    popup.SetTitleText(kSaveTitle);
    popup.SetMessage(kSaveMessage);
    // Proposes the name of the last loaded profile, which is empty until one has been loaded.
    popup.SetInput(mCurrentProfileName, static_cast<std::int32_t>(VelocityProfile::kMaxNameLength),
                   std::string(AllowedNameCharacters));
    juce::Component::SafePointer<BrowsableVelocityEditor> self(this);
    // The validator does the saving itself: it answers what SaveVelocityCurveFile returns, or
    // false if the editor is gone.
    popup.SetValidator([self](const std::string& name) { return self != nullptr && self->SaveVelocityCurveFile(name); });
    popup.SetCancelCallback(nullptr);
    popup.OpenComponent();
}

bool BrowsableVelocityEditor::SaveVelocityCurveFile(const std::string& name)
{
    // The name becomes one file name in the user folder, never a path.
    if (!VelocityProfile::IsValidName(name))
    {
        CLog::Log("gui", kLogError, "Velocity profile: \"", name, "\" cannot name a profile");
        return false;
    }
    const fs::path file = VelocityProfile::FileOf(VelocityProfile::GetFolders().mUser, name);
    if (file.empty())
    {
        CLog::Log("gui", kLogError, "Velocity profile ", name, ": no user folder (no data root)");
        return false;
    }
    std::error_code error;
    // A new name is written at once, and the result of the write is the answer.
    if (!fs::exists(file, error))
        return WriteProfile(name);
    // With no popup to ask the question, an existing file is kept and the save is refused.
    if (mMessagePopup == nullptr)
    {
        CLog::Log("gui", kLogError, "Velocity profile ", file.string(), " already exists; not replaced");
        return false;
    }
    juce::Component::SafePointer<BrowsableVelocityEditor> self(this);
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText(kSaveTitle);
    mMessagePopup->SetMessage("Velocity curve '" + name + "' already exists. Do you want to replace it?");
    // The name is captured by copy because the button is pressed after this function has returned
    // and its reference parameter may be gone.
    mMessagePopup->SetButton(1, "Ok", [self, name] {
        if (self != nullptr)
            self->WriteProfile(name);
        return true;
    }, true);
    mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
    mMessagePopup->GetComponent()->OpenComponent();
    // True here means that the question was asked, not that the file was written. A write that
    // fails after confirmation shows only in the log.
    return true;
}

bool BrowsableVelocityEditor::WriteProfile(const std::string& name)
{
    if (mCurveEditor == nullptr)
        return false;
    const fs::path folder = VelocityProfile::GetFolders().mUser;
    const fs::path file = VelocityProfile::FileOf(folder, name);
    std::error_code error;
    // Creates missing parent folders and leaves existing ones alone. The error is not tested,
    // since the write that follows decides success.
    fs::create_directories(folder, error);
    // Stores normalized points, the same form LoadProfile hands to SetNormalizedPoints.
    if (file.empty() || !VelocityProfile::WriteFile(file, mCurveEditor->GetNormalizedPoints()))
    {
        CLog::Log("gui", kLogError, "Velocity profile ", file.string(), ": cannot be written");
        return false;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib
