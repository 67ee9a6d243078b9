// Measures the game against the floor on the X server named by DISPLAY, in interleaved rounds,
// and prints each run, then the summary table as a README section.
//
//     bench_probe GAME FLOOR LOGFILE ROUNDS DATE CORES

#include "sprite.h"
#include "xdriver.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int IdleMs = 5000;
constexpr int SettleMs = 500; // after a window is mapped, before idle or input is measured
constexpr int MapTimeoutMs = 5000;
constexpr int BurstChunks = 100;
constexpr int ChunkPresses = 30;  // 20 px: the snail stays on view over its starting corridor
constexpr int ChunkStallMs = 500; // no change for this long after a chunk: the rest is lost
constexpr double HandOverGoalMs = 2500;
constexpr int Cycles = 200;    // screens opened and closed again after the tour
constexpr int CyclesEvery = 3; // rounds: long play in rounds 1, 4, 7, ..., to keep the bench short
constexpr int PaintPollMs = 2; // between looks at a screen waiting to be painted

double ticksToMs(long ticks) {
    return double(ticks) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// ---- Finding the snail (or the floor's square) in its row ---------------------------------

// The strip the sprite moves in: its start less 12 px to its far end plus 12 px.
constexpr int StripLeft = 344 - 12;
constexpr int StripWidth = 12 + 20 + sprite::Width + 12;

class SpriteTracker {
public:
    // Takes the picture at the start position as the sprite, once the window has stopped
    // changing; fails unless the sprite can be told from every other place in the strip.
    std::string calibrate(XDriver &x, Window window) {
        std::optional<Pixels> before;
        for (int tries = 0; tries < 40; ++tries) {
            auto now = x.grab(window, StripLeft, sprite::Top, StripWidth, sprite::Height);
            if (!now)
                return "cannot read the window back";
            if (before && before->data == now->data)
                break;
            before = std::move(now);
            sleepMs(50);
        }
        const int offset = sprite::leftAfter(0) - StripLeft;
        sprite_.clear();
        for (int row = 0; row < sprite::Height; ++row)
            for (int col = 0; col < sprite::Width; ++col)
                sprite_.push_back(before->at(offset + col, row));
        if (std::all_of(sprite_.begin(), sprite_.end(),
                        [this](std::uint32_t pixel) { return pixel == sprite_.front(); }))
            return "the sprite's place is one plain colour: nothing to track";
        for (int col = 0; col + sprite::Width <= StripWidth; ++col)
            if (col != offset && score(*before, col) == int(sprite_.size()))
                return "the sprite's picture also appears elsewhere in its row";
        return {};
    }

    // The sprite's left pixel in window coordinates: where the strip matches it best, if at
    // least 70 % of its pixels match there.
    std::optional<int> locate(XDriver &x, Window window) const {
        auto strip = x.grab(window, StripLeft, sprite::Top, StripWidth, sprite::Height);
        if (!strip)
            return std::nullopt;
        int best = -1, bestScore = -1;
        for (int col = 0; col + sprite::Width <= StripWidth; ++col) {
            const int s = score(*strip, col);
            if (s > bestScore)
                best = col, bestScore = s;
        }
        if (bestScore * 10 < int(sprite_.size()) * 7)
            return std::nullopt;
        return StripLeft + best;
    }

private:
    int score(const Pixels &strip, int col) const {
        int equal = 0;
        for (int row = 0; row < sprite::Height; ++row)
            for (int c = 0; c < sprite::Width; ++c)
                equal += strip.at(col + c, row) == sprite_[std::size_t(row * sprite::Width + c)];
        return equal;
    }

    std::vector<std::uint32_t> sprite_;
};

// ---- The input burst -------------------------------------------------------------------------

struct Burst {
    double ms = 0; // first XTest event to the last chunk's effect seen on screen
    int lost = 0;  // key-downs whose move never showed (or extra moves), over all chunks
};

// The net key-down count nearest `expected` that puts the sprite at `left`.
std::optional<int> netShowing(int left, int expected) {
    for (int distance = 0; distance <= 3 * ChunkPresses; ++distance)
        for (int net : {expected - distance, expected + distance})
            if (sprite::leftAfter(net) == left)
                return net;
    return std::nullopt;
}

// 3000 arrow key-downs (press + release each) in chunks of 30, alternately right and left. Each
// chunk goes to the server at once; the next is sent when the previous one's effect is on view,
// or when the sprite has stood still for ChunkStallMs (then the missing moves count as lost).
std::optional<Burst> runBurst(XDriver &x, Window window, std::string &failure) {
    SpriteTracker tracker;
    failure = tracker.calibrate(x, window);
    if (!failure.empty())
        return std::nullopt;
    Burst burst;
    int expected = 0;
    const auto start = Clock::now();
    auto seenAt = start;
    for (int chunk = 0; chunk < BurstChunks; ++chunk) {
        const bool right = chunk % 2 == 0;
        x.keyTaps(right ? XK_Right : XK_Left, ChunkPresses);
        x.flush();
        expected += right ? ChunkPresses : -ChunkPresses;
        std::optional<int> last;
        auto changedAt = Clock::now();
        // Read back to back, with no sleep: each read is one round trip to the server, which
        // bounds how finely the end of a chunk is seen (the same for the game and the floor).
        for (;;) {
            const std::optional<int> left = tracker.locate(x, window);
            seenAt = Clock::now();
            if (left && *left == sprite::leftAfter(expected))
                break;
            if (left != last)
                last = left, changedAt = seenAt;
            if (msBetween(changedAt, seenAt) > ChunkStallMs) {
                const std::optional<int> shown = left ? netShowing(*left, expected) : std::nullopt;
                if (!shown) {
                    failure = "the sprite left its row during the burst";
                    return std::nullopt;
                }
                burst.lost += std::abs(expected - *shown);
                expected = *shown;
                break;
            }
        }
    }
    burst.ms = msBetween(start, seenAt);
    return burst;
}

// ---- Long play: screens made anew, again and again -----------------------------------------

// A screen that closing through the window system removes (the next visit makes it anew), its
// access key on the menu, and a point on the face of one of its buttons, off the caption.
struct Visit {
    const char *title;
    unsigned long key;
    int x, y;
};
constexpr std::array<Visit, 3> Visits = {{
    {"Maze - About", XK_a, 46, 144},   // Menu at (40, 128), 97 x 33
    {"Maze - Level 2", XK_2, 30, 452}, // Menu at (24, 432), 113 x 41
    {"Maze - Level 3", XK_3, 70, 492}, // Menu at (64, 472), 113 x 41
}};

std::optional<std::uint32_t> pixelAt(XDriver &x, Window window, int px, int py) {
    const auto one = x.grab(window, px, py, 1, 1);
    return one ? std::optional(one->at(0, 0)) : std::nullopt;
}

// Opens About, Level 2 and Level 3 in turn from the menu with their access keys, Cycles screens
// in all, and closes each through WM_DELETE_WINDOW once its button shows on screen: each is made
// anew and painted, and the menu comes back every time. A screen's button face is learnt on its
// first visit, SettleMs after the map, and must differ from what the menu shows there (all windows
// stand at (0, 0), and a window not yet painted shows what lies below); later visits wait until
// the screen shows the same face.
std::string runCycles(XDriver &x, Window menu) {
    std::array<std::optional<std::uint32_t>, Visits.size()> faces;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        const std::size_t which = std::size_t(cycle) % Visits.size();
        const Visit &visit = Visits[which];
        const std::string at = "cycle " + std::to_string(cycle + 1) + ": ";
        const auto below = pixelAt(x, menu, visit.x, visit.y);
        x.focus(menu);
        x.key(visit.key, true);
        const auto shown = x.waitForMap(visit.title, MapTimeoutMs);
        if (!shown)
            return at + visit.title + " was never mapped";
        const auto start = Clock::now();
        if (!faces[which]) {
            sleepMs(SettleMs);
            while (!faces[which] || faces[which] == below) {
                if (msBetween(start, Clock::now()) > MapTimeoutMs)
                    return at + visit.title + " never showed its button";
                sleepMs(PaintPollMs);
                faces[which] = pixelAt(x, shown->window, visit.x, visit.y);
            }
        } else {
            while (pixelAt(x, shown->window, visit.x, visit.y) != faces[which]) {
                if (msBetween(start, Clock::now()) > MapTimeoutMs)
                    return at + visit.title + " never showed its button";
                sleepMs(PaintPollMs);
            }
        }
        x.requestClose(shown->window);
        const auto back = x.waitForMap("Maze", MapTimeoutMs);
        if (!back)
            return at + "closing " + visit.title + " did not bring the menu back";
        menu = back->window;
    }
    return {};
}

