// gen_sounds: synthesises every sound Featherlight plays and writes them as
// 16-bit PCM mono WAV files at 44100 Hz.  Usage: gen_sounds OUTDIR
//
// Sounds (scene data refers to them by file stem):
//   click           button presses
//   pop             bubbly pop for small things appearing or bursting
//   chime           a finished step / a selection made
//   sparkle         reward particles
//   whoosh          sliding things and scene transitions
//   water           the shower and tap (seamless loop)
//   coin            coins
//   level_complete  end of a level
//   pick, drop      picking up and dropping tools
//   rub             scrubbing (seamless loop)
//   giggle, giggle2, hum
//                   the girl's expressions (wordless, vowel-like voices)
//   music           background music (seamless loop, about 29 s)
//
// Everything is made from sines, gentle FM and filtered noise with soft
// envelopes, because the audience is small children: no square waves, no
// hard edges.  Noise comes from a fixed-seed generator so every build writes
// byte-identical files.  Each sound is scaled to its own peak level, which
// is always below -1 dBFS.
//
// The loops (water, rub, music) are built on a circular timeline: events
// that run past the end wrap to the start, modulation has a whole number of
// cycles per loop and noise is filtered in two passes round the ring, so the
// last sample flows into the first.  They have no fades; fade them in and
// out when starting and stopping.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Small, fully specified generator (splitmix64): the standard distributions
// are allowed to differ between library versions, this is not.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Topology-preserving state variable filter: stays stable and smooth while its
// cutoff is swept every sample, which the whoosh and scrub rely on.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void set(double cutoffHz, double q) {
        cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
        g_ = std::tan(kPi * cutoffHz / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    Out process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Raised-cosine ramp 0..1 over [0, len]; a linear ramp would still click.
double ramp(double t, double len) {
    if (t <= 0.0) return 0.0;
    if (t >= len) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

// Percussive envelope: soft attack, exponential decay, and a release that
// reaches exactly zero at gate + release so nothing is cut mid-wave.
double pluckEnv(double t, double attack, double tau, double gate, double release) {
    if (t < 0.0 || t >= gate + release) return 0.0;
    double e = ramp(t, attack) * std::exp(-std::max(0.0, t - attack) / tau);
    if (t > gate) e *= 1.0 - ramp(t - gate, release);
    return e;
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const double n = static_cast<double>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fromEnd = (n - 1.0 - static_cast<double>(i)) / kRate;
        b[i] *= ramp(t, inSeconds) * ramp(fromEnd, outSeconds);
    }
}

void normalize(Buffer& b, double peakDb) {
    double peak = 0.0;
    for (double s : b) peak = std::max(peak, std::abs(s));
    if (peak <= 0.0) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& s : b) s *= gain;
}

// Adds a voice into the buffer sample by sample.  With wrap the timeline is a
// ring, which is what makes the loops seamless.
void addVoice(Buffer& out, double startSeconds, double seconds, bool wrap,
              const std::function<double(double)>& voice) {
    const long n = static_cast<long>(out.size());
    const long start = std::lround(startSeconds * kRate);
    const long count = static_cast<long>(samplesFor(seconds));
    for (long i = 0; i < count; ++i) {
        long idx = start + i;
        if (wrap) {
            idx %= n;
            if (idx < 0) idx += n;
        } else if (idx < 0 || idx >= n) {
            continue;
        }
        out[static_cast<std::size_t>(idx)] += voice(static_cast<double>(i) / kRate);
    }
}

// Runs a filter chain twice round a ring of samples and keeps the second
// pass, so the filter state at the end matches the start and the loop has
// no seam.  The filters' memory is far shorter than one lap.
void filterRing(Buffer& b, const std::function<double(double, std::size_t)>& chain) {
    Buffer out(b.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < b.size(); ++i) out[i] = chain(b[i], i);
    b = std::move(out);
}

// Turns a loop so it begins at a zero crossing in its quietest stretch; the
// loop is unchanged, but its very first play starts softly.
void rotateToQuietPoint(Buffer& b) {
    const std::size_t n = b.size();
    const std::size_t window = samplesFor(0.01);
    double energy = 0.0;
    for (std::size_t i = 0; i < window; ++i) energy += b[i] * b[i];
    double best = energy;
    std::size_t bestAt = 0;
    for (std::size_t i = 1; i < n; ++i) {
        energy += b[(i + window - 1) % n] * b[(i + window - 1) % n] - b[i - 1] * b[i - 1];
        if (energy < best) {
            best = energy;
            bestAt = i;
        }
    }
    std::size_t at = bestAt;
    for (std::size_t k = 0; k < window; ++k) {
        const std::size_t i = (bestAt + k) % n;
        if (b[(i + n - 1) % n] <= 0.0 && b[i] >= 0.0) {
            at = i;
            break;
        }
    }
    std::rotate(b.begin(), b.begin() + static_cast<long>(at), b.end());
}

// ---------------------------------------------------------------- instruments

// Phase accumulator for voices whose pitch moves; sin(r * phase) gives a
// partial that glides with it.  Deliberately not wrapped at 2 pi: wrapping
// would make non-integer partials jump once per cycle, and a double holds
// the phase of these short sounds exactly enough.
struct Phase {
    double value = 0.0;
    double step(double hz) {
        const double current = value;
        value += kTwoPi * hz / kRate;
        return current;
    }
};

// Marimba-like bar: the bar's overtones sit near 4x and 10x and die quickly.
std::function<double(double)> marimba(double hz, double amp, double gate) {
    return [=](double t) {
        const double env = pluckEnv(t, 0.0015, 0.22, gate, 0.06);
        const double p = kTwoPi * hz * t;
        return amp * env *
               (std::sin(p) + 0.10 * std::exp(-t / 0.04) * std::sin(3.98 * p) +
                0.025 * std::exp(-t / 0.012) * std::sin(9.9 * p));
    };
}

