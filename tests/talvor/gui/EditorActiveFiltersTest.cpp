// The browser's active filters in the product's editor: a filter a search chip applies shows in
// the strip beside the search, and a click on it there takes it off again; "Clear" takes every
// filter off, the strip's entries stay inside it at every size, however many there are (the wheel
// brings each one into view), and after an import the strip names the bank the import selected.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/LateChooser.h"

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

#include <algorithm>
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
using Corvell::JuceCorvellLib::IFileChooser;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::SearchResultDialog;

class EditorActiveFiltersTest : public BrowserEditorTest
{
protected:
    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }

    /** A bundle of `presets` (bank, name), as another instance's bank exports write them, of
        the factory's `type` and `subtype`. */
    std::filesystem::path WriteBundle(const std::filesystem::path& path,
                                      const std::vector<std::pair<std::string, std::string>>& presets,
                                      const std::string& type = "Pad", const std::string& subtype = "Bright Pad")
    {
        std::vector<PresetData> written;
        for (const auto& [bank, name] : presets)
        {
            // Typed and signed as the factory's presets are, as the browser lists presets.
            PresetData preset(PresetDataId(bank, name, type, "Tester"));
            preset.mId.mType = type;
            preset.mId.mSubtype = subtype;
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mParameters = { { "Volume", 0.25f } };
            written.push_back(preset);
        }
        EXPECT_TRUE(Corvell::JuceCorvellLib::Export(path, written, nullptr).mSuccess);
        return path;
    }

    /** The toolbar's Preset › Import... with `file` picked in its dialog; false when no dialog opened. */
    bool Import(LateChooser& chooser, const std::filesystem::path& file)
    {
        AnswerMenusWith("Import...");
        if (!Click("Toolbar_Settings_Button"))
            return false;
        WaitForMessageThread();
        // The user takes a while over the dialog.
        const bool answered = RunOnMessageThread([&] { return chooser.Answer(file.string()); });
        WaitForMessageThread();
        return answered;
    }

    /** Opens the browser and imports `bundle` from the toolbar's menu; the import's report, over
        the browser until the user closes it, is closed. */
    void OpenTheBrowserAndImport(const std::filesystem::path& bundle)
    {
        LateChooser chooser;
        ASSERT_TRUE(UseChooser(&chooser));
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
        const bool imported = Import(chooser, bundle);
        UseChooser(nullptr);
        ASSERT_TRUE(imported) << "no dialog open";
        ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "no report of the import";
        ASSERT_TRUE(Click("MessagePopup Buttons 1"));
        ASSERT_TRUE(Eventually([&] { return !Shown("MessagePopup"); }));
    }

    /** The toolbar's dialogs answered by `chooser` (null: the toolkit's again). */
    bool UseChooser(IFileChooser* chooser)
    {
        return RunOnMessageThread([&] {
            auto* toolbar = Find<BrowserToolbarPreset>("Preset Toolbar");
            if (toolbar != nullptr)
                toolbar->SetFileChooser(chooser);
            return toolbar != nullptr;
        });
    }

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

    /** The strip's shown entries, in its order. */
    std::vector<const EditableButton*> Chips()
    {
        return RunOnMessageThread([&] {
            std::vector<const EditableButton*> chips;
            auto* strip = Find<ActiveFiltersComponent>("Active Filters");
            for (std::size_t k = 0; strip != nullptr && k < strip->GetShownCount(); ++k)
                if (const EditableButton* entry = strip->GetEntry(k); entry != nullptr && entry->isVisible())
                    chips.push_back(entry);
            return chips;
        });
    }

    /** Whether the user sees the whole of `chip`. Message thread. */
    bool WhollyShown(const EditableButton& chip)
    {
        juce::Component& root = *mController->GetRootViewComponent();
        return ShownArea(chip, chip.getLocalBounds(), root) == root.getLocalArea(&chip, chip.getLocalBounds());
    }

    /** A turn of the wheel over the middle of what the strip shows, as the user's wheel reaches it. */
    void TurnWheelOverStrip(float deltaY)
    {
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            auto* strip = Find<ActiveFiltersComponent>("Active Filters");
            const juce::Point<int> centre = ShownArea(*strip, strip->getLocalBounds(), root).getCentre();
            if (juce::Component* hit = root.getComponentAt(centre))
                TurnWheel(*hit, hit->getLocalPoint(&root, centre).toFloat(), deltaY);
        });
        WaitForMessageThread();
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

