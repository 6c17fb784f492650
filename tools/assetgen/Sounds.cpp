// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sounds.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace sounds {
namespace {

// Synthesises two stereo sounds sample by sample, scales them to a fixed peak and writes them as
// WAV files. Each generator fills a left and a right float buffer of equal length, then passes
// both through normalise() and writeWav(), whose result it returns. Noise comes from generators
// with fixed seeds and is shaped by LowPass objects, which carry state from sample to sample and
// so must be fed in time order.
constexpr double tau = 6.283185307179586;

bool writeWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // A file that cannot be opened is reported to the caller as false.
    if (!f) return false;
    std::vector<float> inter(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i)
        inter[2 * i] = left[i], inter[2 * i + 1] = right[i];
    // This call counts frames, one left and right pair each, so the result is compared with the
    // length of one channel and not of the interleaved buffer.
    sf_count_t written = sf_writef_float(f, inter.data(), sf_count_t(left.size()));
    sf_close(f);
    return written == sf_count_t(left.size());
}

// One-pole low-pass filter state.
struct LowPass {
    double a, y = 0;
    // Turns the cutoff in Hz into a smoothing step: 300 Hz at 44100 samples a second gives about
    // 0.042.
    explicit LowPass(double cutoff) : a(1.0 - std::exp(-tau * cutoff / sampleRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// Both channels share one gain, which keeps the stereo balance: a loudest sample of 1.5 and a peak
// of 0.6 give 0.4. The tiny starting value of m prevents a division by zero on silence.
void normalise(std::vector<float>& l, std::vector<float>& r, float peak)
{
    float m = 1e-9f;
    for (size_t i = 0; i < l.size(); ++i)
        m = std::max({m, std::fabs(l[i]), std::fabs(r[i])});
    for (size_t i = 0; i < l.size(); ++i)
        l[i] *= peak / m, r[i] *= peak / m;
}

} // namespace

bool ambientDrone(const std::string& path)
{
    // Every tone and every modulation completes a whole number of cycles in the loop, so the
    // end runs straight into the start; the filtered noise is cross-faded over its own seam.
    const double seconds = 30.0;
    const size_t n = size_t(seconds * sampleRate);
    std::vector<float> l(n), r(n);
    // Rounds a frequency to a whole number of cycles in 30 s: 0.0667 Hz gives 2.001 cycles, so 2,
    // and becomes 2/30 Hz.
    auto cyc = [&](double hz) { return std::round(hz * seconds) / seconds; };
    struct Partial {
        double hz, amp, pan, lfoHz, phase;
    };
    const Partial partials[] = {
        {cyc(55.0), 0.30, 0.5, cyc(0.1), 0.0},     {cyc(55.2), 0.25, 0.3, cyc(0.0667), 1.0},
        {cyc(82.5), 0.16, 0.7, cyc(0.133), 2.0},   {cyc(110.1), 0.12, 0.4, cyc(0.2), 0.5},
        {cyc(164.7), 0.06, 0.6, cyc(0.0333), 1.5}, {cyc(220.3), 0.035, 0.2, cyc(0.1667), 2.5},
        {cyc(329.4), 0.02, 0.8, cyc(0.2333), 0.3}, {cyc(41.2), 0.22, 0.5, cyc(0.0333), 0.9},
    };
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double sl = 0, sr = 0;
        for (auto& p : partials) {
            double env = 0.6 + 0.4 * std::sin(tau * p.lfoHz * t + p.phase);
            double v = p.amp * env * std::sin(tau * p.hz * t + p.phase * 3.0);
            // Pan runs from 0 for left to 1 for right; 0.3 sends 70% of the tone to the left.
            sl += v * (1.0 - p.pan);
            sr += v * p.pan;
        }
        l[i] = float(sl);
        r[i] = float(sr);
    }
    // Airy noise bed, band-limited, slowly swelling; made longer than the loop and folded back.
    const size_t fade = size_t(3.0 * sampleRate);
    std::vector<float> nl(n + fade), nr(n + fade);
    noise::Rng rng(501);
    // Each channel and stage needs its own filter state. Two 300 Hz low-passes cut the top, and
    // subtracting a 60 Hz low-pass removes the bottom.
    LowPass l1(300), l2(300), r1(300), r2(300), hl(60), hr(60);
    for (size_t i = 0; i < n + fade; ++i) {
        double a = rng.uniform() * 2 - 1, b = rng.uniform() * 2 - 1;
        double x = l2(l1(a)), y = r2(r1(b));
        nl[i] = float(x - hl(x));
        nr[i] = float(y - hr(y));
    }
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        float sw = float(0.6 + 0.4 * std::sin(tau * cyc(0.05) * t));
        float al = nl[i], ar = nr[i];
        if (i < fade) {
            // Equal-power cross-fade from the tail (which continues from the loop end) into the head.
            float k = float(i) / fade;
            // At i = 0 the output is nl[n] alone, the sample that follows the loop's last one,
            // nl[n - 1]. Halfway, both weights are 0.707 and their squares add up to 1.
            float wi = std::sin(k * float(tau / 4)), wo = std::cos(k * float(tau / 4));
            al = nl[i] * wi + nl[n + i] * wo;
            ar = nr[i] * wi + nr[n + i] * wo;
        }
        l[i] += al * 2.2f * sw;
        r[i] += ar * 2.2f * sw;
    }
    normalise(l, r, 0.6f);
    return writeWav(path, l, r);
}