// Music box tine: gentle FM whose index falls away, leaving an almost pure
// tone after a bright "ting".
std::function<double(double)> musicBox(double hz, double amp, double gate) {
    return [=](double t) {
        const double env = pluckEnv(t, 0.002, 0.55, gate, 0.08);
        const double index = 0.15 + 0.9 * std::exp(-t / 0.06);
        const double p = kTwoPi * hz * t;
        return amp * env *
               (std::sin(p + index * std::sin(p)) + 0.06 * std::exp(-t / 0.03) * std::sin(5.4 * p));
    };
}

std::function<double(double)> softBass(double hz, double amp, double gate) {
    return [=](double t) {
        const double env = pluckEnv(t, 0.006, 0.4, gate, 0.09);
        const double p = kTwoPi * hz * t;
        return amp * env * (std::sin(p) + 0.35 * std::sin(2.0 * p) + 0.08 * std::sin(3.0 * p));
    };
}

// Small bell: nearly harmonic partials plus a slightly stretched one for the
// bell colour, higher partials fading faster.
std::function<double(double)> bell(double hz, double amp, double tau, double gate) {
    return [=](double t) {
        const double env = pluckEnv(t, 0.002, tau, gate, 0.05);
        const double p = kTwoPi * hz * t;
        return amp * env *
               (std::sin(p) + 0.35 * std::exp(-t / (tau * 0.5)) * std::sin(2.0 * p) +
                0.12 * std::exp(-t / (tau * 0.3)) * std::sin(3.0 * p) +
                0.06 * std::exp(-t / (tau * 0.2)) * std::sin(4.16 * p));
    };
}

// Soft brass for the fanfare: FM with ratio 1, brighter at the attack.
std::function<double(double)> softBrass(double hz, double amp, double gate, double release) {
    return [=](double t) {
        if (t >= gate + release) return 0.0;
        double env = ramp(t, 0.015) * (0.75 + 0.25 * std::exp(-t / 0.08)) * std::exp(-t / 1.6);
        if (t > gate) env *= 1.0 - ramp(t - gate, release);
        const double vibrato = 1.0 + 0.004 * ramp(t, 0.4) * std::sin(kTwoPi * 5.2 * t);
        const double index = 0.5 + 0.7 * std::exp(-t / 0.05);
        const double p = kTwoPi * hz * vibrato * t;
        return amp * env * std::sin(p + index * std::sin(p));
    };
}

// ---------------------------------------------------------------- voice

// A vowel is a spectral envelope of three resonances applied to the
// harmonics of a glottal tone; drawing it additively keeps the voice
// band-limited as the pitch slides.
struct Formant {
    double hz, width, gain;
};
using Vowel = std::array<Formant, 3>;

constexpr Vowel kVowelEe{{{380, 90, 1.0}, {2900, 260, 0.32}, {3700, 350, 0.16}}};
constexpr Vowel kVowelEh{{{640, 110, 1.0}, {2350, 240, 0.38}, {3450, 350, 0.16}}};
constexpr Vowel kVowelAh{{{980, 140, 1.0}, {1650, 170, 0.55}, {3300, 350, 0.15}}};
constexpr Vowel kVowelMm{{{290, 100, 1.0}, {1150, 300, 0.05}, {2500, 400, 0.03}}};

double vowelGain(const Vowel& v, double hz) {
    double g = 0.015;
    for (const Formant& f : v) {
        const double x = (hz - f.hz) / (0.5 * f.width);
        g += f.gain / (1.0 + x * x);
    }
    return g;
}

Vowel mixVowels(const Vowel& a, const Vowel& b, double t) {
    Vowel v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = {a[i].hz + (b[i].hz - a[i].hz) * t, a[i].width + (b[i].width - a[i].width) * t,
                a[i].gain + (b[i].gain - a[i].gain) * t};
    return v;
}

struct Syllable {
    double start;      // seconds
    double length;     // seconds of voicing
    double pitchFrom;  // Hz
    double pitchTo;    // Hz
    Vowel vowelFrom;
    Vowel vowelTo;
    double amp;
    double breath;  // level of the breathy "h" before and under the voicing
};

void addSyllable(Buffer& out, const Syllable& s, Rng& rng) {
    constexpr double kBreathLead = 0.025;
    const double total = s.length + kBreathLead;
    Svf breathBand, breathSoft;
    breathBand.set(2200.0, 0.8);
    breathSoft.set(3800.0, 0.7);
    Phase phase;
    addVoice(out, s.start - kBreathLead, total, false, [&](double tt) {
        const double t = tt - kBreathLead;
        const double u = std::clamp(t / s.length, 0.0, 1.0);
        // A quick fall in pitch, as in a laugh, with a slight wobble.
        const double glide = std::pow(u, 0.7);
        const double hz = s.pitchFrom * std::pow(s.pitchTo / s.pitchFrom, glide) *
                          (1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t));
        const double base = phase.step(hz);
        const Vowel v = mixVowels(s.vowelFrom, s.vowelTo, u);
        double voiced = 0.0;
        for (int k = 1; k * hz < 5200.0; ++k) {
            const double fk = k * hz;
            const double top = 1.0 - ramp(fk - 4200.0, 1000.0);
            voiced += top * vowelGain(v, fk) / std::pow(k, 1.1) * std::sin(k * base);
        }
        const double voiceEnv = t < 0.0 ? 0.0 : ramp(t, 0.012) * (1.0 - ramp(t - s.length * 0.45, s.length * 0.55));
        const double breathEnv = ramp(tt, 0.008) * (1.0 - ramp(tt - kBreathLead * 0.6, 0.05)) + 0.06 * voiceEnv;
        const double h = breathSoft.process(breathBand.process(rng.bipolar()).band).low;
        return s.amp * (voiceEnv * voiced + s.breath * breathEnv * h);
    });
}

