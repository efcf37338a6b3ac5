#pragma once
// A tiny deterministic synthesizer: oscillators, seeded noise, filters and
// envelopes mixed into a float buffer at 44.1 kHz, written as 16-bit mono WAV.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(double midi);

// Seeded xorshift noise in [-1, 1]; the same seed gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double Next();

private:
    std::uint32_t state_;
};

// Two-pole state-variable filter (band-pass and low-pass outputs).
class Svf {
public:
    // cutoff in Hz, q > 0.5 resonance.
    void Set(double cutoff, double q);
    void Process(double in);
    double low = 0, band = 0, high = 0;

private:
    double f_ = 0.1, damp_ = 1.0;
};

struct Buffer {
    std::vector<double> s;

    explicit Buffer(double seconds) : s(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0) {}
    std::size_t size() const { return s.size(); }
    double Seconds() const { return static_cast<double>(s.size()) / kRate; }

    // Attack to 1 in `attack` seconds, then exponential decay with time constant `decay`.
    static double Env(double t, double attack, double decay);

    // A sine-sum tone: partials[i] is the amplitude of harmonic ratio ratios[i].
    void Tone(double at, double length, double freq, double amp, double attack, double decay,
              const std::vector<double>& ratios = {1.0}, const std::vector<double>& partials = {1.0});
    // A struck bell or bar: inharmonic partials, higher ones dying faster.
    void Bell(double at, double length, double freq, double amp, double decay);
    // A plucked string-like tone (harmonics decaying faster with their number).
    void Pluck(double at, double length, double freq, double amp, double decay);
    // A sine whose frequency glides exponentially from f0 to f1.
    void Glide(double at, double length, double f0, double f1, double amp, double attack, double decay);
    // Band-passed noise with a cutoff sweeping from c0 to c1 (Hz), rise then fall envelope.
    void Swoosh(double at, double length, double c0, double c1, double amp, double q, std::uint32_t seed,
                double peakAt = 0.5);
    // A short noise click, band-passed at `centre`.
    void Click(double at, double amp, double centre, double decay, std::uint32_t seed);

    // Fades the first and last `seconds` to zero (removes clicks at the ends).
    void FadeEnds(double in, double out);
    // Scales to the given peak (0..1).
    void Normalize(double peak);
};

// 16-bit PCM mono WAV; false on an I/O error.
bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples);

}  // namespace soundgen
