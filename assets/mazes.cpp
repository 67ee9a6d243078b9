// The maze pictures of Levels 2 and 3: white corridors 24 pixels wide on black, grown as a tree
// from one opening to the other and then branched until the white share is reached.
//
// The generator works on corridor runs, rectangles 24 pixels across. A run is only ever added
// beside an existing one, and only where nothing white lies within the least wall thickness of
// it on its three other sides, so the white stays one tree: no two corridors meet except where a
// run grows out of another, and no loop can close. The randomness is a std::mt19937 with a fixed
// seed (its sequence is fixed by the C++ standard) read through our own range reduction, and all
// arithmetic is on integers, so every build draws the same maze.

#include "drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int CorridorWidth = 24;

enum class Heading { Up, Down, Left, Right };

Heading turnedLeft(Heading heading) {
    switch (heading) {
    case Heading::Up:
        return Heading::Left;
    case Heading::Left:
        return Heading::Down;
    case Heading::Down:
        return Heading::Right;
    case Heading::Right:
        return Heading::Up;
    }
    return heading;
}

Heading turnedRight(Heading heading) {
    return turnedLeft(turnedLeft(turnedLeft(heading)));
}

bool overlap(const Rect &a, const Rect &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool within(const Rect &inner, const Rect &outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The run of the given length that leaves square on its side toward heading, as wide as square.
Rect runBeside(const Rect &square, Heading heading, int length) {
    switch (heading) {
    case Heading::Up:
        return {square.left, square.top - length, square.right, square.top - 1};
    case Heading::Down:
        return {square.left, square.bottom + 1, square.right, square.bottom + length};
    case Heading::Left:
        return {square.left - length, square.top, square.left - 1, square.bottom};
    case Heading::Right:
        return {square.right + 1, square.top, square.right + length, square.bottom};
    }
    return square;
}

// The run grown by wall on every side but the one it grew from: nothing white may lie there.
Rect clearance(const Rect &run, Heading heading, int wall) {
    Rect grown{run.left - wall, run.top - wall, run.right + wall, run.bottom + wall};
    switch (heading) {
    case Heading::Up:
        grown.bottom = run.bottom;
        break;
    case Heading::Down:
        grown.top = run.top;
        break;
    case Heading::Left:
        grown.right = run.right;
        break;
    case Heading::Right:
        grown.left = run.left;
        break;
    }
    return grown;
}

// The 24 x 24 square at the far end of a run that grew toward heading.
Rect endSquare(const Rect &run, Heading heading) {
    switch (heading) {
    case Heading::Up:
        return {run.left, run.top, run.right, run.top + CorridorWidth - 1};
    case Heading::Down:
        return {run.left, run.bottom - CorridorWidth + 1, run.right, run.bottom};
    case Heading::Left:
        return {run.left, run.top, run.left + CorridorWidth - 1, run.bottom};
    case Heading::Right:
        return {run.right - CorridorWidth + 1, run.top, run.right, run.bottom};
    }
    return run;
}

// A dead end: the end square of a corridor and the way the corridor points there.
struct Tip {
    Rect square;
    Heading heading;
    bool stuck = false;
};

// What one maze must hold.
struct MazeRules {
    int width;
    int height;
    Rect inner;         // where every corridor but the two openings lies
    int wall;           // the least thickness of black between corridors that do not meet
    int targetWhite;    // white pixels to aim for, the top line of Level 3 included
    int targetDeadEnds; // dead ends to aim for
    int mainPathLength; // the least length of the route between the openings before it may close
    std::vector<Rect> noBranch; // squares of the openings from which no corridor may branch
    int extraWhite;             // white drawn besides the runs (Level 3's top line)
};

// Draws uniformly from [0, n) with rejection, so that the values do not depend on the library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int n) {
        constexpr std::uint64_t Span = std::uint64_t(1) << 32;
        const std::uint64_t range = std::uint64_t(n);
        const std::uint64_t limit = Span - Span % range;
        for (;;) {
            const std::uint64_t value = std::uint64_t(engine_()) & 0xFFFFFFFFu;
            if (value < limit)
                return int(value % range);
        }
    }
    int between(int low, int high) { return low + below(high - low + 1); }

private:
    std::mt19937 engine_;
};