// ---------------------------------------------------------------- sounds

Buffer makeClick() {
    Buffer b(samplesFor(0.06));
    Rng rng(11);
    Svf hiss;
    hiss.set(3800.0, 1.2);
    Phase ph;
    addVoice(b, 0.0, 0.06, false, [&](double t) {
        const double hz = 1250.0 + 500.0 * std::exp(-t / 0.004);
        const double p = ph.step(hz);
        const double tone = std::sin(p) * ramp(t, 0.0008) * std::exp(-t / 0.007);
        const double body = 0.5 * std::sin(kTwoPi * 620.0 * t) * ramp(t, 0.001) * std::exp(-t / 0.011);
        const double tick = 0.25 * hiss.process(rng.bipolar()).band * ramp(t, 0.0005) * std::exp(-t / 0.0015);
        return tone + body + tick;
    });
    fadeEdges(b, 0.0005, 0.015);
    normalize(b, -6.0);
    return b;
}

Buffer makePop() {
    Buffer b(samplesFor(0.12));
    Phase ph;
    addVoice(b, 0.0, 0.12, false, [&](double t) {
        // Bubbles rise in pitch as they burst.
        const double hz = 340.0 + 780.0 * (1.0 - std::exp(-t / 0.03));
        const double p = ph.step(hz);
        const double env = ramp(t, 0.002) * std::exp(-t / 0.03);
        return env * (std::sin(p) + 0.18 * std::sin(2.0 * p));
    });
    fadeEdges(b, 0.001, 0.025);
    normalize(b, -4.0);
    return b;
}

Buffer makeChime() {
    Buffer b(samplesFor(0.6));
    addVoice(b, 0.0, 0.6, false, bell(midiToHz(79), 0.8, 0.16, 0.45));  // G5
    addVoice(b, 0.11, 0.49, false, bell(midiToHz(88), 1.0, 0.16, 0.36)); // E6
    fadeEdges(b, 0.001, 0.08);
    normalize(b, -3.0);
    return b;
}

Buffer makeSparkle() {
    Buffer b(samplesFor(0.7));
    const std::array<int, 6> run{84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double hz = midiToHz(run[i]);
        const double amp = 0.9 - 0.08 * static_cast<double>(i);
        addVoice(b, 0.055 * static_cast<double>(i), 0.6, false, [=](double t) {
            return amp * pluckEnv(t, 0.0015, 0.11, 0.45, 0.1) *
                   (std::sin(kTwoPi * hz * t) + 0.15 * std::exp(-t / 0.03) * std::sin(kTwoPi * 2.0 * hz * t));
        });
    }
    // Shimmer: faint high pings from the pentatonic scale scattered in the tail.
    Rng rng(23);
    const std::array<int, 5> pentatonic{96, 98, 100, 103, 105};
    for (int i = 0; i < 10; ++i) {
        const double hz = midiToHz(pentatonic[rng.next() % pentatonic.size()]);
        const double at = rng.uniform(0.2, 0.5);
        const double amp = rng.uniform(0.12, 0.25);
        addVoice(b, at, 0.2, false,
                 [=](double t) { return amp * pluckEnv(t, 0.002, 0.04, 0.12, 0.05) * std::sin(kTwoPi * hz * t); });
    }
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0 + 0.25 * std::sin(kTwoPi * 13.0 * static_cast<double>(i) / kRate);
    fadeEdges(b, 0.001, 0.12);
    normalize(b, -4.0);
    return b;
}

Buffer makeWhoosh() {
    constexpr double kLength = 0.4;
    Buffer b(samplesFor(kLength));
    Rng rng(31);
    Svf band, soft;
    soft.set(3500.0, 0.7);
    addVoice(b, 0.0, kLength, false, [&](double t) {
        const double u = t / kLength;
        band.set(350.0 * std::pow(2200.0 / 350.0, std::sin(0.5 * kPi * std::min(1.0, u * 1.4))), 1.3);
        const Svf::Out o = band.process(rng.bipolar());
        // Swells to a peak a little before the middle, then trails away.
        const double swell = std::pow(std::sin(kPi * std::pow(u, 0.8)), 2.0);
        return swell * soft.process(o.band + 0.3 * o.low).low;
    });
    fadeEdges(b, 0.005, 0.03);
    normalize(b, -5.0);
    return b;
}

Buffer makeWater() {
    constexpr double kLength = 2.0;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(47);
    for (double& s : b) s = rng.bipolar();
    // Bed of running water: mid-band noise that swells with slow, whole-loop
    // cycles, plus a little shower hiss above it.
    Svf low, high, hiss, hissSoft;
    low.set(2300.0, 0.7);
    high.set(280.0, 0.7);
    hiss.set(5000.0, 0.8);
    hissSoft.set(7000.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double t = static_cast<double>(i) / n;
        const double swell = 1.0 + 0.25 * std::sin(kTwoPi * 3.0 * t) + 0.15 * std::sin(kTwoPi * 7.0 * t + 1.3);
        const double mid = high.process(low.process(x).low).high;
        return swell * (0.22 * mid + 0.05 * hissSoft.process(hiss.process(x).band).low);
    });
    // Bubbles: short rising chirps scattered round the loop.
    for (int i = 0; i < 80; ++i) {
        const double at = rng.uniform(0.0, kLength);
        const double hz0 = 500.0 * std::pow(2.8, rng.uniform());
        const double tau = rng.uniform(0.006, 0.022);
        const double amp = 0.25 * std::pow(rng.uniform(0.15, 1.0), 1.5);
        addVoice(b, at, tau * 6.0, true, [=, ph = Phase{}](double t) mutable {
            const double hz = hz0 * (1.0 + 0.5 * t / tau / 3.0);
            return amp * ramp(t, 0.001) * std::exp(-t / tau) * (1.0 - ramp(t - tau * 5.0, tau)) *
                   std::sin(ph.step(hz));
        });
    }
    rotateToQuietPoint(b);
    normalize(b, -8.0);
    return b;
}

