#include "tools/sound_check/Fourier.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace soundcheck {

FourierTransform::FourierTransform(size_t size) : m_size(size)
{
    if (size == 0 || (size & (size - 1)) != 0)
        throw std::invalid_argument("the transform's size is not a power of two: " + std::to_string(size));
    m_twiddles.reserve(size / 2);
    for (size_t k = 0; k < size / 2; ++k)
        m_twiddles.push_back(std::polar(1.0, -2.0 * std::numbers::pi * double(k) / double(size)));
}

// The sound checks spend most of their time here. The loops go uninstrumented by the sanitizers (every
// index stays below the size checked first) and optimised (tools/CMakeLists.txt); they call nothing,
// as an uninstrumented function inlines no instrumented one: the values are read as the pairs of
// doubles that std::complex guarantees.
__attribute__((no_sanitize("address", "undefined"))) void
FourierTransform::transform(std::vector<std::complex<double>>& values, bool inverse) const
{
    if (values.size() != m_size)
        throw std::invalid_argument("the transform of " + std::to_string(m_size) + " values was given " +
                                    std::to_string(values.size()));
    double* const data = reinterpret_cast<double*>(values.data());
    const double* const twiddles = reinterpret_cast<const double*>(m_twiddles.data());
    const size_t size = m_size;
    for (size_t i = 1, j = 0; i < size; ++i)
    {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
        {
            const double re = data[2 * i];
            const double im = data[2 * i + 1];
            data[2 * i] = data[2 * j];
            data[2 * i + 1] = data[2 * j + 1];
            data[2 * j] = re;
            data[2 * j + 1] = im;
        }
    }
    const double sign = inverse ? -1.0 : 1.0;
    for (size_t length = 2; length <= size; length <<= 1)
    {
        const size_t half = length / 2;
        const size_t stride = size / length;
        for (size_t start = 0; start < size; start += length)
        {
            double* const low = data + 2 * start;
            double* const high = low + 2 * half;
            for (size_t k = 0; k < half; ++k)
            {
                const double turnRe = twiddles[2 * k * stride];
                const double turnIm = sign * twiddles[2 * k * stride + 1];
                const double oddRe = high[2 * k] * turnRe - high[2 * k + 1] * turnIm;
                const double oddIm = high[2 * k] * turnIm + high[2 * k + 1] * turnRe;
                const double evenRe = low[2 * k];
                const double evenIm = low[2 * k + 1];
                low[2 * k] = evenRe + oddRe;
                low[2 * k + 1] = evenIm + oddIm;
                high[2 * k] = evenRe - oddRe;
                high[2 * k + 1] = evenIm - oddIm;
            }
        }
    }
    if (inverse)
        for (size_t i = 0; i < 2 * size; ++i)
            data[i] /= double(size);
}

} // namespace soundcheck