class MazeBuilder {
public:
    MazeBuilder(const MazeRules &rules, Dice &dice) : rules_(rules), dice_(dice) {}

    const std::vector<Rect> &runs() const { return runs_; }
    int deadEnds() const { return int(tips_.size()); }
    long white() const { return white_ + rules_.extraWhite; }

    // Adds a run that the picture's edge ends, not a dead end: an opening.
    void addOpening(const Rect &run) { add(run); }

    // Whether a run of this length may grow from square toward heading; bounds is where the run
    // must lie.
    bool fits(const Rect &square, Heading heading, int length, const Rect &bounds) const {
        if (length <= 0)
            return length == 0;
        const Rect run = runBeside(square, heading, length);
        if (!within(run, bounds))
            return false;
        const Rect keepClear = clearance(run, heading, rules_.wall);
        return std::none_of(runs_.begin(), runs_.end(),
                            [&](const Rect &other) { return overlap(other, keepClear); });
    }

    // Grows the run and returns the square at its far end.
    Rect grow(const Rect &square, Heading heading, int length) {
        if (length <= 0)
            return square;
        const Rect run = runBeside(square, heading, length);
        add(run);
        return endSquare(run, heading);
    }

    // Walks from the tip of an opening in runs of random length and direction, leaning toward
    // target, until close(tip) joins the other opening; false when the walk gets stuck.
    template <typename Close> bool walk(Tip tip, int targetX, int targetY, Close close) {
        long length = 0;
        for (int step = 0; step < 200; ++step) {
            if (length >= rules_.mainPathLength && close(*this, tip))
                return true;
            const std::array<Heading, 3> options = {tip.heading, turnedLeft(tip.heading),
                                                    turnedRight(tip.heading)};
            // The route wanders freely at first and then leans toward the other opening.
            const bool lean = length >= rules_.mainPathLength;
            std::array<int, 3> weight{};
            for (std::size_t i = 0; i < options.size(); ++i)
                weight[i] = lean && towards(tip.square, options[i], targetX, targetY) ? 4 : 1;
            bool moved = false;
            for (int attempt = 0; attempt < 24 && !moved; ++attempt) {
                const Heading heading = options[pick(weight)];
                const int runLength = dice_.between(CorridorWidth, 5 * CorridorWidth);
                if (fits(tip.square, heading, runLength, rules_.inner)) {
                    tip = {grow(tip.square, heading, runLength), heading};
                    length += runLength;
                    moved = true;
                }
            }
            if (!moved)
                return false;
        }
        return false;
    }

    // Grows branches and lengthens dead ends until the white share is reached with the wanted
    // number of dead ends; false when that cannot be done. Each step weighs a few possible moves
    // and takes the one into the emptiest surroundings, which spreads the corridors evenly.
    bool branchOut() {
        const long target = rules_.targetWhite;
        while (white() < target) {
            const long remaining = target - white();
            const long nextBranchAt = target * long(tips_.size() + 1) / (rules_.targetDeadEnds + 1);
            const bool anyLive =
                std::any_of(tips_.begin(), tips_.end(), [](const Tip &tip) { return !tip.stuck; });
            const bool wantBranch =
                int(tips_.size()) < rules_.targetDeadEnds && (white() >= nextBranchAt || !anyLive);
            if (!wantBranch && !anyLive)
                return false;
            const std::vector<Move> moves =
                wantBranch ? branchMoves(remaining) : extensionMoves(remaining);
            if (moves.empty()) {
                if (wantBranch)
                    return false;
                continue; // the dead ends tried are marked stuck now
            }
            apply(leastCrowded(moves));
        }
        return deadEnds() == rules_.targetDeadEnds;
    }

private:
    void add(const Rect &run) {
        runs_.push_back(run);
        white_ += long(run.right - run.left + 1) * long(run.bottom - run.top + 1);
    }

    // Whether a step toward heading brings square closer to the target point.
    static bool towards(const Rect &square, Heading heading, int targetX, int targetY) {
        switch (heading) {
        case Heading::Up:
            return targetY < square.top;
        case Heading::Down:
            return targetY > square.bottom;
        case Heading::Left:
            return targetX < square.left;
        case Heading::Right:
            return targetX > square.right;
        }
        return false;
    }

