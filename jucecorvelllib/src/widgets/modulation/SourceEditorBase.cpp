/*
 * Runs the popup that shows a knob for each source modulating its owner, with layout and source
 * settings read from XML. UpdateAfterChildrenLoading collects the knobs by component name, and
 * without them Refresh does nothing. Refresh rebuilds mShownAssignments through GetSourcesOfDest,
 * sizes the grid, binds knob i to entry i and opens or closes the popup. The hover handlers look
 * entries up by the same index, so knobs, applied colours and entries must stay aligned. The two
 * concrete editors at the end forward routing calls to a slot list or a matrix list.
 */
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDest.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kTag = "[SourceEditorBase] ";

// Strips spaces but no tabs or line breaks: " 3 " gives "3", and a text of spaces alone gives an
// empty one.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/** A list entry as a source index; -1 for anything that is not one (negative, too large). */
std::int64_t SourceIndexOf(const std::string& item, const NumericConstantsHash& constants)
{
    // An entry may be an expression over the numeric constants, and one that cannot be evaluated
    // throws rather than giving -1.
    const double value = ArithmeticExpression::EvaluateOrThrow(item, constants);
    // Tested before the cast, which is undefined for NaN and for values out of range. The limit of
    // 255 is there because the lists store indices as bytes. A fraction is cut off, so 2.7 becomes
    // 2.
    if (!std::isfinite(value) || value < 0.0 || value > 255.0)
        return -1;
    return static_cast<std::int64_t>(value);
}
} // namespace

SourceEditorAttributes::SourceEditorAttributes(const XmlNode& element, const std::string& name,
                                               const DeclarativeUI::SShared& shared, std::uint32_t nbSrc)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    mKnobSize = GetAttribute<int>("knob-size", &element, style, mKnobSize, constants, kIntMax);
    mSpaceBetweenKnobs = GetAttribute<int>("space-between-knobs", &element, style, mSpaceBetweenKnobs, constants, kIntMax);
    // Read wide, so that 0 and negative values are refused rather than wrapped.
    const int perRow = GetAttribute<int>("max-knob-per-row", &element, style, mMaxKnobPerRow, constants, 255);
    // Refresh divides by this value, so 0 must never get through.
    if (perRow < 1)
        CORVELL_THROW(kTag + name + ": attribute max-knob-per-row must lie in 1 to 255, not " + std::to_string(perRow));
    mMaxKnobPerRow = static_cast<std::uint8_t>(perRow);
    mBgMargin = GetAttribute<int>("bg-margin", &element, style, mBgMargin, constants, kIntMax);
    mMargin = GetAttribute<int>("margin", &element, style, mMargin, constants, kIntMax);

    for (const std::string& item : shared.GetExpandedAttribute("src-colors", &element, style, ","))
        mSrcColors.emplace_back(AColour::ParseColour(shared, Trimmed(item)));
    // One colour per source is mandatory, so SourceColour finds one for each valid index.
    if (mSrcColors.size() != nbSrc)
        CORVELL_THROW(std::string(kTag) + "must define a color for each source through the attribute src-colors");

    for (const std::string& item : shared.GetExpandedAttribute("src-tooltips", &element, style, ","))
        mSrcTooltips.push_back(Trimmed(item));
    // Tooltips may be left out altogether, but a partial list would leave it open which source a
    // text belongs to.
    if (!mSrcTooltips.empty() && mSrcTooltips.size() != nbSrc)
        CORVELL_THROW(kTag + name + ": src-tooltips lists " + std::to_string(mSrcTooltips.size())
                      + " texts for " + std::to_string(nbSrc) + " sources");

    for (const std::string& item : shared.GetExpandedAttribute("src-bipolar", &element, style, ","))
    {
        // An entry outside the sources is an error here, while src-displayed below merely skips
        // it. The constructor indexes mBipolar with these values unchecked and relies on this
        // test. A repeated entry sets the same flag again.
        const std::int64_t source = SourceIndexOf(item, constants);
        if (source < 0 || static_cast<std::uint64_t>(source) >= nbSrc)
            CORVELL_THROW(std::string(kTag) + "source index " + Trimmed(item) + " out of range");
        mSrcBipolar.push_back(static_cast<std::uint8_t>(source));
    }

    const std::vector<std::string> displayed = shared.GetExpandedAttribute("src-displayed", &element, style, ",");
    // Without the attribute, all sources are displayed, up to the 256 that a byte can number. The
    // test is on the attribute's list, so one whose entries are all refused displays nothing
    // rather than everything.
    if (displayed.empty())
    {
        for (std::uint32_t s = 0; s < std::min<std::uint32_t>(nbSrc, 256); ++s)
            mSrcDisplayed.push_back(static_cast<std::uint8_t>(s));
    }
    for (const std::string& item : displayed)
    {
        const std::int64_t source = SourceIndexOf(item, constants);
        // An entry outside the sources would only ever read parameters beyond the matrix.
        if (source < 0 || static_cast<std::uint64_t>(source) >= nbSrc)
        {
            CLog::Log("gui", kLogWarning, kTag + name + ": src-displayed entry " + Trimmed(item) + " is not a source, ignored");
            continue;
        }
        // Entries keep the order and the repeats of the attribute.
        mSrcDisplayed.push_back(static_cast<std::uint8_t>(source));
    }
}

