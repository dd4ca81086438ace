/*
 * Turns one row declared in XML into the rows of a column browser. The declared item reads its
 * attributes and finds its icon children by name; Clone then makes copies that share pointers to
 * those icons, so the declared item must outlive every copy that still creates icons from them. A
 * new row needs its owner, index and protection set first, then CopyFromTemplate for place and
 * name, then CreateSubIcons, which builds on that name. From there the toggle state and mSelected
 * together carry the look: toggled but not selected means pre-selected. Mouse input goes up
 * through the owning column to the browser as a level and a row index.
 */
#include "jucecorvelllib/src/widgets/files/MCBBrowserItem.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserListContainer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;
using DeclarativeUI::SmartComponent;

namespace
{

// While this holds a value it wins over the marker files; empty means the files decide.
std::optional<bool> gValidatorModeOverride;

// Changes only A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters pass
// through intact. "Été" keeps its capital É.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Adds a slash only where one is missing: "icons" and "icons/" both give "icons/a.svg" for
// "a.svg". An empty folder gives the bare name, not a path from the root.
std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// `replaced` is only ever set, never cleared, so one flag can gather the result of several calls.
// `from` must not be empty, since an empty pattern matches everywhere and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to, bool& replaced)
{
    // The search goes on behind the inserted text; otherwise a `to` that contains `from` would be
    // replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return text;
}

/** Entry labels come from preset and file names: one that could climb out of the image or icon
    folder names no picture. */
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

/** The first descendant of that name, depth first; a missing icon is no error. */
SmartComponent* FindQuietly(const juce::Component& parent, const std::string& name)
{
    for (juce::Component* child : parent.getChildren())
    {
        // A child of another component type cannot match itself, but its own children are still
        // searched below.
        if (auto* smart = dynamic_cast<SmartComponent*>(child); smart != nullptr && child->getName().toStdString() == name)
            return smart;
        if (SmartComponent* found = FindQuietly(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

IMCBBrowserItem::IMCBBrowserItem(const std::string& name, DeclarativeUI::SShared* shared, std::string textValue,
                                 bool latching)
    : Button(name, latching), ISmartComponentListener(name + "_Listener"), mTextValue(std::move(textValue)),
      mShared(shared)
{
}

IMCBBrowserItem::~IMCBBrowserItem()
{
    // The row owns the icon through its base class, so the pointer is still good here, and the
    // icon drops its listener before this part of the row is gone.
    if (mDeleteIcon != nullptr)
        mDeleteIcon->RemoveListener(this);
}

bool IMCBBrowserItem::IsValidatorMode()
{
    // Tested first, so that with an override in place the marker files are not touched.
    if (gValidatorModeOverride.has_value())
        return *gValidatorModeOverride;
    // Read at the first call that gets here and kept for the life of the process. Marker files
    // changed later have no effect, and clearing the override returns to this value.
    static const bool validator = IPresetManager::ReadModeMarkerFiles().mValidatorMode;
    return validator;
}

void IMCBBrowserItem::SetValidatorModeForTests(std::optional<bool> mode)
{
    gValidatorModeOverride = mode;
}

// As with the two setters below, ApplyStateLook ignores pre-selection altogether until
// mHasPreSelectedColours is true, so setting a colour has to raise the flag as well.
void IMCBBrowserItem::SetPreSelectedTextColour(juce::Colour c)
{
    mPreSelectedText = c;
    mHasPreSelectedColours = true;
}

void IMCBBrowserItem::SetPreSelectedBackgroundColour(juce::Colour c)
{
    mPreSelectedBackground = c;
    mHasPreSelectedColours = true;
}

void IMCBBrowserItem::SetPreSelectedBorderColour(juce::Colour c)
{
    mPreSelectedBorder = c;
    mHasPreSelectedColours = true;
}

const AttributesTable& IMCBBrowserItem::GetAttributesTable() const
{
    // Built once, by whichever instance asks first, and shared by all. That works because the
    // accessors are member pointers, not bound to an object; `this` serves only to reach the base
    // table.
    static const AttributesTable table = [this] {
        using I = IMCBBrowserItem;
        AttributesTable t = Button::GetAttributesTable();
        // The getters return this same colour for an empty optional, so a colour that was never
        // set reads as its default.
        const juce::Colour unset(kUnsetColour);
        t.AddAccessors("text-color-pre-selected", unset, &I::GetPreSelectedTextColour, &I::SetPreSelectedTextColour);
        t.AddAccessors("bg-color-pre-selected", unset, &I::GetPreSelectedBackgroundColour,
                       &I::SetPreSelectedBackgroundColour);
        t.AddAccessors("border-color-pre-selected", unset, &I::GetPreSelectedBorderColour,
                       &I::SetPreSelectedBorderColour);
        return t;
    }();
    return table;
}

void IMCBBrowserItem::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    // The columns are named on the item itself, never through a style.
    mListNames = shared.GetExpandedAttribute("list-names", &node, nullptr, ";");
    // A missing list is only logged. The item is still set up, with no column names.
    if (mListNames.empty())
        CLog::Log("GUI", kLogDebug, "Mandatory attribute ", "list-names", " not found or is empty for component : ",
                  getName().toStdString());
    // Kept as a record besides being applied, so that CopyFromTemplate can apply the same toggle
    // attributes to each row.
    mToggle = GetToggleAttribute(node, shared);
    SetToggleAttributes(mToggle);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // An attribute found neither on the node nor in its style leaves the optional empty, which
    // later tells ApplyStateLook to keep the active colour as it is.
    const auto colour = [&](const char* name, std::optional<juce::Colour>& target) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
        {
            target = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
            mHasPreSelectedColours = true;
        }
    };
    colour("text-color-pre-selected", mPreSelectedText);
    colour("bg-color-pre-selected", mPreSelectedBackground);
    colour("border-color-pre-selected", mPreSelectedBorder);
    const auto flag = [&](const std::string& name) {
        return GetBoolAttributeOrDefault(name, &node, style, false, shared.mNumericConstants);
    };
    // The name is compared by its stated length, so nothing depends on a terminating zero.
    if (std::string_view(node.name(), node.name_size()) == "icon-button" || flag(ButtonKeys::kIsIcon))
        ApplyIconAttributes(GetIconAttribute(node, shared));
    // Has to follow the icon attributes. Selecting a row overwrites its icon text with the active
    // one, and this copy is what it goes back to.
    mOffIconText = GetIconAttributes().mIconText;
    if (flag(ButtonKeys::kSwitch))
    {
        SwitchAttributes settings;
        GetSwitchAttribute(node, shared, settings);
        SetSwitchAttributes(settings);
    }
}

// Icons are matched by name: an item "Row" takes "Row_SubMenuIcon" and "Row_DeleteIcon", at any
// depth. The children must exist by now, and an icon not found leaves a null pointer, which later
// means rows without it.
void IMCBBrowserItem::UpdateAfterChildrenLoading()
{
    const std::string me = getName().toStdString();
    mSubMenuIconTemplate = FindQuietly(*this, me + "_SubMenuIcon");
    mDeleteIconTemplate = FindQuietly(*this, me + "_DeleteIcon");
    Button::UpdateAfterChildrenLoading();
}

// Toggle state and mSelected move together here. Pre-selection sets the toggle state alone, and
// GetStateImage tells the two apart by that difference.
void IMCBBrowserItem::SetSelected(bool on)
{
    SetToggleState(on);
    mSelected = on;
}

// Copies the optionals themselves, so a colour empty in the source stays empty; going through the
// getters would turn it into a set kUnsetColour. Owner, row index, protection and created icons
// are left alone, being each row's own.
void IMCBBrowserItem::CopyCommonFrom(const IMCBBrowserItem& source)
{
    mPreSelectedText = source.mPreSelectedText;
    mPreSelectedBackground = source.mPreSelectedBackground;
    mPreSelectedBorder = source.mPreSelectedBorder;
    mHasPreSelectedColours = source.mHasPreSelectedColours;
    mListNames = source.mListNames;
    mOffIconText = source.mOffIconText;
}

// Reads mOwner and mRowIndex, so SetOwner has to come first; without an owner the rows form a
// single column. The template's y is not used: row 0 starts at the top.
void IMCBBrowserItem::LayoutFromTemplate(const IMCBBrowserItem& source, juce::Point<int> separator)
{
    const double s = GetScaleFactor();
    const std::int64_t columns = mOwner != nullptr ? std::max<std::int64_t>(mOwner->GetColumnCount(), 1) : 1;
    // A copy that stands for no row has index -1 and is placed like row 0.
    const std::int64_t i = std::max<std::int64_t>(mRowIndex, 0);
    // Rounded down before it is multiplied, so every row is the same whole number of pixels high
    // and rows meet without gaps. A height of 33 at scale 1.5 gives 49, and row 2 starts at 98
    // with no separator.
    const double h = std::floor(source.getHeight() * s);
    const double w = std::floor(source.getWidth() * s);
    double x = source.getX() * s;
    double y = static_cast<double>(i) * h + static_cast<double>(i) * separator.y;
    // Entries fill a line from left to right before the next line starts. With 3 columns, w 100, h
    // 20, a separator of (5, 0) and the template at x 0, row 4 has c = 1: x = 105 and y = (80 -
    // 20) / 3 = 20, the middle of the second line.
    if (columns > 1)
    {
        const auto c = static_cast<double>(i % columns);
        x += c * (separator.x + w);
        y = (y - c * h) / static_cast<double>(columns);
    }
    setBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

void IMCBBrowserItem::CopyFromTemplate(const IMCBBrowserItem& source, std::int64_t row, juce::Point<int> separator)
{
    // The position comes from the index given to SetOwner; the `row` argument only forms the name
    // below.
    LayoutFromTemplate(source, separator);
    const std::string name = source.getName().toStdString();
    // Row 3 of "Row" becomes "Row_3", and its icons then take names such as "Row_3_DeleteIcon".
    setName(row == -1 ? name : name + "_" + std::to_string(row));
    mToggle = source.mToggle;
    SetToggleAttributes(mToggle);
    SetInactiveTextColour(source.GetInactiveTextColour());
    ApplyStateColours(GetToggleState());
    ApplyStateTextColours(GetToggleState());
    if (source.GetIconAttributes().mIsIcon)
    {
        GetIconAttributes() = source.GetIconAttributes();
        mOffIconText = source.mOffIconText;
        // The attributes just copied hold whatever text the template shows at the moment, so the
        // off-state text is put back.
        SetIconText(mOffIconText);
    }
    RefreshFonts();
    // Calls the Button version on purpose. The overrides would search this row's own children for
    // icons under its new name, find none and clear the template pointers, and could read the
    // conversion file again for each row.
    Button::UpdateAfterChildrenLoading();
    mSubMenuIconTemplate = source.mSubMenuIconTemplate;
    mDeleteIconTemplate = source.mDeleteIconTemplate;
}

// Uses the row's current name, so the row must have its final one by now.
SmartComponent* IMCBBrowserItem::CloneSubIcon(const std::string& suffix, const SmartComponent& icon)
{
    auto copy = std::make_unique<SmartComponent>(getName().toStdString() + suffix);
    copy->CopyAttributesFrom(icon);
    copy->setBounds(icon.getBounds());
    // Taken before the move, which empties `copy`. The returned pointer does not own the icon and
    // lives as long as the row keeps its child.
    SmartComponent* raw = copy.get();
    AddOwnedChild(std::move(copy));
    // AddOwnedChild takes the ownership, while this call puts the icon into the JUCE hierarchy. It
    // does not make the icon visible; the callers decide that.
    addChildComponent(raw);
    return raw;
}

void IMCBBrowserItem::CreateSubIcons(const IMCBBrowserItem& source)
{
    if (source.mSubMenuIconTemplate != nullptr)
    {
        mSubMenuIcon = CloneSubIcon("_SubMenuIcon", *source.mSubMenuIconTemplate);
        mSubMenuIcon->setVisible(false);
    }
    // Rows start out protected, so outside validator mode a row gets a delete icon only if
    // SetProtected(false) was called before this.
    if (source.mDeleteIconTemplate != nullptr && (!mProtected || IsValidatorMode()))
    {
        mDeleteIcon = CloneSubIcon("_DeleteIcon", *source.mDeleteIconTemplate);
        // Brings the icon's clicks and hover changes to the onSmartComponent methods below. The
        // destructor undoes it.
        mDeleteIcon->AddListener(this);
        mDeleteIcon->setVisible(false);
    }
}

void IMCBBrowserItem::ResetLook(const IMCBBrowserItem& source)
{
    if (mSubMenuIcon != nullptr)
        mSubMenuIcon->setVisible(false);
    SetIconText(source.mOffIconText);
    RefreshFonts();
    SetSelected(false);
}

// The pre-selected look is made by overwriting this row's active colours with the template's
// pre-selection colours. The selected states therefore fetch the active colours from the template
// again.
void IMCBBrowserItem::ApplyStateLook(const IMCBBrowserItem& source, State state)
{
    // Hidden for every state first; only the two pre-selected states show it again.
    if (mSubMenuIcon != nullptr)
        mSubMenuIcon->setVisible(false);
    switch (state)
    {
    case State::Plain:
        SetIconText(source.mOffIconText);
        RefreshFonts();
        SetSelected(false);
        break;
    case State::PreSelected:
        // Without any pre-selection colour the state has no look of its own: colours, text and
        // toggle state stay as they were.
        if (!source.mHasPreSelectedColours)
            break;
        if (source.mPreSelectedText.has_value())
            SetActiveTextColour(*source.mPreSelectedText);
        if (source.mPreSelectedBackground.has_value())
            SetActiveBackgroundColour(*source.mPreSelectedBackground);
        if (source.mPreSelectedBorder.has_value())
            SetActiveBorderColour(*source.mPreSelectedBorder);
        // Passes true outright, since the toggle state is only switched on at the end of this
        // case.
        ApplyStateColours(true);
        ApplyStateTextColours(true);
        if (mSubMenuIcon != nullptr)
            mSubMenuIcon->setVisible(true);
        // A row still marked as selected keeps its active icon text while it is pre-selected.
        if (!mSelected)
        {
            SetIconText(source.mOffIconText);
            RefreshFonts();
        }
        // Leaves mSelected alone, unlike SetSelected(true), so the row does not count as selected.
        SetToggleState(true);
        break;
    case State::Selected:
    case State::SelectedAndPreSelected:
        // Undoes what an earlier pre-selection may have written over these three colours.
        SetActiveTextColour(source.GetActiveTextColour());
        SetActiveBackgroundColour(source.GetActiveBackgroundColour());
        SetActiveBorderColour(source.GetActiveBorderColour());
        ApplyStateColours(GetToggleState());
        ApplyStateTextColours(GetToggleState());
        if (state == State::SelectedAndPreSelected && mSubMenuIcon != nullptr)
            mSubMenuIcon->setVisible(true);
        SetIconText(GetActiveText());
        RefreshFonts();
        // A virtual call, through which a derived row also swaps its icons.
        SetSelected(true);
        break;
    }
    repaint();
}

// JUCE tells the row that the mouse has left when it moves onto a child, so mForcedHover keeps the
// hover look while the pointer is on the delete icon.
bool IMCBBrowserItem::IsHovered() const
{
    return mForcedHover || Button::IsHovered();
}

void IMCBBrowserItem::mouseEnter(const juce::MouseEvent& event)
{
    // Checked again although CreateSubIcons did so, because protection and mode can both change
    // after the icon was made.
    if (mDeleteIcon != nullptr && (!mProtected || IsValidatorMode()))
        mDeleteIcon->setVisible(true);
    // The column expects positions in its own coordinates, hence the conversion.
    if (mOwner != nullptr)
        mOwner->mouseEnter(event.getEventRelativeTo(mOwner));
    Button::mouseEnter(event);
}

// The icon's bounds are in row coordinates, so the event is converted to them before the test.
// This also lets the icon's own exit handler pass its event on to here.
void IMCBBrowserItem::mouseExit(const juce::MouseEvent& event)
{
    // Moving onto the own delete icon keeps it, and the hover look.
    if (mDeleteIcon != nullptr && mDeleteIcon->getBounds().contains(event.getEventRelativeTo(this).getPosition()))
        return;
    if (mDeleteIcon != nullptr)
        mDeleteIcon->setVisible(false);
    Button::mouseExit(event);
}

void IMCBBrowserItem::mouseDown(const juce::MouseEvent& event)
{
    // The second press of a double click is dropped here and its release in mouseUp, so a double
    // click reports one ItemClickedAt and one RowDoubleClicked.
    if (event.getNumberOfClicks() < 2)
        Button::mouseDown(event);
}

void IMCBBrowserItem::mouseUp(const juce::MouseEvent& event)
{
    if (event.getNumberOfClicks() >= 2)
        return;
    // Switched on, not flipped: clicking a row that is already on does not turn it off.
    SetToggleState(true);
    if (mOwner != nullptr && mOwner->GetBrowser() != nullptr)
    {
        juce::Component::SafePointer<IMCBBrowserItem> self(this);
        mOwner->GetBrowser()->ItemClickedAt(mOwner->GetLevel(), mRowIndex);
        // A click may close the browser, which destroys the column's rows.
        if (self == nullptr)
            return;
    }
    // Goes past Button::mouseUp straight to the base handler; the toggle state has already been
    // set above.
    SmartComponent::mouseUp(event);
}

void IMCBBrowserItem::mouseDoubleClick(const juce::MouseEvent& /*event*/)
{
    if (mOwner == nullptr || mOwner->GetBrowser() == nullptr)
        return;
    mOwner->GetBrowser()->RowDoubleClicked();
}

void IMCBBrowserItem::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // A press that turned into a drag does not count as a click on the icon. The row removes
    // nothing itself and only tells the browser which entry is meant.
    if (component != mDeleteIcon || event.mouseWasDraggedSinceMouseDown() || mOwner == nullptr
        || mOwner->GetBrowser() == nullptr)
        return;
    mOwner->GetBrowser()->AskDeleteItem(mOwner->GetLevel(), mRowIndex);
}

void IMCBBrowserItem::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    if (component != mDeleteIcon)
        return;
    mForcedHover = true;
    if (IsRepaintingOnMouseActivity())
        repaint();
}

void IMCBBrowserItem::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& event)
{
    if (component != mDeleteIcon)
        return;
    // Cleared before the exit is passed on, so the row no longer reports a hover of its own
    // making. If the pointer goes back to the row's own area, mouseEnter shows the icon again.
    mForcedHover = false;
    mouseExit(event.getEventRelativeTo(this));
    if (IsRepaintingOnMouseActivity())
        repaint();
}

MCBBrowserItem::MCBBrowserItem(const std::string& name, DeclarativeUI::SShared* shared, std::string textValue,
                               bool latching)
    : IMCBBrowserItem(name, shared, std::move(textValue), latching)
{
}

std::unique_ptr<SmartComponent> MCBBrowserItem::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    // A declared item stands for no entry, so it gets a fixed text value; rows receive their
    // entry's text through Clone. Icons and the conversion file follow in
    // UpdateAfterChildrenLoading, once the children exist.
    auto item = std::make_unique<MCBBrowserItem>(name, &shared, "Declared_Template");
    item->InitFromXML(node, shared);
    return item;
}

