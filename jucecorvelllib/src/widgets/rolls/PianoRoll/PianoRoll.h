#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** One grid of the sequencer: rows × steps floats, row-major (the cell of row r and step s is
    float number r × steps + s). Empty while its parameter is unbound. */
struct PianoRollGrid
{
    std::vector<float> mCells;
    std::int32_t mRows = 0;
    std::int32_t mSteps = 0;

    /** Sizes to rows × steps cells, every one `value`. */
    void Allocate(std::int32_t rows, std::int32_t steps, float value);
    bool IsEmpty() const noexcept { return mCells.empty(); }
    bool Contains(std::int32_t row, std::int32_t step) const noexcept
    {
        return row >= 0 && step >= 0 && row < mRows && step < mSteps;
    }
    /** The cell; callers check Contains first. */
    float& At(std::int32_t row, std::int32_t step) { return mCells[static_cast<std::size_t>(row * mSteps + step)]; }
    float At(std::int32_t row, std::int32_t step) const
    {
        return mCells[static_cast<std::size_t>(row * mSteps + step)];
    }
    std::size_t ByteSize() const noexcept { return mCells.size() * sizeof(float); }
};

/** A cell or a note start; (-1, -1) is none. */
struct PianoRollCell
{
    std::int32_t mRow = -1;
    std::int32_t mStep = -1;

    bool IsSet() const noexcept { return mRow >= 0 && mStep >= 0; }
    friend bool operator==(const PianoRollCell&, const PianoRollCell&) = default;
};

/** The lasso: its first step and row and its size in steps and rows. */
struct PianoRollRect
{
    std::int32_t mStep = 0;
    std::int32_t mRow = 0;
    std::int32_t mStepCount = 0;
    std::int32_t mRowCount = 0;

    friend bool operator==(const PianoRollRect&, const PianoRollRect&) = default;
};

