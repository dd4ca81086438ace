/*
 * Checks how a connect element is resolved to the object that sends a signal or receives a slot
 * call. The read functions take the two attributes of a connector, fill two strings with them and
 * ask the shared object for the endpoint by name. Both attributes or neither must be present, and
 * a name that is not known is an error. NamingShared overrides the two lookups so that there is
 * one endpoint to find.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Has both bases, so a single object can answer as signal source and as slot target.
class Endpoint : public DeclarativeUI::Signals, public DeclarativeUI::Slots
{
};

// Knows one object, "knob"; any other name is unknown.
class NamingShared : public BasicShared
{
public:
    DeclarativeUI::Signals* GetSignalSource(const std::string& name) override
    {
        return name == "knob" ? &mKnob : nullptr;
    }
    DeclarativeUI::Slots* GetSlotTarget(const std::string& name) override { return name == "knob" ? &mKnob : nullptr; }

    // Owned by the shared object, so the pointers handed out by the two lookups are valid as long
    // as it lives.
    Endpoint mKnob;
};

// One row of a connector table. error must not be null, since its first character is read to see
// whether an error is expected. When there is one, connects is not looked at.
struct ConnectorCase
{
    const char* label;
    const char* attributes;
    bool connects;
    const char* error; // empty: no error
};

class ConnectorsTest : public testing::Test
{
protected:
    // Lets the "substituted source" case write KNOB in the XML and have it resolved to knob.
    void SetUp() override { mShared.mTextConstants["KNOB"] = "knob"; }

    // The element belongs to mDocument, so it is valid until the next call parses a new one.
    XmlNode* Element(const std::string& attributes)
    {
        mDocument = ParseXml("<connect " + attributes + "/>");
        return mDocument->mRoot;
    }

    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    NamingShared mShared;
};

TEST_F(ConnectorsTest, SignalConnectorNeedsBothAttributes)
{
    const ConnectorCase cases[] = {
        { "neither", "", false, "" },
        { "both", R"(signal="Changed" src="knob")", true, "" },
        { "substituted source", R"(signal="Changed" src="KNOB")", true, "" },
        { "signal only", R"(signal="Changed")", false, "connect: can't have attribute signal without attribute src." },
        { "src only", R"(src="knob")", false, "connect: can't have attribute src without attribute signal." },
        { "unknown source", R"(signal="Changed" src="fader")", false,
          "connect: Connector src (fader) not found on component or listener" },
    };
    for (const ConnectorCase& c : cases)
    {
        XmlNode* element = Element(c.attributes);
        // Start values other than empty, so the "neither" case can show that the function clears
        // both strings and does not leave them as they were.
        std::string signal = "old";
        std::string source = "old";
        if (*c.error != '\0')
        {
            EXPECT_EQ(ThrownText([&] { mShared.ReadSignalConnector(element, signal, source); }), c.error) << c.label;
            continue;
        }
        DeclarativeUI::Signals* result = mShared.ReadSignalConnector(element, signal, source);
        EXPECT_EQ(result, c.connects ? static_cast<DeclarativeUI::Signals*>(&mShared.mKnob) : nullptr) << c.label;
        if (c.connects)
        {
            EXPECT_EQ(signal, "Changed") << c.label;
            // Holds for the KNOB case too: the caller gets the name after substitution.
            EXPECT_EQ(source, "knob") << c.label;
        }
        else
        {
            EXPECT_EQ(signal, "") << c.label;
            EXPECT_EQ(source, "") << c.label;
        }
    }
}

TEST_F(ConnectorsTest, SlotConnectorNeedsBothAttributes)
{
    // The raw string of the "both" case needs its own delimiter x, because the )" after $1 would
    // end a plain R"( literal early.
    const ConnectorCase cases[] = {
        { "neither", "", false, "" },
        { "both", R"x(dest="knob" slot="SetValue($1)")x", true, "" },
        { "dest only", R"(dest="knob")", false, "connect: can't have attribute dest without attribute slot." },
        { "slot only", R"(slot="SetValue")", false, "connect: can't have attribute slot without attribute dest." },
        { "unknown target", R"(dest="fader" slot="SetValue")", false,
          "connect: Connector dest (fader) not found on component or listener" },
    };
    for (const ConnectorCase& c : cases)
    {
        XmlNode* element = Element(c.attributes);
        std::string slot;
        std::string target;
        if (*c.error != '\0')
        {
            EXPECT_EQ(ThrownText([&] { mShared.ReadSlotConnector(element, slot, target); }), c.error) << c.label;
            continue;
        }
        DeclarativeUI::Slots* result = mShared.ReadSlotConnector(element, slot, target);
        EXPECT_EQ(result, c.connects ? static_cast<DeclarativeUI::Slots*>(&mShared.mKnob) : nullptr) << c.label;
        if (c.connects)
        {
            // The slot text comes back whole, with its argument list.
            EXPECT_EQ(slot, "SetValue($1)");
            EXPECT_EQ(target, "knob");
        }
    }
}

TEST_F(ConnectorsTest, BaseHolderKnowsNoNames)
{
    BasicShared plain;
    EXPECT_EQ(plain.GetSignalSource("knob"), nullptr);
    EXPECT_EQ(plain.GetSlotTarget("knob"), nullptr);
    std::string a;
    std::string b;
    // Both attributes are present, so the pair check passes, and the error comes from the base
    // lookup, which returned null.
    EXPECT_EQ(ThrownText([&] { plain.ReadSignalConnector(Element(R"(signal="s" src="knob")"), a, b); }),
              "connect: Connector src (knob) not found on component or listener");
}

TEST_F(ConnectorsTest, ConnectorReadsTheElementOnly)
{
    auto document = ParseXml(R"(<r><connect signal="Changed"/></r>)");
    std::string signal;
    std::string source;
    // Parsed directly and not through Element, because the connector has to sit inside a parent
    // here. The local document keeps the node alive during the call.
    EXPECT_EQ(ThrownText([&] { mShared.ReadSignalConnector(document->mRoot->first_node(), signal, source); }),
              "connect: can't have attribute signal without attribute src.");
}

} // namespace