//==============================================================================

SourceEditorBase::SourceEditorBase(const XmlNode& element, const std::string& name,
                                   const DeclarativeUI::SShared& shared)
    : IModulationEditor(element, name, shared),
      SourceEditorAttributes(element, name, shared, IModulationEditor::mNbSrc),
      ISmartComponentListener(name + "_Listener"),
      mDropObservers(IModulationEditor::mNbSrc),
      mBipolar(IModulationEditor::mNbSrc, false)
{
    mDropDestinations.max_load_factor(1.0f);
    for (const std::uint8_t s : mSrcBipolar)
        mBipolar[s] = true;
}

SourceEditorBase::~SourceEditorBase()
{
    EndSlotLifetime();
    // Stopped while the members that their callbacks read still exist.
    for (int id : {int(kNotifyHoverTimer), int(kEndHoverTimer), int(kShowOnOwnerTimer)})
        stopTimer(id);
}

// Default for editors without a notion of inactive assignments; the matrix editor overrides it.
// DimmedIfInactive is where the answer shows.
bool SourceEditorBase::IsAssignmentActive(std::int32_t /*source*/, std::int32_t /*dest*/)
{
    return true;
}

void SourceEditorBase::ShowModulationOnOwner(const ShownAssignment& assignment)
{
    // The cast also gives null when there is no owner, so an absent owner and one that cannot show
    // modulation are both passed over.
    if (auto* dest = dynamic_cast<ModulationDragDest*>(GetOwner()))
        dest->ShowModulationDisplays(assignment.mAmountParamId, assignment.mSecondParamId, assignment.mSourceColour,
                                     IsSourceBipolar(assignment.mSource));
}

void SourceEditorBase::HideModulationOnOwner()
{
    if (auto* dest = dynamic_cast<ModulationDragDest*>(GetOwner()))
        dest->HideModulationDisplays();
}

// Reaches all components registered for the destination, whoever owns this popup. A destination
// without any is ignored.
void SourceEditorBase::ShowSourceOnDest(std::int32_t dest, std::int32_t source, std::int32_t amountParamId)
{
    const std::vector<ModulationDragDest*>* targets = GetDropDestinations(dest);
    if (targets == nullptr)
        return;
    for (ModulationDragDest* target : *targets)
        target->ShowModulationDisplays(amountParamId, amountParamId, SourceColour(source), IsSourceBipolar(source));
}

void SourceEditorBase::HideSourceOnDest(std::int32_t dest)
{
    const std::vector<ModulationDragDest*>* targets = GetDropDestinations(dest);
    if (targets == nullptr)
        return;
    for (ModulationDragDest* target : *targets)
        target->HideModulationDisplays();
}


// Targets are kept as plain pointers, so each must be taken out with RemoveDropDestination before
// it is destroyed. Adding one twice stores it twice.
void SourceEditorBase::AddDropDestination(std::int32_t dest, ModulationDragDest* target)
{
    if (target != nullptr)
        mDropDestinations[dest].push_back(target);
}

