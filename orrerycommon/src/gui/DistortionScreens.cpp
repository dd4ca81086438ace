#include "orrerycommon/src/gui/DistortionScreens.h"

#include "orrerycommon/src/gui/FXScreenCreation.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

namespace
{
constexpr float kTwoPi = 6.2831853f;

// The points of one test sine period: N + 1 of them over a width; none when too narrow.
std::size_t PointCount(float innerWidth) noexcept
{
    // The period spans innerWidth - 1 pixels: a width of 1 or less has no curve.
    if (!(innerWidth > 1.0f))
        return 0;
    return static_cast<std::size_t>(innerWidth) + 1;
}
} // namespace

// --- DistortionScreen ---

DistortionScreen::DistortionScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::string>& declaredNames,
                                   const std::vector<std::int32_t>& boundIds, bool lineThicknessAttribute)
    : IFXScreen(name, generator, declaredNames, boundIds), mLineThicknessAttribute(lineThicknessAttribute)
{
}

void DistortionScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    const float thickness
        = mLineThicknessAttribute ? JuceCorvellLib::GetAttribute<float>("line-thickness", &element, style,
                                                                        kDefaultLineThickness, constants, FLT_MAX)
                                  : kDefaultLineThickness;
    const float amount = JuceCorvellLib::GetAttribute<float>("pretty-alpha-amount", &element, style,
                                                             kDefaultAlphaAmount, constants, FLT_MAX);
    {
        const std::lock_guard<std::mutex> lock(StateLock());
        mLineThickness = thickness;
        mAlphaAmount = amount;
    }
    SetPaddingRatios(kDefaultPaddingRatioX, kDefaultPaddingRatioY);
    IFXScreen::ReadScreenAttributes(element, shared);
}

void DistortionScreen::TakeRenderState()
{
    mRenderLineThickness = mLineThickness;
    mRenderAlphaAmount = mAlphaAmount;
}

DistortionScreen::Area DistortionScreen::GetArea() const
{
    const Frame& frame = GetFrame();
    return {frame.mPaddingX, frame.mPaddingY, frame.mInnerWidth, frame.mInnerHeight, frame.mScale};
}

DistortionScreen::Geometry DistortionScreen::PlaceCurve(const std::vector<float>& levels, const Area& area,
                                                        float thickness, float xStep, float closeRight,
                                                        float closeLeft)
{
    Geometry geometry;
    if (levels.empty())
        return geometry;
    geometry.mPoints.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        geometry.mPoints.emplace_back(area.mPaddingX + static_cast<float>(i) * xStep,
                                      (levels[i] + 1.0f) * 0.5f * area.mInnerHeight + area.mPaddingY);
    OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, thickness * area.mScale);
    const float centre = area.mPaddingY + area.mInnerHeight / 2.0f;
    AppendFill(geometry, {closeRight, centre, closeLeft, centre, closeLeft, geometry.mPoints.front().y});
    return geometry;
}

void DistortionScreen::DrawFill()
{
    if (mRenderAlphaAmount > 0.0f)
        DrawMirroredGradient(mRenderAlphaAmount);
}

void DistortionScreen::DrawBackground()
{
    // The centre line, in the colour the frame set (the background colour).
    const Frame& frame = GetFrame();
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    DrawBand(0.0f, frame.mWidth, centre - 1.0f, 1.0f);
}

// --- DriveScreen ---

const std::vector<std::string>& DriveScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"View", "Control"};
    return names;
}

std::unique_ptr<DriveScreen> DriveScreen::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<DriveScreen>(element, title, shared);
}

DriveScreen::DriveScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, true)
{
}

std::vector<float> DriveScreen::Levels(float drive, float innerWidth)
{
    std::vector<float> levels(PointCount(innerWidth));
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const float phase = kTwoPi * static_cast<float>(i) / (innerWidth - 1.0f);
        levels[i] = std::clamp(std::sin(phase) * (1.0f + drive), -1.0f, 1.0f);
    }
    return levels;
}

void DriveScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || paramId != mParamIds[kView])
        return;
    const float drive = GetParameterControllerAt(kView).GetValue();
    {
        const std::lock_guard<std::mutex> lock(StateLock());
        mDrive = drive;
    }
    MarkGeometryDirty();
}

float DriveScreen::GetDrive() const
{
    return ReadLocked(mDrive);
}

void DriveScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderDrive = mDrive;
}

void DriveScreen::BuildGeometry()
{
    const Area area = GetArea();
    Geometry geometry = PlaceCurve(Levels(mRenderDrive, area.mInnerWidth), area, GetRenderLineThickness(), 1.0f,
                                   area.mInnerWidth, 0.0f);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

// --- WaveFolderScreen ---

namespace
{
using FoldTables = std::array<std::array<float, WaveFolderScreen::kTableSize>, WaveFolderScreen::kFoldTypeCount>;

const FoldTables& Tables()
{
    static const FoldTables tables = [] {
        FoldTables t {};
        constexpr int n = WaveFolderScreen::kTableSize;
        for (int k = 0; k < n; ++k)
        {
            const float theta = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
            t[0][static_cast<std::size_t>(k)] = std::sin(theta);
            // 0 at 0, 1 at a quarter, -1 at three quarters, linear between.
            const float q = static_cast<float>(k) / static_cast<float>(n / 4);
            t[1][static_cast<std::size_t>(k)] = q <= 1.0f ? q : (q <= 3.0f ? 2.0f - q : q - 4.0f);
            t[2][static_cast<std::size_t>(k)]
                = 0.81f * std::sin(theta) + 0.405f * std::sin(3.0f * theta) + 0.2025f * std::sin(4.0f * theta);
        }
        return t;
    }();
    return tables;
}
} // namespace

const std::vector<std::string>& WaveFolderScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"FoldView", "FoldControl", "FoldType"};
    return names;
}

std::unique_ptr<WaveFolderScreen> WaveFolderScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<WaveFolderScreen>(element, title, shared);
}

WaveFolderScreen::WaveFolderScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, false)
{
}

float WaveFolderScreen::FoldTable(int type, float position) noexcept
{
    // A misconfigured type parameter may give any index: only three tables exist.
    const auto& table = Tables()[static_cast<std::size_t>(std::clamp(type, 0, kFoldTypeCount - 1))];
    const float whole = std::floor(position);
    const float frac = position - whole;
    const long long wrapped = static_cast<long long>(whole) % kTableSize;
    const auto k = static_cast<std::size_t>(wrapped < 0 ? wrapped + kTableSize : wrapped);
    const float next = k + 1 < table.size() ? table[k + 1] : table[k];
    return table[k] + (next - table[k]) * frac;
}

float WaveFolderScreen::Fold(int type, float fold, float s) noexcept
{
    if (fold >= 1.0f)
        return FoldTable(type, fold * s * 1024.0f + (kFoldMax + 1.0f) * 2048.0f);
    return (FoldTable(type, s * 1024.0f + 4096.0f) - s) * std::max(fold, 0.0f) + s;
}

std::vector<float> WaveFolderScreen::Levels(int type, float fold, float innerWidth)
{
    std::vector<float> levels(PointCount(innerWidth));
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = Fold(type, fold, std::sin(kTwoPi * static_cast<float>(i) / (innerWidth - 1.0f)));
    return levels;
}

void WaveFolderScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (paramId == mParamIds[kFoldView])
    {
        // A fixed range: the parameter's own mapping is not the fold's.
        const float fold = std::clamp(GetParameterControllerAt(kFoldView).GetValue(), 0.0f, 1.0f) * kFoldMax;
        const std::lock_guard<std::mutex> lock(StateLock());
        mFold = fold;
        dirty = true;
    }
    if (paramId == mParamIds[kFoldType])
    {
        const int type = GetParameterControllerAt(kFoldType).GetDiscreteIndex();
        const std::lock_guard<std::mutex> lock(StateLock());
        mFoldType = type;
        dirty = true;
    }
    if (dirty)
        MarkGeometryDirty();
}

float WaveFolderScreen::GetFold() const
{
    return ReadLocked(mFold);
}

int WaveFolderScreen::GetFoldType() const
{
    return ReadLocked(mFoldType);
}

void WaveFolderScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderFold = mFold;
    mRenderFoldType = mFoldType;
}