bool crash(const std::string& path)
{
    const double seconds = 3.0;
    const size_t n = size_t(seconds * sampleRate);
    std::vector<float> l(n), r(n);
    noise::Rng rng(511);
    LowPass bodyL(900), bodyR(900), rumbleL(120), rumbleR(120);
    double phase = 0;
    // Metal: a few inharmonic ringing partials.
    const double ring[] = {312.0, 487.0, 743.0, 1211.0, 1789.0};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double a = rng.uniform() * 2 - 1, b = rng.uniform() * 2 - 1;
        // A 4 ms ramp from zero keeps the start from clicking.
        double attack = std::min(1.0, t / 0.004);
        double burst = attack * std::exp(-t / 0.35);
        double tail = attack * std::exp(-t / 1.1);
        // Thump: a falling sine.
        double f = 30.0 + 90.0 * std::exp(-t / 0.15);
        // The pitch falls from 120 Hz towards 30 Hz, so the phase is summed step by step;
        // computing it as f * t would bend the pitch wrongly.
        phase += tau * f / sampleRate;
        double thump = std::sin(phase) * std::exp(-t / 0.5) * attack;
        double metal = 0;
        for (int k = 0; k < 5; ++k)
            metal += std::sin(tau * ring[k] * t + k) * std::exp(-t / (0.25 + 0.1 * k)) / (k + 1);
        // Debris crackle after the bang.
        double crackle =
            (rng.uniform() < 0.0025 * std::exp(-t / 0.9) && t > 0.05) ? (rng.uniform() * 2 - 1) * 0.9 : 0.0;
        double sl = bodyL(a) * 2.5 * burst + rumbleL(a) * 4.0 * tail + 0.9 * thump + 0.12 * metal * attack + crackle;
        double sr =
            bodyR(b) * 2.5 * burst + rumbleR(b) * 4.0 * tail + 0.9 * thump + 0.1 * metal * attack - crackle * 0.7;
        // Everything dies out to silence by the end.
        double end = 1.0 - std::pow(std::max(0.0, (t - 2.5) / 0.5), 2.0);
        // The end factor is 1 up to 2.5 s, 0.75 at 2.75 s and close to 0 at the last sample.
        l[i] = float(sl * end);
        r[i] = float(sr * end);
    }
    normalise(l, r, 0.9f);
    return writeWav(path, l, r);
}

} // namespace sounds
