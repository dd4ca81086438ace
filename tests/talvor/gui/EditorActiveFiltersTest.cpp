// The browser's active filters in the product's editor: a filter a search chip applies shows in
// the strip beside the search, and a click on it there takes it off again; "Clear" takes every
// filter off, the strip's entries stay inside it at every size, and after an import the strip
// names the bank the import selected.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActiveFiltersComponent;
using Corvell::JuceCorvellLib::BrowserToolbarPreset;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::IFileChooser;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::SearchResultDialog;

/** A file dialog the user answers later: it keeps its answer until the test gives it. */
class LateChooser : public IFileChooser
{
public:
    void Choose(const FileChooserRequest&, Done done) override { mPending = std::move(done); }
    /** The user picks `path`; false when no dialog is open. */
    bool Answer(const std::string& path)
    {
        if (!mPending)
            return false;
        Done done = std::move(mPending);
        mPending = nullptr;
        done({ path });
        return true;
    }
    Done mPending;
};

class EditorActiveFiltersTest : public BrowserEditorTest
{
protected:
    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }

    /** The strip's entries as the editor places them, in the root's coordinates. */
    std::vector<juce::Rectangle<int>> EntryAreas()
    {
        return RunOnMessageThread([&] {
            std::vector<juce::Rectangle<int>> areas;
            auto* strip = Find<ActiveFiltersComponent>("Active Filters");
            juce::Component& root = *mController->GetRootViewComponent();
            for (std::size_t k = 0; strip != nullptr && k < strip->GetEntryCount(); ++k)
                if (const EditableButton* entry = strip->GetEntry(k); entry != nullptr && entry->isVisible())
                    areas.push_back(root.getLocalArea(entry, entry->getLocalBounds()));
            return areas;
        });
    }

    juce::Rectangle<int> AreaOf(const char* title)
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(title);
            juce::Component& root = *mController->GetRootViewComponent();
            return component != nullptr ? root.getLocalArea(component, component->getLocalBounds()) : juce::Rectangle<int>();
        });
    }

    /** The strip's entries a user sees, inside the browser. */
    std::vector<std::string> ShownFilters()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> shown;
            auto* strip = Find<ActiveFiltersComponent>("Active Filters");
            juce::Component* browser = Find("Preset Browser");
            for (std::size_t k = 0; strip != nullptr && k < strip->GetEntryCount(); ++k)
                if (const EditableButton* entry = strip->GetEntry(k); entry != nullptr && entry->isVisible() && strip->isVisible()
                    && browser->getLocalBounds().contains(browser->getLocalArea(entry, entry->getLocalBounds())))
                    shown.push_back(entry->GetText());
            return shown;
        });
    }
};

TEST_F(EditorActiveFiltersTest, ASearchChipsFilterShowsBesideTheSearchAndAClickThereTakesItOff)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    EXPECT_EQ(ShownFilters(), std::vector<std::string> {}) << "no filter at first";

    ASSERT_TRUE(Type("searchbar", "bell"));
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() == 1;
        });
    })) << "the search suggests one chip";
    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Find<SearchResultDialog>("SearchResultDialog")->GetChips().front()); }));
    RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
    ASSERT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Soft Bell" }; }))
        << "the Bells filter leaves " << ::testing::PrintToString(Rows());
    ASSERT_TRUE(Eventually([&] { return ShownFilters() == std::vector<std::string> { "Bells", "Clear" }; }))
        << "the strip shows " << ::testing::PrintToString(ShownFilters());

    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Find<ActiveFiltersComponent>("Active Filters")->GetEntry(0)); }));
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the filter is off: " << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownFilters().empty(); })) << "the strip shows " << ::testing::PrintToString(ShownFilters());
}

