// Steps of initialize with a name of their own: the default preset's bank, the preset
// database of the instruments the GUI description names, and the accessibility choice.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Samples/SampleExportHelper.h"
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::WrapperLib
{

namespace
{

constexpr int32_t kEffectProductKind = 9;

/** The key of an instrument named by its key name (base name or product id) or its display
    name; 0 when no instrument has that name. */
int32_t FindInstrumentKeyByName(const std::string& name)
{
    // Zero stands for "not found", so an empty piece of a list such as "A,,B" ends up as an
    // unknown instrument in OpenPresetDatabase.
    if (name.empty())
        return 0;
    // Key 0 is skipped because it doubles as the failure result. The loop ends at the first key
    // without a catalogue entry, so keys have to run on without a gap: an entry behind a gap would
    // not be matched here.
    for (uint32_t key = 1; JuceCorvellLib::FindInstrumentCatalogueEntry(key) != nullptr; ++key)
        if (JuceCorvellLib::GetInstrumentBaseName(key) == name || JuceCorvellLib::GetInstrumentProductId(key) == name)
            return static_cast<int32_t>(key);
    // Tried last, so a base name or product id wins over an equal display name of another
    // instrument.
    return static_cast<int32_t>(GetInstrumentKeyFromDisplayName(name));
}

// Keeps empty pieces and does not trim blanks: "A,,B" gives "A", "" and "B", and "A, B" gives "A"
// and " B". Even an empty text gives one part, the empty string.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        // After a trailing comma start equals the text's length. That is still a valid position
        // for substr, which then gives an empty last part instead of throwing.
        start = comma + 1;
    }
}

} // namespace

//==============================================================================
bool BaseController::IsEffectProduct() const
{
    return JuceCorvellLib::GetInstrumentCategory(static_cast<uint32_t>(mInstrumentKey)) == kEffectProductKind;
}

// Answers false whatever the key, so while this implementation is the one called,
// GetInitialDefaultPresetBank returns an empty name.
bool BaseController::IsStereoDefaultInstrument(int32_t) const
{
    return false;
}

std::string BaseController::GetInitialDefaultPresetBank() const
{
    // Two keys are involved: the effect test uses the controller's own mInstrumentKey, the stereo
    // test the key held by slot 0.
    return IsEffectProduct() && IsStereoDefaultInstrument(mSlots[0].mInstrumentKey) ? "Stereo" : "";
}

//==============================================================================
bool BaseController::OpenPresetDatabase(std::vector<int32_t>& outInstrumentKeys)
{
    // Cleared before anything can fail, so a false return hands back an empty list and not the
    // keys of an earlier call.
    outInstrumentKeys.clear();

    // Declared outside the try block because root points into the document and is still used long
    // after the block has ended.
    xml_tools::Document document;
    std::string text;
    xml_tools::Element* root = nullptr;
    try
    {
        // An empty path, a failed load and a missing "rootnode" all leave root null and share the
        // error return below.
        if (!mGUIXML.empty() && xml_tools::LoadDocument(mGUIXML, document, text))
            root = document.first_node("rootnode");
    }
    catch (const CException& error)
    {
        // A GUI description that does not parse is one that cannot be read here.
        CLog::LogError("init", error.what());
        root = nullptr;
    }
    if (root == nullptr)
    {
        CLog::LogError("init", "GUI XML file not found for database initialization ", mGUIXML);
        return false;
    }

    std::string databasePath = ToGenericPath(Utf8ToPath(JuceCorvellLib::GetPresetsRootFolder()) / "db.db3");
    std::replace(databasePath.begin(), databasePath.end(), '\\', '/');

    // Names go to the browser, keys to the caller. They are filled in step, except that a product
    // without a display name adds its key alone.
    std::vector<std::string> names;
    // Three sources, in this order: the "instruments" list, the product name when the element has
    // no such list, and the product's own key when there is no "database" element. With an element
    // but neither list nor product name, both vectors stay empty and the browser is still created.
    if (const xml_tools::Element* database = root->first_node("database"))
    {
        if (const xml_tools::Attribute* instruments = xml_tools::FindAttribute(database, "instruments"))
        {
            // An attribute that is present but empty still yields one empty name, so it throws
            // below and does not fall back to the product name.
            for (const std::string& name : SplitAtCommas(instruments->value()))
            {
                const int32_t key = FindInstrumentKeyByName(name);
                if (key == 0)
                    CORVELL_THROW("Error: Unknown instrument name '" + name + "' in gui xml. ");
                names.push_back(name);
                outInstrumentKeys.push_back(key);
            }
        }
        else if (const std::string productName = JuceCorvellLib::GetProductName(); !productName.empty())
        {
            // The product's name, not the module's file name: that names no instrument.
            // The catalogue's first entry is the empty key 0, never a product.
            const int32_t key = FindInstrumentKeyByName(productName);
            if (key <= 0)
                CORVELL_THROW("Error: Unknown default instrument name '" + productName + "' for browser config. ");
            names.push_back(productName);
            outInstrumentKeys.push_back(key);
        }
    }
    else
    {
        const std::string displayName = GetInstrumentDisplayName(kProductInstrumentKey, false);
        if (!displayName.empty())
            names.push_back(displayName);
        outInstrumentKeys.push_back(kProductInstrumentKey);
    }

    // The result is not checked: true means that the GUI description was read, even if the browser
    // ends up detached or no preset manager exists.
    CreatePresetBrowserController(databasePath, names, UsesTonebazaar());
    return true;
}