TEST_F(EditorActiveFiltersTest, ManyFiltersKeepToTheStripsRowAndTheWheelBringsEachIntoViewAtEverySize)
{
    // Eight banks of long names in one bundle: its import selects all eight.
    const std::vector<std::string> banks { "Late Night Felt Uprights", "Concert Grand Sessions",
                                           "Vintage Electric Tines", "Warm Analog Pad Collection",
                                           "Cinematic Piano Textures", "Stage Essentials Deluxe",
                                           "Lo-Fi Cassette Keys", "Prepared Piano Experiments" };
    std::vector<std::pair<std::string, std::string>> presets;
    for (const std::string& bank : banks)
        presets.emplace_back(bank, bank + " One");
    ASSERT_NO_FATAL_FAILURE(OpenTheBrowserAndImport(WriteBundle(MakeTempFolder("many") / "Many.ksp", presets)));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == banks.size(); })) << ::testing::PrintToString(Rows());

    // What of the strip the user sees keeps to its row: beside the search bar, before Close and
    // above the results' header, where a click sorts a column.
    const auto strayChips = [&] {
        return RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Rectangle<int> header = AreaOf("PRL Header");
            const juce::Rectangle<int> row = juce::Rectangle<int>::leftTopRightBottom(
                AreaOf("searchbar").getRight(), AreaOf("Preset Browser").getY(), AreaOf("Close Browser").getX(),
                header.getY());
            std::string found;
            for (const EditableButton* chip : Chips())
                if (const juce::Rectangle<int> shown = ShownArea(*chip, chip->getLocalBounds(), root);
                    !shown.isEmpty() && !row.contains(shown))
                    found += chip->GetText() + " at " + shown.toString().toStdString() + " outside "
                             + row.toString().toStdString() + (shown.intersects(header) ? ", over the header; " : "; ");
            return found;
        });
    };
    const auto clearShown = [&] {
        return RunOnMessageThread([&] {
            const std::vector<const EditableButton*> chips = Chips();
            return !chips.empty() && chips.back()->GetText() == "Clear" && WhollyShown(*chips.back());
        });
    };
    const auto chipShown = [&](std::size_t k) {
        return RunOnMessageThread([&] {
            const std::vector<const EditableButton*> chips = Chips();
            return k < chips.size() && WhollyShown(*chips[k]);
        });
    };
    // A swipe sideways over the strip, in a trackpad's small steps (14 pixels each), until `k`
    // shows whole: a notch of a mouse wheel steps 56, more than a long chip's room at 50 %.
    constexpr float kStep = 1.0f / 16.0f;
    const auto wheelTo = [&](std::size_t k, float deltaY) {
        for (int turn = 0; turn < 200 && !chipShown(k); ++turn)
            TurnWheelOverStrip(deltaY);
        return chipShown(k);
    };

    for (const EditorSize& s : kEditorSizesTo150)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        RunOnMessageThread([&] {
            Browser().GetFilterLists().banks.SetSelectedNames(banks, true);
            Browser().GetActiveFilters().Refresh();
        });
        ASSERT_TRUE(Eventually([&] { return Chips().size() == banks.size() + 1; })) << Chips().size() << " chips";
        EXPECT_EQ(strayChips(), "");
        EXPECT_TRUE(clearShown()) << "Clear out of view";

        // Every chip comes into view in turn, the first to the last.
        ASSERT_TRUE(wheelTo(0, kStep)) << "the wheel does not bring the first chip back";
        for (std::size_t k = 1; k < banks.size() + 1; ++k)
            EXPECT_TRUE(wheelTo(k, -kStep)) << "the wheel does not bring chip " << k << " into view";
        EXPECT_EQ(strayChips(), "");

        // The first one, clicked where it shows, goes; Clear shows again and takes the rest.
        ASSERT_TRUE(wheelTo(0, kStep));
        const std::string first = RunOnMessageThread([&] { return Chips().front()->GetText(); });
        ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Chips().front()); }));
        ASSERT_TRUE(Eventually([&] { return Chips().size() == banks.size(); })) << Chips().size() << " chips";
        EXPECT_TRUE(RunOnMessageThread([&] {
            const std::vector<std::string> selected = Browser().GetFilterLists().banks.GetSelectedNames();
            return selected.size() == banks.size() - 1
                   && std::find(selected.begin(), selected.end(), first) == selected.end();
        })) << first << " still chosen";
        EXPECT_EQ(strayChips(), "");
        ASSERT_TRUE(clearShown()) << "Clear out of view";
        ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Chips().back()); }));
        EXPECT_TRUE(Eventually([&] { return Chips().empty(); })) << Chips().size() << " chips";
        EXPECT_TRUE(RunOnMessageThread([&] { return Browser().GetFilterLists().banks.GetSelectedNames().empty(); }));
        EXPECT_TRUE(Eventually([&] { return Rows().size() == 6 + banks.size(); })) << ::testing::PrintToString(Rows());
    }
}

