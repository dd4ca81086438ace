// The pieces of the plug-in state stream: writing, finding and reading one archive.

#include "wrapperlib/src/VST3/BaseControllerState.h"

#include "tests/support/LogCapture.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Steinberg;
using Corvell::JuceCorvellLib::PresetData;
namespace WL = Corvell::WrapperLib;

namespace
{

// Every archive built here carries the same pack and a single parameter, so the name and the
// volume are what tell one archive from another after a search or a restore.
std::string Archive(const std::string& name, float volume)
{
    PresetData record;
    record.mId.mName = name;
    record.mId.mPackName = "Bank";
    record.mParameters["Volume"] = volume;
    std::ostringstream text;
    PresetData::ToTextArchive(text, record);
    return text.str();
}

/** A memory stream holding `bytes`, positioned at `position`. */
IPtr<MemoryStream> StreamOf(const std::string& bytes, int64 position = 0)
{
    // owned() takes over the reference that new created without adding one, so the returned
    // pointer alone keeps the stream alive.
    auto stream = owned(new MemoryStream());
    int32 written = 0;
    // IBStream::write takes a non-const pointer although it only reads the buffer, hence the cast.
    // Writing also moves the cursor to the end of the data, so the seek below is needed even for
    // position 0.
    stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
    stream->seek(position, IBStream::kIBSeekSet, nullptr);
    return stream;
}

/** A host stream that takes only half of what it is given. */
class ShortWriteStream : public MemoryStream
{
public:
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // The shortfall shows in numBytesWritten: of 100 bytes offered, 50 are stored and 50
        // reported. A writer that looked only at the result code would miss it.
        return MemoryStream::write(buffer, numBytes / 2, numBytesWritten);
    }
};

// Round trip through one stream: write, rewind, check the signature, read. The read follows the
// check without another seek, so it also relies on the check putting the cursor back.
TEST(BaseControllerStateStream, WrittenArchiveReadsBackWhole)
{
    PresetData record;
    record.mId.mName = "Warm";
    record.mParameters["Volume"] = 0.25f;
    auto stream = owned(new MemoryStream());
    ASSERT_TRUE(WL::WriteStateArchive(*stream, record));

    // Writing left the cursor behind the archive; without the rewind, both the signature check and
    // the read would start at the end of the data.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_TRUE(WL::StreamStartsWithStateSignature(*stream));
    PresetData read;
    WL::ReadStateArchive(read, *stream);
    EXPECT_EQ(read.mId.mName, "Warm");
    EXPECT_FLOAT_EQ(read.mParameters.at("Volume"), 0.25f);
}

TEST(BaseControllerStateStream, ShortWriteIsReportedAsFailure)
{
    PresetData record;
    auto stream = owned(new ShortWriteStream());
    EXPECT_FALSE(WL::WriteStateArchive(*stream, record));
}

// Reading is all or nothing: an archive that breaks off throws, and the caller's record must still
// hold what it held before. A reader that filled the record while parsing would fail on the name.
TEST(BaseControllerStateStream, TruncatedArchiveThrowsAndLeavesTheRecord)
{
    const std::string whole = Archive("Whole", 0.5f);
    // Only the last 12 characters are cut, so the signature and the name are still there and the
    // failure comes late in the parse.
    auto stream = StreamOf(whole.substr(0, whole.size() - 12));
    PresetData record;
    record.mId.mName = "Before";
    EXPECT_ANY_THROW(WL::ReadStateArchive(record, *stream));
    EXPECT_EQ(record.mId.mName, "Before");
}

// One input for the search. mName becomes the test's suffix, so it has to be unique and made of
// characters valid in a test name. mArchives copies follow mPrefix, numbered from 1, and
// mExpectedName is the one that must be read.
struct SignatureCase
{
    const char* mName;
    std::string mPrefix;
    int mArchives;
    std::string mExpectedName;
};

class SeekToStateSignatureTest : public ::testing::TestWithParam<SignatureCase>
{
};

// Seeks and then reads from wherever the seek ended, so a wrong offset shows up as a failed read
// or a wrong name. With the 13-character prefix "FOREIGNHEADER" behind the 4 bytes of "HOST", the
// search starts at 4 and the archive begins at 17.
TEST_P(SeekToStateSignatureTest, FindsTheArchiveToRead)
{
    const SignatureCase& c = GetParam();
    std::string bytes = c.mPrefix;
    for (int i = 0; i < c.mArchives; ++i)
        bytes += Archive("Archive" + std::to_string(i + 1), 0.1f * static_cast<float>(i + 1));
    // The host already consumed a prefix of its own: the search starts where the stream is.
    const std::string consumed = "HOST";
    auto stream = StreamOf(consumed + bytes, static_cast<int64>(consumed.size()));
    WL::SeekToStateSignature(*stream);
    PresetData record;
    WL::ReadStateArchive(record, *stream);
    EXPECT_EQ(record.mId.mName, c.mExpectedName);
}

