/*
 * Draws and edits an equaliser curve made of bands that the GUI XML lists one by one. Create
 * builds the editor, adds the bands with a point apiece and checks their number against the
 * selection parameter. UpdateChildrenBounds gives the bands one frequency per pixel column;
 * ComputeCurve multiplies the active bands' magnitudes and turns the result into pixel heights,
 * which PaintComponent scales and strokes. The point callbacks turn mouse positions back into band
 * values on the same axes, and BandChanged refreshes the curve. A band and its point share one
 * index in mBands and mPoints.
 */
#include "jucecorvelllib/src/widgets/editors/eq/MultiBandEQ.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = EqEditorNames::MultiBandEQ;

constexpr float kAxisMin = 10.0f;
constexpr float kAxisMax = 30000.0f;
// The axis is 10^(offset + span * x) for x from 0 to 1. The offset is log10(10) = 1 and the span
// log10(30000 / 10) = 3.4771, so a change to either frequency limit needs these recomputed.
constexpr float kAxisOffset = 1.0f;
constexpr float kAxisSpan = 3.4771214f;
constexpr float kGainMin = -15.0f;
constexpr float kGainMax = 15.0f;
// Pixels of right drag that cover the whole normalised Q range: 60 pixels move it by 0.1.
constexpr float kQDragDivisor = 600.0f;
constexpr std::uint32_t kForegroundStandIn = 0x00FFFFFF;

// An x of 0 gives 10 Hz, 0.5 about 548 Hz and 1 gives 30 kHz. The clamp removes float rounding
// beyond the ends; PlacePoint applies the inverse.
float AxisFrequency(float x)
{
    return std::clamp(std::pow(10.0f, kAxisOffset + kAxisSpan * x), kAxisMin, kAxisMax);
}

// The comparison is exact, case included, and an unknown text throws, which makes Create fail.
std::int32_t BandType(const std::string& text)
{
    if (text == Names::kLowShelf)
        return Band::kLowShelf;
    if (text == Names::kHiShelf)
        return Band::kHiShelf;
    if (text == Names::kPeak)
        return Band::kPeak;
    CORVELL_THROW("[MultiBandEQ] Unknown band type : " + text + ".");
}

// An absent attribute counts as false, so the default mappings must be asked for.
bool ReadFlag(const XmlNode& node, const std::string& name)
{
    const XmlAttribute* attribute = node.first_attribute(name.c_str(), name.size());
    return attribute != nullptr
           && xml_tools::ParseBool(std::string_view(attribute->value(), attribute->value_size()),
                                   std::string_view(node.name(), node.name_size()), name);
}
} // namespace

// The order must follow the Role enum, because mParamIds and GetParameterControllerAt are indexed
// with its values.
const std::vector<std::string>& MultiBandEQ::RoleNames()
{
    static const std::vector<std::string> names {Names::kEditedBand, Names::kScale};
    return names;
}

// The unique_ptr owns the editor from the start, so an exception from a bad band or a wrong band
// count frees the half-built object.
std::unique_ptr<MultiBandEQ> MultiBandEQ::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto editor = std::make_unique<MultiBandEQ>(title, shared.mParameterControllerGenerator,
                                                DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames,
                                                                                     parameters.mIds});
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    editor->mGridColour = juce::Colour(EditorXmlReaders::ReadColour(Names::kGridColor, element, nullptr, shared, 0xFF000000));
    editor->mLineThickness = JuceCorvellLib::GetAttribute<float>(Names::kLineThickness, &element, style, 2.0f, shared.mNumericConstants, kMaxFloat);
    editor->mPrettyAlphaAmount =
        JuceCorvellLib::GetAttribute<float>(Names::kPrettyAlphaAmount, &element, style, 0.4f, shared.mNumericConstants, kMaxFloat);
    editor->mAlphaColour =
        juce::Colour(EditorXmlReaders::ReadColour(Names::kAlphaColor, element, style, shared, kForegroundStandIn));
    DraggablePoint::GetPointAttribute(editor.get(), element, shared);

    for (const XmlNode* node = element.first_node(Names::kBandTag.c_str(), Names::kBandTag.size()); node != nullptr;
         node = node->next_sibling(Names::kBandTag.c_str(), Names::kBandTag.size()))
    {
        const DeclarativeUI::ParametersAttributes bandParameters =
            DeclarativeUI::ReadParametersAttributes(*node, title, shared, "param");
        const std::string type = shared.GetRequiredStringAttribute(Names::kType, node, nullptr, "");
        // GetBandCount is read before AddBand appends, so the new band receives the index it is
        // about to occupy: 0 for the first, 1 for the second.
        editor->AddBand(std::make_unique<Band>(BandType(type), editor.get(), editor->GetBandCount(),
                                               shared.mParameterControllerGenerator, bandParameters.mIds,
                                               bandParameters.mNames, ReadFlag(*node, Names::kDefaultFreqMapping),
                                               ReadFlag(*node, Names::kDefaultGainMapping),
                                               ReadFlag(*node, Names::kDefaultQMapping)));
    }
    if (DeclarativeUI::IsBoundParamId(editor->mParamIds[kEditedBand]))
    {
        // The parameter's discrete index serves directly as a band index, so three bands need a
        // parameter with three values. The test follows the loop because the count is final only
        // then.
        const std::int32_t values = editor->GetParameterControllerAt(kEditedBand).GetNbDiscreteValues();
        if (values != static_cast<std::int32_t>(editor->GetBandCount()))
            CORVELL_THROW("multibandeq " + title + ": the number of bands (" + std::to_string(editor->GetBandCount())
                          + ") must match the number of values in the EditedBand param (" + std::to_string(values)
                          + ").");
        // An editor opened on a selection shows it before the selection next changes.
        editor->RefreshSelection();
    }
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