/** The step-sequencer grid of the editor ("pianoroll"): rows (row 0 at the top) by steps (step 0
    at the left); a note starts on one cell and lasts a number of steps. The note grid, two
    per-note parameter grids, the track lengths and the play head live in data parameters of
    floats (bound under the role names of RoleNames()); the roll keeps its own copy, edits it
    with the mouse and the keyboard and writes it back when a gesture ends (WriteModel), never
    during a drag.
    @code
    <pianoroll title="Seq" rows-count="4" steps-count="16" multi-select="true">
      <multiple_params param="SeqRunning" title="IsRunning"/> ... <multiple_params param="SeqGrid" title="SequencerState"/>
    </pianoroll>
    @endcode
    The float-parameter rolls derive from it and replace the virtual operations after
    SetParam1OfNote's siblings. GUI thread only.
*/
class PianoRoll : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    /** The role indexes: position in RoleNames() and in the bound parameter list. */
    enum Role : std::int32_t
    {
        kIsRunning = 0,
        kCurrentStep = 1,
        kInStepPosition = 2,
        kSequencerState = 3,
        kParam1State = 4,
        kParam2State = 5,
        kTrackLength = 6,
        kPolyrhythm = 7,
        kOnOff = 8,
        kRoleCount = 9
    };

    enum class DragMode : std::int32_t
    {
        None = 0,
        ResizeStart = 1,
        ResizeEnd = 2,
        Move = 3,
        TrackLength = 4,
        Param1 = 5,
        Param2 = 6,
        Lasso = 7,
        FreeDraw = 8
    };

    /** The float-parameter roll's creator, handed in by the tag table. */
    using FloatParamsCreator = std::unique_ptr<DeclarativeUI::SmartComponent> (*)(const XmlNode& element,
                                                                                  const std::string& title,
                                                                                  DeclarativeUI::SShared& shared);

    static const std::vector<std::string>& RoleNames();
    /** "param-type" "float" goes to `floatCreator` (an error without one); else the data roll. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared,
                                                                 FloatParamsCreator floatCreator = nullptr);
    /** The note name of 0..127 ("C-2" .. "G8"); empty outside. */
    static std::string NoteName(std::int32_t note);

    /** Binds `declaration` onto the roles and sizes the row arrays; with `checkParameters` also
        checks the parameters and allocates the grids of the bound grid roles (the data roll). */
    PianoRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
              const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows, std::uint32_t steps,
              bool editSelects, bool checkParameters);
    ~PianoRoll() override;

    /** The look-and-edit attributes; `defaultMaxStepsPerColumn` is the polyphony when the node
        names none. Throws on free drawing with multi-select or with polyphony. */
    void ReadLookAndEditAttributes(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared,
                                   std::int32_t defaultMaxStepsPerColumn);

    // --- the operations the derived rolls replace ---
    /** Writes the grids and the track lengths to their parameters. */
    virtual void WriteModel();
    /** Emits the edited-note signals. */
    virtual void NotifyEditedNote();
    /** The scale between the first parameter and a note number. */
    virtual std::int32_t GetMaxParam1Value() const;
    /** Adds a drag delta to the first parameter of the note starting at (row, start). */
    virtual bool SetParam1OfNote(std::int32_t row, std::int32_t start, float delta);
    /** ARGB of a note for a velocity 0..1. */
    virtual std::uint32_t GetNoteColour(float velocity) const;

    // --- grid operations; each answers whether to repaint, false outside the grid ---
    std::int32_t FindNoteStart(std::int32_t row, std::int32_t step) const;
    std::int32_t FindNoteStartHalfSteps(float row, float step) const;
    bool AddNote(std::int32_t row, std::int32_t step);
    bool DeleteNote(std::int32_t row, std::int32_t step, bool updateSelection);
    bool MoveNoteStart(std::int32_t row, std::int32_t start, std::int32_t newStart);
    bool ResizeNote(std::int32_t row, std::int32_t start, std::int32_t last);
    bool ResizeNoteHalfSteps(std::int32_t row, std::int32_t start, float last);
    bool MoveNote(std::int32_t row, std::int32_t start, std::int32_t newRow, std::int32_t newStart, bool copy,
                  float length);
    bool SetTrackLength(std::int32_t row, float length);
    bool SetParam2OfNote(std::int32_t row, std::int32_t start, float delta);
    void SelectNotesInRect(std::int32_t step, std::int32_t row, std::int32_t stepCount, std::int32_t rowCount);
    void UpdateDragMode(float x, float y);
    /** (row, step) under a point; the right or bottom edge gives rows or steps. */
    PianoRollCell CellAt(float x, float y) const;
    /** (row, step) with half steps in half-step mode. */
    std::pair<float, float> CellAtHalfSteps(float x, float y) const;
    /** Notes starting in a column. */
    std::int32_t CountColumn(std::int32_t step) const;

    // --- component ---
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void PaintComponent(juce::Graphics& g) override;
    void OpenComponent() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The modifiers Shift is read from; the last known ones without a provider. */
    void SetModifierProvider(std::function<juce::ModifierKeys()> provider) { mModifierProvider = std::move(provider); }

    // --- state, read by tests and the derived rolls ---
    const PianoRollGrid& GetStateGrid() const noexcept { return mStateGrid; }
    const PianoRollGrid& GetParam1Grid() const noexcept { return mParam1Grid; }
    const PianoRollGrid& GetParam2Grid() const noexcept { return mParam2Grid; }
    PianoRollGrid& GetStateGrid() noexcept { return mStateGrid; }
    PianoRollGrid& GetParam1Grid() noexcept { return mParam1Grid; }
    PianoRollGrid& GetParam2Grid() noexcept { return mParam2Grid; }
    const std::vector<float>& GetTrackLengths() const noexcept { return mTrackLengths; }
    const std::vector<float>& GetCurrentSteps() const noexcept { return mCurrentSteps; }
    const std::vector<float>& GetInStepPositions() const noexcept { return mInStepPositions; }
    const std::vector<PianoRollCell>& GetSelection() const noexcept { return mSelection; }
    PianoRollCell GetEditedNote() const noexcept { return {mEditedRow, mEditedStep}; }
    PianoRollCell GetSelectedNote() const noexcept { return mSelectedNote; }
    PianoRollCell GetHoveredNote() const noexcept { return mHoveredNote; }
    DragMode GetDragMode() const noexcept { return mDragMode; }
    float GetEditedLength() const noexcept { return mEditedLength; }
    std::int32_t GetMaxStepsPerColumn() const noexcept { return mMaxStepsPerColumn; }
    std::uint32_t GetRowsCount() const noexcept { return mRowsCount; }
    std::uint32_t GetStepsCount() const noexcept { return mStepsCount; }
    bool IsPolyrhythm() const noexcept { return mPolyrhythm; }
    bool IsOn() const noexcept { return mOnOff; }
    bool IsRunning() const noexcept { return mIsRunning; }

