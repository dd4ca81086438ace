#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** One skin offered to the user: the description file's name without extension, the name to
    show and the file name of the sub-skin it uses (empty when none). */
struct SkinEntry
{
    std::string name;
    std::string displayName;
    std::string subSkin;

    bool operator==(const SkinEntry&) const = default;
};

/** Where the chosen skin is kept between sessions (the preset manager's "__SKIN__" value). */
struct SkinStore
{
    std::function<std::optional<std::string>()> load;
    std::function<void(const std::string&)> save;
};

/** The skins a GUI document can use, found as ".xml" descriptions in "gui_xml/skins/" of
    the resource folders, and the choice among them, shown to the XML as the string constant
    "__SKIN__".
    @code
    GuiSkins skins(shared, store);
    skins.LoadSkins(true);                 // start of every document build
    skins.DefineSkinConstant(element);     // <string name="__SKIN__" value="dark"/>
    @endcode
    A stored choice that names no available skin falls back to the document's default skin,
    is logged and replaced in the store. GUI thread only.
*/
class GuiSkins
{
public:
    GuiSkins(SShared& shared, SkinStore store);

    static std::string GetSkinsFolder() { return "gui_xml/skins/"; }

    /** Rebuilds the list and takes the stored choice when it still exists. Throws when a
        "subskin" lacks "filename". */
    void LoadSkins(bool mainView);

    /** The constants section's "__SKIN__" element: the document's default skin, used when no
        skin is chosen yet. Throws when the default names no available skin. */
    void DefineSkinConstant(const XmlNode& element, bool mainView);

    const std::vector<SkinEntry>& GetSkins() const noexcept { return mSkins; }

private:
    void Choose(const std::string& name);

    SShared& mShared;
    SkinStore mStore;
    std::vector<SkinEntry> mSkins;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