    template <std::size_t N> std::size_t pick(const std::array<int, N> &weight) {
        int total = 0;
        for (int w : weight)
            total += w;
        int roll = dice_.below(total);
        for (std::size_t i = 0; i < N; ++i) {
            if (roll < weight[i])
                return i;
            roll -= weight[i];
        }
        return N - 1;
    }

    // The longest run that does not carry the white past the target; a straight run may be as
    // short as 1 pixel, a run that turns must be at least one square long so that its end is a
    // clean dead end.
    static int capped(int length, long remaining, int least) {
        const long most = std::max<long>(least, (remaining + CorridorWidth - 1) / CorridorWidth);
        return int(std::min<long>(length, most));
    }

    // A run to grow: from which square, which way and how long, and the dead end it lengthens
    // (-1 for a new branch, which makes one more dead end).
    struct Move {
        Rect from;
        Heading heading;
        int length;
        int tip;
    };

    // Ways to lengthen or turn a few random live dead ends; a dead end for which no way fits is
    // marked stuck.
    std::vector<Move> extensionMoves(long remaining) {
        // Close to the target only straight runs, which may be short, keep the white from
        // overshooting it by more than one row of corridor.
        const bool finishing = remaining < long(CorridorWidth) * CorridorWidth;
        std::vector<Move> moves;
        for (int round = 0; round < 4; ++round) {
            std::vector<int> live;
            for (std::size_t i = 0; i < tips_.size(); ++i)
                if (!tips_[i].stuck)
                    live.push_back(int(i));
            if (live.empty())
                break;
            const int index = live[std::size_t(dice_.below(int(live.size())))];
            Tip &tip = tips_[std::size_t(index)];
            bool found = false;
            for (int attempt = 0; attempt < 16 && !found; ++attempt) {
                const int choice = finishing ? 2 : dice_.below(4);
                const Heading heading = choice == 0   ? turnedLeft(tip.heading)
                                        : choice == 1 ? turnedRight(tip.heading)
                                                      : tip.heading;
                // A run that turns is at least one square long, so that its end is a clean
                // dead end; a straight one may be as short as 1 pixel.
                const int least = heading == tip.heading ? 1 : CorridorWidth;
                const int length =
                    capped(dice_.between(CorridorWidth, 6 * CorridorWidth) - attempt * 6, remaining,
                           least);
                if (length >= least && fits(tip.square, heading, length, rules_.inner)) {
                    moves.push_back({tip.square, heading, length, index});
                    found = true;
                }
            }
            if (!found)
                tip.stuck = true;
        }
        return moves;
    }

    // Whether square lies clear of every dead end and opening, so that a branch there keeps
    // them as they are.
    bool freeForBranch(const Rect &square) const {
        for (const Tip &tip : tips_)
            if (overlap(tip.square, square))
                return false;
        for (const Rect &opening : rules_.noBranch)
            if (overlap(opening, square))
                return false;
        return true;
    }

    // A few new corridors that could grow out of the side of a random run.
    std::vector<Move> branchMoves(long remaining) {
        std::vector<Move> moves;
        for (int attempt = 0; attempt < 4000 && moves.size() < 6; ++attempt) {
            const Rect &run = runs_[std::size_t(dice_.below(int(runs_.size())))];
            const bool vertical = run.right - run.left + 1 == CorridorWidth;
            const int along = vertical ? run.bottom - run.top + 1 : run.right - run.left + 1;
            if (along < CorridorWidth)
                continue;
            const int offset = dice_.below(along - CorridorWidth + 1);
            const Rect square = vertical ? Rect{run.left, run.top + offset, run.right,
                                                run.top + offset + CorridorWidth - 1}
                                         : Rect{run.left + offset, run.top,
                                                run.left + offset + CorridorWidth - 1, run.bottom};
            if (!freeForBranch(square))
                continue;
            const Heading side = vertical ? (dice_.below(2) ? Heading::Left : Heading::Right)
                                          : (dice_.below(2) ? Heading::Up : Heading::Down);
            // A branch is at least two squares long, so that it reads as a corridor of its own.
            const int least = 2 * CorridorWidth;
            const int length = capped(dice_.between(least, 6 * CorridorWidth), remaining, least);
            if (fits(square, side, length, rules_.inner))
                moves.push_back({square, side, length, -1});
        }
        return moves;
    }