void WaveFolderScreen::BuildGeometry()
{
    const Area area = GetArea();
    Geometry geometry
        = PlaceCurve(Levels(mRenderFoldType, mRenderFold, area.mInnerWidth), area, kDefaultLineThickness, 1.0f,
                     area.mInnerWidth, 0.0f);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

// --- MultiDistScreen ---

namespace
{
// The value at x of the curve from (x0, y0) to (x1, y1) of curvature c.
float C(float x0, float y0, float x1, float y1, float c, float x) noexcept
{
    return Utils::InterpolateCurve(x0, y0, x1, y1, x, c);
}

float Staircase(float a) noexcept
{
    // Asked this way round, an input that is not a number never reaches the integer segment.
    if (!(a < 1.0f))
        return 1.0f;
    if (a >= 0.5625f)
        return C(0.5625f, 0.9375f, 1.0f, 1.0f, -15.788583f, a);
    const int k = std::min(static_cast<int>(a / 0.05625f) + 1, 10);
    const auto lo = static_cast<float>(k - 1);
    const auto hi = static_cast<float>(k);
    const float c = (k % 2) != 0 ? -3.6384306f : 3.6384306f;
    return C(0.05625f * lo, 0.09375f * lo, 0.05625f * hi, 0.09375f * hi, c, a);
}
} // namespace

const std::vector<std::string>& MultiDistScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"View", "Control", "DistoType"};
    return names;
}

std::unique_ptr<MultiDistScreen> MultiDistScreen::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<MultiDistScreen>(element, title, shared);
}

MultiDistScreen::MultiDistScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, false)
{
}

float MultiDistScreen::Shape(int type, float u) noexcept
{
    const float a = std::fabs(u);
    const float sgn = u >= 0.0f ? 1.0f : -1.0f;
    switch (type)
    {
    case 0:
        return u * 2.0501223f / (2.055593f * std::fabs(0.83233666f * u) + 0.5536444f);
    case 1:
        if (a <= 1.0f / 3.0f)
            return 2.0f * u;
        if (a <= 2.0f / 3.0f)
        {
            const float d = 2.0f - std::fabs(3.0f * u);
            return sgn * (3.0f - d * d) / 3.0f;
        }
        return sgn;
    case 2:
        return a <= 0.5f ? 2.0f * u : sgn;
    case 3:
        return a >= 1.0f ? sgn : sgn * C(0.0f, 0.0f, 1.0f, 1.0f, -4.5781655f, a);
    case 4:
        if (u < -1.0f)
            return -0.5821325f;
        if (u < -0.9375f)
            return C(-1.0f, -0.5821325f, -0.9375f, -0.6023055f, 2.0f, u);
        if (u < -0.25f)
            return C(-0.9375f, -0.6023055f, -0.25f, -1.0f, 1.2114142f, u);
        if (u < 0.0f)
            return C(-0.25f, -1.0f, 0.0f, 0.0f, 0.7714677f, u);
        if (u < 0.058495f)
            return 5.4193144f * u;
        if (u < 0.718663f)
            return C(0.058495f, 0.3170028f, 0.718663f, 1.0f, -2.2265773f, u);
        if (u < 1.0f)
            return C(0.718663f, 1.0f, 1.0f, 0.9052924f, -0.34447402f, u);
        return 0.9052924f;
    case 5:
        if (u < -0.5f)
            return -1.0f;
        if (u < -0.125f)
            return C(-0.5f, -1.0f, -0.125f, -0.5f, -2.6771033f, u);
        if (u < 0.0f)
            return 4.0f * u;
        if (u < 0.375f)
            return 1.3333334f * u;
        if (u < 0.625f)
            return C(0.375f, 0.5f, 0.625f, 1.0f, -3.3231502f, u);
        return 1.0f;
    case 6:
        return sgn * Staircase(a);
    case 7:
    {
        if (u > 0.0f)
            return 2.0f * std::fabs(2.0f * u - std::floor(2.0f * u + 0.5f));
        const float r = (2.0f * u - std::trunc(2.0f * u)) * 0.5f;
        if (r > -0.25f)
            return C(0.0f, 0.0f, -0.25f, -1.0f, -4.7152257f, r);
        return C(-0.25f, -1.0f, -0.5f, 0.0f, 4.7152257f, r);
    }
    case 8:
    {
        // Asked this way round, an input that is not a number never reaches the integer step.
        if (!(2.0f * a < 1.9411764f))
            return sgn;
        const int q = static_cast<int>(std::trunc(271.99f * a + 7.9997025f)) / 17;
        return sgn * 0.5f * 0.125f * static_cast<float>(q);
    }
    case 9:
        if (a < 0.125f)
            return sgn * C(0.0f, 0.0f, 0.125f, 0.25f, -4.72403f, a);
        if (a < 0.25f)
            return sgn * C(0.125f, 0.25f, 0.25f, 0.0f, 4.72403f, a);
        if (a < 1.0f)
            return sgn * C(0.25f, 0.0f, 1.0f, 1.0f, -13.693368f, a);
        return sgn;
    case 10:
        if (a < 0.06552262f)
            return sgn * C(0.0f, 0.0f, 0.06552262f, 0.29668674f, -1.9456403f, a);
        if (a < 0.079563186f)
            return sgn * C(0.06552262f, 0.29668674f, 0.079563186f, 0.49246988f, 4.5245762f, a);
        if (a < 0.3978159f)
            return sgn * C(0.079563186f, 0.49246988f, 0.3978159f, 0.935241f, -1.4062476f, a);
        if (a < 0.5444617f)
            return sgn * C(0.3978159f, 0.935241f, 0.5444617f, 1.0f, -0.6786957f, a);
        return sgn;
    case 11:
        if (a < 0.125f)
            return sgn * C(0.0f, 0.0f, 0.125f, 0.25f, -2.999285f, a);
        if (a < 0.1875f)
            return sgn * 0.25f;
        if (a < 0.5625f)
            return sgn * (2.0f * a - 0.125f);
        return sgn;
    case 12:
        if (a < 0.1875f)
            return sgn * 2.0f * a;
        if (a < 0.25f)
            return sgn * (0.375f - 2.0f * (a - 0.1875f));
        if (a < 0.375f)
            return sgn * (4.0f * (a - 0.25f) + 0.25f);
        if (a < 1.0f)
            return sgn * C(0.375f, 0.75f, 1.0f, 1.0f, -10.496884f, a);
        return sgn;
    case 13:
        if (a > 0.75f)
            return -sgn;
        return 4.0f * std::fabs(u + 0.25f - std::floor(u + 0.75f)) - 1.0f;
    case 14:
        if (a > 0.75f)
            return -sgn;
        return std::sin(kTwoPi * u);
    case 15:
        return 2.0f * (2.0f * u - 1.0f - std::floor(2.0f * u - 0.5f));
    default:
        return std::clamp(u, -1.0f, 1.0f);
    }
}