const AttributesTable& MCBBrowserItem::GetAttributesTable() const
{
    static const AttributesTable table = [this] {
        using M = MCBBrowserItem;
        AttributesTable t = IMCBBrowserItem::GetAttributesTable();
        t.SetName("MCBBrowsertextitem");
        t.AddAccessors("image-folder", std::string(), &M::GetImageFolder, &M::SetImageFolder);
        t.AddAccessors("image-extension", std::string(), &M::GetImageExtension, &M::SetImageExtension);
        t.AddAccessors("image-is-background", false, &M::GetImageIsBackground, &M::SetImageIsBackground);
        t.AddAccessors("icon-folder", std::string(), &M::GetIconFolder, &M::SetIconFolder);
        t.AddAccessors("item-conversion-file", std::string(), &M::GetConversionFile, &M::SetConversionFile);
        return t;
    }();
    return table;
}

void MCBBrowserItem::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    IMCBBrowserItem::InitFromXML(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // Folder and file texts take the view's constants; the extension is taken as written.
    const auto text = [&](const char* name) { return shared.GetOptionalStringAttribute(name, &node, style, ""); };
    mImageFolder = text("image-folder");
    // Copied with its length, as the value is not taken to end in a zero.
    if (const XmlAttribute* extension = FindAttributeNode("image-extension", &node, style))
        mImageExtension.assign(extension->value(), extension->value_size());
    mImageIsBackground = GetBoolAttributeOrDefault("image-is-background", &node, style, false, shared.mNumericConstants);
    mIconFolder = text("icon-folder");
    mConversionFile = text("item-conversion-file");
}