Buffer makeCoin() {
    Buffer b(samplesFor(0.3));
    Phase ph;
    const double first = midiToHz(83);   // B5
    const double second = midiToHz(88);  // E6
    addVoice(b, 0.0, 0.3, false, [&](double t) {
        // The phase runs on through the jump in pitch, so the switch is seamless.
        const double p = ph.step(first + (second - first) * ramp(t - 0.073, 0.004));
        const double lift = ramp(t - 0.075, 0.004);
        const double env = ramp(t, 0.002) * ((1.0 - lift) * 0.75 + lift * std::exp(-std::max(0.0, t - 0.075) / 0.085));
        return env * (std::sin(p) + 0.22 * std::sin(2.0 * p) + 0.1 * std::sin(3.0 * p));
    });
    fadeEdges(b, 0.001, 0.04);
    normalize(b, -4.0);
    return b;
}

Buffer makeLevelComplete() {
    constexpr double kLength = 1.8;
    Buffer b(samplesFor(kLength));
    struct Hit {
        double at;
        int note;
        double gate;
    };
    // Da-da-da-daa, da-DAAA: C E G C, G, then a held C major chord.
    const std::array<Hit, 5> run{{{0.00, 72, 0.1}, {0.12, 76, 0.1}, {0.24, 79, 0.1}, {0.36, 84, 0.18}, {0.60, 79, 0.09}}};
    for (const Hit& h : run) {
        addVoice(b, h.at, h.gate + 0.1, false, softBrass(midiToHz(h.note), 0.5, h.gate, 0.06));
        addVoice(b, h.at, 0.4, false, bell(midiToHz(h.note + 12), 0.18, 0.1, 0.3));
    }
    constexpr double kChordAt = 0.72;
    const double hold = kLength - kChordAt - 0.3;
    for (int note : {60, 76, 79, 84}) addVoice(b, kChordAt, hold + 0.3, false, softBrass(midiToHz(note), 0.32, hold, 0.28));
    addVoice(b, kChordAt, 0.9, false, bell(midiToHz(96), 0.2, 0.25, 0.6));
    Rng rng(59);
    const std::array<int, 5> pentatonic{96, 98, 100, 103, 105};
    for (int i = 0; i < 8; ++i) {
        const double hz = midiToHz(pentatonic[rng.next() % pentatonic.size()]);
        const double at = kChordAt + 0.08 + 0.07 * i + rng.uniform(0.0, 0.03);
        const double amp = rng.uniform(0.05, 0.1);
        addVoice(b, at, 0.25, false,
                 [=](double t) { return amp * pluckEnv(t, 0.002, 0.05, 0.15, 0.06) * std::sin(kTwoPi * hz * t); });
    }
    fadeEdges(b, 0.001, 0.15);
    normalize(b, -2.0);
    return b;
}

Buffer makePick() {
    Buffer b(samplesFor(0.1));
    Rng rng(67);
    Svf tick;
    tick.set(3000.0, 1.5);
    const double hz = midiToHz(76);  // E5
    addVoice(b, 0.0, 0.1, false, [&](double t) {
        const double p = kTwoPi * hz * (1.0 + 0.02 * std::exp(-t / 0.01)) * t;
        const double a = ramp(t, 0.0015);
        return a * (std::exp(-t / 0.035) * std::sin(p) + 0.5 * std::exp(-t / 0.018) * std::sin(2.0 * p) +
                    0.25 * std::exp(-t / 0.01) * std::sin(3.0 * p) + 0.12 * std::exp(-t / 0.007) * std::sin(4.0 * p)) +
               0.15 * tick.process(rng.bipolar()).band * std::exp(-t / 0.002);
    });
    fadeEdges(b, 0.0008, 0.02);
    normalize(b, -5.0);
    return b;
}

Buffer makeDrop() {
    Buffer b(samplesFor(0.15));
    Rng rng(71);
    Svf thump;
    thump.set(450.0, 0.8);
    Phase ph;
    addVoice(b, 0.0, 0.15, false, [&](double t) {
        const double hz = 80.0 + 150.0 * std::exp(-t / 0.025);
        const double p = ph.step(hz);
        const double env = ramp(t, 0.002) * std::exp(-t / 0.045);
        // The 2.3x partial keeps the thud audible on small phone speakers.
        return env * (std::sin(p) + 0.3 * std::exp(-t / 0.02) * std::sin(2.3 * p)) +
               0.6 * thump.process(rng.bipolar()).low * ramp(t, 0.001) * std::exp(-t / 0.008);
    });
    fadeEdges(b, 0.001, 0.03);
    normalize(b, -3.0);
    return b;
}

Buffer makeRub() {
    constexpr double kLength = 0.5;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(79);
    for (double& s : b) s = rng.bipolar();
    Svf band, soft, grain;
    soft.set(4200.0, 0.7);
    grain.set(40.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        // Two strokes per loop, back and forth; the forward one a little brighter.
        const double u = static_cast<double>(i) / n;
        const double stroke = std::pow(std::sin(kTwoPi * u), 2.0);
        const double forward = u < 0.5 ? 1.0 : 0.8;
        band.set((800.0 + 1000.0 * stroke) * forward, 0.8);
        const double texture = 1.0 + 2.0 * grain.process(x).low;
        return (0.3 + 0.7 * stroke) * texture * soft.process(band.process(x).band).low;
    });
    rotateToQuietPoint(b);
    normalize(b, -7.0);
    return b;
}

