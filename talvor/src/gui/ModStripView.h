#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

class ModStripNotifier;

/** One modulation source's strip: the destinations routed from the source, one per row, with
    their amounts and on/off switches as the notifier hands them over. GUI XML:
    @code
    <mod-strip-view title="Strip LFO1" param="Strip LFO1 Folded" source-index="0" rows="4"/>
    @endcode
    "param" (optional) is the strip's main parameter: while above 0.5 the notifier leaves the
    strip alone. Emits "RoutingChanged" (source index, 1 when the last row is in use). Message
    thread only. */
class ModStripView : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** Throws CException for a negative "source-index" or a "rows" below 1. */
    static std::unique_ptr<ModStripView> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    ModStripView(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 std::int32_t mainParamId, std::int32_t sourceIndex, std::size_t rowCount);

    std::int32_t GetSourceIndex() const noexcept { return mSourceIndex; }
    /** The main parameter's value; 0 without one. */
    float GetMainValue() const;

    const std::vector<std::optional<std::int32_t>>& GetRows() const noexcept { return mRows; }
    std::optional<std::size_t> FindRow(std::int32_t destination) const;
    std::optional<std::size_t> FirstFreeRow() const;
    bool IsLastRowUsed() const;

    void SetAmount(std::int32_t destination, float amount);
    /** 0.5 (no modulation) for a destination never set. */
    float GetAmount(std::int32_t destination) const;
    void SetDestinationOn(std::int32_t destination, bool on);
    bool IsDestinationOn(std::int32_t destination) const;

    /** Puts `destination` in `row` (ignored past the rows) and refreshes the row. */
    void UpdateDestinationRow(std::size_t row, std::int32_t destination);
    /** The text shows how many rows are in use. */
    void UpdateAssignedText();
    /** Removes `destination` from the rows and closes the gap. */
    void RefreshSource(std::int32_t destination);
    /** Redraws the row's on/off state. */
    void RefreshDestination(std::size_t row);

    void SetNotifier(ModStripNotifier* notifier);
    /** The notifier that files this view; null once it has gone. */
    ModStripNotifier* GetNotifier() const;

    /** "RoutingChanged" (source index, last row in use). */
    void EmitRouting();

    void UpdateViewFromModel(std::int32_t paramId) override;

    boost::signals2::signal<void(int, int)> mRoutingChanged;

private:
    std::int32_t mSourceIndex;
    std::vector<std::optional<std::int32_t>> mRows;
    std::vector<float> mAmounts;
    std::vector<bool> mOn;
    // The notifier may go before its views.
    juce::Component::SafePointer<ModStripNotifier> mNotifier;
};

} // namespace Corvell::JuceCorvellLib::Talvor
