/*
 * Checks the fast transform against a plain sum over all terms, then takes the spectrum back
 * through the inverse to the starting values. Sizes and inputs the transform cannot handle must
 * throw.
 */
#include "tools/sound_check/Fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

using Values = std::vector<std::complex<double>>;

// The transform by its definition, term by term.
Values slowForward(const Values& values)
{
    // The sums start from zero because the vector value-initialises its elements.
    const size_t size = values.size();
    Values out(size);
    for (size_t bin = 0; bin < size; ++bin)
        for (size_t n = 0; n < size; ++n)
            out[bin] += values[n] * std::polar(1.0, -2.0 * std::numbers::pi * double(bin * n) / double(size));
    return out;
}

void expectNear(const Values& actual, const Values& expected)
{
    // A failed assertion leaves only this helper, before the loop could read past the shorter
    // vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].real(), expected[i].real(), 1e-9) << "at " << i;
        EXPECT_NEAR(actual[i].imag(), expected[i].imag(), 1e-9) << "at " << i;
    }
}

TEST(FourierTransform, MatchesTheDefinitionAndTheInverseGivesTheValuesBack)
{
    // Size 1 is the smallest power of two, where the transform changes nothing.
    for (const size_t size : {1u, 2u, 8u, 64u})
    {
        Values values(size);
        for (size_t n = 0; n < size; ++n)
            values[n] = {std::sin(0.7 * double(n)) + 0.25 * double(n % 3), std::cos(1.3 * double(n))};
        const soundcheck::FourierTransform transform(size);
        // Both directions work in place, so a copy keeps the input for the comparisons.
        Values spectrum = values;
        transform.forward(spectrum);
        SCOPED_TRACE(size);
        expectNear(spectrum, slowForward(values));
        transform.inverse(spectrum);
        expectNear(spectrum, values);
    }
}

TEST(FourierTransform, RefusesASizeThatIsNoPowerOfTwoAndValuesOfAnotherSize)
{
    // Zero must be refused too.
    for (const size_t size : {0u, 3u, 12u})
        EXPECT_THROW(soundcheck::FourierTransform{size}, std::invalid_argument) << size;
    const soundcheck::FourierTransform transform(8);
    Values values(4);
    EXPECT_THROW(transform.forward(values), std::invalid_argument);
}

} // namespace
