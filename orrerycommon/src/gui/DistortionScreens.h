#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** What the distortion screens share: one period of a test sine through the effect, drawn
    over a fill that fades from the outer edges towards a centre line. */
class DistortionScreen : public IFXScreen
{
public:
    static constexpr float kDefaultLineThickness = 3.0f;
    static constexpr float kDefaultAlphaAmount = 0.3f;
    static constexpr float kDefaultPaddingRatioX = 0.05f;
    static constexpr float kDefaultPaddingRatioY = 0.1f;

    /** The curve and its outlines for one drawing area. */
    struct Geometry
    {
        std::vector<juce::Point<float>> mPoints;
        std::vector<float> mStroke;
        std::vector<float> mFill;
    };
    /** The drawing area a curve is placed in. */
    struct Area
    {
        float mPaddingX = 0.0f;
        float mPaddingY = 0.0f;
        float mInnerWidth = 0.0f;
        float mInnerHeight = 0.0f;
        float mScale = 1.0f;
    };

    /** Points at paddingX + i of the values `levels` (-1 .. 1, bottom to top), stroked with
        `thickness` and closed through (innerWidth, centre), (0, centre), (0, y_0). */
    static Geometry PlaceCurve(const std::vector<float>& levels, const Area& area, float thickness);
    /** The fill's alpha as a byte. */
    static std::uint8_t AlphaByte(float amount) noexcept;

    DistortionScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds,
                     bool lineThicknessAttribute);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    int GetVerticalDragParamIndex() const override { return 1; }

    float GetAlphaAmount() const noexcept { return mAlphaAmount; }
    float GetLineThickness() const noexcept { return mLineThickness; }

protected:
    void DrawFill() override;
    void DrawBackground() override;
    void TakeRenderState() override;
    Area GetArea() const;
    float GetRenderLineThickness() const noexcept { return mRenderLineThickness; }

private:
    bool mLineThicknessAttribute;
    // Set while the screen is built; copied for the render thread under the lock.
    float mLineThickness = kDefaultLineThickness;
    float mAlphaAmount = kDefaultAlphaAmount;
    // Render thread only.
    float mRenderLineThickness = kDefaultLineThickness;
    float mRenderAlphaAmount = kDefaultAlphaAmount;
};

/** A sine driven into a clipper: the drive scales it, the clip keeps it within -1 .. 1. */
class DriveScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kView = 0,
        kControl = 1
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<DriveScreen> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);
    DriveScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& boundIds);

    /** The N + 1 levels of a view innerWidth wide at drive `drive` (0 .. 1). */
    static std::vector<float> Levels(float drive, float innerWidth);

    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetDrive() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    float mDrive = 0.0f;
    float mRenderDrive = 0.0f;
};

/** A sine through a wave folder of one of three fold shapes. */
class WaveFolderScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kFoldView = 0,
        kFoldControl = 1,
        kFoldType = 2
    };
    static constexpr int kTableSize = 2048;
    static constexpr int kFoldTypeCount = 3;
    /** The top of the fold range. */
    static constexpr float kFoldMax = 6.0f;

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<WaveFolderScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    WaveFolderScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& boundIds);

    /** Table `type` (clamped into the three) read at `position` with linear interpolation. */
    static float FoldTable(int type, float position) noexcept;
    /** The folded level of sine value `s` at fold `fold` (0 .. 6). */
    static float Fold(int type, float fold, float s) noexcept;
    static std::vector<float> Levels(int type, float fold, float innerWidth);

    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetFold() const;
    int GetFoldType() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    float mFold = 0.0f;
    int mFoldType = 0;
    float mRenderFold = 0.0f;
    int mRenderFoldType = 0;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
