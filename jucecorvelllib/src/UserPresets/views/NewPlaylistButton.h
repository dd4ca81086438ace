#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/dialogs/PopupsHelper.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPlaylistController;
class IPresetManager;

/** Makes a new playlist ("newplaylistbutton"). A click makes an empty one with one song, the
    toolbar's command ("NewPlaylistFromToolbar") one of the selected presets or the current
    preset, and presets dropped on it become the new playlist's content; each time the user
    confirms a proposed free name in the view's text-input popup. Slot "DragEnded" restores
    the text colour after a drag that ended elsewhere. Message thread only. */
class NewPlaylistButton : public Button,
                          public DeclarativeUI::ISmartComponentListener,
                          public PopupsHelper,
                          public juce::DragAndDropTarget
{
public:
    static constexpr const char* kTag = "newplaylistbutton";
    static constexpr juce::juce_wchar kNewGlyph = 0xEA12;

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        `manager` is null or has no browser controller; bad attributes throw CException. */
    static std::unique_ptr<NewPlaylistButton> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, IPresetManager* manager);

    NewPlaylistButton(const std::string& name, IPresetManager& manager, IPlaylistController* controller);
    ~NewPlaylistButton() override;

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    /** The selected presets (several rows) or the current preset, into a new playlist. Throws
        std::runtime_error without a browser controller. */
    void CreateFromToolbar();
    /** Proposes the first free "<Playlist> n" and asks for the name; the presets go with it. */
    virtual void OpenNewPlaylistPopup(std::vector<PresetData> presets);
    /** The popup's validation: true closes it. */
    bool ConfirmNewPlaylist(const std::string& typed, const std::vector<PresetData>& presets);
    /** "<Playlist> n" with the smallest n from 1 that names no playlist. */
    std::string ProposeName() const;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    bool IsDragHovering() const noexcept { return mDragHover; }
    /** Whether the text shows the hover colour of a drag (until "DragEnded" or a drop). */
    bool IsShowingDragHoverText() const noexcept { return mShowingHoverText; }

private:
    void ShowDragHover(bool hover);

    IPresetManager& mManager;
    IPlaylistController* mController = nullptr;
    bool mDragHover = false;
    bool mShowingHoverText = false;
    juce::Colour mNormalTextColour;
};

} // namespace Corvell::JuceCorvellLib
