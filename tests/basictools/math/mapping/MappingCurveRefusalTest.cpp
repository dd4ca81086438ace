/*
 * Checks that curve constructors refuse parameters that make no usable curve, and that they accept
 * values close to those limits. Each refusal is stored as a deferred construction; MessageOf runs
 * it and turns the outcome into text, so a wrong exception type or no exception shows up as a
 * failed string comparison. Tables are tested apart because they report with std::invalid_argument
 * instead of CException.
 */
#include "tests/basictools/math/mapping/CurveSet.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace MappingTest;

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RefusalCase
{
    const char* what;
    std::function<void()> build;
    // Ends at the opening bracket, so the text that follows it in the message is not compared.
    const char* messageStart;
};

// Runs the construction and always gives back a string for the two expected kinds of outcome,
// thrown or not. CException is caught first, which leaves the general handler only the other
// standard exceptions; its prefix keeps them from matching an expected message.
std::string MessageOf(const std::function<void()>& build)
{
    try
    {
        build();
    }
    catch (const Corvell::CException& e)
    {
        return e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("not a CException: ") + e.what();
    }
    return "nothing thrown";
}

template <typename Curve, typename... Args>
std::function<void()> Build(Args... args)
{
    // The arguments are captured by value because they are gone by the time the function runs. The
    // curve lives only inside the call: just its constructor matters.
    return [=] { Curve curve(args...); };
}
} // namespace

// Parameters that would divide by zero, take the logarithm of a non-positive number or give a
// pole inside [0, 1] are refused when the curve is built.
TEST(MappingCurveRefusal, RefusesDegenerateParameters)
{
    // Each prefix names the class that reports the error, which is not always the class being
    // built. The variable-centre curve reports a bad power as InvPolynomialPotardMapping, and the
    // bipolar exponential reports a bad curvature as ExponentialPotardMapping.
    const char* power = "PolynomialPotardMapping: power must be a finite number above 0(";
    const char* invPower = "InvPolynomialPotardMapping: power must be a finite number above 0(";
    const char* bipolarPower = "BipolarPolynomialPotardMapping: power must be a finite number above 0(";
    const char* centre = "BipolarVariableCenterInvPowPotardMapping: centre must lie strictly between 0 and 1(";
    const char* curvature = "ExponentialPotardMapping: curvature must be within -88 and 88 and give a finite non-zero "
                            "scale 1/(e^k - 1)(";
    const char* ratio = "HarmonicMapping: top ratio must be a finite number above 0 other than 1(";
    const char* knee = "PiecewiseLinearPotardMapping: knee value must be a finite number other than 0 and 1(";
    const char* crossing = "Inverse Mapping range should not cross 0 value(";
    const char* order = "Max value must be bigger than min value(";
    const char* frequency = "SemiToneToFreqMapping: base frequency must be a finite number above 0(";
    const char* span = "SemiToneToFreqMapping: step span must be a finite number other than 0(";

    // Every row breaks one rule and keeps its other arguments valid, so the message shows which
    // check fired. Curvature 1e-9 fails because e^k rounds to exactly 1 in float, leaving a
    // division by 0. Curvature 89 fails because e^89 is about 4.5e38, above the largest float of
    // about 3.4e38. For ranges, 4 to 1 does not touch 0 and so meets the order rule.
    const RefusalCase cases[] = {
        { "power 0", Build<PolynomialPotardMapping>(0.0f), power },
        { "negative power", Build<PolynomialPotardMapping>(-2.0f), power },
        { "power NaN", Build<PolynomialPotardMapping>(kNaN), power },
        { "infinite power", Build<PolynomialPotardMapping>(kInf), power },
        { "inverse power 0", Build<InvPolynomialPotardMapping>(0.0f), invPower },
        { "bipolar power 0", Build<BipolarPolynomialPotardMapping>(0.0f), bipolarPower },
        { "bipolar negative power", Build<BipolarPolynomialPotardMapping>(-1.0f), bipolarPower },
        { "centred power 0", Build<BipolarVariableCenterInvPowPotardMapping>(0.0f, 0.5f), invPower },
        { "centre 0", Build<BipolarVariableCenterInvPowPotardMapping>(2.0f, 0.0f), centre },
        { "centre 1", Build<BipolarVariableCenterInvPowPotardMapping>(2.0f, 1.0f), centre },
        { "centre outside", Build<BipolarVariableCenterInvPowPotardMapping>(2.0f, 1.5f), centre },
        { "centre NaN", Build<BipolarVariableCenterInvPowPotardMapping>(2.0f, kNaN), centre },
        { "curvature 0", Build<ExponentialPotardMapping>(0.0f), curvature },
        { "curvature too small for e^k - 1", Build<ExponentialPotardMapping>(1e-9f), curvature },
        { "curvature overflowing", Build<ExponentialPotardMapping>(89.0f), curvature },
        { "curvature far negative", Build<ExponentialPotardMapping>(-100.0f), curvature },
        { "curvature NaN", Build<ExponentialPotardMapping>(kNaN), curvature },
        { "scale 0", Build<ExponentialPotardMapping>(2.0f, 0.0f), curvature },
        { "bipolar curvature 0", Build<BipolarExpPotardMapping>(0.0f), curvature },
        { "ratio 1", Build<HarmonicMapping>(1.0f), ratio },
        { "ratio 0", Build<HarmonicMapping>(0.0f), ratio },
        { "negative ratio", Build<HarmonicMapping>(-2.0f), ratio },
        { "knee 0", Build<PiecewiseLinearPotardMapping>(0.0f), knee },
        { "knee 1", Build<PiecewiseLinearPotardMapping>(1.0f), knee },
        { "knee NaN", Build<PiecewiseLinearPotardMapping>(kNaN), knee },
        { "range crossing 0", Build<InversePotardMapping>(-1.0f, 2.0f), crossing },
        { "range starting at 0", Build<InversePotardMapping>(0.0f, 2.0f), crossing },
        { "range ending at 0", Build<InversePotardMapping>(-2.0f, 0.0f), crossing },
        { "range reversed", Build<InversePotardMapping>(4.0f, 1.0f), order },
        { "range empty", Build<InversePotardMapping>(2.0f, 2.0f), order },
        { "range infinite", Build<InversePotardMapping>(1.0f, kInf), "Inverse Mapping range must be finite(" },
        { "frequency 0", Build<SemiToneToFreqMapping>(0.0f, 12.0f), frequency },
        { "negative frequency", Build<SemiToneToFreqMapping>(-440.0f, 12.0f), frequency },
        { "span 0", Build<SemiToneToFreqMapping>(440.0f, 0.0f), span },
        { "span NaN", Build<SemiToneToFreqMapping>(440.0f, kNaN), span },
    };
    // rfind with position 0 is a starts-with test: it looks at the beginning only and returns 0 on
    // a match. The second MessageOf call, for the failure text, runs only when the check fails.
    for (const RefusalCase& c : cases)
        EXPECT_EQ(0u, MessageOf(c.build).rfind(c.messageStart, 0)) << c.what << ": " << MessageOf(c.build);
}