float MultiDistScreen::DriveGain(float view) noexcept
{
    return std::pow(10.0f, 1.2f * view - 0.6025f);
}

std::vector<float> MultiDistScreen::Levels(int type, float gain, float innerWidth)
{
    if (!(innerWidth > 0.0f))
        return {};
    std::vector<float> levels(static_cast<std::size_t>(innerWidth) + 1);
    float peak = 0.001f;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const float u = (2.0f * static_cast<float>(i) / innerWidth - 1.0f) * gain;
        levels[i] = Shape(type, u);
        peak = std::max(peak, std::fabs(levels[i]));
    }
    for (float& level : levels)
        level /= peak;
    return levels;
}

void MultiDistScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (paramId == mParamIds[kView])
    {
        const float gain = DriveGain(GetParameterControllerAt(kView).GetValue());
        const std::lock_guard<std::mutex> lock(StateLock());
        mDriveGain = gain;
        dirty = true;
    }
    if (paramId == mParamIds[kDistoType])
    {
        const int type = GetParameterControllerAt(kDistoType).GetDiscreteIndex();
        const std::lock_guard<std::mutex> lock(StateLock());
        mDistortionType = type;
        dirty = true;
    }
    if (dirty)
        MarkGeometryDirty();
}

float MultiDistScreen::GetDriveGain() const
{
    return ReadLocked(mDriveGain);
}

int MultiDistScreen::GetDistortionType() const
{
    return ReadLocked(mDistortionType);
}

void MultiDistScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderDriveGain = mDriveGain;
    mRenderDistortionType = mDistortionType;
}

void MultiDistScreen::BuildGeometry()
{
    const Area area = GetArea();
    const std::vector<float> levels = Levels(mRenderDistortionType, mRenderDriveGain, area.mInnerWidth);
    const float lastX = area.mPaddingX + (levels.empty() ? 0.0f : static_cast<float>(levels.size() - 1));
    Geometry geometry = PlaceCurve(levels, area, kDefaultLineThickness, 1.0f, lastX, area.mPaddingX);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

// --- BitCrusherScreen ---

const std::vector<std::string>& BitCrusherScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"BitDepthView", "BitDepthControl", "DownSampleView",
                                                 "DownSampleControl"};
    return names;
}

