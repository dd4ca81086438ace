#pragma once

#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** One stored point: x, y, curve. */
struct StoredPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.5f;

    bool operator==(const StoredPoint&) const = default;
};

/** The record bytes of `points`, `size` long (868 unless given). */
inline std::vector<std::uint8_t> RecordBytes(const std::vector<StoredPoint>& points,
                                             std::size_t size = Corvell::JuceCorvellLib::FunctionRecord::kSize,
                                             std::uint32_t count = 0xFFFFFFFFu)
{
    std::vector<std::uint8_t> bytes(size, 0);
    const auto put = [&](std::size_t at, std::uint32_t word) {
        for (std::size_t b = 0; b < 4 && at + b < bytes.size(); ++b)
            bytes[at + b] = static_cast<std::uint8_t>(word >> (8 * b));
    };
    put(0, count == 0xFFFFFFFFu ? static_cast<std::uint32_t>(points.size()) : count);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        put(4 + 12 * i, std::bit_cast<std::uint32_t>(points[i].x));
        put(8 + 12 * i, std::bit_cast<std::uint32_t>(points[i].y));
        put(12 + 12 * i, std::bit_cast<std::uint32_t>(points[i].curve));
    }
    return bytes;
}

/** A "paramdata-functioneditor" of 216 × 116 pixels with "point-size" 16 (margin 8, so the
    usable area is 200 × 100 from (8, 8)) over a parameter model whose function parameter
    holds a record. */
class FunctionEditorTest : public CurveWidgetTest
{
protected:
    static constexpr std::int32_t kData = 1;
    static constexpr std::int32_t kHorizontalGrid = 2;
    static constexpr std::int32_t kSnap = 3;
    static constexpr std::int32_t kSustain = 4;
    static constexpr std::int32_t kLoopStart = 5;
    static constexpr std::int32_t kDrawMode = 6;
    static constexpr std::int32_t kBipolar = 7;
    static constexpr int kWidth = 216;
    static constexpr int kHeight = 116;

    FunctionEditorTest() { SetBytes(kData, RecordBytes({})); }

    static std::string Role(std::int32_t id, const char* title)
    {
        return R"(<multiple_params param=")" + std::to_string(id) + R"(" title=")" + title + R"("/>)";
    }
    /** A discrete parameter of `count` items "0", "1", ... at index `index`. */
    void AddIndex(std::int32_t id, int count, int index)
    {
        std::vector<std::string> items;
        for (int k = 0; k < count; ++k)
            items.push_back(std::to_string(k));
        AddValue(id, count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f, items);
    }
    /** A horizontal grid parameter of the editor's own choices 1 to 12, 16, 24, 32, at `index`. */
    void AddGrid(std::int32_t id, int index)
    {
        std::vector<std::string> items;
        for (int k = 1; k <= 12; ++k)
            items.push_back(std::to_string(k));
        for (const char* k : {"16", "24", "32"})
            items.push_back(k);
        AddValue(id, static_cast<float>(index) / 14.0f, items);
    }
    /** Builds, lays out and loads the editor with `attributes` and the roles in `roles`. */
    std::unique_ptr<Corvell::JuceCorvellLib::ParamDataFunctionEditor> Make(const std::string& attributes = "",
                                                                          const std::string& roles = "")
    {
        auto editor = Corvell::JuceCorvellLib::ParamDataFunctionEditor::Create(
            Xml(R"(<paramdata-functioneditor point-size="16" )" + attributes + ">" + Role(kData, "function-data")
                + roles + "</paramdata-functioneditor>"),
            "F", mShared);
        editor->setBounds(0, 0, kWidth, kHeight);
        editor->UpdateChildrenBounds();
        editor->UpdateAfterChildrenLoading();
        editor->UpdateViewFromModelAll();
        TakeEvents();
        return editor;
    }
    /** The pixel position of a normalised point. */
    static juce::Point<float> At(float x, float y) { return {8.0f + 200.0f * x, 8.0f + 100.0f * (1.0f - y)}; }
    static juce::ModifierKeys Ctrl()
    {
        return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    }
    static juce::ModifierKeys Right() { return juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier); }

    /** The normalised points of the editor's function. */
    static std::vector<StoredPoint> Points(const Corvell::JuceCorvellLib::FunctionEditor& editor)
    {
        std::vector<StoredPoint> points;
        for (const auto& point : editor.GetFunction())
            points.push_back({point.mX, point.mY, point.mCurve});
        return points;
    }
    /** A runner that keeps the texts of the menu shown and answers `answer`. */
    Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::Runner Answering(int answer)
    {
        return [this, answer](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                              Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::Done done) {
            mMenuTexts.clear();
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                mMenuTexts.push_back(it.getItem().text.toStdString());
            done(answer);
        };
    }

    std::vector<std::string> mMenuTexts;
};

} // namespace KeystrandTest
