#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
class UIBuilder;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** How many of a memory's slots the slot maps show: the first six, lettered "A" to "F". */
inline constexpr int kShownSampleSlots = 6;

/** A 270-degree ring with one lettered sector per slot holding a sample (XML tag
    "sampleringview"), painted in software in the border and text colours.
    @code
    <sampleringview title="Ring" memory-index="0" listen-slot="all" border-color="white"
                    border-thickness="1" text-color="white" x="0" y="0" w="60" h="60"/>
    @endcode
    Message thread. */
class SampleRingView : public DeclarativeUI::SmartComponent, public MultiSampleMemory::Listener
{
public:
    /** Reads "listen-slot" (required) and the memory named by "memory-index". */
    static std::unique_ptr<SampleRingView> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);
    SampleRingView(const std::string& name, MultiSampleMemory* memory, std::int64_t slot);

    void OnSampleChanged(std::int64_t slot) override;
    void OnMemoryDeleted() override {}
    void PaintComponent(juce::Graphics& g) override;

    int GetUsedCount() const noexcept { return mUsedCount; }
    bool IsSlotUsed(int slot) const noexcept { return mUsed[static_cast<std::size_t>(slot)]; }

private:
    int mUsedCount = 0;
    std::array<bool, kShownSampleSlots> mUsed {};
};

/** The key map of the sample slots (XML tag "keymapview"): one row of six zones, or with
    "split" two rows of three with the higher slots on top; each slot holding a sample starts
    a lettered zone.
    @code
    <keymapview title="Map" memory-index="0" listen-slot="all" split="1" x="0" y="0" w="120" h="40"/>
    @endcode
    Message thread. */
class KeyMapView : public DeclarativeUI::SmartComponent, public MultiSampleMemory::Listener
{
public:
    static constexpr int kPositions = 12;

    /** Reads "split" (false when absent), "listen-slot" (required) and the memory. */
    static std::unique_ptr<KeyMapView> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);
    KeyMapView(const std::string& name, MultiSampleMemory* memory, std::int64_t slot, bool split);

    void OnSampleChanged(std::int64_t slot) override;
    void OnMemoryDeleted() override {}
    void PaintComponent(juce::Graphics& g) override;

    /** The flag position of `slot`: the slot itself in one row; split, k mod 3, plus 6 from slot 3. */
    int PositionOf(std::int64_t slot) const noexcept;
    bool IsPositionUsed(int position) const noexcept { return mUsed[static_cast<std::size_t>(position)]; }
    bool IsSplit() const noexcept { return mSplit; }

private:
    bool mSplit = false;
    std::array<bool, kPositions> mUsed {};
};

/** A keyboard strip of 72 keys (36 with "split") labelled by octave, bound to a discrete
    octave-offset parameter that a horizontal drag steps by whole octave widths.
    @code
    <keymapkbd title="Kbd" param="Octave" split="0" x="0" y="0" w="432" h="40"/>
    @endcode
    The pointer moves without bounds during the drag and comes back to the press on release.
    Message thread. */
class KeyMapKBD : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The highest octave label: the last octave shown stops there. */
    static constexpr int kTopOctave = 7;
    static constexpr int kBottomOctave = -2;

    /** Reads "param" and "split"; throws CException when the parameter is not discrete. */
    static std::unique_ptr<KeyMapKBD> Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared);
    KeyMapKBD(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId,
              bool split);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    int GetOctaveCount() const noexcept { return mSplit ? 3 : 6; }
    int GetKeyCount() const noexcept { return 12 * GetOctaveCount(); }
    int GetFirstOctave() const noexcept { return mFirstOctave; }
    /** The first octave label for step index `step` with `octaves` octaves shown. */
    static int FirstOctaveFor(int step, int octaves) noexcept;

private:
    std::int32_t mParamId = -1;
    bool mSplit = false;
    int mFirstOctave = 0;
    juce::Point<int> mPressPosition;
    juce::Point<int> mLastPosition;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