// ---- One run of each program ---------------------------------------------------------------

struct GameRun {
    std::string failure;
    double startupMs = NAN, handOverMs = NAN, idleMenuMs = NAN, idleLevelMs = NAN;
    int idleLevel = 0;
    long peakKiB = -1;
    long cyclesPeakKiB = -1; // after the tour and Cycles more screens
    double cyclesMs = NAN;
    std::optional<Burst> burst;
    int exitCode = -1;
};

struct FloorRun {
    std::string failure;
    double startupMs = NAN, idleMs = NAN;
    long peakKiB = -1;
    std::optional<Burst> burst;
    int exitCode = -1;
};

double idleCpuMs(const Child &child) {
    const long before = child.cpuTicks();
    sleepMs(IdleMs);
    const long after = child.cpuTicks();
    return before < 0 || after < 0 ? NAN : ticksToMs(after - before);
}

// Splash, menu, Level 1, 2 and 3 (each closed through the window system, which brings the menu
// back), About, back to the menu with Alt+M; with `longPlay`, then Cycles screens opened and closed
// again (see runCycles); and Exit with Alt+E.
GameRun runGame(XDriver &x, const std::string &program, const std::string &log, int idleLevel,
                bool longPlay) {
    GameRun run;
    run.idleLevel = idleLevel;
    x.drain();
    Child game(program, log);
    const auto splash = x.waitForMap("Maze", MapTimeoutMs);
    if (!splash)
        return run.failure = "the splash screen was never mapped", run;
    run.startupMs = msBetween(game.startedAt(), splash->at);
    auto menu = x.waitForMap("Maze", MapTimeoutMs, splash->window);
    if (!menu)
        return run.failure = "the menu was never mapped", run;
    run.handOverMs = msBetween(splash->at, menu->at);
    x.focus(menu->window);
    sleepMs(SettleMs);
    run.idleMenuMs = idleCpuMs(game);

    for (int level = 1; level <= 3; ++level) {
        const std::string title = "Maze - Level " + std::to_string(level);
        x.key(XK_1 + unsigned(level - 1), true);
        const auto shown = x.waitForMap(title, MapTimeoutMs);
        if (!shown)
            return run.failure = "Alt+" + std::to_string(level) + " did not open " + title, run;
        x.focus(shown->window);
        sleepMs(SettleMs);
        if (level == idleLevel)
            run.idleLevelMs = idleCpuMs(game);
        if (level == 2) {
            run.burst = runBurst(x, shown->window, run.failure);
            if (!run.burst)
                return run;
        }
        x.requestClose(shown->window);
        menu = x.waitForMap("Maze", MapTimeoutMs);
        if (!menu)
            return run.failure = "closing " + title + " did not bring the menu back", run;
        x.focus(menu->window);
    }
    x.key(XK_a, true);
    const auto about = x.waitForMap("Maze - About", MapTimeoutMs);
    if (!about)
        return run.failure = "Alt+A did not open About", run;
    x.focus(about->window);
    sleepMs(SettleMs);
    x.key(XK_m, true);
    menu = x.waitForMap("Maze", MapTimeoutMs);
    if (!menu)
        return run.failure = "Alt+M on About did not bring the menu back", run;
    x.focus(menu->window);
    sleepMs(SettleMs);
    run.peakKiB = game.peakRssKiB();
    if (longPlay) {
        const auto cyclesStart = Clock::now();
        run.failure = runCycles(x, menu->window);
        if (!run.failure.empty())
            return run;
        run.cyclesMs = msBetween(cyclesStart, Clock::now());
        x.focus(menu->window); // the menu is on view again after the last cycle
        sleepMs(SettleMs);
        run.cyclesPeakKiB = game.peakRssKiB();
    }
    x.key(XK_e, true);
    const auto code = game.waitForExit(MapTimeoutMs);
    if (!code)
        return run.failure = "Alt+E on the menu did not end the game", run;
    run.exitCode = *code;
    if (*code != 0)
        run.failure = "the game ended with code " + std::to_string(*code);
    return run;
}