void SourceEditorBase::RemoveDropDestination(ModulationDragDest* target) noexcept
{
    // A target may be listed under several destinations, so all lists are searched and each
    // occurrence goes. Emptied lists stay in the table, so GetDropDestinations can answer an empty
    // list as well as null.
    for (auto& [dest, targets] : mDropDestinations)
        targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
}

// Answers a pointer into the table, not a copy: adding or removing targets while walking the list
// would invalidate the walk.
const std::vector<ModulationDragDest*>* SourceEditorBase::GetDropDestinations(std::int32_t dest) const
{
    const auto found = mDropDestinations.find(dest);
    return found != mDropDestinations.end() ? &found->second : nullptr;
}

// Calls the observer set for the source, if there is one. An unknown source is ignored.
void SourceEditorBase::NotifyDrop(std::int32_t source, std::int32_t dest) const
{
    if (source < 0 || static_cast<std::size_t>(source) >= mDropObservers.size())
        return;
    if (const DropObserver& observer = mDropObservers[static_cast<std::size_t>(source)])
        observer(dest);
}

// There is one observer per source, so setting another replaces the first, and setting an empty
// one switches the notice off.
void SourceEditorBase::SetDropObserver(std::int32_t source, DropObserver observer)
{
    if (source >= 0 && static_cast<std::size_t>(source) < mDropObservers.size())
        mDropObservers[static_cast<std::size_t>(source)] = std::move(observer);
}

// A source outside the list counts as unipolar, so callers need no check of their own.
bool SourceEditorBase::IsSourceBipolar(std::int32_t source) const noexcept
{
    return source >= 0 && static_cast<std::size_t>(source) < mBipolar.size() && mBipolar[static_cast<std::size_t>(source)];
}

juce::Colour SourceEditorBase::SourceColour(std::int32_t source) const noexcept
{
    if (source < 0 || static_cast<std::size_t>(source) >= mSrcColors.size())
        return juce::Colours::black;
    return mSrcColors[static_cast<std::size_t>(source)];
}

//==============================================================================

void SourceEditorBase::UpdateAfterChildrenLoading()
{
    IModulationEditor::UpdateAfterChildrenLoading();
    const std::string& name = GetName();
    // Component names count from 1. A number without a knob is skipped and the list closes up:
    // with only "Amount 1" and "Amount 3" present, the latter sits at position 1.
    for (std::uint32_t i = 1; i <= mSrcLimit; ++i)
    {
        const std::string index = std::to_string(i);
        if (auto* knob = dynamic_cast<SoftKnob*>(FindChildComponent(name + " Amount " + index, true)))
        {
            mAmountKnobs.push_back(knob);
            // Hover events arrive through this listener, and onSmartComponentMouseEnter turns the
            // knob back into its position.
            knob->AddListener(this);
        }
        if (auto* knob = dynamic_cast<SoftKnob*>(FindChildComponent(name + " Sidechain " + index, true)))
            mSidechainKnobs.push_back(knob);
    }
    // One entry per amount knob. An empty entry differs from any colour, so the first PlaceKnob
    // always applies its own.
    mAppliedColours.assign(mAmountKnobs.size(), std::nullopt);

    mBackground = FindChildComponent(name + " Background", true);
    if (mBackground == nullptr)
    {
        // Without a background there is no margin around it to reserve, and Refresh then works
        // with B = 0.
        mBgMargin = 0;
        return;
    }
    mBorderThickness = 0.0f;
    if (mBackground->GetBorder())
    {
        // Border and corner sizes are stored unscaled here because Refresh writes scaled ones to
        // the background. Reading them back from there would multiply the scale in again on each
        // refresh.
        const float thickness = mBackground->GetBorderPart().GetThickness();
        // A hairline below a tenth of a pixel would vanish once scaled.
        mBorderThickness = thickness > 0.0f && thickness < 0.1f ? 0.1f : thickness;
    }
    mCornerSize = mBackground->GetRoundedCornersSize();
}

