/*
 * Draws a grid through the cell centres of the child lines, and a thicker cross on the cell the
 * pointer last reached. Layout turns the children's bounds into column x and row y positions,
 * after loading and after each bounds update; painting and hit testing work from these. The child
 * lines report their pointer events through the listener callbacks, which choose the cell and set
 * the hover flag, and the cross shows only while that flag is set.
 */
#include "jucecorvelllib/src/widgets/editors/screens/MatrixHighlight.h"

#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include "basictools/stlutils/CException.h"

#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace Names = ScreenEditorNames::MatrixHighlight;

std::unique_ptr<MatrixHighlight> MatrixHighlight::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    // Every attribute of the highlight is the element's own, never its style's.
    const std::int32_t columns = EditorXmlReaders::ReadAtoi(Names::kColumns, element, nullptr, shared, 0);
    // Zero columns is accepted: Layout then finds no column x, and PaintComponent draws neither
    // grid nor cross.
    if (columns < 0 || columns > kMaxColumns)
        CORVELL_THROW("matrixhighlight " + title + ": " + Names::kColumns + " must be between 0 and "
                      + std::to_string(kMaxColumns) + ", not " + std::to_string(columns));
    const std::uint32_t grid = EditorXmlReaders::ReadColour(Names::kColor, element, nullptr, shared, 0);
    const std::uint32_t highlight = EditorXmlReaders::ReadColour(Names::kHlColor, element, nullptr, shared, 0);
    return std::make_unique<MatrixHighlight>(title, columns, grid, highlight);
}

MatrixHighlight::MatrixHighlight(const std::string& title, std::int32_t columns, std::uint32_t gridColour,
                                 std::uint32_t highlightColour)
    : SmartComponent(title),
      ISmartComponentListener(title),
      mNbColumns(columns),
      mGridColour(gridColour),
      mHighlightColour(highlightColour)
{
}

MatrixHighlight::~MatrixHighlight()
{
    EndSlotLifetime();
}

void MatrixHighlight::UpdateAfterChildrenLoading()
{
    // The row count is taken here from all the children, so Layout leaves the grid empty until
    // loading is done.
    mNbRows = getNumChildComponents();
    Layout();
}

void MatrixHighlight::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    Layout();
}

void MatrixHighlight::Layout()
{
    mColumnX.clear();
    mRowY.clear();
    if (mNbRows <= 0 || getNumChildComponents() < mNbRows)
        return;
    // The first child stands for every row in x, width and height; only y is read per child. At x
    // 0, 200 wide and 20 high with 8 columns, the pitch is 180 / 7 = 25.7 and the centres fall at
    // 10, 35, 61 and so on.
    const juce::Rectangle<int> first = getChildComponent(0)->getBounds();
    mOffsetX = first.getX();
    mHalfCell = first.getHeight() / 2;
    mCellSize = first.getHeight();
    // One column has no pitch: its centre is the first cell's.
    mColumnPitch = mNbColumns > 1 ? static_cast<float>(first.getWidth() - first.getHeight())
                                        / static_cast<float>(mNbColumns - 1)
                                  : 0.0f;
    for (std::int32_t j = 0; j < mNbRows; ++j)
        mRowY.push_back(getChildComponent(j)->getY());
    for (std::int32_t i = 0; i < mNbColumns; ++i)
        mColumnX.push_back(mCellSize / 2 + static_cast<int>(static_cast<float>(i) * mColumnPitch) + mOffsetX);
}

void MatrixHighlight::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    if (mColumnX.empty() || mRowY.empty())
        return;
    const float b = 0.005f * static_cast<float>(getHeight());
    const float width = static_cast<float>(getWidth());
    // Vertical lines stop at the middle of the last child, which must therefore be the lowest one:
    // rows at y 0 and 20, each 20 high, give 30.
    const float bottom = static_cast<float>(mRowY.back() + mHalfCell);
    const float halfCell = static_cast<float>(mCellSize / 2);
    g.setColour(mGridColour);
    for (const int x : mColumnX)
        g.drawLine(static_cast<float>(x), 0.0f, static_cast<float>(x), bottom, b);
    for (const int y : mRowY)
        g.drawLine(0.0f, static_cast<float>(y) + halfCell, width, static_cast<float>(y) + halfCell, b);

    // Without hover the cross is still drawn, but in a colour of zero alpha, so it leaves no mark.
    g.setColour(mHovered ? mHighlightColour : juce::Colour(0x00FFFFFFu));
    if (mShownColumn >= 0 && mShownColumn < static_cast<std::int32_t>(mColumnX.size()))
    {
        const auto x = static_cast<float>(mColumnX[static_cast<std::size_t>(mShownColumn)]);
        g.drawLine(x, 0.0f, x, bottom, 2.0f * b);
    }
    const float rowY = static_cast<float>(mShownRowY) + halfCell;
    g.drawLine(0.0f, rowY, width, rowY, 2.0f * b);
}

void MatrixHighlight::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    mHovered = true;
    repaint();
}

void MatrixHighlight::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    mHovered = false;
    repaint();
}

void MatrixHighlight::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    // JUCE sends the exit before the enter, so going from the highlight onto a line clears the
    // flag in mouseExit and sets it again here.
    mHovered = true;
}

void MatrixHighlight::onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    mHovered = false;
}

void MatrixHighlight::onSmartComponentMouseMove(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (component == nullptr)
        return;
    // Half the rounded pitch counts on each side of a centre. With a pitch of 25.7 the reach is
    // 13, so x 23 is within reach of both centres 10 and 35, and the first one wins.
    const int reach = static_cast<int>(std::lround(mColumnPitch)) / 2;
    std::int32_t column = -1;
    for (std::size_t i = 0; i < mColumnX.size(); ++i)
        if (std::abs(event.x - mColumnX[i]) <= reach)
        {
            column = static_cast<std::int32_t>(i);
            break;
        }
    mCurrentColumn = column;
    mCurrentRowY = component->getY();
    // Moves inside the same cell cost no repaint.
    if (mCurrentColumn != mShownColumn || mCurrentRowY != mShownRowY)
    {
        mShownColumn = mCurrentColumn;
        mShownRowY = mCurrentRowY;
        repaint();
    }
}

} // namespace Corvell::JuceCorvellLib