void BaseController::CreatePresetBrowserController(const std::string& databasePath, const std::vector<std::string>& names,
                                                   bool storeBrowser)
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    if (presets == nullptr)
    {
        CLog::LogDebug("init", "No preset manager: no preset browser for the database ", databasePath);
        return;
    }
    // The overloads taking an error code report failures here instead of throwing, and a failed
    // query simply counts as "does not exist".
    std::error_code error;
    // Asked before the browser opens (and so creates) the file; the population reads it.
    const bool databaseExisted = std::filesystem::exists(Utf8ToPath(databasePath), error);
    const std::filesystem::path folder = Utf8ToPath(databasePath).parent_path();
    std::unique_ptr<JuceCorvellLib::PresetBrowserController> browser;
    // A fresh install has no presets root yet; one that cannot be made leaves the browser detached.
    if (!folder.empty() && !std::filesystem::exists(folder, error) && !error)
        std::filesystem::create_directories(folder, error);
    // Asks for the final state rather than the result of the creation, so an existing folder and a
    // new one both pass, while a failed creation or a plain file of that name does not.
    if (!folder.empty() && std::filesystem::is_directory(folder, error))
    {
        if (storeBrowser)
        {
            // Kept under its own type until the samples folder is set, then moved into the base
            // pointer.
            auto store = std::make_unique<JuceCorvellLib::TonebazaarController>(databasePath, presets, names);
            const std::string samples = GetUserSamplesFolder(GetInstrumentDisplayName(kProductInstrumentKey, false));
            if (!samples.empty())
                store->SetUserSamplesFolder(Utf8ToPath(samples));
            browser = std::move(store);
        }
        else
            browser = std::make_unique<JuceCorvellLib::PresetBrowserController>(databasePath, presets, names);
    }
    else
        CLog::LogError("init", "The presets root cannot be read; the preset browser is detached: ", folder.string());
    // Covers both a folder that could not be used and a browser that came up without a model. The
    // replacement gets no database path.
    if (browser == nullptr || browser->GetModel() == nullptr)
        browser = std::make_unique<JuceCorvellLib::PresetBrowserController>(presets);
    // Taken before the move, which leaves the unique pointer empty. From then on the manager owns
    // the browser, and this reference relies on the manager keeping it.
    JuceCorvellLib::PresetBrowserController& added = *browser;
    // Has to come before Init, since filling the database depends on whether the file was there
    // beforehand.
    added.SetDatabaseExisted(databaseExisted);
    presets->SetPresetBrowserController(std::move(browser));
    if (added.GetModel() != nullptr)
        added.Init(true);
}

bool BaseController::DeliverStorePacks(const std::vector<JuceCorvellLib::PurchasablePackInfo>& packs)
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    if (!UsesTonebazaar() || presets == nullptr)
        return false;
    // Gives null for a plain browser too, including the detached one that stands in when the store
    // browser could not be set up; the packs are then refused with false.
    auto* store = dynamic_cast<JuceCorvellLib::TonebazaarController*>(presets->FindPresetBrowserController());
    return store != nullptr && store->ReceivePackList(packs);
}

void BaseController::SetSlotPreferenceValue(const std::string& name, float value, bool saveNow, uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    Preferences& preferences = mSlots[slot].mPreferences;
    // Memory first, disk second. A slot without a preference file keeps the value in memory only
    // and logs no warning.
    preferences.SetFloat(name, value);
    // A value that cannot be saved still holds for this instance.
    if (saveNow && !preferences.GetFilePath().empty() && !preferences.Save())
        CLog::LogWarning("gui", "The preference ", name, " could not be saved");
}

void BaseController::SeedSlotPreferenceValue(const std::string& name, float value, uint32_t slot)
{
    if (slot < kNbSlots)
        mSlots[slot].mPreferences.SeedFloat(name, value);
}

//==============================================================================
void BaseController::ApplyAccessibilityState()
{
    const std::optional<uint32_t> id = GetReservedInternalParamId(kReservedInternalEnableAccessibility, 0);
    if (!id)
        return;
    const AccessibilityStateFile file(mAccessibilityStatePath);
    // A stored choice wins over the parameter and is pushed to both the controller and the
    // parameter, so the two agree.
    if (const std::optional<bool> stored = file.Read())
    {
        SetAccessibilityEnabled(*stored);
        SetParamValue(ChangeSource::kShell, *id, ParamValue(*stored ? 1.0f : 0.0f));
        return;
    }
    // Nothing stored yet: the parameter's current value becomes the stored choice. A missing
    // parameter, a value that is not a float, or exactly 0.5 all count as off.
    const BaseParameter* parameter = FindParamInSlot(*id, GetSlotLookup(0));
    const bool on = parameter != nullptr && parameter->GetValue().IsFloat() && parameter->GetValue().GetFloat() > 0.5f;
    file.Write(on);
}

} // namespace Corvell::WrapperLib