// Rebuilds the list from the parameters, so entry positions hold only until the next call. It may
// hold more entries than there are knobs.
void SourceEditorBase::RefreshAssignments()
{
    mShownAssignments.clear();
    for (const ModulationAssignment& a : GetSourcesOfDest(GetOwnerIndex()))
    {
        ShownAssignment shown;
        shown.mAmountParamId = a.mAmountParamId;
        shown.mSecondParamId = a.mSecondParamId;
        shown.mSidechain = a.mSidechain;
        shown.mSource = static_cast<std::uint8_t>(a.mSource);
        shown.mSourceColour = SourceColour(a.mSource);
        // An entry without a sidechain gets the fallback colour too, but PlaceKnob then hides the
        // sidechain knob and does not use it.
        shown.mSidechainColour = a.mSidechain && a.mSidechain->mSource < mSrcColors.size()
                                     ? mSrcColors[a.mSidechain->mSource]
                                     : juce::Colour(kFallbackSidechainColour);
        // Pending is matched by amount id, not by position, so it survives a reordering of the
        // list.
        shown.mPending = mPendingAssignment && *mPendingAssignment == a.mAmountParamId;
        mShownAssignments.push_back(shown);
    }
}

// Rebuilds the popup for the owner's present assignments. While the selection lock is set it
// returns before touching anything, so the popup keeps its state.
void SourceEditorBase::Refresh()
{
    if (mAmountKnobs.empty() || mSelectionLock)
        return;
    RefreshAssignments();
    // Assignments beyond the number of knobs are listed but not shown.
    const std::size_t n = std::min(mShownAssignments.size(), mAmountKnobs.size());
    if (n == 0)
    {
        if (isVisible())
            CloseComponent();
        return;
    }

    const float scale = GetScaleFactor();
    const int K = ScaledKnobSize();
    const int S = Utils::LayoutPixels(static_cast<double>(mSpaceBetweenKnobs) * scale);
    const int M = Utils::LayoutPixels(static_cast<double>(mMargin) * scale);
    const int B = Utils::LayoutPixels(static_cast<double>(mBgMargin) * scale);
    const int P = mMaxKnobPerRow;
    const int count = static_cast<int>(n);
    const int cols = std::min(P, count);
    // Rounds up: with 3 per row, 3 knobs take (3 - 1) / 3 + 1 = 1 row and 5 take 2.
    const int rows = (count - 1) / P + 1;
    // Sizes up to the attributes' int limit, times the scale, would overflow the grid's sums.
    const auto gridLength = [&](int cells) {
        // Margins at both ends, and a space before, between and after the cells. With K = 40, S =
        // 10 and M = 5, three cells take 10 + 40 + 120 = 170 and two take 120.
        return Utils::LayoutPixels(2.0 * M + static_cast<double>(S) * (cells + 1) + static_cast<double>(cells) * K);
    };
    const int W = gridLength(cols);
    const int H = gridLength(rows);

    const juce::Rectangle<int> owner = GetOwnerArea();
    const int parentWidth = getParentWidth();
    const int parentHeight = getParentHeight();
    // Centres the popup on the owner, then keeps it within the parent's sides. An owner at x =
    // 100, 40 wide, with W = 170 and B = 5 gives 100 - 65 - 5 = 30.
    int x = owner.getX() - (W - owner.getWidth()) / 2 - B;
    x = x < 0 ? 0 : std::min(x, parentWidth - W - 2 * B);
    const int below = owner.getBottom() - B;
    // Opens below the owner if it fits, otherwise above, overlapping it by a pixel so that the
    // pointer crosses no gap. For an owner from y = 200 to 220 with H = 120 and B = 5, the popup
    // needs 215 + 130 = 345: a parent 400 high puts it at 214, one 300 high at 71, ending at 201.
    const int y = parentHeight < H + 2 * B + below ? owner.getY() - H - 2 * B + 1 : below - 1;
    setBounds(x, y, W + 2 * B, H + 2 * B);
    if (mBackground != nullptr)
    {
        mBackground->setBounds(B, B, W, H);
        mBackground->GetBorderPart().SetThickness(scale * mBorderThickness);
        mBackground->SetRoundedCornersSize(scale * mCornerSize);
    }

    // Column k and row k start at the same offset.
    const auto cell = [&](int k) { return Utils::LayoutPixels(M + (static_cast<double>(K) + S) * k + S); };
    // R is the number of knobs in an incomplete last row that gets centred, for rows of 3 or 4
    // only. Other row lengths fill from the left. With fewer knobs than P the grid itself is
    // narrower, so nothing needs centring.
    const int R = (count < P || (P != 3 && P != 4)) ? 0 : count % P;
    for (int i = 0; i < count - R; ++i)
        PlaceKnob(static_cast<std::size_t>(i), cell(i % P), cell(i / P));
    // Five knobs in rows of 3 leave R = 2. With W = 170, K = 40 and S = 10, centre is 65 and the
    // two go to 40 and 90, which leaves 40 free on either side.
    if (R > 0)
    {
        const int lastY = cell((count - R) / P);
        const int centre = (W - K) / 2;
        std::vector<int> xs;
        if (P == 4)
        {
            if (R == 1)
                xs = {centre};
            else if (R == 2)
                xs = {cell(cols / 2 - 1), cell(cols / 2)};
            else
                xs = {centre - (K + S), centre, centre + (K + S)};
        }
        else if (R == 1)
            xs = {centre};
        else
            xs = {centre - (K + S) / 2, centre + (K + S) / 2};
        for (std::size_t j = 0; j < xs.size(); ++j)
            PlaceKnob(static_cast<std::size_t>(count - R) + j, xs[j], lastY);
    }

    // Knobs are reused between refreshes, so those past the last assignment may still show an
    // earlier one.
    for (std::size_t i = n; i < mAmountKnobs.size(); ++i)
        mAmountKnobs[i]->setVisible(false);
    for (std::size_t i = n; i < mSidechainKnobs.size(); ++i)
        mSidechainKnobs[i]->setVisible(false);
    // Opened last, when bounds and bindings are in place.
    OpenComponent();
}