Buffer makeGiggle() {
    Buffer b(samplesFor(0.65));
    Rng rng(83);
    // "hee-hee-hee-hee": each syllable falls, and so does the run.
    for (int i = 0; i < 5; ++i) {
        const double top = 680.0 - 35.0 * i;
        const double amp = 1.0 - 0.1 * i;
        addSyllable(b, {0.03 + 0.11 * i, 0.075, top, top * 0.82, kVowelEe, kVowelEh, amp, 0.35}, rng);
    }
    fadeEdges(b, 0.002, 0.04);
    normalize(b, -3.0);
    return b;
}

Buffer makeGiggle2() {
    Buffer b(samplesFor(0.75));
    Rng rng(89);
    // "ha-ha-ha-haa": bouncier, rising, ending on a longer open note.
    const std::array<double, 4> tops{480.0, 520.0, 560.0, 600.0};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double top = tops[static_cast<std::size_t>(i)];
        addSyllable(b, {0.03 + 0.12 * i, last ? 0.26 : 0.08, top, last ? top * 0.78 : top * 0.88, kVowelAh,
                        last ? kVowelEh : kVowelAh, last ? 1.0 : 0.85, 0.3},
                    rng);
    }
    fadeEdges(b, 0.002, 0.05);
    normalize(b, -3.0);
    return b;
}

Buffer makeHum() {
    Buffer b(samplesFor(0.75));
    Rng rng(97);
    // A content little "mm-hmm!": closed-mouth, the second note higher.
    addSyllable(b, {0.03, 0.28, 380.0, 430.0, kVowelMm, kVowelMm, 0.9, 0.05}, rng);
    addSyllable(b, {0.36, 0.34, 500.0, 470.0, kVowelMm, mixVowels(kVowelMm, kVowelEh, 0.25), 1.0, 0.12}, rng);
    fadeEdges(b, 0.003, 0.05);
    normalize(b, -3.0);
    return b;
}

// ---------------------------------------------------------------- music

// C major, 16 bars of 4/4 at about 132 bpm.  A beat is a whole number of
// samples so the loop length is exact.
constexpr int kBeatSamples = 20000;
constexpr int kBars = 16;

double beatSeconds() { return static_cast<double>(kBeatSamples) / kRate; }

struct Note {
    int bar;
    double beat;
    double length;  // beats
    int midi;
};

// Melody: two answering phrases, a busier middle, then home.  The last bar
// stops early so the loop ends, and therefore starts, in silence.
const std::vector<Note>& melody() {
    static const std::vector<Note> notes{
        {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 1, 84}, {0, 3, 1, 79},
        {1, 0, 1.5, 81}, {1, 1.5, 0.5, 79}, {1, 2, 2, 76},
        {2, 0, 1, 77}, {2, 1, 1, 81}, {2, 2, 1, 84}, {2, 3, 1, 81},
        {3, 0, 2, 79}, {3, 2, 1, 77}, {3, 3, 1, 74},
        {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 1, 84}, {4, 3, 1, 88},
        {5, 0, 1.5, 86}, {5, 1.5, 0.5, 84}, {5, 2, 2, 81},
        {6, 0, 1, 77}, {6, 1, 1, 81}, {6, 2, 1, 83}, {6, 3, 1, 86},
        {7, 0, 3, 84},
        {8, 0, 0.5, 81}, {8, 0.5, 0.5, 81}, {8, 1, 1, 84}, {8, 2, 1, 81}, {8, 3, 1, 77},
        {9, 0, 0.5, 79}, {9, 0.5, 0.5, 79}, {9, 1, 1, 83}, {9, 2, 1, 79}, {9, 3, 1, 74},
        {10, 0, 1, 76}, {10, 1, 1, 79}, {10, 2, 1, 83}, {10, 3, 1, 79},
        {11, 0, 2, 81}, {11, 2, 1, 76}, {11, 3, 1, 79},
        {12, 0, 1, 77}, {12, 1, 1, 81}, {12, 2, 1.5, 84}, {12, 3.5, 0.5, 81},
        {13, 0, 1, 79}, {13, 1, 1, 76}, {13, 2, 2, 84},
        {14, 0, 1, 77}, {14, 1, 1, 76}, {14, 2, 1, 74}, {14, 3, 1, 77},
        {15, 0, 3, 79},
    };
    return notes;
}

struct Chord {
    int bass;                 // root, MIDI
    std::array<int, 3> tones; // close voicing around middle C
};

constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kDm{50, {57, 62, 65}};
constexpr Chord kEm{40, {55, 59, 64}};

// One chord per half bar.
const std::array<std::array<Chord, 2>, kBars>& harmony() {
    static const std::array<std::array<Chord, 2>, kBars> chords{{
        {kC, kC}, {kAm, kAm}, {kF, kF}, {kG, kG},
        {kC, kC}, {kAm, kAm}, {kDm, kG}, {kC, kC},
        {kF, kF}, {kG, kG}, {kEm, kEm}, {kAm, kAm},
        {kF, kF}, {kC, kC}, {kDm, kDm}, {kG, kG},
    }};
    return chords;
}