TEST(MappingCurveRefusal, AcceptsParametersAtTheEdgeOfTheirDomain)
{
    EXPECT_NO_THROW(PolynomialPotardMapping(1e-3f));
    // e^88 is about 1.7e38 and still fits a float, so both 88 and -88 belong to the accepted
    // range.
    EXPECT_NO_THROW(ExponentialPotardMapping(88.0f));
    EXPECT_NO_THROW(ExponentialPotardMapping(-88.0f));
    // Small, but e^k - 1 is still about 0.001 in float, which gives a finite scale near 1000.
    EXPECT_NO_THROW(ExponentialPotardMapping(1e-3f));
    EXPECT_NO_THROW(HarmonicMapping(0.5f));
    // A knee above 1 is accepted; apart from non-finite numbers, only 0 and 1 themselves are
    // refused.
    EXPECT_NO_THROW(PiecewiseLinearPotardMapping(1.5f));
    EXPECT_NO_THROW(InversePotardMapping(-4.0f, -1.0f));
    // A negative span is accepted: the frequency then falls as the position rises.
    EXPECT_NO_THROW(SemiToneToFreqMapping(440.0f, -12.0f));
    EXPECT_NO_THROW(BipolarVariableCenterInvPowPotardMapping(2.0f, 0.999f));
}

TEST(MappingCurveRefusal, RefusesBadTablesWithInvalidArgument)
{
    struct Case
    {
        std::vector<float> values;
        const char* message;
    };
    // Equal neighbours count as not increasing. The NaN row needs a check that fails when a
    // comparison is false, since every ordering comparison with NaN is false. The messages are
    // compared in full, so their spelling has to follow the thrown text letter by letter.
    const Case cases[] = {
        { {}, "TablePotardMapping: empty table." },
        { { 0.0f, 10.0f, 10.0f }, "TablePotardMapping: table is not striclty increasing." },
        { { 5.0f, 1.0f }, "TablePotardMapping: table is not striclty increasing." },
        { { 0.0f, kNaN, 2.0f }, "TablePotardMapping: table is not striclty increasing." },
    };
    for (const Case& c : cases)
    {
        try
        {
            TablePotardMapping table(c.values);
            // Reached only when the constructor returns without throwing. An exception of another
            // type is not caught here and fails the test through the framework.
            ADD_FAILURE() << "built " << c.message;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(c.message, e.what());
        }
    }
}
