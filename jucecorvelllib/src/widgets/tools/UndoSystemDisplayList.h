#pragma once

#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IUndoSystemGetter;

namespace DeclarativeUI
{
class SShared;
}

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