Buffer makeMusic() {
    Buffer b(static_cast<std::size_t>(kBeatSamples) * 4 * kBars);
    const double beat = beatSeconds();
    auto at = [&](int bar, double beatInBar) { return (bar * 4 + beatInBar) * beat; };

    for (std::size_t i = 0; i < melody().size(); ++i) {
        const Note& n = melody()[i];
        const double accent = n.beat == 0.0 ? 1.0 : 0.85;
        const double gate = n.length * beat * 0.92;
        addVoice(b, at(n.bar, n.beat), gate + 0.1, true, musicBox(midiToHz(n.midi), 0.32 * accent, gate));
    }

    for (int bar = 0; bar < kBars; ++bar) {
        const bool lastBar = bar == kBars - 1;
        const bool middle = bar >= 8 && bar < 12;
        for (int half = 0; half < 2; ++half) {
            const Chord& c = harmony()[static_cast<std::size_t>(bar)][static_cast<std::size_t>(half)];
            const double start = half * 2.0;
            if (lastBar && half == 1) break;
            // Bass: root on 1, fifth (or the new chord's root) on 3.
            const bool sameChord = half == 1 && c.bass == harmony()[static_cast<std::size_t>(bar)][0].bass;
            const int bassNote = sameChord ? c.bass + 7 : c.bass;
            const double bassGate = (lastBar ? 2.5 : 0.9) * beat;
            addVoice(b, at(bar, start), bassGate + 0.1, true, softBass(midiToHz(bassNote), 0.42, bassGate));
            if (middle) {
                // The middle section breaks the chords into a rolling pattern.
                const std::array<int, 4> order{0, 1, 2, 1};
                for (int e = 0; e < 4; ++e) {
                    const int tone = c.tones[static_cast<std::size_t>(order[static_cast<std::size_t>(e)])];
                    const double gate = 0.45 * beat;
                    addVoice(b, at(bar, start + 0.5 * e), gate + 0.07, true,
                             marimba(midiToHz(tone), e == 0 ? 0.2 : 0.16, gate));
                }
            } else {
                // Otherwise an off-beat chord on 2 and 4.
                const double gate = (lastBar ? 1.6 : 0.55) * beat;
                for (int tone : c.tones)
                    addVoice(b, at(bar, start + 1.0), gate + 0.07, true, marimba(midiToHz(tone), 0.12, gate));
            }
        }
    }
    normalize(b, -5.0);
    return b;
}

// ---------------------------------------------------------------- care levels

// A hair dryer's warm, even airflow for as long as it blows: soft band noise with a faint motor
// tone a whole number of cycles long, so the loop joins without a click.
Buffer makeDryer() {
    constexpr double kLength = 1.5;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(113);
    for (double& s : b) s = rng.bipolar();
    Svf air, soft;
    air.set(900.0, 0.9);
    soft.set(3000.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double t = static_cast<double>(i) / n;
        const double flutter = 1.0 + 0.08 * std::sin(kTwoPi * 6.0 * t);
        const double motor = 0.05 * std::sin(kTwoPi * 180.0 * kLength * t) + 0.025 * std::sin(kTwoPi * 360.0 * kLength * t);
        return flutter * (0.3 * soft.process(air.process(x).band).low) + motor;
    });
    normalize(b, -10.0);
    return b;
}

// ---------------------------------------------------------------- output

void putLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Returns an empty string on success, otherwise what went wrong.
std::string writeWav(const std::filesystem::path& path, const Buffer& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    putLe(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(bytes, 16, 4);
    putLe(bytes, 1, 2);  // PCM
    putLe(bytes, 1, 2);  // mono
    putLe(bytes, kRate, 4);
    putLe(bytes, kRate * 2, 4);
    putLe(bytes, 2, 2);
    putLe(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    putLe(bytes, dataBytes, 4);
    for (double s : samples) {
        const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        putLe(bytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }

    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return std::strerror(errno ? errno : EIO);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return std::strerror(errno ? errno : EIO);
    }
    return {};
}

// ---------------------------------------------------------------- kitchen

// Dry ingredients running out of a bag: soft band-passed grains, a loop.
Buffer makePour() {
    constexpr double kLength = 1.0;
    Buffer b(samplesFor(kLength));
    Rng rng(211);
    for (double& s : b) s = rng.uniform() < 0.35 ? rng.bipolar() : 0.0;
    Svf band, soft;
    band.set(2600.0, 0.9);
    soft.set(6000.0, 0.7);
    const double n = static_cast<double>(b.size());
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        const double swell = 0.75 + 0.25 * std::sin(kTwoPi * 3.0 * u);
        return swell * soft.process(band.process(x).band).low;
    });
    rotateToQuietPoint(b);
    normalize(b, -9.0);
    return b;
}

// A small electric motor (blender, stand mixer): a buzzing tone with a wobble, a loop.
Buffer makeMotor() {
    constexpr double kLength = 0.5;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(223);
    Svf soft;
    soft.set(1800.0, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Whole cycles per loop so the loop is seamless: 110 Hz and 220 Hz, wobbling 4 times.
        const double wobble = 1.0 + 0.2 * std::sin(kTwoPi * 4.0 * static_cast<double>(i) / n);
        const double saw = std::fmod(110.0 * t, 1.0) * 2.0 - 1.0;
        b[i] = soft.process(wobble * (0.6 * saw + 0.3 * std::sin(kTwoPi * 220.0 * t)) + 0.05 * rng.bipolar()).low;
    }
    normalize(b, -10.0);
    return b;
}

// An oven door: a soft low clunk with a little latch click.
Buffer makeDoor() {
    Buffer b(samplesFor(0.35));
    Rng rng(227);
    Svf low;
    low.set(300.0, 0.9);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double thump = std::sin(kTwoPi * (90.0 - 60.0 * t) * t) * pluckEnv(t, 0.004, 0.07, 0.25, 0.08);
        const double latch = t > 0.05 ? rng.bipolar() * pluckEnv(t - 0.05, 0.001, 0.01, 0.03, 0.01) : 0.0;
        b[i] = 0.8 * low.process(thump).low + 0.35 * latch + 0.4 * thump;
    }
    fadeEdges(b, 0.002, 0.02);
    normalize(b, -4.0);
    return b;
}