MultiBandEQ::MultiBandEQ(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                         const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(title), IViewControlledWithParamList(generator, this, declaration)
{
    // The colour goes into the shared point attributes and into the existing points; those that
    // already have it are not repainted.
    RegisterSlot<void(const std::string&)>(Names::kSetPointsColorSlot, std::function<void(const std::string&)>([this](const std::string& text) {
                                        juce::Colour colour;
                                        if (!ReadSlotColour(Names::kSetPointsColorSlot, text, colour))
                                            return;
                                        mPointAttributes.colour = colour;
                                        for (const auto& point : mPoints)
                                            if (point->mColour != colour)
                                            {
                                                point->mColour = colour;
                                                point->repaint();
                                            }
                                    }));
    RegisterSlot<void(const std::string&)>(Names::kSetAlphaColorSlot, std::function<void(const std::string&)>([this](const std::string& text) {
                                        if (ReadSlotColour(Names::kSetAlphaColorSlot, text, mAlphaColour))
                                            repaint();
                                    }));
}

MultiBandEQ::~MultiBandEQ()
{
    // The slot lambdas capture this, so their lifetime ends before the members they use are torn
    // down.
    EndSlotLifetime();
    // An editor destroyed in mid-drag closes its open gesture here. This must precede the clearing
    // of mBands, through which GestureControllers finds the controllers.
    if (mGestureBand != -1)
        for (DeclarativeUI::IParameterController* controller : GestureControllers(static_cast<std::size_t>(mGestureBand)))
            controller->EndGesture();
    // The bands go before the points.
    mBands.clear();
}

bool MultiBandEQ::ReadSlotColour(const std::string& slot, const std::string& text, juce::Colour& colour) const
{
    // The slot runs inside a signal emission: a bad text must not throw through it.
    try
    {
        // Text without a leading hexadecimal number makes stoul throw, as does a number too large
        // for unsigned long. "80FF0000" becomes red with alpha 128.
        const unsigned long value = std::stoul(text, nullptr, 16);
        // A colour is 32 bits: a longer number is no colour rather than its low half.
        if (value > 0xFFFFFFFFul)
            throw std::out_of_range("more than 32 bits");
        // Assigned after the checks, so a failed read leaves the caller's colour as it was, even
        // when that is mAlphaColour itself.
        colour = juce::Colour(static_cast<std::uint32_t>(value));
        return true;
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "multibandeq ", getName().toStdString(), ": ", slot, " needs a hexadecimal colour, not '",
                  text, "' (", error.what(), ")");
        return false;
    }
}

// The point is stored before the band, so an index valid in mBands is valid in mPoints too.
void MultiBandEQ::AddBand(std::unique_ptr<Band> band)
{
    const std::size_t index = mBands.size();
    auto point = std::make_unique<DraggablePoint>(getName().toStdString() + std::to_string(index), this,
                                                  static_cast<int>(index), juce::Point<int>());
    // addChildComponent leaves the point hidden; PlacePoint shows it if its band is active.
    addChildComponent(*point);
    mPoints.push_back(std::move(point));
    mBands.push_back(std::move(band));
}

// An unbound scale counts as 1, which draws the curve exactly as computed.
float MultiBandEQ::ScaleValue() const
{
    return DeclarativeUI::IsBoundParamId(mParamIds[kScale]) ? GetParameterControllerAt(kScale).GetValue() : 1.0f;
}