// Runs on the declared item, so the conversion file is read there once. Clone hands the resulting
// maps on to the rows.
void MCBBrowserItem::UpdateAfterChildrenLoading()
{
    const std::string me = getName().toStdString();
    mItemIconTemplate = FindQuietly(*this, me + "_ItemIcon");
    mSelectedIconTemplate = FindQuietly(*this, me + "_SelectedIcon");
    if (!mConversionFile.empty())
        LoadConversionFile();
    IMCBBrowserItem::UpdateAfterChildrenLoading();
}

bool MCBBrowserItem::ReadConversionLines(std::istream& in, std::unordered_map<std::string, std::string>& images,
                                         std::unordered_map<std::string, std::string>& icons)
{
    std::string line;
    while (std::getline(in, line))
    {
        // Files with Windows line ends would otherwise leave a carriage return at the end of the
        // last field, and so in the icon name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        std::istringstream parts(line);
        // getline drops a trailing empty field, so "a;b;c;" has three fields.
        while (std::getline(parts, field, ';'))
            fields.push_back(field);
        // Shorter lines are skipped: "a;b" and also "a;b;", which has two fields. "a;;c" is
        // accepted, and its empty image name later means no image. Fields after the third are
        // ignored.
        if (fields.size() < 3 || fields[0].empty())
            continue;
        // emplace keeps an entry that is already there, also one from an earlier call with the
        // same maps. Keys are stored as written but looked up by the lower-cased label, so they
        // need to be in lower case.
        images.emplace(fields[0], fields[1]);
        icons.emplace(fields[0], fields[2]);
    }
    // Reaching the end of the file sets other flags than badbit, so only a real read error gives
    // false. Lines read before the error stay in the maps.
    return !in.bad();
}

