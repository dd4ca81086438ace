#pragma once

// A sample root with factory and user banks, a stand-in bank column, a recording list owner
// and the builder that knows the stand-in's tag.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/TestMessagePopup.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

/** root/Factory: Empty (a text file only), Pianos (b, A, a and a text file), Strings (Violin);
    root/User: My Samples (empty), Zed (z1). src/ holds files and a folder to import. */
struct SampleRoot
{
    SampleRoot()
    {
        // A.wav and a.wav differ only in case, so a file system that ignores case keeps them as
        // one file and the bank holds two samples instead of three.
        for (const char* file : {"Factory/Empty/readme.txt", "Factory/Pianos/b.wav", "Factory/Pianos/A.wav",
                                 "Factory/Pianos/a.wav", "Factory/Pianos/notes.txt", "Factory/Strings/Violin.wav",
                                 "User/Zed/z1.wav"})
            Put(mRoot / file);
        // This bank holds no file, so Put, which makes folders only as parents of a file, cannot
        // create it.
        fs::create_directories(mRoot / "User" / "My Samples");
        for (const char* file : {"Kick.wav", "Drums/k1.wav", "Drums/k2.WAV", "Drums/info.txt", "b.txt", "c.wav"})
            Put(mSource / file);
    }

    // The content is just the four letters that start a WAV header: enough to list the file by
    // name, not to decode it as audio.
    static void Put(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        WriteFile(path, "RIFF");
    }

    std::string Path(const std::string& relative) const { return ToGenericPath(mRoot / relative); }
    std::string Source(const std::string& relative) const { return ToGenericPath(mSource / relative); }

    // Members are initialised in this order and the two below are built from mFolder, so it must
    // stay first.
    fs::path mFolder = MakeTempFolder("newsamplebrowser");
    fs::path mRoot = mFolder / "root";
    fs::path mSource = mFolder / "src";
};

/** The least bank column the browser needs: factory banks then user banks (the default user
    bank first among them) in byte order, or the folder index entries. */
class TestBankList : public NewSampleBrowserList
{
public:
    using NewSampleBrowserList::NewSampleBrowserList;

    bool ConfigureAsBankList(const NewBankListSettings& settings) override
    {
        mSettings = settings;
        return true;
    }
    NewSampleBrowserItem* GetCurrentItem() const override { return mCurrent; }
    void SelectByName(const std::string& name, bool asCue) override
    {
        NewSampleBrowserList::SelectByName(name, asCue);
        // selectedIndex is read after the base call so that it reflects the new selection. If it
        // names no row, the former mCurrent stays.
        if (NewSampleBrowserItem* row = GetItem(selectedIndex))
            mCurrent = row;
    }
    int LayoutItems() override
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->setBounds(0, 20 * static_cast<int>(i), getWidth(), 20);
        // The height has room for one row more than there are: three rows end at 60 and give 80.
        return 20 * (static_cast<int>(items.size()) + 1);
    }
    void FillItems(bool, bool) override
    {
        if (!mSettings.showsBankFolders)
        {
            for (const std::string& entry : SampleFolderIndex(Corvell::Utf8ToPath(folder)).ReadFolders())
                Add(entry, false);
            return;
        }
        for (const std::string& bank : Banks(folder + "/Factory"))
            Add(bank, true);
        std::error_code error;
        // A failure to create the folder lands in error and is ignored, so the default bank gets
        // its row either way.
        fs::create_directories(Corvell::Utf8ToPath(folder + "/User/" + mSettings.defaultUserBank), error);
        Add(mSettings.defaultUserBank, true);
        for (const std::string& bank : Banks(folder + "/User"))
            if (bank != mSettings.defaultUserBank)
                Add(bank, false);
    }
    // Only tells the owner; neither the row nor the folder is removed here.
    void DeleteItem(const std::string& name) override
    {
        if (mSettings.owner != nullptr)
            mSettings.owner->OnDeleteBank(name);
    }
    void ActivateItem(NewSampleBrowserItem* row, bool) override
    {
        mCurrent = row;
        // The default user bank is protected like a factory bank but must not be reported as one.
        // With My Samples as the default, Pianos passes true, while My Samples and the unprotected
        // Zed pass false.
        if (mSettings.owner != nullptr)
            mSettings.owner->OnBankSelected(row->GetName(), row->isProtected && row->GetName() != mSettings.defaultUserBank);
    }
    std::string GetDeleteConfirmationText(const std::string& name) const override { return "Delete bank " + name + "?"; }
    // mCurrent does not own its row, so it is dropped here before it can point at a row that is
    // gone.
    void ForgetItem(NewSampleBrowserItem* row) override
    {
        if (row == mCurrent)
            mCurrent = nullptr;
    }

    NewBankListSettings mSettings;