    // How crowded the surroundings of a move are: the white share of its run grown by Halo
    // pixels on every side, as a fraction {white, all}.
    std::pair<long, long> crowding(const Move &move) const {
        constexpr int Halo = 48;
        const Rect run = runBeside(move.from, move.heading, move.length);
        const Rect around{run.left - Halo, run.top - Halo, run.right + Halo, run.bottom + Halo};
        long white = 0;
        for (const Rect &other : runs_) {
            const int width =
                std::min(around.right, other.right) - std::max(around.left, other.left) + 1;
            const int height =
                std::min(around.bottom, other.bottom) - std::max(around.top, other.top) + 1;
            if (width > 0 && height > 0)
                white += long(width) * height;
        }
        const long all = long(around.right - around.left + 1) * (around.bottom - around.top + 1);
        return {white, all};
    }

    const Move &leastCrowded(const std::vector<Move> &moves) const {
        std::size_t best = 0;
        std::pair<long, long> bestCrowding = crowding(moves[0]);
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const std::pair<long, long> c = crowding(moves[i]);
            if (c.first * bestCrowding.second < bestCrowding.first * c.second) {
                best = i;
                bestCrowding = c;
            }
        }
        return moves[best];
    }

    void apply(const Move &move) {
        const Rect end = grow(move.from, move.heading, move.length);
        if (move.tip < 0)
            tips_.push_back({end, move.heading});
        else
            tips_[std::size_t(move.tip)] = {end, move.heading};
    }

    const MazeRules &rules_;
    Dice &dice_;
    std::vector<Rect> runs_;
    std::vector<Tip> tips_;
    long white_ = 0;
};

Raster paint(const MazeRules &rules, const std::vector<Rect> &runs) {
    Raster picture(rules.width, rules.height, colours::Black);
    for (const Rect &run : runs)
        picture.fill(run, colours::White);
    return picture;
}

long countWhite(const Raster &picture) {
    long count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.at(x, y) == colours::White ? 1 : 0;
    return count;
}

// The side of the largest all-black square inside area: the smaller, the more evenly the
// corridors cover the picture.
int largestEmptySquare(const Raster &picture, const Rect &area) {
    const int width = area.right - area.left + 1;
    std::vector<int> above(std::size_t(width) + 1, 0), current(std::size_t(width) + 1, 0);
    int largest = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const std::size_t i = std::size_t(x - area.left) + 1;
            current[i] = picture.at(x, y) == colours::White
                             ? 0
                             : 1 + std::min({above[i], above[i - 1], current[i - 1]});
            largest = std::max(largest, current[i]);
        }
        std::swap(above, current);
    }
    return largest;
}

// Draws mazes from the dice until Candidates of them hold the wanted dead ends and land within a
// row of corridor of the target white, and keeps the one that covers the picture most evenly.
// start() lays the openings and the route between them; finish() adds what is not a run.
template <typename Start>
Maze buildMaze(const MazeRules &rules, std::uint32_t seed, Start start, void (*finish)(Raster &)) {
    constexpr int Candidates = 64;
    Dice dice(seed);
    Maze best{Raster(rules.width, rules.height), 0, 0};
    int bestEmpty = rules.width + rules.height;
    int found = 0;
    for (int attempt = 0; attempt < 20000 && found < Candidates; ++attempt) {
        MazeBuilder builder(rules, dice);
        if (!start(builder, dice) || !builder.branchOut())
            continue;
        if (builder.white() - rules.targetWhite > CorridorWidth)
            continue;
        ++found;
        Maze maze{paint(rules, builder.runs()), builder.deadEnds(), 0};
        if (finish)
            finish(maze.picture);
        maze.whitePixels = countWhite(maze.picture);
        const int empty = largestEmptySquare(maze.picture, rules.inner);
        if (empty < bestEmpty) {
            bestEmpty = empty;
            best = std::move(maze);
        }
    }
    return best; // all black when no maze was found: the tests say what is wrong
}

// Level 2's openings: the top edge at x 345..368, straight down for at least 26 rows, and the
// left edge at y 326..349, straight in for at least one square. Columns 416..459 and rows
// 357..392 stay black.
constexpr Rect TopOpening{345, 0, 368, 25};
constexpr Rect LeftOpening{0, 326, 23, 349};