// Happy munching: three soft crunchy bites, a loop.
Buffer makeMunch() {
    constexpr double kLength = 0.9;
    Buffer b(samplesFor(kLength));
    Rng rng(229);
    Svf band;
    band.set(1400.0, 1.2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double e = 0;
        for (double at : {0.05, 0.35, 0.62}) e += pluckEnv(t - at, 0.005, 0.05, 0.12, 0.05);
        b[i] = band.process(rng.bipolar() * e).band;
    }
    normalize(b, -6.0);
    return b;
}

// A warm oven: a low rumble with a slow breath, a loop.
Buffer makeOven() {
    constexpr double kLength = 1.0;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(233);
    for (double& s : b) s = rng.bipolar();
    Svf low;
    low.set(220.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        return (0.7 + 0.3 * std::sin(kTwoPi * u)) * low.process(x).low;
    });
    rotateToQuietPoint(b);
    normalize(b, -8.0);
    return b;
}

// ---- Dress-up, makeup and the contest ("level3", "level4", "level6") ----

// The score boards counting: a quick wooden tick four times a second, a loop.
Buffer makeCounter() {
    constexpr double kLength = 1.0;
    Buffer b(samplesFor(kLength));
    for (int i = 0; i < 8; ++i) {
        const double hz = midiToHz(i % 2 == 0 ? 84 : 79);
        addVoice(b, i * 0.125, 0.1, true, marimba(hz, i % 4 == 0 ? 0.5 : 0.35, 0.05));
    }
    rotateToQuietPoint(b);
    normalize(b, -8.0);
    return b;
}

// The girl won: a rising run on bells over a held major chord, with a little sparkle on top.
Buffer makeCheer() {
    constexpr double kLength = 1.6;
    Buffer b(samplesFor(kLength));
    const std::array<int, 6> run{72, 76, 79, 84, 88, 91};
    for (std::size_t i = 0; i < run.size(); ++i)
        addVoice(b, 0.08 * static_cast<double>(i), 0.6, false, bell(midiToHz(run[i]), 0.3, 0.2, 0.4));
    for (int note : {60, 64, 67, 72}) addVoice(b, 0.5, 1.1, false, softBrass(midiToHz(note), 0.22, 0.8, 0.3));
    for (int i = 0; i < 6; ++i)
        addVoice(b, 0.55 + 0.09 * i, 0.3, false, musicBox(midiToHz(96 + (i % 3) * 2), 0.12, 0.2));
    fadeEdges(b, 0.001, 0.15);
    normalize(b, -3.0);
    return b;
}

// The girl lost, kindly: two soft falling notes, "aww", ending on a warm chord.
Buffer makeAww() {
    constexpr double kLength = 1.2;
    Buffer b(samplesFor(kLength));
    Phase ph;
    addVoice(b, 0.0, 0.8, false, [&](double t) {
        const double hz = midiToHz(76) * (1.0 - 0.12 * ramp(t, 0.6));
        const double env = ramp(t, 0.03) * (1.0 - ramp(t - 0.5, 0.3));
        const double p = ph.step(hz);
        return 0.5 * env * (std::sin(p) + 0.2 * std::sin(2.0 * p));
    });
    for (int note : {65, 69, 72}) addVoice(b, 0.6, 0.6, false, musicBox(midiToHz(note), 0.25, 0.4));
    fadeEdges(b, 0.001, 0.12);
    normalize(b, -6.0);
    return b;
}

// ---------------------------------------------------------------- nail studio and bedtime

// The nail cutter's snip: a tiny high click with a crisp metallic tick after it.
Buffer makeSnip() {
    Buffer b(samplesFor(0.18));
    Rng rng(307);
    Svf high;
    high.set(5200.0, 1.4);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double click = rng.bipolar() * pluckEnv(t, 0.0005, 0.006, 0.02, 0.005);
        const double tick = std::sin(kTwoPi * 3900.0 * t) * pluckEnv(t - 0.03, 0.0005, 0.02, 0.06, 0.02);
        b[i] = 0.8 * high.process(click).band + 0.5 * tick;
    }
    fadeEdges(b, 0.001, 0.01);
    normalize(b, -5.0);
    return b;
}

// Sipping juice through a straw: soft bubbly gulps, a loop.
Buffer makeDrink() {
    constexpr double kLength = 0.8;
    Buffer b(samplesFor(kLength));
    Rng rng(311);
    Svf band;
    band.set(700.0, 2.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double e = 0;
        for (double at : {0.04, 0.42}) e += pluckEnv(t - at, 0.02, 0.08, 0.18, 0.08);
        const double gulp = std::sin(kTwoPi * (260.0 + 180.0 * std::fmod(t, 0.38)) * t);
        b[i] = e * (0.6 * gulp + 0.5 * band.process(rng.bipolar()).band);
    }
    normalize(b, -8.0);
    return b;
}

// The turning toy's tune: a slow music-box lullaby, a loop.
Buffer makeToyTune() {
    constexpr double kBeat = 0.32;
    static const double kNotes[] = {784, 659, 587, 659, 784, 784, 659, 0, 698, 587, 523, 587, 659, 523, 392, 0};
    constexpr int kCount = static_cast<int>(sizeof kNotes / sizeof kNotes[0]);
    Buffer b(samplesFor(kBeat * kCount));
    for (int k = 0; k < kCount; ++k) {
        if (kNotes[k] <= 0) continue;
        addVoice(b, kBeat * k, 1.2, true, musicBox(kNotes[k], 0.5, 0.9));
        if (k % 4 == 0) addVoice(b, kBeat * k, 1.2, true, musicBox(kNotes[k] / 2, 0.25, 0.9));
    }
    normalize(b, -7.0);
    return b;
}

