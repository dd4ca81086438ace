/*
 * Takes files and folders dragged onto the component and sends their paths out as signals. Create
 * reads the XML attributes and compiles the optional filter, against which isInterestedInFileDrag
 * has the dragged files tested. Entering shows the drag colour and text; leaving or dropping
 * brings back the look saved by UpdateAfterChildrenLoading, which must therefore run before the
 * first drag. Signal members may be unset, so the drop tests each one before calling it.
 */
#include "jucecorvelllib/src/widgets/files/FileDropTarget.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListNames.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace Names = FileDropTargetNames;

namespace
{
std::regex CompileFilter(const std::string& expression, const std::string& prefix, const std::string& written)
{
    try
    {
        return std::regex(expression, std::regex::ECMAScript | std::regex::icase);
    }
    catch (const std::regex_error& error)
    {
        // The message quotes the pattern as written in the XML, since a converted wildcard would
        // be hard to recognise there.
        CORVELL_THROW(prefix + "\"" + written + "\" : " + error.what());
    }
}

std::string JoinPaths(const juce::StringArray& files)
{
    // Two files give "/a;/b", one file gives its bare path, and an empty list gives an empty
    // string.
    std::string joined;
    for (int i = 0; i < files.size(); ++i)
    {
        if (i > 0)
            joined += ';';
        joined += files[i].toStdString();
    }
    return joined;
}
} // namespace

std::string WildcardToRegex(const std::string& wildcard)
{
    // These characters get a backslash so that they match themselves. "*.wav;*.aif" becomes
    // ".*\.wav|.*\.aif".
    constexpr std::string_view kEscaped = "\\^.$()[]+/";
    std::string expression;
    // A character adds at most two to the expression, so the string does not grow again in the
    // loop.
    expression.reserve(wildcard.size() * 2);
    for (const char c : wildcard)
    {
        if (c == ';')
            expression += '|';
        else if (c == '*')
            expression += ".*";
        else if (c == '?')
            expression += '.';
        else
        {
            if (kEscaped.find(c) != std::string_view::npos)
                expression += '\\';
            expression += c;
        }
    }
    return expression;
}

FileDropTarget::FileDropTarget(const std::string& name, const FileDropTargetAttributes& attributes)
    : SmartComponentOver(name), FileDropTargetAttributes(attributes)
{
}

FileDropTarget::~FileDropTarget() = default;

std::unique_ptr<FileDropTarget> FileDropTarget::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    FileDropTargetAttributes attributes;
    // The struct's own initial values are passed as the defaults for these switches.
    attributes.mAcceptFile = GetBoolAttributeOrDefault(Names::kAcceptFile, &element, style, attributes.mAcceptFile, constants);
    attributes.mAcceptFolder =
        GetBoolAttributeOrDefault(Names::kAcceptFolder, &element, style, attributes.mAcceptFolder, constants);
    attributes.mAcceptMultiple =
        GetBoolAttributeOrDefault(Names::kAcceptMultiple, &element, style, attributes.mAcceptMultiple, constants);
    attributes.mUseBgColor = GetBoolAttributeOrDefault(Names::kUseBgColor, &element, style, attributes.mUseBgColor, constants);
    attributes.mWildcard = shared.GetOptionalStringAttribute(Names::kWildcard, &element, style, "");
    attributes.mRegex = shared.GetOptionalStringAttribute(Names::kRegex, &element, style, "");
    if (const XmlAttribute* colour = FindAttributeNode(Names::kFgColorDrag, &element, style))
        attributes.mFgColorDrag = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    attributes.mDragText = shared.GetOptionalStringAttribute(Names::kDragText, &element, style, "");

    // There is one filter per target, so giving both a wildcard and a regex is refused rather than
    // ranked.
    if (!attributes.mWildcard.empty() && !attributes.mRegex.empty())
        CORVELL_THROW(Names::kPatternAndRegex);
    if (!attributes.mWildcard.empty())
        attributes.mFilter = CompileFilter(WildcardToRegex(attributes.mWildcard), Names::kBadWildcard, attributes.mWildcard);
    else if (!attributes.mRegex.empty())
        attributes.mFilter = CompileFilter(attributes.mRegex, Names::kBadRegex, attributes.mRegex);
    // A default-built std::regex matches nothing, so AcceptsPath needs this flag to tell "no
    // filter" from a filter that refuses.
    attributes.mHasFilter = !attributes.mWildcard.empty() || !attributes.mRegex.empty();
    return std::make_unique<FileDropTarget>(title, attributes);
}

const DeclarativeUI::AttributesTable& FileDropTarget::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        using DeclarativeUI::kAttributeReadOnly;
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(Names::kTag);
        t.AddMember<&FileDropTargetAttributes::mAcceptFile>(Names::kAcceptFile, true);
        t.AddMember<&FileDropTargetAttributes::mAcceptFolder>(Names::kAcceptFolder, false);
        t.AddMember<&FileDropTargetAttributes::mAcceptMultiple>(Names::kAcceptMultiple, false);
        t.AddMember<&FileDropTargetAttributes::mUseBgColor>(Names::kUseBgColor, false);
        // The filter is compiled once, when the target is built.
        t.AddMember<&FileDropTargetAttributes::mWildcard>(Names::kWildcard, std::string(), {}, kAttributeReadOnly);
        t.AddMember<&FileDropTargetAttributes::mRegex>(Names::kRegex, std::string(), {}, kAttributeReadOnly);
        t.AddMember<&FileDropTargetAttributes::mFgColorDrag>(Names::kFgColorDrag, juce::Colour(0x00000000));
        t.AddMember<&FileDropTargetAttributes::mDragText>(Names::kDragText, std::string());
        return t;
    }();
    return table;
}

