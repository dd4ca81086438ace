/*
 * Builds the XML of a preset browser panel from a mask of parts, and sets up a fixture that shows
 * such a panel over preset files in a temporary folder. The fixture's constructor writes the files
 * first, then creates the controller over a database in the same folder, fills its list and hands
 * it to the preset manager. Each build afterwards drops the previous view, writes the XML to a
 * file and has the UI builder read it. The calls recorded during a build are thrown away, so a
 * test sees only those that follow.
 */
#include "tests/jucecorvelllib/widgets/presetbrowser/PresetBrowserTestSupport.h"

namespace KeystrandTest
{

namespace
{
// What the result list and its header require.
const char* const kListLook = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000" font="DejaVu Sans" )"
                              R"(fontsize-title="14" fontsize="12" scrollbar-width="5" row-height="20" )"
                              R"(bg-hover-color="ff000000" bg-active-color="ff000000" text-hover-color="ff000000" )"
                              R"(text-active-color="ff000000" text-color-grey="ff000000" )";

// Title and bounds go in unescaped, so neither may break the XML; bounds is a run of ready-made
// attributes. An empty inner text gives a self-closing element, any other text an element with a
// closing tag.
std::string Element(const char* tag, const std::string& title, const std::string& bounds, const std::string& inner = {})
{
    return "<" + std::string(tag) + " title=\"" + title + "\" " + bounds + (inner.empty() ? "/>" : ">" + inner + "</" + tag + ">");
}

/** The search bar's suggestion popup, hidden, with every zone it requires. */
std::string SearchResultDialog()
{
    std::string zones;
    // Each category yields a zone with its result box inside: "Style" gives "Style Filter Zone"
    // around "Style Filter Result".
    for (const char* category : { "Instrument", "Type", "Subtype", "Style", "Banks", "Tonebazaar", "Designer", "Artist" })
        zones += Element("smartcomponent", std::string(category) + " Filter Zone", R"(x="0" y="0" w="100" h="20")",
                         Element("flex-horizontal", std::string(category) + " Filter Result",
                                 R"(x="0" y="0" w="100" h="20")"));
    return Element("search-result-dialog", "SearchResultDialog", R"(x="0" y="20" w="100" h="200" hide="1")", zones);
}
} // namespace

std::string PanelXml(unsigned parts)
{
    std::string inner;
    // The XML argument is put together whether or not the part is asked for; only the appending
    // depends on the mask. The parts come out in the order of these calls, not in the order of
    // their bits.
    const auto add = [&](unsigned part, const std::string& xml) {
        if ((parts & part) != 0)
            inner += xml;
    };
    // The shared look text ends in a space, so the bounds can follow it directly.
    add(kHeader, Element("presetbrowserresultlistheader", "PRL Header", std::string(kListLook) + R"(x="0" y="40" w="400" h="20")",
                         Element("button", "PRL Header Favorites Button", R"(x="300" y="0" w="20" h="20")")
                             + Element("button", "PRL Header Featured Button", R"(x="330" y="0" w="20" h="20")")
                             + Element("button", "PRL Header Random", R"(x="360" y="0" w="20" h="20")")));
    add(kResultList, Element("presetbrowserresultlist", "PRL Body", std::string(kListLook) + R"(x="0" y="60" w="400" h="200")"));
    add(kPacksPanel, Element("test-filter-panel", "List Packs Filter", R"(x="0" y="0" w="10" h="10")"));
    add(kTypesPanel, Element("simplefilledcomponent", "List Types Filter", R"(item-h="20" x="0" y="0" w="100" h="40")"));
    add(kFilterPanels, Element("smartcomponent", "Grid Filter Panel", R"(x="0" y="0" w="10" h="10")")
                           + Element("smartcomponent", "List Filters Container", R"(x="0" y="0" w="10" h="10")"));
    add(kHomeButton, Element("button", "Home Page Button", R"(x="0" y="0" w="10" h="10")")
                         + Element("smartcomponent", "Home Panel", R"(x="0" y="0" w="10" h="10")"));
    add(kBanksButton, Element("button", "Browser Sound Banks Button", R"(x="10" y="0" w="10" h="10")"));
    add(kTabButtons, Element("button", "All Sounds Button", R"(x="20" y="0" w="10" h="10")")
                         + Element("button", "Liked Sounds Button", R"(x="30" y="0" w="10" h="10")")
                         + Element("button", "User Filter Button", R"(x="40" y="0" w="10" h="10")")
                         + Element("button", "filter_button", R"(x="50" y="0" w="10" h="10")")
                         + Element("button", "clear_searchbar_button", R"(x="60" y="0" w="10" h="10")"));
    add(kSearchBar, Element("smartsearchbarpresetbrowser", "searchbar", R"(x="100" y="0" w="100" h="20" editable="1")"));
    add(kFilterButtons, Element("button", "Types Filter Button", R"(x="0" y="20" w="10" h="10")")
                            + Element("button", "Variations Filter Button", R"(x="10" y="20" w="10" h="10")")
                            + Element("button", "Characteristics Filter Button", R"(x="20" y="20" w="10" h="10")")
                            + Element("button", "Packs Filter Button", R"(x="30" y="20" w="10" h="10")"));
    add(kTagTitle, Element("label", "Browse Panel Title Current Tag", R"(x="200" y="0" w="100" h="20")"));
    std::string xml = Element("presetbrowser", "Browser", R"(x="0" y="0" w="400" h="300")", inner);
    // The search bar's bit adds two things: the bar inside the panel and its popup here, beside
    // the panel and not within it.
    if ((parts & kSearchBar) != 0)
        xml += SearchResultDialog();
    // The popup is a sibling of the panel too, so it is appended to the outer text and not through
    // the lambda.
    if ((parts & kMessagePopup) != 0)
        xml += Element("message-popup", "MessagePopup", R"(x="0" y="0" w="400" h="300" hide="1")",
                       Element("label", "MessagePopup Title", R"(x="0" y="10" w="400" h="30")")
                           + Element("label", "MessagePopup Message", R"(x="20" y="60" w="360" h="100")")
                           + Element("button", "MessagePopup Buttons 1", R"(x="20" y="250" w="100" h="30")")
                           + Element("button", "MessagePopup Buttons 2", R"(x="150" y="250" w="100" h="30")")
                           + Element("button", "MessagePopup Buttons 3", R"(x="280" y="250" w="100" h="30")"));
    return xml;
}

PresetBrowserPanelTest::PresetBrowserPanelTest()
{
    const fs::path root = mFolder / "presets";
    // Three banks of three presets make nine files, such as "F Grand 0" and "U Mine 2". In each
    // bank the first two are by "Designer A" and the last by "Designer B".
    for (const auto& [bank, factory] :
         std::vector<std::pair<std::string, bool>> { { "Grand", true }, { "Shared", true }, { "Mine", false } })
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = (factory ? "F " : "U ") + bank + " " + std::to_string(i);
            PresetData preset(PresetDataId(bank, name, "Keys", i == 2 ? "Designer B" : "Designer A"));
            // This key must agree with the folder that PresetPath picks and with the instrument
            // name handed to the controller below.
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mId.mIsFactory = factory;
            preset.mParameters = { { "Volume", 0.5f } };
            const fs::path path = PresetPath(bank, name, factory);
            fs::create_directories(path.parent_path());
            // An EXPECT is used because a fatal assertion returns from the function, which a
            // constructor does not allow. A failed write is reported and the setup goes on.
            EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
    auto controller = std::make_unique<RecordingBrowserController>(
        (root / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
    controller->Init(false);
    controller->PollPendingTask();
    // Read after the poll, so keys that are in the model by then are kept. The fallback has to be
    // in place before the list is filled.
    if (controller->GetModel()->instrumentKeys.empty())
        controller->GetModel()->instrumentKeys = { "82" };
    controller->UpdatePresetList(true, false);
    controller->SetScreenReaderAnnouncer(&mAnnouncer);
    // Taken before the move, which leaves the unique pointer empty. The object stays where it is,
    // so the raw pointer holds for as long as the manager keeps the controller.
    mController = controller.get();
    mManager.SetPresetBrowserController(std::move(controller));
    // The destructor turns this off again, so the setting does not outlast the fixture.
    SetAccessibilityAnnouncementsEnabled(true);
}

PresetBrowserPanelTest::~PresetBrowserPanelTest()
{
    SetAccessibilityAnnouncementsEnabled(false);
    // The widgets go while the builder, the model and the manager they were built with still
    // exist.
    mRoot.DeleteAllChildren();
    // JUCE's removeAllChildren detaches components without deleting them, so it follows the
    // deletion and cannot replace it.
    mRoot.removeAllChildren();
    mBuilder.reset();
}

fs::path PresetBrowserPanelTest::PresetPath(const std::string& bank, const std::string& name, bool factory) const
{
    // The constructor writes its files with this same function, so a test gets the very path of a
    // preset. Nothing checks that the file exists.
    return mFolder / "presets" / GetInstrumentFolderName(82) / (factory ? "Factory" : "User") / bank / name;
}

std::string PresetBrowserPanelTest::Build(unsigned parts) { return BuildXml(PanelXml(parts)); }

std::string PresetBrowserPanelTest::BuildXml(const std::string& components)
{
    mRoot.DeleteAllChildren();
    mRoot.removeAllChildren();
    // Released first, because the assignment below would otherwise create the new builder while
    // the old one still lives.
    mBuilder.reset();
    mBuilder = std::make_unique<PanelBuilder>(&mRoot, mModel, &mManager);
    const fs::path path = mFolder / "view.xml";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // builder reads the file.
    std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components
                            + "</components></rootnode>");
    const auto built = DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    mController->Take();
    return built.mError;
}

PresetBrowser& PresetBrowserPanelTest::Panel()
{
    auto* panel = Find<PresetBrowser>("Browser");
    // A reference cannot be null, so a missing panel ends the test with an exception.
    if (panel == nullptr)
        throw std::runtime_error("no panel");
    return *panel;
}

std::int32_t PresetBrowserPanelTest::RowOf(const std::string& name) const
{
    const auto& results = mController->GetModel()->results;
    // The first row with the name wins; a name that is not in the list gives -1.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].mName == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

void PresetBrowserPanelTest::MakeCurrent(std::int32_t row)
{
    // A row of -1 turns into a huge index here, so at() throws and no wrong preset is picked.
    const BrowserPresetRecord& record = Model().results.at(static_cast<std::size_t>(row));
    mManager.state.mPreset = PresetData(record);
}

} // namespace KeystrandTest