void MultiBandEQ::UpdateViewFromModel(std::int32_t paramId)
{
    // Without this return, -1 would match a role whose stored id is also -1.
    if (paramId == -1)
        return;
    if (paramId == mParamIds[kEditedBand])
        RefreshSelection();
    else if (paramId == mParamIds[kScale])
        repaint();
}

// Circles the point whose index equals the parameter's discrete index and repaints just the points
// whose state changes.
void MultiBandEQ::RefreshSelection()
{
    if (!DeclarativeUI::IsBoundParamId(mParamIds[kEditedBand]))
        return;
    const std::int32_t selected = GetParameterControllerAt(kEditedBand).GetDiscreteIndex();
    for (std::size_t j = 0; j < mPoints.size(); ++j)
    {
        const bool circled = static_cast<std::int32_t>(j) == selected;
        if (mPoints[j]->mCircled != circled)
        {
            mPoints[j]->mCircled = circled;
            mPoints[j]->repaint();
        }
    }
}

// Rebuilds what depends on the size, in order of dependence: column frequencies, band magnitudes,
// curve, then point positions.
void MultiBandEQ::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int width = getWidth();
    // Below two columns the axis has no step: nothing is drawn rather than dividing by zero.
    const std::size_t columns = width >= 2 ? static_cast<std::size_t>(width) : 0;
    mColumnFreqs.assign(columns, 0.0f);
    mCurve.assign(columns, 0.0f);
    mMinorColumns.clear();
    mDecadeColumns.clear();
    // A grid line falls where the frequency enters a new multiple of step: 20, 30 and so on up to
    // 100, where step becomes 100 and the next lines are 200, 300. Both values start at 10, so
    // column 0 gets no line. A decade column is entered in both lists.
    float step = 10.0f;
    float previous = 10.0f;
    for (std::size_t c = 0; c < columns; ++c)
    {
        const float f = AxisFrequency(static_cast<float>(c) / static_cast<float>(columns - 1));
        mColumnFreqs[c] = f;
        if (std::floor(f / step) != std::floor(previous / step))
        {
            mMinorColumns.push_back(c);
            if (f / step >= 10.0f)
            {
                mDecadeColumns.push_back(c);
                step *= 10.0f;
            }
        }
        previous = f;
    }
    // The points get their scaled size before PlacePoint centres them below.
    const int size = static_cast<int>(std::floor(64.0f * GetScaleFactor()));
    for (const auto& point : mPoints)
        point->setSize(size, size);
    for (const auto& band : mBands)
    {
        band->SetColumnFrequencies(mColumnFreqs);
        band->ComputeMagnitudes(false);
    }
    ComputeCurve();
    for (std::size_t index = 0; index < mBands.size(); ++index)
        PlacePoint(index);
}

// Multiplying linear magnitudes adds the bands' decibels. With no active band the product stays 1,
// which is 0 dB and lies halfway down.
void MultiBandEQ::ComputeCurve()
{
    std::fill(mCurve.begin(), mCurve.end(), 1.0f);
    for (const auto& band : mBands)
        if (band->IsActive())
        {
            const std::vector<float>& magnitudes = band->GetMagnitudes();
            for (std::size_t c = 0; c < mCurve.size() && c < magnitudes.size(); ++c)
                mCurve[c] *= magnitudes[c];
        }
    const auto last = static_cast<float>(getHeight() - 1);
    // With a height of 151, +15 dB maps to y = 0, +6 dB to 45, 0 dB to 75 and -15 dB to 150. The
    // floor of 1e-6 keeps log10 away from zero and stands for -120 dB, far below the bottom edge.
    for (float& m : mCurve)
        m = (1.0f - (20.0f * std::log10(std::max(m, 1e-6f)) - kGainMin) / (kGainMax - kGainMin)) * last;
}

void MultiBandEQ::PlacePoint(std::size_t index)
{
    const Band& band = *mBands[index];
    DraggablePoint& point = *mPoints[index];
    // An inactive band's point is hidden and keeps its old position until the band is active
    // again.
    point.setVisible(band.IsActive());
    if (!band.IsActive())
        return;
    // Inverse of AxisFrequency: 1 kHz gives (3 - 1) / 3.4771 = 0.575, or about x = 230 in a width
    // of 401. Clamping the frequency first keeps log10 off zero and negative input.
    const float t = std::clamp((std::log10(std::clamp(band.GetFrequency(), kAxisMin, kAxisMax)) - kAxisOffset) / kAxisSpan,
                               0.0f, 1.0f);
    const auto lastX = static_cast<float>(std::max(getWidth() - 1, 0));
    const auto lastY = static_cast<float>(std::max(getHeight() - 1, 0));
    point.SetCentre(lastX * t, (1.0f - (band.GetGain() - kGainMin) / (kGainMax - kGainMin)) * lastY);
}