void MCBBrowserItem::LoadConversionFile()
{
    std::string path = mConversionFile;
    bool expanded = false;
    // The shared folder only exists where the maker's data is installed.
    if (path.find("__SHARED__") != std::string::npos || path.find("IMG_SHARED_PATH_ZY8") != std::string::npos)
    {
        try
        {
            // If this throws, the error is logged and the maps stay as they are, so labels go on
            // serving as their own file names.
            const std::string shared = Resources::GetSharedFolder();
            path = ReplaceAll(path, "IMG_SHARED_PATH_ZY8", Joined(shared, "zy8_images/"), expanded);
            path = ReplaceAll(path, "__SHARED__", shared, expanded);
        }
        catch (const std::exception& error)
        {
            CLog::Log("GUI", kLogError, "The item conversion file is not valid ", path, " ", error.what());
            return;
        }
    }
    // Only a path without placeholders is looked up among the resources. If it is not found there,
    // it is tried as it stands.
    if (!expanded)
    {
        std::string folder;
        if (Resources::GetInstance()->FindFile(path, folder, false))
            path = Joined(folder, path);
    }
    std::error_code error;
    // A missing file counts as having no conversions and is not logged. The error_code form keeps
    // a failed file query from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(Utf8ToPath(path), error))
        return;
    std::ifstream in(Utf8ToPath(path));
    if (!in || !ReadConversionLines(in, mImageNames, mIconNames))
        CLog::Log("GUI", kLogError, "The item conversion file is not valid ", path);
}