FilledDrawable& FileDropTarget::DragColourPart()
{
    // Saving, changing and restoring the colour all pick their part here, so they agree as long as
    // mUseBgColor keeps its value.
    return mUseBgColor ? GetBackground() : GetForeground();
}

void FileDropTarget::UpdateAfterChildrenLoading()
{
    // The base class goes first, so the colour and text saved are the ones it leaves in place.
    SmartComponentOver::UpdateAfterChildrenLoading();
    mSavedColour = DragColourPart().GetColour();
    mSavedText = GetText();
}

bool FileDropTarget::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that returns true; the base class is asked only when none
    // of the four signals took the name.
    return CreateOwnSignal(name, Names::kFileDropped.c_str(), mFileDropped)
           || CreateOwnSignal(name, Names::kFileDroppedCoords.c_str(), mFileDroppedCoords)
           || CreateOwnSignal(name, Names::kFileDroppedVoid.c_str(), mFileDroppedVoid)
           || CreateOwnSignal(name, Names::kMultipleFilesDropped.c_str(), mMultipleFilesDropped)
           || SmartComponentOver::CreateSignal(name);
}

bool FileDropTarget::AcceptsPath(const std::string& path) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Follows links to their targets; an unreadable status is answered, never thrown.
    const fs::file_type type = fs::status(fs::path(path), error).type();
    const bool isFile = type == fs::file_type::regular;
    const bool isFolder = type == fs::file_type::directory;
    const bool notFound = type == fs::file_type::not_found;
    if (!isFile && !isFolder && !notFound)
        return false; // devices, FIFOs, sockets, unknown kinds, and statuses that could not be read
    // When one kind alone is accepted, the path must be of that kind, so a missing path is
    // refused. When both are accepted, a missing path passes these tests and is let through at the
    // end.
    if (mAcceptFile && !mAcceptFolder && !isFile)
        return false;
    if (mAcceptFolder && !mAcceptFile && !isFolder)
        return false;
    // The filter applies to regular files, not folders. regex_match must cover the whole path,
    // directories included, which "*.wav" does through its leading ".*".
    if (isFile && mHasFilter)
        return std::regex_match(path, mFilter);
    return true;
}

bool FileDropTarget::isInterestedInFileDrag(const juce::StringArray& files)
{
    // While another component is modal, this one takes no drops either.
    if (isCurrentlyBlockedByAnotherModalComponent())
        return false;
    if (!mAcceptFile && !mAcceptFolder)
        return false;
    // Without mAcceptMultiple the drag must hold exactly one path.
    if (files.size() != 1 && !mAcceptMultiple)
        return false;
    // One refused path turns down the whole drag: with the filter "*.wav", a.wav and b.txt
    // together are refused.
    for (const juce::String& file : files)
        if (!AcceptsPath(file.toStdString()))
            return false;
    return true;
}

void FileDropTarget::fileDragEnter(const juce::StringArray&, int, int)
{
    // The normal look is not saved here, because a second enter without an exit would store the
    // drag colour as the normal one.
    DragColourPart().SetColour(mFgColorDrag);
    SetText(mDragText);
    repaint();
}

void FileDropTarget::RestoreLook()
{
    DragColourPart().SetColour(mSavedColour);
    SetText(mSavedText);
    repaint();
}

void FileDropTarget::fileDragExit(const juce::StringArray&)
{
    RestoreLook();
}

void FileDropTarget::filesDropped(const juce::StringArray& files, int x, int y)
{
    // Comes before the signals, since a slot may destroy this object and leave nothing to restore.
    RestoreLook();
    // A slot may rebuild the view: nothing of this object is read after it is gone.
    juce::Component::SafePointer<FileDropTarget> self(this);
    // Two files send path 1, path 1 with the position, path 2, path 2 with the position, then the
    // plain signal once and the joined list once. The position is the same for both files.
    for (const juce::String& file : files)
    {
        const std::string path = file.toStdString();
        if (mFileDropped)
            (*mFileDropped)(path);
        // Tested after each signal and before the next member is read, so destruction by a slot
        // ends the sequence and the remaining signals are not sent.
        if (self == nullptr)
            return;
        if (mFileDroppedCoords)
            (*mFileDroppedCoords)(path, x, y);
        if (self == nullptr)
            return;
    }
    if (mFileDroppedVoid)
        (*mFileDroppedVoid)();
    if (self == nullptr)
        return;
    if (mMultipleFilesDropped)
        (*mMultipleFilesDropped)(JoinPaths(files));
}

} // namespace Corvell::JuceCorvellLib