// An index past the list, such as that of a band AddBand has not yet appended, still refreshes the
// curve but has no point to place.
void MultiBandEQ::BandChanged(Band&, std::size_t index)
{
    ComputeCurve();
    if (index < mBands.size())
        PlacePoint(index);
    repaint();
}

// Lists the controllers that a drag can change. Press, release and destructor all use this list,
// so the begun and ended gestures match.
std::vector<DeclarativeUI::IParameterController*> MultiBandEQ::GestureControllers(std::size_t index) const
{
    const Band& band = *mBands[index];
    std::vector<DeclarativeUI::IParameterController*> controllers {
        &band.GetParameterControllerAt(static_cast<std::int32_t>(Band::kFreqControl)),
        &band.GetParameterControllerAt(static_cast<std::int32_t>(Band::kGain))};
    if (band.HasQ())
        controllers.push_back(&band.GetParameterControllerAt(static_cast<std::int32_t>(Band::kQ)));
    return controllers;
}

void MultiBandEQ::PointMouseDown(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent& e)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mBands.size())
        return;
    // Starting point for the right drag, in the editor's coordinates like the later readings in
    // PointDragged.
    if (e.mods.isRightButtonDown())
        mLastMouseY = e.getEventRelativeTo(this).position.y;
    if (DeclarativeUI::IsBoundParamId(mParamIds[kEditedBand]))
    {
        // The selection has a short gesture of its own, which closes with this block before the
        // drag's gesture opens.
        DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(kEditedBand));
        SetParamDiscreteIndex(mParamIds[kEditedBand], index, false);
        RefreshSelection();
    }
    // The drag that follows is one host gesture on the band's parameters.
    if (mGestureBand == -1)
    {
        // A second button pressed during a drag finds mGestureBand already set and begins nothing,
        // so the gestures are not opened twice.
        mGestureBand = index;
        for (DeclarativeUI::IParameterController* controller : GestureControllers(static_cast<std::size_t>(index)))
            controller->BeginGesture();
    }
}

// Ends the gesture of the band recorded at the press, whatever index arrives; a further release
// finds -1 and does nothing.
void MultiBandEQ::PointMouseUp(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&)
{
    if (mGestureBand == -1)
        return;
    for (DeclarativeUI::IParameterController* controller : GestureControllers(static_cast<std::size_t>(mGestureBand)))
        controller->EndGesture();
    mGestureBand = -1;
}

// A left drag sets frequency and gain, a right drag Q; with both buttons down the left one wins.
void MultiBandEQ::PointDragged(DraggablePoint*, int index, juce::Point<int> position, const juce::MouseEvent& e)
{
    // No columns means no frequency to look up, and a height below 2 would make the division by
    // getHeight() - 1 fail.
    if (index < 0 || static_cast<std::size_t>(index) >= mBands.size() || mColumnFreqs.empty() || getHeight() < 2)
        return;
    Band& band = *mBands[static_cast<std::size_t>(index)];
    if (e.mods.isLeftButtonDown())
    {
        const int x = std::clamp(position.x, 0, getWidth() - 1);
        const int y = std::clamp(position.y, 0, getHeight() - 1);
        // Inverse of the height formula in ComputeCurve: y = 45 in a height of 151 gives t = 0.7
        // and a gain of +6 dB.
        const float t = 1.0f - static_cast<float>(y) / static_cast<float>(getHeight() - 1);
        band.SetFromPoint(mColumnFreqs[static_cast<std::size_t>(x)], kGainMin + (kGainMax - kGainMin) * t);
    }
    else if (e.mods.isRightButtonDown())
    {
        const float mouseY = e.getEventRelativeTo(this).position.y;
        const float d = mouseY - mLastMouseY;
        // Updated on each move, so d is the distance since the last event and not since the press.
        mLastMouseY = mouseY;
        // The direction turns with the sign of the gain: 30 pixels down add 0.05 to the normalised
        // Q of a boosted band and take 0.05 from that of a cut one.
        const float step = band.GetGain() < 0.0f ? -d / kQDragDivisor : d / kQDragDivisor;
        if (band.HasQ())
        {
            // The step is applied to the normalised value, so equal distances move the parameter
            // equally whatever the mapping's shape. The band receives the mapped Q and the
            // parameter the normalised one.
            const float normalised = std::clamp(band.GetQMapping().Unmap(band.GetQ()) + step, 0.0f, 1.0f);
            band.SetQ(band.GetQMapping().Map(normalised));
            band.SetParamValueById(band.GetParamId(Band::kQ), normalised, false);
            band.ComputeMagnitudes(true);
        }
    }
}