INSTANTIATE_TEST_SUITE_P(Streams, SeekToStateSignatureTest,
                         ::testing::Values(SignatureCase { "OneBehindForeignHeader", "FOREIGNHEADER", 1, "Archive1" },
                                           SignatureCase { "OneAtStart", "", 1, "Archive1" }),
                         [](const auto& info) { return std::string(info.param.mName); });

// With two archives in the stream the search must not settle for the first signature. The cursor
// starts at 0, and "XX" takes 2 bytes, so the second archive begins at 2 plus the length of the
// first.
TEST(BaseControllerStateStream, SecondOfSeveralArchivesIsChosen)
{
    const std::string first = Archive("First", 0.1f);
    const std::string second = Archive("Second", 0.2f);
    auto stream = StreamOf("XX" + first + second);
    WL::SeekToStateSignature(*stream);
    int64 position = 0;
    stream->tell(&position);
    EXPECT_EQ(position, static_cast<int64>(2 + first.size()));
}

// A stream holding the bare signature and nothing else does not count as a state; a single further
// byte is enough.
TEST(BaseControllerStateStream, SignatureTestNeedsMoreThanTheSignature)
{
    auto exact = StreamOf(std::string(WL::kStateSignature));
    EXPECT_FALSE(WL::StreamStartsWithStateSignature(*exact));
    auto longer = StreamOf(std::string(WL::kStateSignature) + " ");
    EXPECT_TRUE(WL::StreamStartsWithStateSignature(*longer));
    // Starts at -1 so that the 0 expected below can only come from tell(). It shows that the check
    // rewinds what it has read, which callers that go on to read the archive depend on.
    int64 position = -1;
    longer->tell(&position);
    EXPECT_EQ(position, 0);
}

// Starting at 3 of 8 bytes separates the three possible outcomes: 0 would mean the search rewound
// the stream, 8 that it stayed at the end, and 3 that it restored the caller's position.
TEST(BaseControllerStateStream, NoSignatureKeepsThePosition)
{
    auto stream = StreamOf("ABCDEFGH", 3);
    WL::SeekToStateSignature(*stream);
    int64 position = 0;
    stream->tell(&position);
    EXPECT_EQ(position, 3);
}

// mPath is what a preset reference might contain, relative or absolute; mInside is the verdict
// expected for it against the root.
struct InsideRootCase
{
    const char* mPath;
    bool mInside;
};

class DefaultPresetPathTest : public ::testing::TestWithParam<InsideRootCase>
{
};

TEST_P(DefaultPresetPathTest, StaysInsideThePresetsRoot)
{
    // The folder is never created here, so the verdict has to come from the path itself and not
    // from files on disk.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "presets-root";
    EXPECT_EQ(WL::IsInsideRoot(root, GetParam().mPath), GetParam().mInside) << GetParam().mPath;
}

// A plain prefix comparison is not enough: "Keystrand/../../etc/passwd" enters one folder and
// climbs two, which ends beside the root. An absolute path ignores the root altogether, and an
// empty path names no preset, so it counts as outside too.
INSTANTIATE_TEST_SUITE_P(Paths, DefaultPresetPathTest,
                         ::testing::Values(InsideRootCase { "Keystrand/Factory/Stereo/Grand.pref", true },
                                           InsideRootCase { "Keystrand/../../etc/passwd", false },
                                           InsideRootCase { "../outside.pref", false },
                                           InsideRootCase { "/etc/passwd", false },
                                           InsideRootCase { "", false }));

//==============================================================================
// The marks readState leaves on the record

/** A record as a conversion and an earlier restore could have left it. */
PresetData MarkedRecord()
{
    // mFromSavedState is deliberately not set here: one test needs readState to turn it on,
    // another needs it to stay off after a failed read.
    PresetData record;
    record.mId.mName = "Before";
    record.mId.mStateOrigin = "stale";
    record.mId.mConvertedToMulti = true;
    record.mId.mConvertedPartsToMulti = true;
    return record;
}

struct ReadCase
{
    const char* mName;
    std::string mPrefix;
};

class ReadStateMarksTest : public ::testing::TestWithParam<ReadCase>
{
};

// The record starts with its marks opposite to the expected ones, so a mark that readState forgot
// to write would keep its old value and fail.
TEST_P(ReadStateMarksTest, RecordReadFromAHostStateIsMarkedSo)
{
    KeystrandTest::BareControllerHolder controller;
    auto stream = StreamOf(GetParam().mPrefix + Archive("Read", 0.3f));
    PresetData record = MarkedRecord();
    ASSERT_EQ(controller->readState(stream, record), kResultOk);
    EXPECT_EQ(record.mId.mName, "Read");
    EXPECT_TRUE(record.mId.mFromSavedState);
    EXPECT_FALSE(record.mId.mConvertedToMulti);
    EXPECT_FALSE(record.mId.mConvertedPartsToMulti);
    // The origin is the source of the host state held so far: none yet.
    EXPECT_EQ(record.mId.mStateOrigin, "");
}

