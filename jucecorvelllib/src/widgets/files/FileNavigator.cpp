/*
 * Turns a click or a slot call into a file dialog, and the dialog's answer into a parameter write
 * and signals. The three browser methods go through Open, whose callback hands the answer to the
 * Accept method matching the mode. Those methods store the folder of the first choice before they
 * test the paths, and emit last. UpdateViewFromModel is the way back: it reads the stored text
 * into mCurrentLocation, where the next dialog starts unless the default path is in use.
 */
#include "jucecorvelllib/src/widgets/files/FileNavigator.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/files/FilePathText.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::SmartComponent;

// The error_code overload turns a failed query into false instead of an exception, so an
// unreachable path counts as missing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(Utf8ToPath(path), error);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(Utf8ToPath(path), error);
}

juce::File FileFromText(const std::string& text)
{
    // Only absolute texts make a location; anything else would resolve against the current folder.
    const juce::String path = juce::String::fromUTF8(text.c_str());
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}
} // namespace

// mCurrentLocation copies mDefaultLocation, which works because the class declares
// mDefaultLocation first; members are initialised in declaration order, not in the order written
// here. An id of -1 becomes an empty id list for the base.
FileNavigator::FileNavigator(const std::string& name, const std::string& wildcard,
                             DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name),
      IViewControlled(generator, paramId == -1 ? std::vector<std::int32_t> {} : std::vector<std::int32_t> {paramId}, this),
      ISmartComponentListener(name + "_Listener"),
      mDefaultLocation(juce::File::getSpecialLocation(juce::File::userHomeDirectory)),
      mCurrentLocation(mDefaultLocation),
      mWildcard(wildcard)
{
    RegisterSlot<void()>("OpenFileBrowser", std::function<void()>([this] { OpenFileBrowser(true); }));
    RegisterSlot<void()>("OpenMultiFileBrowser", std::function<void()>([this] { OpenMultiFileBrowser(true); }));
    RegisterSlot<void()>("OpenFolderBrowser", std::function<void()>([this] { OpenFolderBrowser(true); }));
    // Any positive number switches the default path on; zero and negative numbers switch it off.
    RegisterSlot<void(int)>("UseDefaultPath", std::function<void(int)>([this](int use) { mUseDefaultPath = use > 0; }));
    RegisterSignal<void(const std::string&)>("FileChanged", &mFileChangedSignal);
    RegisterSignal<void(const std::string&)>("MultiFileChanged", &mMultiFileChangedSignal);
    RegisterSignal<void(const std::string&)>("FolderChanged", &mFolderChangedSignal);
    RegisterSignal<void()>("FileChangedVoid", &mFileChangedVoidSignal);
}

FileNavigator::~FileNavigator()
{
    // The listener base leaves the selector's listener set on its own.
    EndSlotLifetime();
}

// Strips two levels from the data root: "C:/ProgramData/Corvell/Product" gives "C:/ProgramData". A
// root too short for that ends as an empty text and yields nothing.
std::optional<std::string> FileNavigator::ProgramDataFolder()
{
    std::string root;
    if (!GetKnownFolderPath(KnownFolder::DataRoot, root) || root.empty())
        return std::nullopt;
    // The data root is "<program data>/Corvell/<product>".
    const std::string folder = GetFolderPath(GetFolderPath(root));
    if (folder.empty())
        return std::nullopt;
    return folder;
}

std::string FileNavigator::FitParameterText(std::string text)
{
    // A full block carries no terminating zero; its readers stop at the block's size.
    Utf8KeepBytes(text, kParameterTextSize);
    // A block restored from a state may end inside a character.
    std::size_t lead = text.size();
    // Steps back over continuation bytes (10xxxxxx) to the byte that should lead the last
    // character. For "abc" followed by E2 82, lead goes from 5 to 4; E2 announces three bytes but
    // two are there, so the text is cut back to "abc". A complete last character stays, and a text
    // made of continuation bytes alone is left as it is.
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0u) == 0x80u)
        --lead;
    if (lead > 0)
    {
        const auto byte = static_cast<unsigned char>(text[lead - 1]);
        const std::size_t length = byte >= 0xF0u ? 4 : byte >= 0xE0u ? 3 : byte >= 0xC0u ? 2 : 1;
        if (text.size() - (lead - 1) < length)
            text.resize(lead - 1);
    }
    return text;
}

