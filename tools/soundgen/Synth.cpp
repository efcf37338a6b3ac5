/*
 * Builds sounds by adding voices into a buffer of samples and writes the result as a WAV file. The
 * voices differ only in the function they hand to Render, which places it in time, cuts it at the
 * buffer's end and adds it to what is already there, so voices may overlap. Noise and filter state
 * lives inside a single call, so one voice doesn't disturb another. FadeEnds and Normalize work on
 * the whole mix and belong after the last voice; WriteWav clips whatever still exceeds full scale.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. Fractions of a
// semitone work too.
double Note(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A zero state would stay zero for good, which is why the constructor replaces a zero seed. The
// state therefore runs from 1 to 4294967295, and the division maps that to just above -1 up to 1.
// Changing the shifts changes every noise-based clip.
double Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

void Svf::Set(double cutoff, double q) {
    // The cutoff is capped at a fifth of the sample rate, 8820 Hz, which holds f_ to about 1.18. A
    // sweep towards 12000 Hz stays at the cap once it gets there.
    f_ = 2.0 * std::sin(kPi * std::min(cutoff, kRate * 0.2) / kRate);
    damp_ = 1.0 / std::max(0.5, q);
}

void Svf::Process(double in) {
    // The order matters: low takes the band value of the previous sample, high takes the new low,
    // and band takes the new high. The values carry over between calls, so Set can move the cutoff
    // in mid-sound without a restart.
    low += f_ * band;
    high = in - low - damp_ * band;
    band += f_ * high;
}

double Buffer::Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (attack > 0 && t < attack) {
        double x = t / attack;
        // The curve is flat at both ends and reaches 1 exactly where the decay starts from 1, so
        // there is no jump. A quarter of the way in it gives 0.16, halfway 0.5.
        return x * x * (3 - 2 * x);  // smooth start
    }
    return std::exp(-(t - attack) / std::max(1e-4, decay));
}

namespace {

// Writes a voice into the buffer with a short release at its end.
template <class F>
void Render(Buffer& b, double at, double length, F&& sample) {
    std::size_t first = static_cast<std::size_t>(std::max(0.0, at) * kRate);
    std::size_t count = static_cast<std::size_t>(length * kRate);
    // The last 6 ms, or the last quarter of a voice shorter than 24 ms, ramp down to avoid a
    // click. An 18 ms voice gets 4.5 ms.
    const double release = std::min(0.006, length * 0.25);
    // The buffer doesn't grow: what runs past its end is dropped, release included. sample is
    // called once per sample with t rising from the voice's own start, which the voices with
    // running state rely on.
    for (std::size_t i = 0; i < count && first + i < b.s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double tail = length - t;
        double r = tail < release ? tail / release : 1.0;
        b.s[first + i] += sample(t) * r;
    }
}

}  // namespace

void Buffer::Tone(double at, double length, double freq, double amp, double attack, double decay,
                  const std::vector<double>& ratios, const std::vector<double>& partials) {
    Render(*this, at, length, [&](double t) {
        double v = 0;
        for (std::size_t k = 0; k < ratios.size() && k < partials.size(); ++k)
            v += partials[k] * std::sin(2 * kPi * freq * ratios[k] * t);
        return amp * Env(t, attack, decay) * v;
    });
}

void Buffer::Bell(double at, double length, double freq, double amp, double decay) {
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double gains[] = {1.0, 0.45, 0.35, 0.18, 0.12};
    // Partial k decays in decay / (1 + k): with 0.35 s the lowest takes 0.35 s and the highest
    // 0.07 s, so the sound mellows as it rings.
    Render(*this, at, length, [&](double t) {
        double v = 0;
        for (int k = 0; k < 5; ++k)
            v += gains[k] * std::sin(2 * kPi * freq * ratios[k] * t) * Env(t, 0.002, decay / (1 + k));
        return amp * v;
    });
}

void Buffer::Pluck(double at, double length, double freq, double amp, double decay) {
    Render(*this, at, length, [&](double t) {
        double v = 0;
        for (int k = 1; k <= 6; ++k) v += std::sin(2 * kPi * freq * k * t) * Env(t, 0.003, decay / k) / k;
        return amp * v;
    });
}

void Buffer::Glide(double at, double length, double f0, double f1, double amp, double attack, double decay) {
    double phase = 0;
    Render(*this, at, length, [&](double t) {
        double f = f0 * std::pow(f1 / f0, std::min(1.0, t / length));
        // The phase is summed step by step, since multiplying a changing frequency by t would give
        // the wrong pitch. The glide is even in octaves: 300 to 1200 Hz passes 600 Hz halfway.
        phase += 2 * kPi * f / kRate;
        return amp * Env(t, attack, decay) * std::sin(phase);
    });
}

void Buffer::Swoosh(double at, double length, double c0, double c1, double amp, double q, std::uint32_t seed,
                    double peakAt) {
    Noise noise(seed);
    Svf svf;
    Render(*this, at, length, [&](double t) {
        double x = t / length;
        svf.Set(c0 * std::pow(c1 / c0, x), q);
        svf.Process(noise.Next());
        // Rise to the peak, then fall: a smooth hump.
        double e =
            x < peakAt ? std::sin(0.5 * kPi * x / peakAt) : std::cos(0.5 * kPi * (x - peakAt) / (1 - peakAt));
        // e goes from 0 to 1 at peakAt and back to 0; squaring it flattens both ends. With peakAt
        // at 0.8, x = 0.4 gives e = 0.71 and half the full level.
        return amp * e * e * svf.band;
    });
}

void Buffer::Click(double at, double amp, double centre, double decay, std::uint32_t seed) {
    Noise noise(seed);
    Svf svf;
    svf.Set(centre, 2.0);
    // Six decay times bring the envelope down to about 0.25 percent, so little is left to cut: a
    // decay of 0.012 s lasts 72 ms.
    Render(*this, at, decay * 6, [&](double t) {
        svf.Process(noise.Next());
        return amp * Env(t, 0.0008, decay) * svf.band;
    });
}

void Buffer::FadeEnds(double in, double out) {
    std::size_t n = s.size();
    // Both lengths are limited to the buffer, and a length of zero skips its loop and so the
    // division.
    std::size_t a = std::min(n, static_cast<std::size_t>(in * kRate));
    std::size_t z = std::min(n, static_cast<std::size_t>(out * kRate));
    for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<double>(i) / a;
    for (std::size_t i = 0; i < z; ++i) s[n - 1 - i] *= static_cast<double>(i) / z;
}

void Buffer::Normalize(double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::fabs(v));
    // Silence is left as it is, since there is no peak to divide by. Otherwise quiet mixes are
    // raised as well as loud ones lowered.
    if (m <= 0) return;
    for (double& v : s) v *= peak / m;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double v : samples) {
        // Clamping comes before the cast so that a peak above 1 flattens at 32767 and doesn't wrap
        // round to a negative value.
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
