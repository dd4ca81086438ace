#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentRowEditors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IMidiAssignmentManager;
namespace DeclarativeUI
{
class UIBuilder;
}

/** The list's own attributes (each read on the node, then its predefined style). */
struct MidiAssignmentResultListAttributes
{
    std::int32_t mMargin = 0;
    std::uint32_t mEmptyColour = 0;
    std::uint32_t mFillColour = 0;
    std::uint32_t mBorderColour = 0;
    float mBorderThickness = 0;
    std::uint32_t mTextColour = 0;
    float mBackgroundTransparency = 0;
    bool mControllerEditMode = false;

    /** Throws the builder's CException on a missing required attribute or a bad value. */
    static MidiAssignmentResultListAttributes Read(const XmlNode& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared);
};

/** One shown assignment; owns its controller and editors. */
struct MidiAssignmentRow
{
    std::unique_ptr<DeclarativeUI::IParameterController> mController;
    std::int32_t mParamId = -1;
    std::int32_t mChannel = -1;
    std::int32_t mCc = -1;
    float mMin = -1.0f;
    float mMax = -1.0f;
    /** The assignment went while the row stays shown. */
    bool mUnassigned = false;
    // Declared in this order so that a row goes sliders first, then selectors, then controller.
    std::unique_ptr<MidiAssignementChannel> mChannelSelector;
    std::unique_ptr<MidiAssignementCC> mCcSelector;
    std::unique_ptr<MidiMinMaxSlider> mMinSlider;
    std::unique_ptr<MidiMinMaxSlider> mMaxSlider;

    /** The row of a learn target that has no assignment yet. */
    static MidiAssignmentRow MakePendingRow(std::unique_ptr<DeclarativeUI::IParameterController> controller,
                                            std::int32_t paramId);
    /** Throws CException "Out of bound column index in MidiAssignmentResultList" outside 0..4. */
    std::string GetColumnText(int column) const;
};

/** The CC assignments of the MIDI assignment manager, one row per assigned (channel, cc),
    ordered by channel then controller, with in-place editors of channel, controller and
    range, a row menu (absolute, relative, delete, change parameter), the learn target's row
    and the parameter chooser of the shared "Midi Assign From List" button. In controller edit
    mode it shows the editable entries of the controller configuration and deletes nothing.
    A row that a notification changes is rebuilt on the next 50 ms tick, so that the editor
    that caused it outlives its own edit. Message thread only. */
class MidiAssignmentResultList : public ResultList,
                                 public SRows<MidiAssignmentRow>,
                                 public DeclarativeUI::IViewControlled,
                                 public MidiConfigManager::IListener,
                                 public DeclarativeUI::ISmartComponentListener,
                                 public IPresetManager::IListener
{
public:
    using RowStore = SRows<MidiAssignmentRow>;
    static constexpr int kRowUpdateTimer = 2;
    static constexpr int kRowUpdateMs = 50;
    static constexpr int kMaxDragRows = 128;
    static constexpr std::uint32_t kEditorHoverColour = 0x16FFFFFFu;

    enum MenuItem
    {
        kMenuAbsolute = 1,
        kMenuRelative = 2,
        kMenuDelete = 3,
        kMenuChangeParameter = 4,
    };

    MidiAssignmentResultList(const std::string& name, const ResultListAttributes& attributes,
                             IPresetManager* presetManager, IMidiAssignmentManager* manager,
                             DeclarativeUI::IParameterControllerGenerator* builder,
                             const MidiAssignmentResultListAttributes& listAttributes);
    ~MidiAssignmentResultList() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 DeclarativeUI::UIBuilder& builder);

    // juce::Component / SmartComponent
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void PropagateShownState(bool shown) override;
    // ResultList
    void HandleRowClick(int clickKind, int row, int x, juce::ModifierKeys modifiers) override;
    int GetMaxDragRows() const override { return kMaxDragRows; }
    // juce::MultiTimer
    void timerCallback(int timerId) override;
    // ISRows
    void OnRowsChanged() override { repaint(); }
    // IViewControlled: the bound parameter only carries notifications the list hears anyway.
    void UpdateViewFromModel(std::int32_t) override {}
    // MidiConfigManager::IListener
    void OnConfigChanged() override;
    void OnLearnTargetChanged(std::int32_t paramId, bool controller) override;
    void OnAssignmentChanged(std::int32_t paramId, std::int32_t cc, std::int32_t ch, float min, float max,
                             bool controller) override;
    void OnRangeChanged(std::int32_t cc, std::int32_t ch, float min, float max, bool controller) override;
    void OnControllerConfigChanged() override;
    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    // IPresetManager::IListener
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override { Refresh(); }

    /** All rows again from the manager's configuration. */
    void RebuildRows();
    /** Removes the assignments of the selected rows (not in controller edit mode). */
    void DeleteSelectedAssignments();
    /** Offers the MIDI-assignable parameters of instrument slot 0; `chosen` gets the picked
        parameter id, nothing when the menu was dismissed. */
    void ChooseParameter(std::function<void(std::int32_t)> chosen);
    /** What the row menu of `row` shows. */
    juce::PopupMenu BuildRowMenu(int row) const;
    void ApplyRowMenuItem(int row, int item);

    const std::vector<MidiAssignmentRow>& GetRows() const noexcept { return RowStore::mRows; }
    const MidiAssignmentResultListAttributes& GetListAttributes() const noexcept { return mAttributes; }
    bool IsControllerEditMode() const noexcept { return mAttributes.mControllerEditMode; }
    bool HasPendingRowUpdate() const noexcept { return mPending.mActive; }
    Button* GetAssignButton() const noexcept { return mAssignButton; }

protected:
    std::string GetRecordCell(const MidiAssignmentRow& record, int column) const override;

private:
    struct PendingRowUpdate
    {
        bool mActive = false;
        int mRow = -1;
        std::int32_t mRowParamId = -1;
        std::unique_ptr<DeclarativeUI::IParameterController> mController;
        std::int32_t mChannel = -1;
        std::int32_t mCc = -1;
    };

    MidiAssignmentRow MakeRow(std::unique_ptr<DeclarativeUI::IParameterController> controller,
                              const MidiAssignmentConfig& config, std::int32_t channel, std::int32_t cc);
    std::unique_ptr<DeclarativeUI::IParameterController> CreateController(std::int32_t paramId);
    void PlaceRangeSlider(MidiMinMaxSlider& slider, const ResultListColumn& column, int y, int rowHeight);
    void PlaceChannelAndCC(MidiAssignmentRow& row, int y, int rowHeight);
    void LayoutRows(bool scroll);
    /** Rebuilds the row a notification changed, unless its editor is still busy. */
    void ApplyPendingRowUpdate();
    void Refresh();
    int FindRow(std::int32_t cc, std::int32_t ch) const;
    void RemovePendingRows();
    void ClearSelectionAndRepaint();
    bool IsSelected(int row) const;

    IPresetManager* mPresetManager;
    IMidiAssignmentManager* mManager;
    Button* mAssignButton = nullptr;
    DeclarativeUI::IParameterControllerGenerator* mBuilder;
    MidiAssignmentResultListAttributes mAttributes;
    PendingRowUpdate mPending;
    bool mInHandleRowClick = false;
    bool mRightClickOnSelected = false;
};

} // namespace Corvell::JuceCorvellLib
