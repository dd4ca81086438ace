#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rapidxml
{
template <class Ch>
class xml_node;
}

namespace Corvell::WrapperLib
{

/** Values of one processor slot that outlive the plug-in instance but belong to neither the
    host's project nor a preset: the "savedinpreffile" parameters, a few editor values and
    strings, and opaque data blocks, kept in a "plugin.pref.xml" below the data root.

    Earlier installs kept the file inside the bundle, which is read-only now: that file is
    read until the new one exists, and never written.
    @code
    Preferences prefs;
    prefs.Place(preferencesFolder, resourcesFolder + "/tmp/plugin.pref.xml");
    prefs.Load();
    prefs.SetFloat("Volume", 0.5f);
    prefs.Save();
    @endcode
    Load and Save report every failure by false and one log line; nothing throws out of them.
*/
class Preferences
{
public:
    struct FloatPref
    {
        std::string mKey;
        float mValue = 0.0f;
    };
    struct DataPref
    {
        std::string mKey;
        std::vector<uint8_t> mData;
    };

    Preferences() = default;
    Preferences(const Preferences&) = default;
    Preferences& operator=(const Preferences&) = default;
    virtual ~Preferences() = default;

    /** The file's name in its folder. */
    static constexpr std::string_view kFileName = "plugin.pref.xml";

    /** Sets the file path: the folder of `basePath` followed by "/tmp/plugin.pref.xml". */
    void GetPreferencesFilePath(const std::string& basePath);
    /** That path: "tmp" beside the folder of `basePath`, where an earlier install kept the
        file; empty (and logged) when `basePath` names no folder. */
    static std::string EarlierFilePath(const std::string& basePath);

    /** Sets the file path to `folder` + "/plugin.pref.xml" (none when `folder` is empty) and
        the earlier file to `earlierPath`. */
    void Place(const std::string& folder, std::string earlierPath);

    /** Replaces the value of the first float preference with that key, or appends one. */
    void SetFloat(const std::string& key, float value);
    /** A default for a float preference none of this object's holds: a save writes it only while
        the file holds no value for `key`, and otherwise takes the file's, so a default never
        undoes another instance's choice. Nothing when the key is held. */
    void SeedFloat(const std::string& key, float value);
    /** The value of the first float preference with that key; false, `value` unchanged, when none. */
    bool GetFloat(const std::string& key, float& value) const;
    /** True when a float or data preference has that key. */
    bool Holds(const std::string& key) const;
    /** Replaces the bytes of the first data preference with that key, or appends one. */
    void SetString(const std::string& key, const void* bytes, size_t byteCount);

    /** Clears everything, then reads the file (the earlier one while the file does not
        exist). An entry without its attributes is logged and skipped. False when the file is
        missing, cannot be read (no permission, a folder in its place) or is no preferences
        document; such a file is then kept from Save, and logged with the reason. An element
        this version does not read is kept and saved again at its place. */
    bool Load();
    /** Writes this object's own changes (what differs from what it last read or wrote) over
        the file as it is now, so that values other instances saved meanwhile stay; writes
        nothing when there is no change and the file exists. The file is replaced only once
        complete; its folder is made when missing. False, with the file left as it is, while
        the file is one that Load could not read. */
    bool Save();

    const std::string& GetFilePath() const noexcept { return mFilePath; }
    void SetFilePath(std::string path) { mFilePath = std::move(path); }

    /** A file an earlier install wrote (inside the bundle): read by Load while the file
        itself does not exist; "" for none. */
    const std::string& GetEarlierFilePath() const noexcept { return mEarlierFilePath; }

    std::vector<FloatPref> mFloatPrefs;          ///< in insertion order; duplicates possible
    std::vector<DataPref> mDataPrefs;            ///< in insertion order
    std::map<std::string, float> mGuiValues;     ///< read and written by the editor
    std::map<std::string, std::string> mGuiStrings; ///< read and written by the editor

private:
    struct KeptElements;
    /** The collections as the file held them when this object last read or wrote it. */
    struct StoredValues
    {
        std::vector<FloatPref> mFloatPrefs;
        std::vector<DataPref> mDataPrefs;
        std::map<std::string, float> mGuiValues;
        std::map<std::string, std::string> mGuiStrings;
    };

    void Clear();
    StoredValues CurrentValues() const;
    /** Sets in `target` every entry of this object that differs from `mStored`; true when
        there was one. */
    bool CopyChangesTo(Preferences* target) const;
    /** Writes this object's collections as the whole file. */
    bool Write();
    void LoadElements(const rapidxml::xml_node<char>& root, const std::string& path, KeptElements& kept);
    /** False when the element holds no entry this version knows: it is then kept as it is. */
    bool LoadElement(const rapidxml::xml_node<char>& element);

    std::string mFilePath;
    std::string mEarlierFilePath;
    std::string mUnreadableFile; ///< the own file, when it could not be read or parsed at the last Load
    std::string mUnreadableReason; ///< why, for the log
    /** The elements the last Load did not take (a later version's, or unreadable ones), saved
        again at their places; shared by copies, never changed after the Load. */
    std::shared_ptr<const KeptElements> mKept;
    StoredValues mStored;
    std::set<std::string> mSeeds; ///< float keys holding a default since the last save
    /** False for the read a save makes: the faults of the file were logged when it was loaded. */
    bool mReportFaults = true;
};

} // namespace Corvell::WrapperLib