FloorRun runFloor(XDriver &x, const std::string &program, const std::string &log) {
    FloorRun run;
    x.drain();
    Child floor(program, log);
    const auto shown = x.waitForMap("Floor", MapTimeoutMs);
    if (!shown)
        return run.failure = "the floor's window was never mapped", run;
    run.startupMs = msBetween(floor.startedAt(), shown->at);
    x.focus(shown->window);
    sleepMs(SettleMs);
    run.idleMs = idleCpuMs(floor);
    run.burst = runBurst(x, shown->window, run.failure);
    if (!run.burst)
        return run;
    sleepMs(SettleMs);
    run.peakKiB = floor.peakRssKiB();
    x.requestClose(shown->window);
    const auto code = floor.waitForExit(MapTimeoutMs);
    run.exitCode = code ? *code : -1;
    if (run.exitCode != 0)
        run.failure = "the floor did not end with code 0 when closed";
    return run;
}

// Starts a program and waits for its first window, so later runs find its libraries, fonts
// and caches warm as every measured run does.
void warmUp(XDriver &x, const std::string &program, const std::string &log,
            const std::string &title) {
    x.drain();
    Child child(program, log);
    if (const auto shown = x.waitForMap(title, MapTimeoutMs)) {
        sleepMs(SettleMs);
        x.requestClose(shown->window);
    }
    child.waitForExit(MapTimeoutMs);
}