private:
    static Strings Banks(const std::string& parent)
    {
        Strings names;
        std::error_code error;
        // With the error code overload a missing parent gives an empty range instead of an
        // exception, so the result is then an empty list.
        for (const auto& entry : fs::directory_iterator(Corvell::Utf8ToPath(parent), error))
            if (entry.is_directory(error))
                names.push_back(ToGenericPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    void Add(const std::string& name, bool isProtected)
    {
        auto row = std::make_unique<NewSampleBrowserItem>(name, isProtected, true, style, false, true, false);
        // Set before the move, since row is empty once AddItem has taken it.
        row->container = this;
        AddItem(std::move(row));
    }

    NewSampleBrowserItem* mCurrent = nullptr;
};

/** The basic builder over a feature parameter model, with "test-banklist". */
class BrowserBuilder : public ModelBuilder<BasicUIBuilder>
{
public:
    using ModelBuilder<BasicUIBuilder>::ModelBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared by its stored length, because rapidxml can leave names without a
        // terminating zero, depending on the parse flags.
        if (std::string_view(element.name(), element.name_size()) == "test-banklist")
            return std::make_unique<TestBankList>(title);
        return ModelBuilder<BasicUIBuilder>::CreateProductComponent(element, title, buildChildren);
    }
};

/** Every call a sample list makes on its owner, as text. */
class RecordingOwner : public NewSampleList::Owner
{
public:
    void OnFocusBankList() override { mCalls.push_back("focus-banks"); }
    void OnSampleSelected(const std::string& name, bool isDefault, std::int64_t depth) override
    {
        // A default sample a.wav at depth 0 reads "select a.wav default 0"; without the flag it is
        // "select a.wav 0".
        mCalls.push_back("select " + Short(name) + (isDefault ? " default" : "") + " " + std::to_string(depth));
    }
    void OnSampleCued(const std::string& name, std::int64_t depth) override
    {
        mCalls.push_back("cue " + Short(name) + " " + std::to_string(depth));
    }
    void OnDeleteSample(const std::string& name) override { mCalls.push_back("delete " + Short(name)); }
    void OnSampleDoubleClicked(const std::string& name) override { mCalls.push_back("double " + Short(name)); }

    /** The calls so far, cleared. */
    Strings Take() { return std::exchange(mCalls, {}); }

    std::string mPrefix; ///< cut from the names reported
    Strings mCalls;

private:
    std::string Short(const std::string& name) const
    {
        // rfind from position 0 matches only at the very start. With the prefix "/r/", "/r/a.wav"
        // becomes "a.wav" and "/x/r/a.wav" stays whole.
        return !mPrefix.empty() && name.rfind(mPrefix, 0) == 0 ? name.substr(mPrefix.size()) : name;
    }
};

/** The names of a list's rows, cut by `prefix`. */
inline Strings RowNames(const NewSampleBrowserList& list, const std::string& prefix = {})
{
    Strings names;
    for (const auto& row : list.GetItems())
    {
        const std::string& name = row->GetName();
        names.push_back(!prefix.empty() && name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name);
    }
    return names;
}

inline juce::KeyPress Key(int code)
{
    return juce::KeyPress(code);
}

const int kUp = juce::KeyPress::upKey;
const int kDown = juce::KeyPress::downKey;
const int kLeft = juce::KeyPress::leftKey;
const int kRight = juce::KeyPress::rightKey;
const int kReturn = juce::KeyPress::returnKey;
const int kEscape = juce::KeyPress::escapeKey;

} // namespace