std::unique_ptr<SmartComponent> FileNavigator::Create(const XmlNode& node, const std::string& name,
                                                      DeclarativeUI::SShared& shared)
{
    // Without its own "param" the navigator binds nothing: a default id would overwrite a real
    // parameter with folder bytes.
    std::int32_t paramId = -1;
    DeclarativeUI::IParameterControllerGenerator* generator = shared.mParameterControllerGenerator;
    if (node.first_attribute("param") != nullptr)
    {
        const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
        paramId = parameters.mId;
        generator = parameters.mGenerator;
    }
    std::string wildcard = "*";
    if (const XmlAttribute* attribute = node.first_attribute("wildcard"))
        wildcard.assign(attribute->value(), attribute->value_size());
    // A blank attribute counts as absent, since a pattern of spaces would match no file.
    if (wildcard.find_first_not_of(" \t\r\n") == std::string::npos)
        wildcard = "*";

    auto navigator = std::make_unique<FileNavigator>(name, wildcard, generator, paramId);
    // The constant has to be set before the loop below, because a default path may use it.
    if (const auto programData = ProgramDataFolder())
        shared.mTextConstants["__PROGRAM_DATA__"] = *programData;
    else
        CLog::Log("gui", kLogWarning, name, ": no program data folder, __PROGRAM_DATA__ stays undefined");

    // The attribute may be repeated as a list of candidates: the first one that exists and is
    // absolute wins, and the rest are not looked at. With no match the home folder stays.
    // mCurrentLocation is not touched here.
    for (const XmlAttribute* attribute = node.first_attribute("default-path"); attribute != nullptr;
         attribute = attribute->next_attribute("default-path"))
    {
        const std::string path = shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
        if (Exists(path))
        {
            if (const juce::File location = FileFromText(path); location != juce::File())
            {
                navigator->mDefaultLocation = location;
                break;
            }
        }
    }
    navigator->mFileTitle = shared.GetOptionalStringAttribute("file-navigator-title", &node, nullptr, navigator->mFileTitle);
    navigator->mMultiFileTitle =
        shared.GetOptionalStringAttribute("multifile-navigator-title", &node, nullptr, navigator->mMultiFileTitle);
    navigator->mFolderTitle =
        shared.GetOptionalStringAttribute("folder-navigator-title", &node, nullptr, navigator->mFolderTitle);
    navigator->mSelectorName = shared.GetOptionalStringAttribute("selector-name", &node, nullptr, "");
    // A folder restored with the plug-in state is where the first dialog starts.
    if (navigator->IsBound())
        navigator->UpdateViewFromModelAll();
    return navigator;
}

void FileNavigator::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    if (mSelectorName.empty())
        return;
    // Cleared first, so a name that matches no child leaves no selector. Only direct children are
    // searched, and the first match is taken.
    mSelector = nullptr;
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
            child != nullptr && child->getName().toStdString() == mSelectorName)
        {
            mSelector = child;
            mSelector->AddListener(this);
            break;
        }
}

void FileNavigator::Open(FileChooserRequest::Mode mode, const std::string& title, bool notify)
{
    FileChooserRequest request;
    request.mMode = mode;
    request.mTitle = title;
    request.mStart = mUseDefaultPath ? mDefaultLocation : mCurrentLocation;
    request.mPatterns = mode == FileChooserRequest::Mode::Folder ? std::string() : mWildcard;
    // The answer may come after the editor closed.
    juce::Component::SafePointer<FileNavigator> self(this);
    // Mode and notify are captured by value because Open may have returned long before the answer
    // comes.
    mChooser->Choose(request, [self, mode, notify](const std::vector<std::string>& paths) {
        if (self == nullptr)
            return;
        // SaveFile would end up in the folder branch; none of the three callers passes it.
        if (mode == FileChooserRequest::Mode::File)
            self->AcceptFile(paths, notify);
        else if (mode == FileChooserRequest::Mode::Files)
            self->AcceptFiles(paths, notify);
        else
            self->AcceptFolder(paths, notify);
    });
}

void FileNavigator::OpenFileBrowser(bool notify)
{
    Open(FileChooserRequest::Mode::File, mFileTitle, notify);
}