// ---- Figures --------------------------------------------------------------------------------

struct Stats {
    int count = 0;
    double median = NAN, min = NAN, max = NAN;
};

Stats stats(std::vector<double> values) {
    values.erase(
        std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
        values.end());
    Stats s;
    s.count = int(values.size());
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    return s;
}

template <class Run>
std::vector<double> pick(const std::vector<Run> &runs,
                         const std::function<double(const Run &)> &field) {
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(field(run));
    return values;
}

std::string format(const char *pattern, double a, double b = 0, double c = 0) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(c))
        return "n/a";
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s GAME FLOOR LOGFILE ROUNDS DATE CORES\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], floor = argv[2], log = argv[3];
    const int rounds = std::atoi(argv[4]);
    const std::string date = argv[5], cores = argv[6];

    XDriver x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_probe: cannot open the display\n");
        return 1;
    }
    warmUp(x, floor, log, "Floor");
    warmUp(x, game, log, "Maze"); // closing the splash screen ends the game

    std::vector<GameRun> games;
    std::vector<FloorRun> floors;
    bool failed = false;
    for (int round = 1; round <= rounds; ++round) {
        // Who goes first alternates, so a drift of the machine weighs on both alike.
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (round % 2 == 1)) {
                const GameRun run =
                    runGame(x, game, log, (round - 1) % 3 + 1, (round - 1) % CyclesEvery == 0);
                const std::string longPlay =
                    run.cyclesPeakKiB < 0
                        ? ""
                        : "  after " + std::to_string(Cycles) + " screens " +
                              format("%.1f MiB in %.1f s", run.cyclesPeakKiB / 1024.0,
                                     run.cyclesMs / 1000.0);
                std::printf("round %d game : start-up %6.1f ms  hand-over %7.1f ms  idle menu "
                            "%3.0f ms  idle level %d %3.0f ms  peak RSS %6.1f MiB  burst %7.1f ms "
                            "lost %d%s  exit %d%s%s\n",
                            round, run.startupMs, run.handOverMs, run.idleMenuMs, run.idleLevel,
                            run.idleLevelMs, run.peakKiB / 1024.0, run.burst ? run.burst->ms : NAN,
                            run.burst ? run.burst->lost : -1, longPlay.c_str(), run.exitCode,
                            run.failure.empty() ? "" : "  FAILED: ", run.failure.c_str());
                failed |= !run.failure.empty();
                games.push_back(run);
            } else {
                const FloorRun run = runFloor(x, floor, log);
                std::printf("round %d floor: start-up %6.1f ms  %38s idle      %3.0f ms  peak RSS "
                            "%6.1f MiB  burst %7.1f ms lost %d  exit %d%s%s\n",
                            round, run.startupMs, "", run.idleMs, run.peakKiB / 1024.0,
                            run.burst ? run.burst->ms : NAN, run.burst ? run.burst->lost : -1,
                            run.exitCode,
                            run.failure.empty() ? "" : "  FAILED: ", run.failure.c_str());
                failed |= !run.failure.empty();
                floors.push_back(run);
            }
            std::fflush(stdout);
        }
    }

    using G = const GameRun &;
    using F = const FloorRun &;
    const Stats gStart = stats(pick<GameRun>(games, [](G r) { return r.startupMs; }));
    const Stats fStart = stats(pick<FloorRun>(floors, [](F r) { return r.startupMs; }));
    const Stats gPeak =
        stats(pick<GameRun>(games, [](G r) { return r.peakKiB < 0 ? NAN : r.peakKiB / 1024.0; }));
    const Stats fPeak =
        stats(pick<FloorRun>(floors, [](F r) { return r.peakKiB < 0 ? NAN : r.peakKiB / 1024.0; }));
    const Stats gLongPeak = stats(pick<GameRun>(
        games, [](G r) { return r.cyclesPeakKiB < 0 ? NAN : r.cyclesPeakKiB / 1024.0; }));
    const Stats gIdleMenu = stats(pick<GameRun>(games, [](G r) { return r.idleMenuMs; }));
    const Stats gIdleLevel = stats(pick<GameRun>(games, [](G r) { return r.idleLevelMs; }));
    const Stats fIdle = stats(pick<FloorRun>(floors, [](F r) { return r.idleMs; }));
    const Stats hand = stats(pick<GameRun>(games, [](G r) { return r.handOverMs; }));
    const Stats gBurst =
        stats(pick<GameRun>(games, [](G r) { return r.burst ? r.burst->ms : NAN; }));
    const Stats fBurst =
        stats(pick<FloorRun>(floors, [](F r) { return r.burst ? r.burst->ms : NAN; }));
    int gLost = 0, fLost = 0;
    for (const GameRun &r : games)
        gLost += r.burst ? r.burst->lost : 0;
    for (const FloorRun &r : floors)
        fLost += r.burst ? r.burst->lost : 0;
    const double presses = BurstChunks * ChunkPresses;

    const double startRatio = gStart.median / fStart.median;
    const double peakRatio = gPeak.median / fPeak.median;
    const double longPeakRatio = gLongPeak.median / fPeak.median;
    const double burstRatio = gBurst.median / fBurst.median;
    const double handSpread = hand.max - hand.min;

    // A goal with no figure (every run failed before it) is not met. NaN compares false.
    const bool startMet = startRatio <= 1.15;
    const bool peakMet = peakRatio <= 1.3;
    const bool longPeakMet = longPeakRatio <= 1.3;
    const bool idleMenuMet = gIdleMenu.count == rounds && gIdleMenu.max == 0;
    const bool idleLevelMet = gIdleLevel.count == rounds && gIdleLevel.max == 0;
    const bool handMet = std::abs(hand.median - HandOverGoalMs) <= 10 && handSpread < 20;
    const bool burstMet = burstRatio <= 1.2;
    const bool lostMet = gBurst.count == rounds && gLost == 0;
    auto met = [](bool yes) { return yes ? "yes" : "**no**"; };

    std::printf("\n----- 8< ----- bench section for the README ----- 8< -----\n");
    std::printf("## Benchmark\n\n");
    std::printf("`bench/run` on %s, %s cores, Xvfb with no window manager, Release build. Medians "
                "of %d runs of the game interleaved with %d of the floor: a minimal Qt 6 Widgets "
                "program of ours that maps one 565 x 491 window showing a 582 x 491 picture.\n\n",
                date.c_str(), cores.c_str(), gStart.count, fStart.count);
    std::printf("| Figure | Trelvane | Floor | Result | Goal | Met |\n");
    std::printf("| --- | --- | --- | --- | --- | --- |\n");
    std::printf("| Start-up: exec to splash mapped | %s | %s | %s | at most 1.15 x | %s |\n",
                format("%.1f ms", gStart.median).c_str(), format("%.1f ms", fStart.median).c_str(),
                format("%.2f x", startRatio).c_str(), met(startMet));
    std::printf("| Peak RSS (VmHWM) after every screen | %s | %s | %s | at most 1.3 x | %s |\n",
                format("%.1f MiB", gPeak.median).c_str(), format("%.1f MiB", fPeak.median).c_str(),
                format("%.2f x", peakRatio).c_str(), met(peakMet));
    std::printf("| Peak RSS (VmHWM) after that and %d more screens, each closed through the window "
                "system (%d runs) | %s | %s | %s | at most 1.3 x | %s |\n",
                Cycles, gLongPeak.count, format("%.1f MiB", gLongPeak.median).c_str(),
                format("%.1f MiB", fPeak.median).c_str(), format("%.2f x", longPeakRatio).c_str(),
                met(longPeakMet));
    std::printf("| Idle CPU in 5 s on the menu, median / max | %s | %s | | 0 ms | %s |\n",
                format("%.0f / %.0f ms", gIdleMenu.median, gIdleMenu.max).c_str(),
                format("%.0f / %.0f ms", fIdle.median, fIdle.max).c_str(), met(idleMenuMet));
    std::printf("| Idle CPU in 5 s on a level (1, 2, 3 in turn), median / max | %s | %s | | 0 ms "
                "| %s |\n",
                format("%.0f / %.0f ms", gIdleLevel.median, gIdleLevel.max).c_str(),
                format("%.0f / %.0f ms", fIdle.median, fIdle.max).c_str(), met(idleLevelMet));
    std::printf("| Hand-over: splash mapped to menu mapped | %s | | spread %s | 2500 ms (median "
                "within 10 ms), spread under 20 ms | %s |\n",
                format("%.1f ms", hand.median).c_str(), format("%.1f ms", handSpread).c_str(),
                met(handMet));
    std::printf("| Input: %.0f arrow key-downs to Level 2, first event to last move on screen "
                "| %s | %s | %s | at most 1.2 x | %s |\n",
                presses,
                format("%.0f ms (%.0f /s)", gBurst.median, presses * 1000 / gBurst.median).c_str(),
                format("%.0f ms (%.0f /s)", fBurst.median, presses * 1000 / fBurst.median).c_str(),
                format("%.2f x", burstRatio).c_str(), met(burstMet));
    std::printf("| Input: key-downs lost, all runs | %d | %d | | 0 | %s |\n", gLost, fLost,
                met(lostMet));

    const std::pair<bool, const char *> goals[] = {
        {startMet, "start-up"},
        {peakMet, "peak RSS"},
        {longPeakMet, "peak RSS after long play"},
        {idleMenuMet, "idle on the menu"},
        {idleLevelMet, "idle on a level"},
        {handMet, "hand-over"},
        {burstMet, "input time"},
        {lostMet, "input lost"},
    };
    std::string unmet;
    for (const auto &[yes, name] : goals)
        if (!yes)
            unmet += (unmet.empty() ? "" : ", ") + std::string(name);
    std::printf("\nGoals not met in this run: %s.\n", unmet.empty() ? "none" : unmet.c_str());
    std::printf(
        "\nHow: start-up runs from just before the fork to the MapNotify that our Xlib client "
        "sees on the root window. Peak RSS is VmHWM from /proc/PID/status: the game's after the "
        "splash, the menu, Levels 1 to 3 (each closed through WM_DELETE_WINDOW) and About; in the "
        "game's runs 1, %d, %d, ..., again after %d more screens: About, Level 2 and Level 3 in "
        "turn, each opened from the menu with its access key and closed through WM_DELETE_WINDOW "
        "once its button shows, so that each is made anew and painted every time; the floor's "
        "after its idle and input runs. Idle CPU is utime + stime from /proc/PID/stat "
        "(10 ms ticks) over 5 s, from %d ms after the window was mapped (the floor: its only "
        "window). Spread is max - min. Input: %d chunks of %d key-downs (XTest press + release), "
        "Right and Left in turn; a chunk goes to the server at once and the next follows as soon "
        "as XGetImage shows the snail (the floor: a square of its size moved by the same rule) "
        "where the chunk puts it, 3 key-downs being 2 px; the time runs from the first event to "
        "the last chunk seen. A key-down is lost when its move never shows (after a first loss "
        "the count is a lower bound).\n",
        1 + CyclesEvery, 1 + 2 * CyclesEvery, Cycles, SettleMs, BurstChunks, ChunkPresses);
    std::printf("----- 8< ----- end of the bench section ----- 8< -----\n");
    return failed ? 1 : 0;
}
