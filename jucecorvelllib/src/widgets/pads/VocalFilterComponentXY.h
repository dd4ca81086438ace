#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A round control: a dot inside a disc whose position writes X and Y (Y upwards).
    GUI thread only. */
class VocalFilterComponentXY : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The creator of "vocalfilter"; throws CException with fewer than two parameters. */
    static std::unique_ptr<VocalFilterComponentXY> Create(const XmlNode& element, const std::string& title,
                                                          DeclarativeUI::SShared& shared);

    VocalFilterComponentXY(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, DeclarativeUI::SShared* shared);

    float GetValueX() const noexcept { return mValueX; }
    /** Screen orientation: 0 at the top. */
    float GetValueY() const noexcept { return mValueY; }
    /** The dot's first placement when nothing set it yet (and no preset is loading). */
    void InitCurrentXY();

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void ResetAllParamsToDefault(bool notify) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void visibilityChanged() override;

private:
    std::vector<std::int32_t> mIds;
    DeclarativeUI::SShared* mShared = nullptr;
    float mValueX = 0.5f;
    float mValueY = 0.5f;
    bool mDragging = false;
    int mReferenceHeight = 0;
};

} // namespace Corvell::JuceCorvellLib