std::unique_ptr<BitCrusherScreen> BitCrusherScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<BitCrusherScreen>(element, title, shared);
}

BitCrusherScreen::BitCrusherScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, true)
{
}

void BitCrusherScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    const bool defaultBits = GetBoolAttributeOrDefault("default-bitdepth-mapping", &element, style, false, constants);
    const bool defaultDown
        = GetBoolAttributeOrDefault("default-downsample-mapping", &element, style, false, constants);
    if (defaultBits || !DeclarativeUI::IsBoundParamId(mParamIds[kBitDepthControl]))
    {
        // 16 bits at 0, 1.5 at 1.
        mBitDepthMapping = MappingTools::PotardMappingHolder(1.5f, 16.0f, MappingTools::kMappingLinear, 1.0f);
        mBitDepthMapping.SetReversed(true);
    }
    else
    {
        mBitDepthMapping = GetParameterControllerAt(kBitDepthControl).GetMapping();
    }
    if (defaultDown || !DeclarativeUI::IsBoundParamId(mParamIds[kDownSampleControl]))
        mDownSampleMapping = MappingTools::PotardMappingHolder(1.0f, 80.0f, MappingTools::kMappingLinear, 1.0f);
    else
        mDownSampleMapping = GetParameterControllerAt(kDownSampleControl).GetMapping();
    DistortionScreen::ReadScreenAttributes(element, shared);
}

int BitCrusherScreen::StepCount(float innerWidth, float scale, float downSample) noexcept
{
    // A factor that is not positive (from a parameter's own mapping) counts as no downsampling.
    const float d = downSample > 0.0f && std::isfinite(downSample) ? downSample : 1.0f;
    const float s = scale > 0.0f ? scale : 1.0f;
    const float steps = std::ceil(innerWidth / (s * d));
    return steps > 0.0f ? static_cast<int>(std::min(steps, 1.0e6f)) : 0;
}

std::vector<float> BitCrusherScreen::Levels(float bits, float downSample, float innerWidth, float scale)
{
    if (!(innerWidth > 1.0f))
        return {};
    const int steps = StepCount(innerWidth, scale, downSample);
    std::vector<float> levels(static_cast<std::size_t>(innerWidth) + 1);
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const float p = static_cast<float>(i) / (innerWidth - 1.0f);
        const float k = std::floor(p * static_cast<float>(steps));
        const float sine = std::sin(kTwoPi * k / static_cast<float>(steps));
        // No bits at all leave nothing but silence, not 0 / 0.
        levels[i] = bits > 0.0f ? std::clamp(std::round(sine * bits) / bits, -1.0f, 1.0f) : 0.0f;
    }
    return levels;
}

void BitCrusherScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (paramId == mParamIds[kBitDepthView])
    {
        const float bits = mBitDepthMapping.Map(GetParameterControllerAt(kBitDepthView).GetValue());
        const std::lock_guard<std::mutex> lock(StateLock());
        mBits = bits;
        dirty = true;
    }
    if (paramId == mParamIds[kDownSampleView])
    {
        const float downSample = mDownSampleMapping.Map(GetParameterControllerAt(kDownSampleView).GetValue());
        const std::lock_guard<std::mutex> lock(StateLock());
        mDownSample = downSample;
        dirty = true;
    }
    if (dirty)
        MarkGeometryDirty();
}

float BitCrusherScreen::GetBits() const
{
    return ReadLocked(mBits);
}

float BitCrusherScreen::GetDownSample() const
{
    return ReadLocked(mDownSample);
}

void BitCrusherScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderBits = mBits;
    mRenderDownSample = mDownSample;
}

void BitCrusherScreen::BuildGeometry()
{
    const Area area = GetArea();
    const std::vector<float> levels = Levels(mRenderBits, mRenderDownSample, area.mInnerWidth, area.mScale);
    const float xStep = area.mInnerWidth > 1.0f ? area.mInnerWidth / (area.mInnerWidth - 1.0f) : 1.0f;
    const auto steps = static_cast<float>(StepCount(area.mInnerWidth, area.mScale, mRenderDownSample));
    Geometry geometry = PlaceCurve(levels, area, GetRenderLineThickness(), xStep, steps, 0.0f);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
