/*
 * Turns entry names into pictures by treating each name as an image path. Painting loads the image
 * and records the path per entry, and placing uses that record to restore the width after a
 * layout. Both steps end in the same width calculation, so an entry keeps its image's proportions
 * at the height the layout gave it.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledIcon.h"

#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{

bool Exists(const std::string& path)
{
    // The overload with an error code reports a failed lookup as false instead of throwing, which
    // matters because names need not be valid paths.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}

} // namespace

std::unique_ptr<SmartFilledIcon> SmartFilledIcon::Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<SmartFilledIcon>(name, settings);
}

void SmartFilledIcon::FitWidthToImage(EditableButton& entry)
{
    // The conversion to double comes first, so the division keeps its fraction until lround. At
    // height 40, a 200 x 100 image gives width 80, and a 100 x 300 image gives 13.33, rounded to
    // 13.
    const juce::Image image = entry.GetNamedImage("bg-image");
    const int height = entry.getHeight();
    // An image that could not be read has no height to divide by.
    const int width = image.getHeight() > 0
                          ? static_cast<int>(std::lround(std::max(
                                static_cast<double>(height) * image.getWidth() / image.getHeight(), 0.0)))
                          : 0;
    entry.setBounds(entry.getX(), entry.getY(), width, height);
}

void SmartFilledIcon::PaintEntry(EditableButton& entry, const std::string& name, bool, bool)
{
    // Skips reloading an image the entry already shows. The image test comes first, so operator[]
    // adds no map element for entries without one.
    if (entry.HasNamedImage("bg-image") && mIconPaths[&entry] == name)
        return;
    if (!Exists(name))
    {
        // Image and record go together; a path left behind would describe a picture the entry no
        // longer has.
        entry.RemoveNamedImage("bg-image");
        mIconPaths.erase(&entry);
        return;
    }
    entry.SetBackgroundImage("bg-image", name, false);
    mIconPaths[&entry] = name;
    FitWidthToImage(entry);
}

void SmartFilledIcon::PlaceEntryExtras(std::int32_t index)
{
    EditableButton* entry = GetEntry(static_cast<std::size_t>(index));
    if (entry == nullptr)
        return;
    const auto found = mIconPaths.find(entry);
    // An entry whose file has since disappeared keeps the width the layout gave it.
    if (found != mIconPaths.end() && entry->HasNamedImage("bg-image") && Exists(found->second))
        FitWidthToImage(*entry);
}

} // namespace Corvell::JuceCorvellLib
