// The view files' seeds of the save popup, the preset info viewer and the browser combo box.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

// Assembles three view texts, for the combo box, the save popup and the info viewer, and stores
// each twice under one name, for GuiViewBuildFuzz and for GuiXmlFuzz. Small lambdas produce the
// repeated child elements from a title, and the last two texts reuse them. Within each text a
// fuller declaration stands beside ones that lack something, so a single seed covers both cases.
void WriteBrowserPopupSeeds()
{
    // The combo box: both item sources, an unknown one, a fixed button, and the declarations
    // without a button child or without "item-type".
    const std::string parts = "<textbox title=\"bc text\" x=\"0\" y=\"0\" w=\"170\" h=\"30\" editable=\"1\"/>"
                              "<button title=\"bc button\" x=\"170\" y=\"0\" w=\"30\" h=\"30\"/>";
    // The five boxes are 30 high and 40 apart, so the last one ends at 190 of the 200 available.
    // Four of them hold the same child text, and so repeat its titles; "bn" has a text box of its
    // own and no button, and "bm" has the full children but no item-type.
    const std::string bcSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<browsercombobox title=\"bp\" item-type=\"Packs\" x=\"0\" y=\"0\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox>"
          "<browsercombobox title=\"bt\" item-type=\"Types\" fixed-button-w=\"1\" x=\"0\" y=\"40\" w=\"200\" "
          "h=\"30\">" + parts + "</browsercombobox>"
          "<browsercombobox title=\"bo\" item-type=\"Other\" x=\"0\" y=\"80\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox>"
          "<browsercombobox title=\"bn\" item-type=\"Packs\" x=\"0\" y=\"120\" w=\"200\" h=\"30\">"
          "<textbox title=\"bn text\" x=\"0\" y=\"0\" w=\"200\" h=\"30\"/></browsercombobox>"
          "<browsercombobox title=\"bm\" x=\"0\" y=\"160\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_browser_combobox", bcSeed);
    Write("GuiXmlFuzz", "h_browser_combobox", bcSeed);

    // The save popup with every child and its own attribute, and one without its Ok button.
    const auto box = [](const std::string& name) {
        // The title is pasted in unescaped, so names must not contain characters that are special
        // in XML attributes.
        return "<textbox title=\"" + name + "\" x=\"10\" y=\"10\" w=\"200\" h=\"30\" editable=\"1\"/>";
    };
    // The children take their titles from the parent: "Save Pack Selector" gives "Save Pack
    // Selector text" and "Save Pack Selector button". Their widths, 170 and 30, fill the 200 of
    // the box.
    const auto combo = [](const std::string& name, const std::string& items) {
        return "<browsercombobox title=\"" + name + "\" item-type=\"" + items + "\" x=\"10\" y=\"50\" w=\"200\" "
               "h=\"30\"><textbox title=\"" + name + " text\" x=\"0\" y=\"0\" w=\"170\" h=\"30\"/><button title=\""
               + name + " button\" x=\"170\" y=\"0\" w=\"30\" h=\"30\"/></browsercombobox>";
    };
    // Every button made here gets the same bounds; only the title tells them apart.
    const auto button = [](const std::string& name) {
        return "<button title=\"" + name + "\" x=\"10\" y=\"90\" w=\"80\" h=\"30\"/>";
    };
    // Holds what both popups share. The Ok button is left out on purpose so that the first popup
    // can add it and the second can go without.
    const std::string fields = button("Toolbar_Save_Title") + box("Save Preset Name Editor") + box("Save Author Name Editor")
                               + box("Save Artist Name Editor") + combo("Save Pack Selector", "Packs")
                               + combo("Save Type Selector", "Types") + box("Save Comment Name Editor")
                               + "<simplefilledcomponent title=\"Save Viewer Characteristics Styles\" x=\"10\" y=\"130\" "
                                 "w=\"200\" h=\"40\" item-h=\"30\" elem-by-row=\"3\" padding=\"5\"/>"
                               + button("Save Buttons Cancel");
    // The second popup also omits editable-characteristics, close-on-click and darkening-color, so
    // it differs from the first by more than the Ok button.
    const std::string spSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<preset-save-popup title=\"PresetSavePopup\" editable-characteristics=\"0\" close-on-click=\"1\" "
        "darkening-color=\"80000000\" x=\"0\" y=\"0\" w=\"300\" h=\"200\">" + fields + button("Save Buttons Ok")
        + "</preset-save-popup>"
          "<preset-save-popup title=\"sp2\" x=\"0\" y=\"0\" w=\"300\" h=\"200\">" + fields
        + "</preset-save-popup></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_save_popup", spSeed);
    Write("GuiXmlFuzz", "h_preset_save_popup", spSeed);

    // The info viewer with every child, its own attribute and its three sets, and one without
    // its characteristics list.
    const std::string viewerFields = box("Preset Name Editor") + box("Preset Sound Designer Editor")
                                     + box("Preset Artist Editor") + combo("Preset Type Selector", "Types")
                                     + combo("Preset Pack Selector", "Packs") + box("Preset Comments Editor");
    // Serves both for the list inside the first viewer and for the three sets outside the viewers.
    const auto set = [](const std::string& name) {
        return "<smartfilledcomponent title=\"" + name + "\" x=\"0\" y=\"300\" w=\"300\" h=\"40\" item-h=\"30\" "
               "elem-by-row=\"4\" padding=\"2\"/>";
    };
    // The three sets are siblings of the viewers, not children, and come after both in the text.
    // They start at y 300, where the viewers end. The second viewer has neither the
    // characteristics list nor the editable-characteristics attribute.
    const std::string pvSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<preset-viewer title=\"PresetInfoViewer\" editable-characteristics=\"0\" x=\"0\" y=\"0\" w=\"300\" "
        "h=\"300\">" + set("preset_viewer_characteristics") + viewerFields
        + "</preset-viewer><preset-viewer title=\"pv2\" x=\"0\" y=\"0\" w=\"300\" h=\"300\">" + viewerFields
        + "</preset-viewer>" + set("Characteristics Set Styles") + set("Characteristics Set Genres")
        + set("Characteristics Set Characteristics") + "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_info_viewer", pvSeed);
    Write("GuiXmlFuzz", "h_preset_info_viewer", pvSeed);
}

} // namespace KeystrandSeeds