protected:
    /** Whether the parameter list binds the role. */
    bool IsRoleBound(std::int32_t role) const noexcept;
    std::int32_t RoleParamId(std::int32_t role) const noexcept;
    /** The role of a bound id; -1 for none. */
    std::int32_t RoleOfParamId(std::int32_t paramId) const noexcept;
    /** The per-note parameter grids count as bound when they hold cells. */
    bool HasParam1() const noexcept { return !mParam1Grid.IsEmpty(); }
    bool HasParam2() const noexcept { return !mParam2Grid.IsEmpty(); }
    /** Row and step −1, offsets 0, both lengths 0. */
    void ClearEditedNote();
    void WriteGrid(std::int32_t role, const PianoRollGrid& grid);
    bool IsShiftDown() const;
    float StepWidth() const;
    float RowHeight() const;
    void DrawNote(juce::Graphics& g, float x, float y, float length, const std::string& text, float velocity,
                  juce::Justification justification);

    std::uint32_t mRowsCount;
    std::uint32_t mStepsCount;
    bool mEditSelects;
    PianoRollGrid mStateGrid;
    PianoRollGrid mParam1Grid;
    PianoRollGrid mParam2Grid;
    std::vector<float> mTrackLengths;
    std::vector<float> mCurrentSteps;
    std::vector<float> mInStepPositions;
    bool mPolyrhythm = false;
    std::int32_t mEditedRow = -1;
    std::int32_t mEditedStep = -1;
    std::int32_t mDragStepOffset = 0;
    std::int32_t mDragEndOffset = 0;
    std::int32_t mDragRowOffset = 0;
    float mOriginalLength = 0.0f;
    float mEditedLength = 0.0f;
    PianoRollCell mSelectedNote;
    PianoRollCell mHoveredNote;
    bool mFreeDraw = false;
    bool mMultiSelect = false;
    std::vector<PianoRollCell> mSelection;
    PianoRollRect mLassoRect;
    float mParam1DragStart = -1.0f;
    float mParam2DragStart = -1.0f;
    DragMode mDragMode = DragMode::None;
    bool mOnOff = true;
    bool mIsRunning = false;
    bool mStepEditEnabled = true;
    bool mShowParamInStep = false;
    bool mShowSelectedStep = true;
    bool mShowParam1AsNote = false;
    bool mShowParam2AsVelocity = false;
    bool mResetParam2 = true;
    bool mColorKeyRows = false;
    bool mLengthInHalfSteps = false;
    std::int32_t mColorKeyRowsOffset = 0;
    std::int32_t mMaxStepsPerColumn = 128;
    bool mDelKeyEnabled = false;
    bool mSelectAllEnabled = false;
    bool mNotesResizingEnabled = true;
    bool mDragTopStepEnabled = true;
    float mParam1DefaultValue = 0.0f;
    float mParam2DefaultValue = 0.0f;
    float mParam1Sensitivity = 0.004f;
    float mParam2Sensitivity = 0.004f;
    juce::Point<int> mPressScreenPosition;
    std::uint32_t mBgDarkColour = 0xFF4C4C4C;
    std::uint32_t mBgLightColour = 0xFF545454;
    std::uint32_t mInactiveColour = 0xFF404040;
    std::uint32_t mLinesColour = 0xFF404040;
    std::uint32_t mStepsColour = 0xFF202020;
    std::uint32_t mEditedNoteColour = 0xFFFFFFFF;
    std::uint32_t mTrackLengthColour = 0xFFFFFFFF;
    std::uint32_t mPlaybackLineColour = 0xFFFF4040;
    /** The role that holds the track length: the derived rolls lay their roles out otherwise. */
    std::int32_t mTrackLengthRole = kTrackLength;

    std::unique_ptr<boost::signals2::signal<void(int)>> mEditedNoteOnSignal;
    std::unique_ptr<boost::signals2::signal<void(double)>> mEditedLengthSignal;
    std::unique_ptr<boost::signals2::signal<void(double)>> mEditedParam1Signal;
    std::unique_ptr<boost::signals2::signal<void(double)>> mEditedParam2Signal;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mEditedStepInfoSignal;
    std::unique_ptr<boost::signals2::signal<void(int)>> mCurrentStepChangedSignal;

private:
    void CheckParameters();
    void RegisterSignalsAndSlots();
    /** The slots' cell: the selected note when set, else the hovered one. */
    PianoRollCell SlotTarget() const;
    void LogIgnoredSlotValue(const std::string& slot) const;
    /** Fills the cells from..to of a row with no note and the default parameters. */
    void ClearCells(std::int32_t row, std::int32_t from, std::int32_t to);
    /** Copies a data parameter's floats into `target`, never past its size, each clamped to
        low..high (NaN reads as `nan`); false when unchanged. */
    bool CopyDataInto(std::int32_t role, std::vector<float>& target, float low, float high, float nan) const;
    bool IsDataRole(std::int32_t role) const;
    void CutNoteBefore(std::int32_t row, std::int32_t position, std::int32_t except);
    void FollowMovedNote(std::int32_t row, std::int32_t newStep);
    void MouseDragByMode(const juce::MouseEvent& event, PianoRollCell cell, float halfStep);
    bool MouseUpByMode(const juce::MouseEvent& event, const std::vector<float>& selectedLengths);

    std::function<juce::ModifierKeys()> mModifierProvider;
    PianoRollCell mHoveredAtMove;
};

} // namespace Corvell::JuceCorvellLib
