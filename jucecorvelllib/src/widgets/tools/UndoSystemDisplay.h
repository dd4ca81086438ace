#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IUndoSystemGetter;

namespace DeclarativeUI
{
class SShared;
}

/** The undo getter of the builder's preset manager; null when the build has none. */
IUndoSystemGetter* FindUndoSystemGetter(DeclarativeUI::SShared& shared);

/** Drives the Undo and Redo buttons among its children ("undosystemdisplay"): each is enabled
    when its step is possible and its tooltip names the step. Missing buttons are skipped.
    @code
    <undosystemdisplay title="History" x="0" y="0" w="80" h="30" tooltip-max-length="40">
      <button title="Undo" x="0" y="0" w="40" h="30"/>
      <button title="Redo" x="40" y="0" w="40" h="30"/>
    </undosystemdisplay>
    @endcode
    Message thread only. */
class UndoSystemDisplay : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public IUndoSystem::Listener
{
public:
    static constexpr int kDefaultTooltipMaxLength = 150;

    static std::unique_ptr<UndoSystemDisplay> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    /** `getter` may be null: the buttons then stay as built. */
    UndoSystemDisplay(const std::string& name, IUndoSystemGetter* getter, int tooltipMaxLength);
    ~UndoSystemDisplay() override;

    /** `text` itself when shorter than `maxLength`, else its first max(3, maxLength - 3)
        characters followed by "...". */
    static std::string CutTooltip(const std::string& text, int maxLength);

    void UpdateAfterChildrenLoading() override;
    void UndoStateChanged() override { OnUndoStateChanged(); }
    void OnUndoStateChanged();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    int GetTooltipMaxLength() const noexcept { return mTooltipMaxLength; }
    Button* GetUndoButton() const noexcept { return mUndo; }
    Button* GetRedoButton() const noexcept { return mRedo; }

private:
    std::string StepTooltip(const char* word, bool possible, const Button& button, int state) const;

    IUndoSystemGetter* mGetter;
    bool mListening = false;
    Button* mUndo = nullptr;
    Button* mRedo = nullptr;
    Button* mShowHistory = nullptr;
    int mTooltipMaxLength;
};

/** Lists every state of the undo history ("undosystemdisplaylist"), selects the current one
    and jumps to the state the user picks; later rows are drawn brighter. Message thread only. */
class UndoSystemDisplayList : public SRows<std::string>, public ResultList, public IUndoSystem::Listener
{
public:
    static std::unique_ptr<UndoSystemDisplayList> Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared);

    /** `getter` may be null: the list then stays empty. */
    UndoSystemDisplayList(const std::string& name, const ResultListAttributes& attributes, IUndoSystemGetter* getter,
                          bool textGradient);
    ~UndoSystemDisplayList() override;

    void UndoStateChanged() override { OnUndoStateChanged(); }
    void OnUndoStateChanged();
    void NotifySelectionChanged(const std::vector<int>& rows) override;
    void AdjustRowColours(juce::Colour& primary, juce::Colour& secondary, int row) const override;

    /** The colour of `row` among `rowCount` rows: brightness scaled from 0.6 (first row) to 1
        (last row), at most 1; a single row is drawn at full brightness. */
    static juce::Colour RowColour(juce::Colour colour, int row, int rowCount);
    /** Scrolls the enclosing zoomable view so that `row` is its top row. */
    void ShowRowAtTop(int row);

    const std::vector<std::string>& GetRowTexts() const noexcept { return SRows<std::string>::mRows; }
    bool HasTextGradient() const noexcept { return mTextGradient; }

protected:
    std::string GetRecordCell(const std::string& record, int column) const override;

private:
    using Texts = SRows<std::string>;

    IUndoSystemGetter* mGetter;
    bool mTextGradient;
    bool mUpdating = false;
};

} // namespace Corvell::JuceCorvellLib