// Shared by Refresh and PlaceKnob, so that the grid and the knobs in it use one rounded size.
int SourceEditorBase::ScaledKnobSize() const
{
    return Utils::LayoutPixels(static_cast<double>(mKnobSize) * GetScaleFactor());
}

juce::Colour SourceEditorBase::DimmedIfInactive(juce::Colour colour, const ShownAssignment& assignment)
{
    // While one assignment is pending, all the others are dimmed. The pending one is still dimmed
    // if its assignment is inactive.
    const bool othersPending = mPendingAssignment && *mPendingAssignment != assignment.mAmountParamId;
    if (othersPending || !IsAssignmentActive(assignment.mSource, GetOwnerIndex()))
        return colour.withAlpha(kDimmedAlpha);
    return colour;
}

// Binds the knob at this position to the entry at the same position. The index must be within both
// lists; Refresh sees to that by stopping at the smaller size.
void SourceEditorBase::PlaceKnob(std::size_t index, int x, int y)
{
    const ShownAssignment& a = mShownAssignments[index];
    const int K = ScaledKnobSize();
    SoftKnob& knob = *mAmountKnobs[index];
    knob.setBounds(x, y, K, K);
    knob.SetParamIdForIndex(0, a.mAmountParamId);
    // The knob may have shown another parameter until now, so its view is brought up to date by
    // hand after the rebinding.
    knob.UpdateViewFromModel(a.mAmountParamId);

    const juce::Colour colour = DimmedIfInactive(a.mSourceColour, a);
    // The colour is applied only when it differs from the last one, which spares the knob the
    // update on most refreshes.
    if (mAppliedColours[index] != colour)
    {
        mAppliedColours[index] = colour;
        knob.SetBorderColour(colour);
        knob.UpdateOnColorChanged();
    }
    knob.setVisible(true);
    if (!mSrcTooltips.empty() && a.mSource < mSrcTooltips.size())
        knob.mTooltipTemplate = mSrcTooltips[a.mSource] + ": @";
    knob.repaint();

    // There may be fewer sidechain knobs than amount knobs, or none.
    if (index >= mSidechainKnobs.size())
        return;
    SoftKnob& sidechain = *mSidechainKnobs[index];
    if (!a.mSidechain)
    {
        sidechain.setVisible(false);
        return;
    }
    // Same bounds as the amount knob: the two lie on top of each other.
    sidechain.setBounds(x, y, K, K);
    sidechain.SetBorderColour(DimmedIfInactive(a.mSidechainColour, a));
    sidechain.UpdateOnColorChanged();
    sidechain.SetParamIdForIndex(0, a.mSidechain->mAmountParamId);
    sidechain.UpdateViewFromModel(a.mSidechain->mAmountParamId);
    sidechain.setVisible(true);
    sidechain.repaint();
}