void FileNavigator::OpenMultiFileBrowser(bool notify)
{
    Open(FileChooserRequest::Mode::Files, mMultiFileTitle, notify);
}

void FileNavigator::OpenFolderBrowser(bool notify)
{
    Open(FileChooserRequest::Mode::Folder, mFolderTitle, notify);
}

void FileNavigator::WriteChosenFolder(const std::vector<std::string>& paths)
{
    if (!HasController() || paths.empty())
        return;
    // The constructor binds at most one parameter, so index 0 is the one to write.
    const std::int32_t paramId = GetParamIdFromIdx(std::size_t {0});
    if (paramId == -1)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterController(paramId);
    std::string block = FitParameterText(GetFolderPath(GenericPathText(paths.front())));
    // Pads the block to its fixed size: "D:/Kits" takes 7 bytes and is followed by 249 zeros. The
    // zeros also overwrite what a longer earlier path left behind.
    block.resize(kParameterTextSize, '\0');
    // Must be declared before the write and outlive it, so that the change falls inside the
    // gesture.
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValueData(reinterpret_cast<const std::uint8_t*>(block.data()), block.size(), true);
}

void FileNavigator::EmitPath(boost::signals2::signal<void(const std::string&)>& signal, const std::string& text)
{
    // The path signal goes first, so a listener of the void signal can rely on path listeners
    // having run.
    signal(text);
    mFileChangedVoidSignal();
}

bool FileNavigator::AcceptOne(const std::vector<std::string>& paths, bool notify, bool folder)
{
    if (paths.empty())
        return false;
    // Comes before the tests below, so a choice they reject has still been written to the
    // parameter.
    WriteChosenFolder(paths);
    const std::string& path = paths.front();
    // An empty path forgets the last choice and is then rejected below, as both path tests return
    // false for it. A cancelled dialog has returned earlier and keeps the last choice.
    if (path.empty())
        mLastPath.clear();
    // The conditional binds more loosely than "||": folder mode needs an existing folder, file
    // mode an existing path that is not a folder.
    if (folder ? !IsFolder(path) : !Exists(path) || IsFolder(path))
        return false;
    mLastPath = path;
    // Without notify the choice is still remembered, but silently. mLastPath keeps the separators
    // it came with; the emitted text has "/".
    if (notify)
        EmitPath(folder ? mFolderChangedSignal : mFileChangedSignal, GenericPathText(mLastPath));
    return true;
}

bool FileNavigator::AcceptFile(const std::vector<std::string>& paths, bool notify)
{
    return AcceptOne(paths, notify, false);
}

bool FileNavigator::AcceptFolder(const std::vector<std::string>& paths, bool notify)
{
    return AcceptOne(paths, notify, true);
}

bool FileNavigator::AcceptFiles(const std::vector<std::string>& paths, bool notify)
{
    if (paths.empty())
        return false;
    WriteChosenFolder(paths);
    std::string list;
    for (const std::string& path : paths)
    {
        // One folder among the paths rejects the whole choice, and nothing is emitted for the
        // files before it.
        if (IsFolder(path))
            return false;
        list += GenericPathText(path) + ";";
    }
    if (notify)
        EmitPath(mMultiFileChangedSignal, list);
    return true;
}

void FileNavigator::UpdateViewFromModel(std::int32_t paramIndex)
{
    if (paramIndex == -1 || !HasController())
        return;
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(-1));
    // A controller of another type makes the cast null, and one without text data is skipped too;
    // the location then stays as it was.
    if (data == nullptr || !data->IsDataParameter())
        return;
    // A stored block may lack its terminating zero or end inside a character.
    const std::string text = FitParameterText(data->GetValueData());
    // The conversion reads up to the first zero, so padding never becomes part of the path. An
    // empty or relative text gives an empty File and keeps the old location.
    if (!text.empty())
        if (const juce::File location = FileFromText(text); location != juce::File())
            mCurrentLocation = location;
}

void FileNavigator::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    // The null test matters: without a selector mSelector is null too, and a null component would
    // compare equal and open the dialog.
    if (component != nullptr && component == mSelector)
        OpenFileBrowser(true);
}

} // namespace Corvell::JuceCorvellLib
