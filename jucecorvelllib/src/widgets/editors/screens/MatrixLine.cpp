/*
 * Shows the bits of a parameter's whole-number value as a row of cells and toggles one bit per
 * click. The parameter holds the state: GetParameterMask reads it afresh for each paint and each
 * click, so UpdateViewFromModel needs only a repaint. UpdateChildrenBounds derives the pitch that
 * drawing and hit testing both rely on, so it has to run before either. A parent that listens is
 * registered once the children are loaded, and then hears the pointer events passed to the base
 * class.
 */
#include "jucecorvelllib/src/widgets/editors/screens/MatrixLine.h"

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace Names = ScreenEditorNames::MatrixLine;

std::unique_ptr<MatrixLine> MatrixLine::Create(const XmlNode& element, const std::string& title,
                                               MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const std::int32_t id = parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);

    // The column count is the element's own: a shared style cannot widen the line.
    const std::int32_t columns = EditorXmlReaders::ReadAtoi(Names::kNbColumn, element, nullptr, shared, kMaxColumns);
    if (columns < 1 || columns > kMaxColumns)
        CORVELL_THROW("matrixline " + title + ": " + Names::kNbColumn + " must be between 1 and "
                      + std::to_string(kMaxColumns) + ", not " + std::to_string(columns));
    std::int32_t mask = 0;
    std::string maskText;
    const XmlAttribute* maskAttribute = FindAttributeNode(Names::kMask, &element, style);
    if (maskAttribute != nullptr)
    {
        maskText = shared.ReplaceConstants(std::string_view(maskAttribute->value(), maskAttribute->value_size()));
        // Base 0 lets the prefix choose: "0xF0" and "240" both give 240, while "010" is octal and
        // gives 8. Text without a number gives 0.
        mask = static_cast<std::int32_t>(std::strtol(maskText.c_str(), nullptr, 0));
    }
    // Bits past the last column are dropped: 8 columns keep 0xFF, so 0xF00 becomes 0 and is warned
    // about just like unreadable text.
    mask &= static_cast<std::int32_t>((1u << columns) - 1u);
    if (mask == 0 && maskAttribute != nullptr)
        CLog::Log("description", kLogWarning, "unknown mask :", maskText);
    const bool mouseToParent = EditorXmlReaders::ReadStrictBool(Names::kMouseToParent, element, style, shared, true);

    auto line = std::make_unique<MatrixLine>(title, shared.mParameterControllerGenerator, id, mask, columns,
                                             mouseToParent);
    const std::string path = shared.GetOptionalStringAttribute(Names::kImgPath, &element, style, "");
    const std::string on = shared.GetOptionalStringAttribute(Names::kImgOn, &element, style,
                                                             path.empty() ? "" : path + Names::kOnSuffix);
    const std::string off = shared.GetOptionalStringAttribute(Names::kImgOff, &element, style,
                                                              path.empty() ? "" : path + Names::kOffSuffix);
    // An empty name is skipped, so a line can be made without images; a name that was given, or
    // built from the path, must load.
    for (const auto& [name, image] : {std::pair {&Names::kImgOn, &on}, std::pair {&Names::kImgOff, &off}})
        if (!image->empty() && !line->SetBackgroundImage(*name, *image, true))
            CORVELL_THROW("Can't find image " + *image + " for " + Names::kTag + " " + title);
    DeclarativeUI::MidiAssignable::Init(*line, midi, line.get());
    DeclarativeUI::ApplyParametersAttributes(*line, *line, shared.mParamTooltipManager, parameters);
    return line;
}

MatrixLine::MatrixLine(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       std::int32_t paramId, std::int32_t mask, std::int32_t columns, bool mouseToParent)
    : SmartComponent(title),
      IViewControlled(generator, paramId, this),
      mParamId(paramId),
      mMask(mask),
      mNbColumns(std::clamp(columns, 1, kMaxColumns)),
      mMouseToParent(mouseToParent)
{
    mValue = GetParameterMask();
}

MatrixLine::~MatrixLine()
{
    EndSlotLifetime();
}

std::int32_t MatrixLine::GetParameterMask() const
{
    if (!DeclarativeUI::IsBoundParamId(mParamId) || !HasController())
        return 0;
    const DeclarativeUI::IParameterController& controller = GetParameterController(mParamId);
    const float plain = controller.GetMapping().Map(controller.GetValue());
    // Rounding keeps a mapped 4.9999 as 5, where truncation would give 4 and change a bit.
    // 16777215 is 2^24 - 1, all 24 bits set; a value that is not finite counts as no bits.
    return std::isfinite(plain) ? static_cast<std::int32_t>(std::lround(std::clamp(plain, 0.0f, 16777215.0f))) : 0;
}