// The browser's top row at every size: a bank's chip, a type's chip and "Clear" show whole with no
// turn of the wheel, beside the tag on show and the count, each whole and none over another.
TEST_F(EditorActiveFiltersTest, ABankChipATypeChipAndClearShowWholeBesideTheTagAndTheCountAtEverySize)
{
    // A user's bank of electric pianos, its preset tagged and that tag on show.
    ASSERT_NO_FATAL_FAILURE(OpenTheBrowserAndImport(WriteBundle(MakeTempFolder("beta") / "Beta Three.ksp",
                                                                { { "Beta Three", "Beta 03" } }, "Electric Piano",
                                                                "Classic EP")));
    ASSERT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Beta 03" }; })) << ::testing::PrintToString(Rows());
    AnswerMenusWith("Orange");
    ASSERT_TRUE(RightClickRow(0));
    WaitForMessageThread();
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Orange") != nullptr; }); }));
    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Orange")); }));
    ASSERT_TRUE(Eventually([&] { return Shown("Current Tag Entry"); })) << "the tag on show has no entry";

    // What the text of `title` needs beyond its room; 0 when it shows whole. Message thread.
    const auto overflow = [&](const char* title) {
        auto* shown = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>(title);
        const auto& text = shown->GetTextPart();
        return text.GetFont().getStringWidthFloat(juce::String::fromUTF8(text.GetDisplayText().c_str()))
               - std::min(text.GetBounds().getWidth(), static_cast<float>(shown->getWidth()));
    };
    for (const EditorSize& s : kEditorSizesTo150)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        // The bank and the type, as their lists choose them.
        RunOnMessageThread([&] {
            Browser().GetFilterLists().banks.SetSelectedNames({ "Beta Three" }, true);
            Browser().GetFilterLists().types.SetSelectedNames({ "Electric Piano" }, true);
            Browser().GetActiveFilters().Refresh();
        });
        ASSERT_TRUE(Eventually([&] { return ShownFilters() == std::vector<std::string> { "Electric Piano", "Beta Three", "Clear" }; }))
            << ::testing::PrintToString(ShownFilters());
        const std::string cut = RunOnMessageThread([&] {
            std::string found;
            juce::Component& root = *mController->GetRootViewComponent();
            for (const EditableButton* chip : Chips())
                if (!WhollyShown(*chip))
                    found += chip->GetText() + " shows " + ShownArea(*chip, chip->getLocalBounds(), root).toString().toStdString()
                             + " of " + root.getLocalArea(chip, chip->getLocalBounds()).toString().toStdString() + "; ";
            return found;
        });
        EXPECT_EQ(cut, "") << "in the strip " << AreaOf("Active Filters Viewport").toString();

        // The row's parts, each inside the browser, none over another, the texts whole.
        const char* parts[] = { "searchbar", "PRL Results Count", "Current Tag Entry", "Active Filters Viewport", "Close Browser" };
        const juce::Rectangle<int> browser = AreaOf("Preset Browser");
        for (std::size_t k = 0; k < std::size(parts); ++k)
        {
            EXPECT_TRUE(browser.contains(AreaOf(parts[k]))) << parts[k] << " at " << AreaOf(parts[k]).toString();
            for (std::size_t n = k + 1; n < std::size(parts); ++n)
                EXPECT_FALSE(AreaOf(parts[k]).intersects(AreaOf(parts[n])))
                    << parts[k] << " at " << AreaOf(parts[k]).toString() << " over " << parts[n] << " at "
                    << AreaOf(parts[n]).toString();
        }
        for (const char* title : { "PRL Results Count", "Current Tag Entry" })
            EXPECT_LE(RunOnMessageThread([&] { return overflow(title); }), 0.0f) << title << "'s text is cut";
    }
}

TEST_F(EditorActiveFiltersTest, AfterAnImportTheStripNamesTheBankItSelected)
{
    // Two bundles of two presets each.
    const std::filesystem::path folder = MakeTempFolder("imports");
    const std::vector<std::string> xNames { "Import X One", "Import X Two" };
    const std::vector<std::string> yNames { "Import Y One", "Import Y Two" };
    const std::filesystem::path x = WriteBundle(folder / "Bank X.ksp", { { "Bank X", xNames[0] }, { "Bank X", xNames[1] } });
    const std::filesystem::path y = WriteBundle(folder / "Bank Y.ksp", { { "Bank Y", yNames[0] }, { "Bank Y", yNames[1] } });

    LateChooser chooser;
    ASSERT_TRUE(UseChooser(&chooser));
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
        ASSERT_TRUE(Import(chooser, import.file)) << "no dialog open";
        EXPECT_TRUE(Eventually([&] { return ShownFilters() == std::vector<std::string> { import.bank, "Clear" }; }))
            << "the strip shows " << ::testing::PrintToString(ShownFilters());
        EXPECT_TRUE(Eventually([&] { return Rows() == import.rows; })) << "the results show " << ::testing::PrintToString(Rows());
    }
    UseChooser(nullptr);
    RunOnMessageThread([&] { Browser().ClearAllFilters(true); });
}

} // namespace
