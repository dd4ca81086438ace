#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** What UnisonScreen draws from. */
struct UnisonState
{
    int mVoices = 0;
    float mDetune = 0.0f;
    float mBlend = 0.0f;
};

/** One bar per unison voice, spread by the detune; the outer bars rise with the blend.
    @code
    <unison-screen x="0" y="0" w="120" h="60">
      <multiple_params param="UniVoices"/> <multiple_params param="UniVoices"/>
      <multiple_params param="UniDetune"/> <multiple_params param="UniDetune"/>
      <multiple_params param="UniBlend"/>
    </unison-screen>
    @endcode */
class UnisonScreen : public WithDisplayState<IFXScreen, UnisonState>
{
public:
    enum Role : int
    {
        kVoicesView = 0,
        kVoicesControl = 1,
        kDetuneView = 2,
        kDetuneControl = 3,
        kBlendView = 4
    };
    static constexpr std::size_t kParameterCount = 5;
    static constexpr float kInitialBarWidth = 2.0f;

    struct Bar
    {
        float mX = 0.0f;
        float mTop = 0.0f;
    };
    struct Bars
    {
        std::vector<Bar> mBars;
        /** The width the next build places the row with. */
        float mBarWidth = kInitialBarWidth;
    };

    static const std::vector<std::string>& DeclaredNames();
    /** Throws CException unless the element binds exactly five parameters. */
    static std::unique_ptr<UnisonScreen> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);
    UnisonScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& boundIds);

    /** The bars of a view of that size, centred with the bar width of the previous build. */
    static Bars BuildBars(const State& state, float width, float height, float paddingX, float paddingY,
                          float previousBarWidth, float scale);
    /** The bars' alpha at their foot for these margins (0 .. 255). */
    static std::uint8_t FootAlpha(float paddingY, float innerHeight) noexcept;

    juce::Point<float> ComputePadding(float width, float height) const override;
    int GetHorizontalDragParamIndex() const override { return kVoicesControl; }
    int GetVerticalDragParamIndex() const override { return kDetuneControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    void BuildGeometry() override;
    void DrawFill() override {}
    void DrawOverlay() override;

private:
    Bars mBars;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
