#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The grid over a stack of matrix lines (its children), and a cross on the cell under the
    pointer while the pointer is over the highlight or one of its lines.
    @code
    <matrixhighlight title="Grid" columns="8" color="40FFFFFF" hl-color="FFFFA000" w="200" h="100">
      <matrixline title="Row 1" param="Routing1" nb-column="8" img-path="matrix/cell" y="0" w="200" h="20"/>
      ...
    </matrixhighlight>
    @endcode
    The lines tell it their pointer moves (their "mouse-to-parent"). GUI thread only. */
class MatrixHighlight : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    /** As many columns as a matrix line can have. */
    static constexpr std::int32_t kMaxColumns = 24;

    /** The creator of "matrixhighlight"; throws CException on "columns" outside 0..kMaxColumns. */
    static std::unique_ptr<MatrixHighlight> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    MatrixHighlight(const std::string& title, std::int32_t columns, std::uint32_t gridColour,
                    std::uint32_t highlightColour);
    ~MatrixHighlight() override;

    const std::vector<int>& GetColumnX() const noexcept { return mColumnX; }
    const std::vector<int>& GetRowY() const noexcept { return mRowY; }
    std::int32_t GetShownColumn() const noexcept { return mShownColumn; }
    int GetShownRowY() const noexcept { return mShownRowY; }
    bool IsHighlightHovered() const noexcept { return mHovered; }

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseMove(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    void Layout();

    std::int32_t mNbColumns;
    std::int32_t mNbRows = 0;
    std::int32_t mShownColumn = -1;
    std::int32_t mCurrentColumn = -1;
    int mShownRowY = 0;
    int mCurrentRowY = 0;
    bool mHovered = false;
    float mColumnPitch = 0.0f;
    int mCellSize = 0;
    int mOffsetX = 0;
    int mHalfCell = 0;
    std::vector<int> mColumnX;
    std::vector<int> mRowY;
    juce::Colour mGridColour;
    juce::Colour mHighlightColour;
};

} // namespace Corvell::JuceCorvellLib