TEST_F(EditorActiveFiltersTest, ClearTakesEveryFilterOffAndTheEntriesStayInTheStripAtEverySize)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    for (const EditorSize& s : kEditorSizesTo150)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        // Two banks chosen, as the banks list chooses them.
        RunOnMessageThread([&] {
            Browser().GetFilterLists().banks.SetSelectedNames({ "Stage", "Studio" }, true);
            Browser().GetActiveFilters().Refresh();
        });
        ASSERT_TRUE(Eventually([&] { return Rows().size() == 4; })) << ::testing::PrintToString(Rows());
        ASSERT_TRUE(Eventually([&] { return ShownFilters().size() == 3; })) << ::testing::PrintToString(ShownFilters());
        const std::vector<std::string> shown = ShownFilters();
        EXPECT_EQ(shown.back(), "Clear");

        // The strip's row: from its top to the results header below it.
        const juce::Rectangle<int> header = AreaOf("PRL Header");
        const juce::Rectangle<int> placed = AreaOf("Active Filters");
        ASSERT_FALSE(header.isEmpty());
        ASSERT_FALSE(placed.isEmpty());
        const juce::Rectangle<int> strip(placed.getX(), placed.getY(), placed.getWidth(), header.getY() - placed.getY());
        const std::vector<juce::Rectangle<int>> entries = EntryAreas();
        ASSERT_EQ(entries.size(), 3u);
        for (std::size_t k = 0; k < entries.size(); ++k)
        {
            SCOPED_TRACE(shown[k]);
            EXPECT_TRUE(strip.contains(entries[k])) << entries[k].toString() << " outside the strip " << strip.toString();
            EXPECT_FALSE(entries[k].intersects(header)) << entries[k].toString() << " over the header " << header.toString();
        }

        // "Clear", where the editor draws it.
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* entries = Find<ActiveFiltersComponent>("Active Filters");
            const EditableButton* clear = entries->GetEntry(entries->GetShownCount() - 1);
            return clear != nullptr && clear->GetText() == "Clear" && ClickWhereDrawn(*clear);
        }));
        EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "no filter: " << ::testing::PrintToString(Rows());
        EXPECT_TRUE(Eventually([&] { return ShownFilters().empty(); })) << ::testing::PrintToString(ShownFilters());
        EXPECT_TRUE(RunOnMessageThread([&] { return Browser().GetFilterLists().banks.GetSelectedNames().empty(); }));
    }
}

TEST_F(EditorActiveFiltersTest, AfterAnImportTheStripNamesTheBankItSelected)
{
    // Two bundles of two presets each, as another instance's bank exports write them.
    const std::filesystem::path folder = MakeTempFolder("imports");
    const auto bundle = [&](const std::string& bank, const std::vector<std::string>& names) {
        std::vector<PresetData> presets;
        for (const std::string& name : names)
        {
            // Typed and signed as the factory pads are, as the browser lists presets.
            PresetData preset(PresetDataId(bank, name, "Pad", "Tester"));
            preset.mId.mType = "Pad";
            preset.mId.mSubtype = "Bright Pad";
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mParameters = { { "Volume", 0.25f } };
            presets.push_back(preset);
        }
        const std::filesystem::path path = folder / (bank + ".ksp");
        EXPECT_TRUE(Corvell::JuceCorvellLib::Export(path, presets, nullptr).mSuccess);
        return path;
    };
    const std::vector<std::string> xNames { "Import X One", "Import X Two" };
    const std::vector<std::string> yNames { "Import Y One", "Import Y Two" };
    const std::filesystem::path x = bundle("Bank X", xNames);
    const std::filesystem::path y = bundle("Bank Y", yNames);

    LateChooser chooser;
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* toolbar = Find<BrowserToolbarPreset>("Preset Toolbar");
        if (toolbar != nullptr)
            toolbar->SetFileChooser(&chooser);
        return toolbar != nullptr;
    }));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));

    const struct
    {
        const std::filesystem::path& file;
        const char* bank;
        const std::vector<std::string>& rows;
    } imports[] = { { x, "Bank X", xNames }, { y, "Bank Y", yNames } };
    for (const auto& import : imports)
    {
        SCOPED_TRACE(import.bank);
        AnswerMenusWith("Import...");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
        // The user takes a while over the dialog.
        ASSERT_TRUE(RunOnMessageThread([&] { return chooser.Answer(import.file.string()); })) << "no dialog open";
        WaitForMessageThread();
        EXPECT_TRUE(Eventually([&] { return ShownFilters() == std::vector<std::string> { import.bank, "Clear" }; }))
            << "the strip shows " << ::testing::PrintToString(ShownFilters());
        EXPECT_TRUE(Eventually([&] { return Rows() == import.rows; })) << "the results show " << ::testing::PrintToString(Rows());
    }
    RunOnMessageThread([&] {
        if (auto* toolbar = Find<BrowserToolbarPreset>("Preset Toolbar"))
            toolbar->SetFileChooser(nullptr);
        Browser().ClearAllFilters(true);
    });
}

} // namespace