// No seek is made before readState, so the second case shows that it finds the archive behind
// foreign bytes by itself.
INSTANTIATE_TEST_SUITE_P(Streams, ReadStateMarksTest,
                         ::testing::Values(ReadCase { "Archive", "" }, ReadCase { "BehindForeignHeader", "JUNKHEADER" }),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST(BaseControllerStateStream, UnreadableStateLeavesTheRecordAndItsMarks)
{
    KeystrandTest::BareControllerHolder controller;
    // Text without a signature and a stream without bytes both have to fail before the record or
    // its marks are touched. The record is rebuilt for each, so one round cannot hide damage done
    // in the other.
    for (const std::string& bytes : { std::string("not a state at all"), std::string() })
    {
        auto stream = StreamOf(bytes);
        PresetData record = MarkedRecord();
        EXPECT_NE(controller->readState(stream, record), kResultOk);
        EXPECT_EQ(record.mId.mName, "Before");
        EXPECT_FALSE(record.mId.mFromSavedState);
        EXPECT_TRUE(record.mId.mConvertedToMulti);
        EXPECT_EQ(record.mId.mStateOrigin, "stale");
    }
}

TEST(BaseControllerStateStream, MarksAreNeitherArchivedNorCompared)
{
    PresetData record = MarkedRecord();
    record.mId.mFromSavedState = true;
    record.mId.mSource = "host";
    PresetData plain = record;
    // The copy keeps the parameters, while its id is rebuilt from pack and name alone, which puts
    // the marks back to their defaults. The two records then differ in nothing but the marks, and
    // a mark added to the comparison or to the archive would fail here.
    plain.mId = Corvell::JuceCorvellLib::PresetDataId(record.mId.mPackName, record.mId.mName);
    EXPECT_TRUE(record.mId == plain.mId);

    std::ostringstream marked;
    PresetData::ToTextArchive(marked, record);
    std::ostringstream unmarked;
    PresetData::ToTextArchive(unmarked, plain);
    EXPECT_EQ(marked.str(), unmarked.str());
}

/** An initialized controller in the one host arrangement that hands a component state: the
    AU wrapper in FL Studio. */
class ComponentStateMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the controller is created, so that initialize already sees this host.
        // The assertion on the AU wrapper below stops the tests if the arrangement was not
        // recognised.
        Corvell::WrapperLib::ContentLoading::SetHostTypeQuery([] { return 15; });
        KeystrandTest::SetUpControllerResources();
        mController = new WL::BaseController();
        ASSERT_EQ(mController->initialize(&mHost), kResultOk);
        ASSERT_TRUE(mController->IsRunningInAUWrapper());
        const auto [volume, found] = WL::FindGlobalParamIdByName(WL::BaseController::kProductInstrumentKey, 0, "Volume");
        ASSERT_TRUE(found);
        mVolume = volume;
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, so the controller may not
        // exist. Otherwise, pending message thread work is finished first, since it may still use
        // the controller; then terminate, then release of the reference that new created.
        if (mController != nullptr)
        {
            KeystrandTest::WaitForMessageThread();
            mController->terminate();
            mController->release();
        }
        // The query is shared by the whole process; left in place, it would change the host seen
        // by later tests.
        Corvell::WrapperLib::ContentLoading::SetHostTypeQuery(nullptr);
    }

    /** setState, then the message thread's application of it. */
    tresult Restore(const std::string& bytes)
    {
        auto stream = StreamOf(bytes);
        const tresult result = mController->setState(stream);
        // The result is already known, but the values are applied later on the message thread.
        // Without the wait, Volume() could still return the previous value.
        KeystrandTest::WaitForMessageThread();
        return result;
    }
    float Volume()
    {
        return KeystrandTest::RunOnMessageThread([&] { return mController->GetParamNormalizedValue(mVolume); });
    }

    // initialize receives its address. As a member it outlives the controller, which TearDown
    // terminates before the fixture is destroyed.
    KeystrandTest::FakeHostApplication mHost { u"VST3-AU Wrapper" };
    WL::BaseController* mController = nullptr;
    uint32_t mVolume = 0;
};

// Component state and host state disagree on the volume, 0.7 against 0.2, so the result tells
// which one was used: the component's value wins in the first restore, the host's in the second.
TEST_F(ComponentStateMergeTest, ComponentValuesJoinTheNextHostStateOnly)
{
    auto component = StreamOf(Archive("Component", 0.7f));
    ASSERT_EQ(mController->setComponentState(component), kResultOk);

    ASSERT_EQ(Restore(Archive("Host", 0.2f)), kResultOk);
    EXPECT_NEAR(Volume(), 0.7f, 1e-6f);

    // Merged once: the next host state stands on its own.
    ASSERT_EQ(Restore(Archive("Host", 0.2f)), kResultOk);
    EXPECT_NEAR(Volume(), 0.2f, 1e-6f);
}