//==============================================================================

void SourceEditorBase::NotifyHoveredSource()
{
    if (mSrcAssignedToCurrentDst)
        for (std::uint32_t i = 0; i < mSrcLimit; ++i)
            (*mSrcAssignedToCurrentDst)(i == mHoveredSource ? 1 : 0, static_cast<int>(i));
    if (mOneAmountIsHovered)
        (*mOneAmountIsHovered)(1);
}

void SourceEditorBase::setVisible(bool visible)
{
    // Runs before the base changes the visibility and sends one value per source, so hiding clears
    // them all. The entries must be current by then, which Refresh ensures by rebuilding them
    // before it opens the popup.
    if (mSrcIsEdited)
        for (std::uint32_t s = 0; s < IModulationEditor::mNbSrc; ++s)
        {
            const bool shown = visible && std::any_of(mShownAssignments.begin(), mShownAssignments.end(),
                                                      [s](const ShownAssignment& a) { return a.mSource == s; });
            (*mSrcIsEdited)(shown ? 1 : 0, static_cast<int>(s));
        }
    IModulationEditor::setVisible(visible);
}

void SourceEditorBase::MouseEnteredGroup(const juce::MouseEvent& event)
{
    IModulationEditor::MouseEnteredGroup(event);
    // Delayed, so that a pointer merely passing over sends no hover notice from here.
    startTimer(kNotifyHoverTimer, kSourceHoverDelayMs);
}

void SourceEditorBase::MouseExitedGroup(const juce::MouseEvent& event)
{
    // The base closes later unless the pointer went back onto the owner.
    IModulationEditor::MouseExitedGroup(event);
    // A notice still waiting is dropped, and the end of the hover is sent after the same delay.
    stopTimer(kNotifyHoverTimer);
    startTimer(kEndHoverTimer, kSourceHoverDelayMs);
}

void SourceEditorBase::timerCallback(int timerId)
{
    switch (timerId)
    {
    case kNotifyHoverTimer:
        // JUCE timers repeat until stopped, so each case stops its own to fire once.
        stopTimer(timerId);
        NotifyHoveredSource();
        break;
    case kEndHoverTimer:
        stopTimer(timerId);
        if (mOneAmountIsHovered)
            (*mOneAmountIsHovered)(0);
        break;
    case kShowOnOwnerTimer:
        stopTimer(timerId);
        // The entries may have been rebuilt during the delay, so the stored position is checked
        // again.
        if (mHoveredKnob && *mHoveredKnob < mShownAssignments.size())
            ShowModulationOnOwner(mShownAssignments[*mHoveredKnob]);
        break;
    default:
        IModulationEditor::timerCallback(timerId);
        break;
    }
}

void SourceEditorBase::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component,
                                                  const juce::MouseEvent& /*event*/)
{
    if (GetOwner() == nullptr)
        return;
    // Knobs past n are hidden and have no entry, so the search leaves them out.
    const std::size_t n = std::min(mShownAssignments.size(), mAmountKnobs.size());
    const auto end = mAmountKnobs.begin() + static_cast<std::ptrdiff_t>(n);
    const auto found = std::find(mAmountKnobs.begin(), end, component);
    if (found == end)
        return;
    const auto i = static_cast<std::size_t>(found - mAmountKnobs.begin());
    const ShownAssignment& a = mShownAssignments[i];
    // The owner's display waits for the delay, while the signals below go out at once.
    startTimer(kShowOnOwnerTimer, kSourceHoverDelayMs);
    mHoveredKnob = static_cast<std::uint8_t>(i);
    mHoveredSource = a.mSource;
    NotifyHoveredSource();
    if (mEditedModAmountId)
        (*mEditedModAmountId)(a.mAmountParamId, GetOwnerIndex());
    if (mEditedModAmountDestId)
        (*mEditedModAmountDestId)(1, GetOwnerIndex());
    if (mEditedModAmountSrc)
        (*mEditedModAmountSrc)(a.mSource);
}

