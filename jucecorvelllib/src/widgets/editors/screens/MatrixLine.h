#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** One row of on/off cells, the bits of an integer parameter (its plain value through its
    mapping): a click toggles the bit of the cell under the pointer. Only the cells whose bit
    is set in "mask" exist.
    @code
    <matrixline title="Row 1" param="Routing1" nb-column="8" mask="0xF0" img-path="matrix/cell" w="200" h="20"/>
    @endcode
    The cells show "<img-path>On.png" or "<img-path>Off.png" ("img-on" and "img-off" override
    them). With "mouse-to-parent" (the default) a matrix highlight around the line hears its
    pointer moves. GUI thread only. */
class MatrixLine : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The parameter carries the mask as a whole number in single precision: 24 bits at most. */
    static constexpr std::int32_t kMaxColumns = 24;

    /** The creator of "matrixline"; throws CException on a missing image and on a column
        count outside 1..kMaxColumns. */
    static std::unique_ptr<MatrixLine> Create(const XmlNode& element, const std::string& title, MidiConfigManager* midi,
                                              DeclarativeUI::SShared& shared);

    MatrixLine(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId,
               std::int32_t mask, std::int32_t columns, bool mouseToParent);
    ~MatrixLine() override;

    std::int32_t GetMask() const noexcept { return mMask; }
    /** The parameter's value as a whole number; 0 without a parameter. */
    std::int32_t GetParameterMask() const;
    /** The x of cell `index`. */
    int GetCellX(std::int32_t index) const;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

private:
    bool IsIgnoringMouse() const;

    std::int32_t mValue = 0;
    std::int32_t mParamId;
    std::int32_t mMask;
    std::int32_t mNbColumns;
    float mColumnPitch = 0.0f;
    int mCellSize = 0;
    int mHalfCell = 0;
    bool mMouseToParent;
};

} // namespace Corvell::JuceCorvellLib