void MultiBandEQ::PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mBands.size())
        return;
    Band& band = *mBands[static_cast<std::size_t>(index)];
    // SetFromPoint takes both values, so both parameters have a gesture open around it; the two
    // objects close them on return.
    DeclarativeUI::ParamGesture frequency(band.GetParameterControllerAt(static_cast<std::int32_t>(Band::kFreqControl)));
    DeclarativeUI::ParamGesture gain(band.GetParameterControllerAt(static_cast<std::int32_t>(Band::kGain)));
    // Passing the current frequency back leaves the band in place while its gain goes to 0 dB.
    band.SetFromPoint(band.GetFrequency(), 0.0f);
}

// Paints from back to front: background, centre line, grid columns, fill, then the curve.
void MultiBandEQ::PaintComponent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    const float middle = static_cast<float>(height) / 2.0f;
    const float k = ScaleValue();
    g.fillAll(GetBackground().GetColour());
    g.setColour(mGridColour);
    g.fillRect(0.0f, middle - 1.0f, static_cast<float>(width), 2.0f);
    // A width below 2 leaves no columns, and mCurve[0] must not be read then.
    if (mCurve.empty())
        return;

    // Halves round to even, as every alpha taken from a fraction does.
    const juce::Colour minor = mGridColour.withAlpha(static_cast<std::uint8_t>(
        std::min(255.0, std::nearbyint(mGridColour.getAlpha() / 2.0))));
    juce::Path curve;
    // The scale stretches the curve about the middle: with height 151 and scale 2, y = 45 becomes
    // (45 - 75.5) * 2 + 75.5 = 14.5.
    curve.startNewSubPath(0.0f, (mCurve[0] - middle) * k + middle);
    std::size_t decade = 0;
    std::size_t minorAt = 0;
    for (std::size_t x = 1; x < mCurve.size(); ++x)
    {
        curve.lineTo(static_cast<float>(x), (mCurve[x] - middle) * k + middle);
        // Both column lists are ascending, so two cursors that move forward with x find the grid
        // lines in a single pass.
        while (decade < mDecadeColumns.size() && mDecadeColumns[decade] < x)
            ++decade;
        while (minorAt < mMinorColumns.size() && mMinorColumns[minorAt] < x)
            ++minorAt;
        const bool isDecade = decade < mDecadeColumns.size() && mDecadeColumns[decade] == x;
        const bool isMinor = minorAt < mMinorColumns.size() && mMinorColumns[minorAt] == x;
        if (isDecade || isMinor)
        {
            // A decade column is in the minor list as well, so the decade test decides and gives
            // it the full grid colour.
            g.setColour(isDecade ? mGridColour : minor);
            g.fillRect(static_cast<int>(x), 0, 1, height);
        }
    }
    // The copy is closed along the middle line, so the fill lies between the curve and 0 dB, above
    // it for boosts and below it for cuts.
    juce::Path fill(curve);
    fill.lineTo(static_cast<float>(width), middle);
    fill.lineTo(0.0f, middle);
    fill.closeSubPath();

    const juce::Colour foreground = GetForeground().GetColour();
    const juce::Colour fillColour = mAlphaColour.getARGB() == kForegroundStandIn ? foreground : mAlphaColour;
    const float amount = mPrettyAlphaAmount;
    // The default 0.4 gives an alpha of 102. Written as a negated test, the first case also sends
    // NaN to 0 before it can reach lround.
    const std::uint8_t topAlpha =
        !(amount > 0.0f) ? 0 : amount >= 1.0f ? 255 : static_cast<std::uint8_t>(std::lround(255.0f * amount));
    // The fill fades from topAlpha at the top edge to transparent at half height, then rises to
    // the fill colour's own alpha at the bottom.
    juce::ColourGradient gradient(fillColour.withAlpha(topAlpha), 0.0f, 0.0f, fillColour, 0.0f,
                                  static_cast<float>(height), false);
    gradient.addColour(0.5, fillColour.withAlpha(static_cast<std::uint8_t>(0)));
    g.setGradientFill(gradient);
    g.fillPath(fill);

    g.setColour(foreground);
    g.strokePath(curve, juce::PathStrokeType(mLineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

} // namespace Corvell::JuceCorvellLib