void SourceEditorBase::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* /*component*/,
                                                 const juce::MouseEvent& /*event*/)
{
    if (mEditedModAmountDestId)
        (*mEditedModAmountDestId)(0, GetOwnerIndex());
    // The timer is stopped as well; otherwise a short hover could still bring the display up after
    // the pointer has left.
    HideModulationOnOwner();
    stopTimer(kShowOnOwnerTimer);
    mHoveredKnob.reset();
}

// The lists hold plain pointers, so a deleted component must leave them before the next Refresh
// uses them. It is only compared by address here.
void SourceEditorBase::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    const auto found = std::find(mAmountKnobs.begin(), mAmountKnobs.end(), component);
    if (found != mAmountKnobs.end())
    {
        // Goes first, since erasing the knob invalidates found. Dropping the same position from
        // both lists keeps them aligned.
        mAppliedColours.erase(mAppliedColours.begin() + (found - mAmountKnobs.begin()));
        mAmountKnobs.erase(found);
        // Later knobs have moved down by one, so a stored position may now mean another knob.
        mHoveredKnob.reset();
    }
    std::erase(mSidechainKnobs, component);
    if (component == mBackground)
        mBackground = nullptr;
}

//==============================================================================

bool SourceEditorBase::CreateSignal(const std::string& name)
{
    // The chain stops at the first name that matches, and the base sees only names that none of
    // these took. Signal members are tested before each use, since one that nobody asked for stays
    // empty.
    return CreateOwnSignal(name, "SrcAssignedToCurrentDst", mSrcAssignedToCurrentDst)
        || CreateOwnSignal(name, "OneAmountIsHovered", mOneAmountIsHovered)
        || CreateOwnSignal(name, "SrcIsEdited", mSrcIsEdited)
        || CreateOwnSignal(name, "EditedModAmountId", mEditedModAmountId)
        || CreateOwnSignal(name, "EditedModAmountDestId", mEditedModAmountDestId)
        || CreateOwnSignal(name, "EditedModAmountSrc", mEditedModAmountSrc) || IModulationEditor::CreateSignal(name);
}

// Handlers change the stored setting and refresh nothing themselves: a new colour is picked up
// when Refresh next rebuilds the entries. An index outside the list is ignored.
bool SourceEditorBase::CreateSlot(const std::string& name)
{
    if (name == "SetSrcIsBipolar")
        RegisterSlot<void(int, int)>(name, [this](int source, int on) {
            if (source >= 0 && static_cast<std::size_t>(source) < mBipolar.size())
                mBipolar[static_cast<std::size_t>(source)] = on != 0;
        });
    else if (name == "SetSrcTooltip")
        RegisterSlot<void(const std::string&, int)>(name, [this](const std::string& text, int source) {
            // The list is empty when the XML gave no src-tooltips, and no text can then be set.
            if (source >= 0 && static_cast<std::size_t>(source) < mSrcTooltips.size())
                mSrcTooltips[static_cast<std::size_t>(source)] = text;
        });
    else if (name == "SetSrcColor")
        RegisterSlot<void(const std::string&, int)>(name, [this](const std::string& text, int source) {
            if (source < 0 || static_cast<std::size_t>(source) >= mSrcColors.size())
                return;
            // A text that is no colour gives the library's default colour, as an unset drawable has.
            mSrcColors[static_cast<std::size_t>(source)] =
                DeclarativeUI::ColourFromSlotText(text, "SetSrcColor", GetName()).value_or(juce::Colour());
        });
    else
        return IModulationEditor::CreateSlot(name);
    return true;
}

//==============================================================================

SourceEditorWithSlots::SourceEditorWithSlots(const XmlNode& element, const std::string& name,
                                             DeclarativeUI::SShared& shared,
                                             const DeclarativeUI::ParamListDeclaration& declared)
    : SourceEditorBase(element, name, shared),
      ModulationSlotsParamController(shared.mParameterControllerGenerator, this, declared,
                                     IModulationEditor::mNbDest, IModulationEditor::mNbSrc, IModulationEditor::mSrcLimit)
{
}

