#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace soundcheck {

// The discrete Fourier transform of one size (a power of two), radix 2 in place, its twiddle factors
// taken once; the inverse is scaled by 1 / size, so that it undoes the forward transform.
class FourierTransform
{
public:
    explicit FourierTransform(size_t size);

    size_t size() const { return m_size; }
    void forward(std::vector<std::complex<double>>& values) const { transform(values, false); }
    void inverse(std::vector<std::complex<double>>& values) const { transform(values, true); }

private:
    void transform(std::vector<std::complex<double>>& values, bool inverse) const;

    size_t m_size = 0;
    // e^(-2 pi i k / size) for k below size / 2.
    std::vector<std::complex<double>> m_twiddles;
};

} // namespace soundcheck