int MatrixLine::GetCellX(std::int32_t index) const
{
    return static_cast<int>(mColumnPitch * static_cast<float>(index));
}

void MatrixLine::UpdateViewFromModel(std::int32_t)
{
    repaint();
}

void MatrixLine::UpdateAfterChildrenLoading()
{
    if (!mMouseToParent)
        return;
    // Only the direct parent is considered, and one that is not a listener is passed over, so a
    // line also works outside a highlight.
    if (auto* listener = dynamic_cast<DeclarativeUI::ISmartComponentListener*>(getParentComponent()))
        AddListener(listener);
}

void MatrixLine::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The cells are spread so that the last one ends at the right edge: 200 wide and 20 high with
    // 8 cells gives a pitch of 180 / 7 = 25.7.
    mCellSize = getHeight();
    mHalfCell = getHeight() / 2;
    // A single cell has no pitch.
    mColumnPitch = mNbColumns > 1 ? static_cast<float>(getWidth() - 2 * mHalfCell) / static_cast<float>(mNbColumns - 1)
                                  : 0.0f;
    repaint();
}

void MatrixLine::PaintComponent(juce::Graphics& g)
{
    const std::int32_t value = GetParameterMask();
    const juce::Image on = GetNamedImage(Names::kImgOn);
    const juce::Image off = GetNamedImage(Names::kImgOff);
    for (std::int32_t i = 0; i < mNbColumns; ++i)
    {
        if ((mMask & (1 << i)) == 0)
            continue;
        const juce::Image& image = (value & (1 << i)) != 0 ? on : off;
        if (!image.isValid())
            continue;
        const int x = GetCellX(i);
        // With an odd height the last cell can have less room than its size: 100 wide, 21 high and
        // 5 cells put it at 80, with 20 left. The whole image is squeezed into that width, not
        // cut.
        g.drawImage(image, x, 0, std::min(mCellSize, getWidth() - x), mCellSize, 0, 0, image.getWidth(),
                    image.getHeight());
    }
}

bool MatrixLine::IsIgnoringMouse() const
{
    const juce::Component* parent = getParentComponent();
    return !isEnabled() || (parent != nullptr && !parent->isEnabled());
}

void MatrixLine::mouseDown(const juce::MouseEvent& event)
{
    if (IsIgnoringMouse())
        return;
    if (DeclarativeUI::IsBoundParamId(mParamId) && HasController())
    {
        // A quarter cell is added so that a click just left of a cell still counts for it: at 20
        // high and a pitch of 25.7, x 22 gives 27 / 25.7, column 1, though that cell is drawn from
        // 25.
        const std::int32_t column =
            mColumnPitch > 0.0f ? static_cast<std::int32_t>((static_cast<float>(mCellSize / 4) + event.position.x) / mColumnPitch)
                                : 0;
        if (column >= 0 && column < mNbColumns && (mMask & (1 << column)) != 0)
        {
            // The bit flips in the parameter's current value, so the other bits survive, even
            // those outside the mask: 5 with column 1 becomes 7.
            mValue = GetParameterMask() ^ (1 << column);
            DeclarativeUI::IParameterController& controller = GetParameterController(mParamId);
            // Created before the value is set and destroyed at the end of the block, so the change
            // falls within the gesture's lifetime.
            DeclarativeUI::ParamGesture gesture(controller);
            SetSelectedParamsValue(controller.GetMapping().Unmap(static_cast<float>(mValue)), true);
        }
    }
    SmartComponent::mouseDown(event);
}

void MatrixLine::mouseMove(const juce::MouseEvent& event)
{
    if (IsIgnoringMouse())
        return;
    SmartComponent::mouseMove(event);
}

void MatrixLine::mouseEnter(const juce::MouseEvent& event)
{
    // Unlike clicks and moves, enter and exit are not held back on a disabled line, so the parent
    // can still hear an exit.
    if (mMouseToParent)
        SmartComponent::mouseEnter(event);
}

void MatrixLine::mouseExit(const juce::MouseEvent& event)
{
    if (mMouseToParent)
        SmartComponent::mouseExit(event);
}

} // namespace Corvell::JuceCorvellLib