// The parameter list is built with the counts held by the editor part, so that part must be
// initialised before it. An id count that fits neither slot form throws from here.
std::unique_ptr<DeclarativeUI::SmartComponent> SourceEditorWithSlots::Create(const XmlNode& element,
                                                                             const std::string& name,
                                                                             DeclarativeUI::SShared& shared)
{
    return std::make_unique<SourceEditorWithSlots>(element, name, shared,
                                                   ReadModulationEditorParams(element, name, shared));
}

std::vector<ModulationAssignment> SourceEditorWithSlots::GetSourcesOfDest(std::int32_t dest)
{
    // The class name is needed: a bare call would find this method again and recurse without end.
    // The same holds for the forwarders below.
    return ModulationSlotsParamController::GetSourcesOfDest(dest);
}

std::optional<std::int32_t> SourceEditorWithSlots::AssignSource(std::int32_t source, std::int32_t dest)
{
    return ModulationSlotsParamController::AssignSource(source, dest);
}

void SourceEditorWithSlots::RemoveAssignment(std::int32_t amountParamId)
{
    ModulationSlotsParamController::RemoveAssignment(amountParamId);
}

//==============================================================================

SourceEditorWithMatrix::SourceEditorWithMatrix(const XmlNode& element, const std::string& name,
                                               DeclarativeUI::SShared& shared,
                                               const DeclarativeUI::ParamListDeclaration& declaration)
    : SourceEditorBase(element, name, shared),
      SourceEditorMatrixParamList(shared.mParameterControllerGenerator, this, declaration, IModulationEditor::mNbDest,
                                  IModulationEditor::mNbSrc)
{
    // The list takes the destination count from "current-mod-dest" when it is bound.
    IModulationEditor::mNbDest = SourceEditorMatrixParamList::GetNbDest();
}

std::unique_ptr<DeclarativeUI::SmartComponent> SourceEditorWithMatrix::Create(const XmlNode& element,
                                                                              const std::string& name,
                                                                              DeclarativeUI::SShared& shared)
{
    return std::make_unique<SourceEditorWithMatrix>(element, name, shared,
                                                    ReadModulationEditorParams(element, name, shared));
}

std::vector<ModulationAssignment> SourceEditorWithMatrix::GetSourcesOfDest(std::int32_t dest)
{
    // Passes the displayed sources along, which the slot editor does not do.
    return SourceEditorMatrixParamList::GetSourcesOfDest(dest, mSrcDisplayed);
}

// Replaces the base's constant answer, so knobs of this editor can be dimmed without any
// assignment pending.
bool SourceEditorWithMatrix::IsAssignmentActive(std::int32_t source, std::int32_t dest)
{
    return SourceEditorMatrixParamList::IsAssignmentActive(source, dest);
}

std::optional<std::int32_t> SourceEditorWithMatrix::AssignSource(std::int32_t source, std::int32_t dest)
{
    return SourceEditorMatrixParamList::AssignSource(source, dest);
}

void SourceEditorWithMatrix::RemoveAssignment(std::int32_t amountParamId)
{
    SourceEditorMatrixParamList::RemoveAssignment(amountParamId);
}

// Reacts to the two selection parameters alone, and only when both are bound.
void SourceEditorWithMatrix::UpdateViewFromModel(std::int32_t paramId)
{
    if (mParamIds.size() < 6)
        return;
    const std::int32_t src = GetRoleParamId(kCurrentModSrc);
    const std::int32_t dest = GetRoleParamId(kCurrentModDest);
    if (src == -1 || dest == -1 || (paramId != src && paramId != dest))
        return;
    const float srcValue = GetParameterControllerAt(kCurrentModSrc).GetValue();
    const float destValue = GetParameterControllerAt(kCurrentModDest).GetValue();
    // Either selection above 0 keeps the popup away, and both must return to 0 to release it. The
    // lock is set before closing, so a Refresh in between cannot open the popup again.
    if (srcValue > 0.0f || destValue > 0.0f)
    {
        SetSelectionLock(true);
        CloseComponent();
    }
    else
        SetSelectionLock(false);
}

} // namespace Corvell::JuceCorvellLib