// A refused component state must leave nothing behind to be merged, so the host's 0.2 comes
// through unchanged.
TEST_F(ComponentStateMergeTest, UnreadableComponentStateIsNotMerged)
{
    auto component = StreamOf("not a state at all");
    EXPECT_NE(mController->setComponentState(component), kResultOk);
    ASSERT_EQ(Restore(Archive("Host", 0.2f)), kResultOk);
    EXPECT_NEAR(Volume(), 0.2f, 1e-6f);
}

/** A VST 2.x "FBCh" bank around an opaque chunk, as hosts store a VST2 plug-in's state. */
std::string Vst2BankRecord(const std::string& chunk)
{
    std::string out;
    // Writes the highest byte first, as the format requires: 163, or 0xA3, becomes 00 00 00 A3.
    const auto append = [&out](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xff);
    };
    out += "CcnK";
    // The size leaves out the magic and the size field itself. What follows is six 4-byte fields,
    // 124 reserved bytes and the 4-byte chunk length, 24 + 124 + 4 = 152, and then the chunk. An
    // 11-byte chunk gives 163.
    append(static_cast<std::uint32_t>(152 + chunk.size()));
    out += "FBCh";
    append(2); // bank version
    out += "Kstd";
    append(1); // plug-in version
    append(1); // programs
    append(0); // current program
    // The count constructor is needed: a literal of zero bytes would end at its first one and
    // append nothing.
    out += std::string(124, '\0');
    append(static_cast<std::uint32_t>(chunk.size()));
    return out + chunk;
}

/** The same controller with the state log kept. */
class HostStateFramingTest : public ComponentStateMergeTest
{
protected:
    void SetUp() override
    {
        // Capture encloses the base fixture on both sides, starting before its SetUp and stopping
        // after its TearDown, so errors logged during initialize and terminate are caught too.
        mLog.Start({"state error"});
        ComponentStateMergeTest::SetUp();
    }
    void TearDown() override
    {
        ComponentStateMergeTest::TearDown();
        mLog.Stop();
    }

    KeystrandTest::LogCapture mLog;
};

TEST_F(HostStateFramingTest, StatesWhoseHeaderDeclaresAHugeLengthAreRefusedUnread)
{
    // The archive header starts with the length of its signature text: ten digits once made
    // the reader allocate and fill gigabytes before any bound applied.
    ASSERT_EQ(Restore(Archive("Host", 0.2f)), kResultOk);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"ten digits", "5555555555"},
        {"eleven digits inside a VST2 bank", Vst2BankRecord("22222222222")},
        {"a signature behind a huge length", "99999999999 serialization::archive 10 0 7 0 7"},
    };
    for (const auto& c : cases)
    {
        // The log keeps growing over the cases, so each one is measured against the count before
        // it: one line from setState and one from setComponentState make two.
        const size_t before = mLog.Count("invalid signature");
        EXPECT_NE(Restore(c.bytes), kResultOk) << c.what;
        EXPECT_NE(mController->setComponentState(StreamOf(c.bytes)), kResultOk) << c.what;
        EXPECT_EQ(mLog.Count("invalid signature"), before + 2) << c.what << "\n" << mLog.AllLines();
        // Both refusals must leave the volume at the 0.2 restored at the start, which also shows
        // that no component values were kept.
        EXPECT_NEAR(Volume(), 0.2f, 1e-6f) << c.what;
    }
}

} // namespace

namespace
{

// A missing stream and an empty one are both invalid arguments to readState, while setState
// accepts a null stream as a success and only logs it.
TEST(BaseControllerStateStream, StreamsWithoutAStateAreLoggedWithTheirPlace)
{
    KeystrandTest::LogCapture log({ "state notice" });
    KeystrandTest::BareControllerHolder controller;
    PresetData record;
    EXPECT_EQ(controller->readState(nullptr, record), kInvalidArgument);
    auto empty = StreamOf("");
    EXPECT_EQ(controller->readState(empty, record), kInvalidArgument);
    EXPECT_EQ(controller->setState(nullptr), kResultOk);

    // The first entry is the source file's name, the place that the log line has to carry; the
    // others are the messages of the three calls above, in a different order.
    const char* lines[] = { "BaseControllerState.cpp:", " [readState] Empty component state", " [readState] Size null",
                            " [setState] Empty state" };
    for (const char* text : lines)
        EXPECT_TRUE(log.HasLine("state", "notice", text)) << text;
}

} // namespace