// Lights out: a soft falling bell phrase over a low hum, once.
Buffer makeSleep() {
    Buffer b(samplesFor(2.6));
    const double notes[] = {880, 740, 587, 440};
    for (int k = 0; k < 4; ++k) addVoice(b, 0.28 * k, 1.6, false, bell(notes[k], 0.45, 0.6, 1.2));
    addVoice(b, 0.0, 2.6, false, [](double t) {
        return 0.18 * ramp(t, 0.4) * (1.0 - ramp(t - 1.8, 0.8)) * std::sin(kTwoPi * 220.0 * t);
    });
    fadeEdges(b, 0.005, 0.2);
    normalize(b, -7.0);
    return b;
}
// ---- The spa, the salon and the hair styling (salon, hair and spa levels) ----------------------

// A spray can: two soft hisses a loop, each a bright noise swell.
Buffer makeSpray() {
    constexpr double kLength = 0.8;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(301);
    for (double& s : b) s = rng.bipolar();
    Svf hiss, soft;
    hiss.set(5200.0, 0.6);
    soft.set(9000.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        const double puff = std::pow(std::sin(kTwoPi * u), 2.0);
        return (0.15 + 0.85 * puff) * soft.process(hiss.process(x).high).low;
    });
    rotateToQuietPoint(b);
    normalize(b, -12.0);
    return b;
}

// A comb through hair: four quick, soft scratchy strokes a loop.
Buffer makeComb() {
    constexpr double kLength = 0.8;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(307);
    for (double& s : b) s = rng.bipolar();
    Svf band, soft;
    soft.set(6000.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        const double stroke = std::pow(std::max(0.0, std::sin(kTwoPi * 4.0 * u)), 3.0);
        const double teeth = 0.6 + 0.4 * std::sin(kTwoPi * 160.0 * u);
        band.set(2400.0 + 1600.0 * stroke, 1.2);
        return stroke * teeth * soft.process(band.process(x).band).low;
    });
    rotateToQuietPoint(b);
    normalize(b, -10.0);
    return b;
}

// Scissors: two light snips a loop, a click of metal with a short ring.
Buffer makeScissor() {
    constexpr double kLength = 0.6;
    Buffer b(samplesFor(kLength), 0.0);
    Rng rng(311);
    for (double start : {0.0, 0.3}) {
        const std::size_t s0 = samplesFor(start);
        for (std::size_t i = 0; i < samplesFor(0.12); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::exp(-t * 60.0);
            const double ring = 0.5 * std::sin(kTwoPi * 3100.0 * t) + 0.3 * std::sin(kTwoPi * 4700.0 * t);
            b[(s0 + i) % b.size()] += env * (0.6 * rng.bipolar() + ring);
        }
    }
    Svf soft;
    soft.set(7000.0, 0.7);
    for (double& x : b) x = soft.process(x).low;
    normalize(b, -9.0);
    return b;
}

// A hair straightener: a warm, quiet sizzle over a low hum.
Buffer makeStraightener() {
    constexpr double kLength = 1.0;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(313);
    for (double& s : b) s = rng.bipolar();
    Svf sizzle;
    sizzle.set(3800.0, 0.8);
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        const double crackle = 0.7 + 0.3 * std::sin(kTwoPi * 7.0 * u);
        const double hum = 0.06 * std::sin(kTwoPi * 120.0 * kLength * u);
        return 0.35 * crackle * sizzle.process(x).band + hum;
    });
    normalize(b, -12.0);
    return b;
}

// The hair steamer: a soft, breathy steam with a slow swell, a loop.
Buffer makeSteam() {
    constexpr double kLength = 1.6;
    Buffer b(samplesFor(kLength));
    const double n = static_cast<double>(b.size());
    Rng rng(317);
    for (double& s : b) s = rng.bipolar();
    Svf air, soft;
    air.set(1800.0, 0.6);
    soft.set(5000.0, 0.7);
    filterRing(b, [&](double x, std::size_t i) {
        const double u = static_cast<double>(i) / n;
        const double swell = 0.75 + 0.25 * std::sin(kTwoPi * 2.0 * u);
        return swell * soft.process(air.process(x).band).low;
    });
    normalize(b, -12.0);
    return b;
}

// ---- end of the spa, salon and hair styling sounds ---------------------------------------------

struct SoundDef {
    const char* name;
    Buffer (*make)();
};

constexpr std::array<SoundDef, 33> kSounds{{
    {"click", makeClick},
    {"pop", makePop},
    {"chime", makeChime},
    {"sparkle", makeSparkle},
    {"whoosh", makeWhoosh},
    {"water", makeWater},
    {"coin", makeCoin},
    {"level_complete", makeLevelComplete},
    {"pick", makePick},
    {"drop", makeDrop},
    {"rub", makeRub},
    {"giggle", makeGiggle},
    {"giggle2", makeGiggle2},
    {"hum", makeHum},
    {"music", makeMusic},
    {"dryer", makeDryer},
    {"pour", makePour},
    {"motor", makeMotor},
    {"door", makeDoor},
    {"munch", makeMunch},
    {"oven", makeOven},
    // dress-up, makeup and the contest
    {"counter", makeCounter},
    {"cheer", makeCheer},
    {"aww", makeAww},
    // nail studio and bedtime
    {"snip", makeSnip},
    {"drink", makeDrink},
    {"toy_tune", makeToyTune},
    {"sleep", makeSleep},
    // the spa, the salon and the hair styling
    {"spray", makeSpray},
    {"comb", makeComb},
    {"scissor", makeScissor},
    {"straightener", makeStraightener},
    {"steam", makeSteam},
}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "gen_sounds") << " OUTDIR\n"
                  << "writes the game's sounds as WAV files into OUTDIR\n";
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "gen_sounds: output directory " << dir << " does not exist or is not a directory\n";
        return 1;
    }
    for (const SoundDef& def : kSounds) {
        const std::filesystem::path path = dir / (std::string(def.name) + ".wav");
        const std::string error = writeWav(path, def.make());
        if (!error.empty()) {
            std::cerr << "gen_sounds: cannot write " << path << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
