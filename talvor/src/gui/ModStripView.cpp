/*
 * Holds what one strip shows: a fixed number of rows, each empty or naming a destination, and
 * amounts and switches indexed by destination. The notifier stores values first, then looks for a
 * row, fills a free one or removes the destination, and finally has the routing signalled. Rows
 * and values are independent, so dropping a row leaves its amount and switch in place.
 */
#include "talvor/src/gui/ModStripView.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "talvor/src/gui/ModStripNotifier.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib::Talvor
{

using namespace DeclarativeUI;
using XMLUtilsInternal::OwnAttribute;

namespace
{
constexpr float kNoModulation = 0.5f;
constexpr int kMaxRows = 64;
} // namespace

std::unique_ptr<ModStripView> ModStripView::Create(const XmlNode& element, const std::string& title, SShared& shared)
{
    // Left at -1 when the node has no "param"; the constructor then binds an empty id list.
    std::int32_t mainParamId = -1;
    if (OwnAttribute(&element, "param") != nullptr)
        mainParamId = ReadParametersAttributes(element, title, shared, "param").mId;
    const int source = JuceCorvellLib::GetRequiredAttribute<int>("source-index", &element, nullptr, shared.mNumericConstants, title, INT_MAX);
    // The notifier files views by their source: a negative one has no place.
    if (source < 0)
        CORVELL_THROW("ModStripView : source-index must not be negative [" + title + "]");
    const int rows = JuceCorvellLib::GetAttribute<int>("rows", &element, nullptr, 1, shared.mNumericConstants, kMaxRows);
    // Checked before the cast to size_t, where a negative count would become an enormous one.
    if (rows < 1)
        CORVELL_THROW("ModStripView : rows must be at least 1 [" + title + "]");
    return std::make_unique<ModStripView>(title, shared.mParameterControllerGenerator, mainParamId, source,
                                          static_cast<std::size_t>(rows));
}

ModStripView::ModStripView(const std::string& title, IParameterControllerGenerator* generator, std::int32_t mainParamId,
                           std::int32_t sourceIndex, std::size_t rowCount)
    : SmartComponent(title),
      IViewControlled(generator, mainParamId >= 0 ? std::vector<std::int32_t> {mainParamId} : std::vector<std::int32_t> {},
                      this),
      mSourceIndex(sourceIndex),
      mRows(rowCount)
{
    RegisterSignal<void(int, int)>("RoutingChanged", &mRoutingChanged);
}

float ModStripView::GetMainValue() const
{
    // The 0 of an unbound strip lies below the notifier's 0.5 threshold, so such a strip keeps
    // getting row updates.
    return HasController() ? GetParameterControllerAt(0).GetValue() : 0.0f;
}

std::optional<std::size_t> ModStripView::FindRow(std::int32_t destination) const
{
    // Empty rows never match. With rows 4, empty, 7, FindRow(7) gives 2 and FirstFreeRow gives 1.
    const auto found = std::find(mRows.begin(), mRows.end(), std::optional<std::int32_t>(destination));
    if (found == mRows.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - mRows.begin());
}

std::optional<std::size_t> ModStripView::FirstFreeRow() const
{
    const auto found = std::find(mRows.begin(), mRows.end(), std::nullopt);
    if (found == mRows.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - mRows.begin());
}

bool ModStripView::IsLastRowUsed() const
{
    // Means that the strip is full as long as rows are taken through FirstFreeRow, since
    // RefreshSource keeps the empty ones at the end.
    return !mRows.empty() && mRows.back().has_value();
}

void ModStripView::SetAmount(std::int32_t destination, float amount)
{
    if (destination < 0)
        return;
    const auto index = static_cast<std::size_t>(destination);
    // Grows on demand, with gaps at the centre: setting destination 5 first makes six entries, 0
    // to 4 holding 0.5.
    if (index >= mAmounts.size())
        mAmounts.resize(index + 1, kNoModulation);
    mAmounts[index] = amount;
}

float ModStripView::GetAmount(std::int32_t destination) const
{
    const auto index = static_cast<std::size_t>(destination);
    // The sign is tested first, so the huge index a negative destination casts to is never used.
    return destination >= 0 && index < mAmounts.size() ? mAmounts[index] : kNoModulation;
}

void ModStripView::SetDestinationOn(std::int32_t destination, bool on)
{
    if (destination < 0)
        return;
    const auto index = static_cast<std::size_t>(destination);
    if (index >= mOn.size())
        mOn.resize(index + 1, false);
    mOn[index] = on;
}

bool ModStripView::IsDestinationOn(std::int32_t destination) const
{
    const auto index = static_cast<std::size_t>(destination);
    return destination >= 0 && index < mOn.size() && mOn[index];
}

// Doesn't check whether another row already holds the destination, nor update the count text;
// OnAmount calls FindRow before and UpdateAssignedText after.
void ModStripView::UpdateDestinationRow(std::size_t row, std::int32_t destination)
{
    if (row >= mRows.size())
        return;
    mRows[row] = destination;
    RefreshDestination(row);
}

void ModStripView::UpdateAssignedText()
{
    const auto used = std::count_if(mRows.begin(), mRows.end(), [](const auto& row) { return row.has_value(); });
    SetText(std::to_string(used));
}

void ModStripView::RefreshSource(std::int32_t destination)
{
    // Removing 7 from 4, 7, 9, empty shifts 9 up and clears the tail, giving 4, 9, empty, empty.
    // An absent destination leaves the rows as they are.
    const auto removed = std::remove(mRows.begin(), mRows.end(), std::optional<std::int32_t>(destination));
    std::fill(removed, mRows.end(), std::nullopt);
    UpdateAssignedText();
    repaint();
}

void ModStripView::RefreshDestination(std::size_t row)
{
    (void) row;
    repaint();
}

void ModStripView::SetNotifier(ModStripNotifier* notifier)
{
    mNotifier = notifier;
}

ModStripNotifier* ModStripView::GetNotifier() const
{
    return mNotifier.getComponent();
}

void ModStripView::EmitRouting()
{
    // Slots run before this returns. A full strip of source 2 sends (2, 1).
    mRoutingChanged(mSourceIndex, IsLastRowUsed() ? 1 : 0);
}

void ModStripView::UpdateViewFromModel(std::int32_t)
{
    // Nothing is cached here, because GetMainValue reads the controller at each call.
    repaint();
}

} // namespace Corvell::JuceCorvellLib::Talvor