// The copy is called "tmp" until CopyFromTemplate names it. `text` becomes its text value, from
// which CreateSubIcons later finds images and icons. The icon template pointers are shared, not
// owned.
std::unique_ptr<IMCBBrowserItem> MCBBrowserItem::Clone(const std::string& text) const
{
    auto row = std::make_unique<MCBBrowserItem>("tmp", mShared, text, IsLatching());
    row->setBounds(0, 0, getWidth(), getHeight());
    row->CopyAttributesFrom(*this);
    row->CopyCommonFrom(*this);
    row->mImageFolder = mImageFolder;
    row->mImageExtension = mImageExtension;
    row->mImageIsBackground = mImageIsBackground;
    row->mIconFolder = mIconFolder;
    row->mConversionFile = mConversionFile;
    row->mSelectedIconTemplate = mSelectedIconTemplate;
    row->mItemIconTemplate = mItemIconTemplate;
    row->mImageNames = mImageNames;
    row->mIconNames = mIconNames;
    return row;
}

// Changes the shown text only. mTextValue stays, so image and icon names still follow the text
// given at construction.
void MCBBrowserItem::SetItemText(const std::string& text)
{
    SetText(juce::String::fromUTF8(text.c_str()).toStdString());
    RefreshFonts();
}

void MCBBrowserItem::SetSelected(bool on)
{
    IMCBBrowserItem::SetSelected(on);
    // The selected icon takes the place of the item icon. A row without a selected icon keeps its
    // item icon visible in both states.
    if (mSelectedIcon != nullptr)
    {
        mSelectedIcon->setVisible(on);
        if (mItemIcon != nullptr)
            mItemIcon->setVisible(!on);
    }
}