// Level 3's openings: x 106..129 and x 420..443, running up through rows 1..20 into the white
// top line. Below row 0, columns 0..7 and 491..497 and rows 423..427 stay black.
constexpr int LeftOpeningX = 106;
constexpr int RightOpeningX = 420;
constexpr int OpeningRows = 20;

} // namespace

Maze drawMaze2() {
    const MazeRules rules{460,   393, {12, 12, 415, 356},        12,
                          51522, // 28.5 % of 460 x 393
                          11,    900, {TopOpening, LeftOpening}, 0};
    auto start = [&rules](MazeBuilder &builder, Dice &dice) {
        const int firstBottom = dice.between(TopOpening.bottom + CorridorWidth, 90);
        const Rect first{TopOpening.left, 0, TopOpening.right, firstBottom};
        builder.addOpening(first);
        // The route closes when it comes down at a column from which a corridor can run along
        // rows 326..349 to the left edge.
        auto close = [&rules](MazeBuilder &b, const Tip &tip) {
            if (tip.heading != Heading::Down || tip.square.bottom > LeftOpening.bottom ||
                tip.square.left < 2 * CorridorWidth)
                return false;
            const int down = LeftOpening.bottom - tip.square.bottom;
            const Rect turn{tip.square.left, LeftOpening.top, tip.square.right, LeftOpening.bottom};
            const Rect everywhere{0, 0, rules.width - 1, rules.height - 1};
            if (!b.fits(tip.square, Heading::Down, down, rules.inner))
                return false;
            // Check the run to the edge as if the drop were already there: the drop lies on the
            // side the run grows from, so it never falls into the run's clearance.
            if (!b.fits(turn, Heading::Left, turn.left, everywhere))
                return false;
            const Rect bottom = b.grow(tip.square, Heading::Down, down);
            b.grow(bottom, Heading::Left, bottom.left);
            return true;
        };
        return builder.walk(
            Tip{{first.left, firstBottom - CorridorWidth + 1, first.right, firstBottom},
                Heading::Down},
            LeftOpening.right, LeftOpening.top, close);
    };
    return buildMaze(rules, 20240517u, start, nullptr);
}

Maze drawMaze3() {
    const MazeRules rules{498,   428,  {8, OpeningRows + 1, 490, 422},
                          6,
                          91012, // 42.7 % of 498 x 428
                          20,    1800, {},
                          498};
    auto start = [&rules](MazeBuilder &builder, Dice &dice) {
        // The right-hand opening holds Level 3's snail at the start: rows 8..29 stay straight.
        const int firstBottom = dice.between(50, 110);
        const Rect first{RightOpeningX, 1, RightOpeningX + CorridorWidth - 1, firstBottom};
        builder.addOpening(first);
        // The route closes when it runs along a row toward column 106 and a corridor can rise
        // from there straight up to row 1.
        auto close = [&rules](MazeBuilder &b, const Tip &tip) {
            const Rect everywhere{0, 1, rules.width - 1, rules.height - 1};
            int across = 0;
            if (tip.heading == Heading::Left && tip.square.left >= LeftOpeningX)
                across = tip.square.left - LeftOpeningX;
            else if (tip.heading == Heading::Right &&
                     tip.square.right <= LeftOpeningX + CorridorWidth - 1)
                across = LeftOpeningX + CorridorWidth - 1 - tip.square.right;
            else
                return false;
            if (!b.fits(tip.square, tip.heading, across, rules.inner))
                return false;
            const Rect corner{LeftOpeningX, tip.square.top, LeftOpeningX + CorridorWidth - 1,
                              tip.square.bottom};
            if (!b.fits(corner, Heading::Up, corner.top - 1, everywhere))
                return false;
            const Rect square = b.grow(tip.square, tip.heading, across);
            b.grow(square, Heading::Up, square.top - 1);
            return true;
        };
        return builder.walk(
            Tip{{first.left, firstBottom - CorridorWidth + 1, first.right, firstBottom},
                Heading::Down},
            LeftOpeningX, OpeningRows + 1, close);
    };
    auto topLine = [](Raster &picture) {
        picture.fill({0, 0, picture.width() - 1, 0}, colours::White);
    };
    return buildMaze(rules, 19991231u, start, +topLine);
}
