/*
 * Builds and drives the title row above the preset results: column titles, sort buttons, two
 * toggle buttons and the result count text. SetColumns fills mColumns, the base class lays those
 * columns out, and PlaceButtons then positions the toggles against the first one, so the layout
 * has to run in that order. Clicks on the toggles go out to listeners, and SetResultsText passes
 * its texts on through two signals. The derived class adds creation from an XML node and the
 * setters through which titles and toggles are changed from outside.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = PresetResultNames;

namespace
{
// `titles` must not be empty, since front() is read unconditionally. One title makes a fixed
// column; with more, as in { "DESIGNER", "BANK" }, the first is shown and the whole list becomes
// the column's choices.
ResultListColumn Column(std::vector<std::string> titles, float width, float padding, int justification)
{
    ResultListColumn column;
    column.mTitle = titles.front();
    if (titles.size() > 1)
        column.SetChoices(titles);
    column.mWidthRatio = width;
    column.mMarginRatio = padding;
    column.mJustification = justification;
    return column;
}
} // namespace

PresetsResultListHeader::PresetsResultListHeader(const std::string& componentName,
                                                 const ResultListAttributes& attributes)
    : ResultListHeader(componentName, attributes)
{
    SetColumns(false);
}

PresetsResultListHeader::~PresetsResultListHeader()
{
    // mRandomButton is left out because this class never registers as its listener. The pointers
    // are still null if the children were never loaded.
    for (Button* button : { mFavoritesButton, mFeaturedButton })
        if (button != nullptr)
            button->RemoveListener(this);
}

bool PresetsResultListHeader::CreateSignal(const std::string& name)
{
    // The calls are chained with ||, so the first one that returns true ends the search and the
    // base class is asked last.
    return CreateOwnSignal(name, Names::kNumSelectedText.c_str(), mNumSelectedText)
        || CreateOwnSignal(name, Names::kNumSelectedShowResultsText.c_str(), mNumSelectedShowResultsText)
        || ResultListHeader::CreateSignal(name);
}

// Replaces mColumns as a whole, so a chosen title or a sort button stored in the old entries is
// dropped. It reads mDesignerOnly, which therefore has to be set beforehand; changing that flag
// later does not alter columns already built.
void PresetsResultListHeader::SetColumns(bool twoColumns)
{
    mTwoColumns = twoColumns;
    constexpr int left = juce::Justification::centredLeft;
    if (twoColumns)
    {
        mColumns = { Column({ "NAME" }, 0.61f, 0.07f, left),
                     Column({ "TYPE" }, 0.42f, 0.08f, juce::Justification::centredRight) };
        return;
    }
    std::vector<std::string> third { "DESIGNER" };
    if (!mDesignerOnly)
        third.push_back("BANK");
    mColumns = { Column({ "NAME" }, 0.36f, 0.067f, left), Column({ "TYPE" }, 0.30f, 0.021f, left),
                 Column(third, 0.30f, 0.046f, left) };
}

void PresetsResultListHeader::UpdateAfterChildrenLoading()
{
    ResultListHeader::UpdateAfterChildrenLoading();
    const std::string me = getName().toStdString();
    // Looks a child up by this header's own name plus a suffix. A child of that name that is not a
    // Button counts as missing too: the cast gives null, which throws for a required button and is
    // returned for an optional one.
    const auto find = [&](const std::string& suffix, bool required) {
        auto* button = dynamic_cast<Button*>(FindChildComponent(me + suffix, true));
        if (button == nullptr && required)
            CORVELL_THROW(Names::kMissingPrefix + suffix);
        return button;
    };
    mFavoritesButton = find(Names::kFavoritesButton, true);
    mFeaturedButton = find(Names::kFeaturedButton, true);
    mRandomButton = find(Names::kRandomButton, false);
    mFavoritesButton->AddListener(this);
    mFeaturedButton->AddListener(this);
    PlaceButtons();
}

void PresetsResultListHeader::UpdateChildrenBounds()
{
    // The base lays the columns out as the list does: the titles stand over their cells.
    ResultListHeader::UpdateChildrenBounds();
    PlaceButtons();
}

// Moves the buttons horizontally and keeps their y. It reads mWidth, mX and mTextX of the first
// column, so the base layout must have run before.
void PresetsResultListHeader::PlaceButtons()
{
    if (mColumns.empty())
        return;
    const int pad = GetPadding();
    const ResultListColumn& first = mColumns.front();
    if (mFeaturedButton != nullptr)
    {
        // The button's centre sits the scaled offset to the left of the first column's right edge.
        // With padding 10, column width 300, button width 20 and an offset of 40 pixels, x is 10 +
        // 300 - 10 - 40 = 260.
        const int x = pad + first.mWidth - mFeaturedButton->getWidth() / 2
            - Utils::LayoutPixels(static_cast<double>(GetScaleFactor()) * mFeaturedIconOffset);
        mFeaturedButton->setTopLeftPosition(x, mFeaturedButton->getY());
    }
    if (mFavoritesButton != nullptr)
    {
        // Centres the button in the gap between the column's left edge and its text. With mX 0,
        // mTextX 40, padding 10 and button width 20, x is 20 + 10 - 10 = 20.
        const int x = (first.mTextX - first.mX) / 2 + pad - mFavoritesButton->getWidth() / 2;
        mFavoritesButton->setTopLeftPosition(x, mFavoritesButton->getY());
    }
}

void PresetsResultListHeader::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                      const juce::MouseEvent& event)
{
    const auto tell = [this](auto member, bool on) {
        // Iterates over a copy of the set, so a listener may add or remove listeners during the
        // call without invalidating the loop. Listeners that implement just the base interface
        // fail the cast and are skipped.
        for (ResultListHeader::IListener* listener : std::set<ResultListHeader::IListener*>(mListeners))
            if (auto* own = dynamic_cast<IListener*>(listener))
                (own->*member)(on, true);
    };
    // The null test matters because the button pointers are null until the children are loaded: a
    // null component would otherwise match and be dereferenced.
    if (component != nullptr && component == mFavoritesButton)
        tell(&IListener::OnLikedFirstToggled, mFavoritesButton->GetToggleState());
    else if (component != nullptr && component == mFeaturedButton)
        tell(&IListener::OnFeaturedFirstToggled, mFeaturedButton->GetToggleState());
    else
        ResultListHeader::onSmartComponentClicked(component, event);
}

std::string PresetsResultListHeader::ResultsText(int selected, int total)
{
    // Totals of 0 and 1 use the singular, and a single selected preset is not mentioned: (0, 1)
    // gives "1 preset", (2, 5) gives "5 presets ( 2 selected )".
    std::string text = std::to_string(total) + " preset" + (total > 1 ? "s" : "");
    if (selected > 1)
        text += " ( " + std::to_string(selected) + " selected )";
    return text;
}

std::string PresetsResultListHeader::ShowResultsText(int total)
{
    return "Show results (" + std::to_string(total) + ")";
}

void PresetsResultListHeader::SetResultsText(int selected, int total)
{
    mResultsText = ResultsText(selected, total);
    // Either signal may be null, in which case its text is simply not sent; mResultsText is stored
    // regardless.
    if (mNumSelectedText)
        (*mNumSelectedText)(mResultsText);
    if (mNumSelectedShowResultsText)
        (*mNumSelectedShowResultsText)(ShowResultsText(total));
    repaint();
}

void PresetsResultListHeader::ResetSort()
{
    for (std::size_t k = 0; k < mColumns.size() && k < 2; ++k)
    {
        ResultListColumn& column = mColumns[k];
        column.mChoiceIndex = 0;
        if (!column.mChoices.empty())
            column.mTitle = column.mChoices.front();
    }
    // Matches the number of columns SetColumns builds. A column without a sort button is skipped.
    const std::size_t sorted = mTwoColumns ? 2 : 3;
    for (std::size_t k = 0; k < mColumns.size() && k < sorted; ++k)
        if (mColumns[k].mSortButton != nullptr)
        {
            mColumns[k].mSortButton->SetToggleState(false);
            // The list sorts them ascending again: their carets say so.
            SetSortDirection(k, true);
        }
    SetSortColumn(0);
    repaint();
}

//==============================================================================

std::unique_ptr<DeclarativeUI::SmartComponent> PresetBrowserResultListHeader::Create(const XmlNode& node,
                                                                                     const std::string& name,
                                                                                     DeclarativeUI::SShared& shared,
                                                                                     const IPresetManager* presetManager)
{
    const ResultListAttributes attributes = ResultList::GetResultListAttribute(node, name, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    auto header = std::make_unique<PresetBrowserResultListHeader>(name, attributes);
    // Must come before SetColumns, which decides from this flag whether "BANK" is offered. Without
    // a preset manager the flag is false and both choices appear.
    header->SetDesignerOnly(presetManager != nullptr && presetManager->IsPatchery());
    header->SetColumns(GetBoolAttributeOrDefault(Names::kDisplayOnlyTwoColumns, &node, style, false,
                                                 shared.mNumericConstants));
    header->SetFeaturedIconOffset(JuceCorvellLib::GetAttribute<int>(Names::kFeaturedIconOffset, &node, style, 40,
                                                                     shared.mNumericConstants,
                                                                     std::numeric_limits<int>::max()));
    return header;
}

std::size_t PresetBrowserResultListHeader::GetColumnCount() const
{
    return mColumns.size();
}

std::vector<std::string> PresetBrowserResultListHeader::GetColumnChoices(std::size_t column) const
{
    return column < mColumns.size() ? mColumns[column].mChoices : std::vector<std::string>();
}

void PresetBrowserResultListHeader::SetColumnChoice(std::size_t column, std::size_t choice)
{
    // A column without choices refuses every index. With three columns and both choices offered,
    // (2, 1) shows "BANK", while (0, 0) does nothing because "NAME" is a fixed title.
    if (column >= mColumns.size() || choice >= mColumns[column].mChoices.size())
        return;
    mColumns[column].mChoiceIndex = choice;
    mColumns[column].mTitle = mColumns[column].mChoices[choice];
    repaint();
}

void PresetBrowserResultListHeader::SetColumnText(std::size_t column, const std::string& text)
{
    if (column >= mColumns.size())
        return;
    // Changes the shown title alone; mChoiceIndex and mChoices keep their values.
    mColumns[column].mTitle = text;
    repaint();
}

void PresetBrowserResultListHeader::SetFavoritesToggle(bool on)
{
    // Does nothing until UpdateAfterChildrenLoading has found the button.
    if (mFavoritesButton != nullptr)
        mFavoritesButton->SetToggleState(on);
}

void PresetBrowserResultListHeader::SetFeaturedToggle(bool on)
{
    if (mFeaturedButton != nullptr)
        mFeaturedButton->SetToggleState(on);
}

void PresetBrowserResultListHeader::Relayout()
{
    UpdateChildrenBounds();
    repaint();
}

} // namespace Corvell::JuceCorvellLib