void MCBBrowserItem::CreateSubIcons(const IMCBBrowserItem& source)
{
    IMCBBrowserItem::CreateSubIcons(source);
    // The source must be an MCBBrowserItem too; a reference cast throws std::bad_cast for any
    // other row type.
    const auto& from = dynamic_cast<const MCBBrowserItem&>(source);
    const std::string key = Lower(mTextValue);
    // A label without an entry in the map stands for itself, in lower case.
    const auto named = [&key](const std::unordered_map<std::string, std::string>& names) {
        const auto found = names.find(key);
        return found != names.end() ? found->second : key;
    };
    const std::string imageName = named(mImageNames);
    if (!mImageFolder.empty() && mImageIsBackground && IsPlainFileName(imageName))
    {
        // With folder "types", extension ".png" and label "Piano", the off image is
        // "types/piano_off.png". A conversion line "piano;keys;k" makes it "types/keys_off.png".
        const std::string base = Joined(mImageFolder, imageName + "_");
        const std::string& e = mImageExtension;
        SetBackgroundImage(ButtonKeys::kImgOff, base + "off" + e, true);
        // An entry without its own hover or pre-selected picture falls back to the plain off or on
        // picture, so those optional files can be left out.
        if (!SetBackgroundImage(ButtonKeys::kImgHoverOff, base + "hover_off" + e, true))
            SetBackgroundImage(ButtonKeys::kImgHoverOff, base + "off" + e, true);
        SetBackgroundImage(ButtonKeys::kImgOn, base + "on" + e, true);
        if (!SetBackgroundImage(ButtonKeys::kImgHoverOn, base + "hover_on" + e, true))
            SetBackgroundImage(ButtonKeys::kImgHoverOn, base + "on" + e, true);
        if (!SetBackgroundImage("img-pre-selected", base + "pre_selected" + e, true))
            SetBackgroundImage("img-pre-selected", base + "on" + e, true);
    }
    if (from.mSelectedIconTemplate != nullptr)
    {
        mSelectedIconTemplate = from.mSelectedIconTemplate;
        mSelectedIcon = CloneSubIcon("_SelectedIcon", *from.mSelectedIconTemplate);
        mSelectedIcon->setVisible(false);
    }
    if (from.mItemIconTemplate != nullptr)
    {
        mItemIconTemplate = from.mItemIconTemplate;
        mItemIcon = CloneSubIcon("_ItemIcon", *from.mItemIconTemplate);
        mItemIcon->setVisible(true);
        // The icon always has the ".svg" extension; image-extension applies to the background
        // images only. A name that is not a plain file name leaves the icon with its template's
        // look.
        if (const std::string iconName = named(mIconNames); IsPlainFileName(iconName))
            mItemIcon->SetBackgroundImage("bg-image", Joined(mIconFolder, iconName + ".svg"), true);
    }
}

juce::Image MCBBrowserItem::GetStateImage(bool on) const
{
    // Comes before the disabled and hover checks, so a pre-selected row shows the same image in
    // either case.
    if (on && !IsSelected())
        return GetNamedImage("img-pre-selected");
    // Used only if there is a valid disabled image; otherwise a disabled row goes on to the
    // ordinary images.
    if (!IsEffectivelyEnabled())
        if (juce::Image image = GetNamedImage(ButtonKeys::kImgDisable); image.isValid())
            return image;
    const bool hovered = IsHovered();
    if (on)
        return GetNamedImage(hovered ? ButtonKeys::kImgHoverOn : ButtonKeys::kImgOn);
    return GetNamedImage(hovered ? ButtonKeys::kImgHoverOff : ButtonKeys::kImgOff);
}

} // namespace Corvell::JuceCorvellLib
