#include "optimise/ParcelOptimiser.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "base/Money.h"
#include "cgt/AssetVocabulary.h"
#include "import/PartEntry.h"

namespace varlo {
namespace {

using i64 = std::int64_t;

// What a discount line adds to the net capital gain: its remainder less the discount rounded down.
i64 AfterDiscount(i64 remainder) { return remainder - remainder / 2; }

// One way a group of parts counts: full weight less losses (m) and discounted gains (d). `tag` says which
// choice made it, where the caller needs to know.
struct Point {
    i64 m = 0, d = 0;
    std::size_t tag = 0;
};
using Frontier = std::vector<Point>; // m rising, d strictly falling

// Keeps the points that no other beats in both sums.
Frontier Unbeaten(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.m != b.m ? a.m < b.m : a.d != b.d ? a.d < b.d : a.tag < b.tag;
    });
    Frontier kept;
    for (const Point& p : points)
        if (kept.empty() || p.d < kept.back().d) kept.push_back(p);
    return kept;
}

// Past this many points a frontier is thinned to its lower hull and points spread evenly between: the sums of
// a large year stay quick, and the result is then the lowest found, not proven.
constexpr std::size_t kMaxFrontier = 1024;
constexpr std::size_t kMaxSumPoints = 1u << 17;
constexpr std::size_t kFallbackPoints = 64;

// The indices of the frontier's lower hull, m rising: the points some weighing of the two sums finds least.
std::vector<std::size_t> LowerHull(const Frontier& f) {
    std::vector<std::size_t> hull;
    auto turn = [&](std::size_t o, std::size_t a, std::size_t b) {
        return static_cast<__int128>(f[a].m - f[o].m) * (f[b].d - f[o].d) -
               static_cast<__int128>(f[a].d - f[o].d) * (f[b].m - f[o].m);
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        while (hull.size() >= 2 && turn(hull[hull.size() - 2], hull.back(), i) <= 0) hull.pop_back();
        hull.push_back(i);
    }
    return hull;
}

// Keeps at most about `cap` points of f: its lower hull and points spread evenly; `kept` gets their indices.
void ThinTo(Frontier& f, std::size_t cap, std::vector<std::size_t>& kept) {
    kept.clear();
    if (f.size() <= cap) {
        for (std::size_t i = 0; i < f.size(); ++i) kept.push_back(i);
        return;
    }
    std::vector<char> keep(f.size(), 0);
    for (std::size_t h : LowerHull(f)) keep[h] = 1;
    const std::size_t stride = f.size() / std::max<std::size_t>(1, cap / 2) + 1;
    for (std::size_t i = 0; i < f.size(); i += stride) keep[i] = 1;
    keep.back() = 1;
    Frontier thinned;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (keep[i]) thinned.push_back(f[i]), kept.push_back(i);
    f = std::move(thinned);
}

void Thin(Frontier& f, bool& exact) {
    if (f.size() <= kMaxFrontier) return;
    exact = false;
    std::vector<std::size_t> kept; // the kept points carry their own tags
    ThinTo(f, kMaxFrontier / 2, kept); // to half, so that the next sums need not thin again at once
}

// What the year's figure cannot go below, from a sum of points and the least the frontiers still to come
// add. The schedule's figure is at least max(0, X - L + Y/2, (X + Y - L)/2) for gains without the discount
// X, discounted gains Y and losses L (a loss absorbs a dollar of X or half a dollar of the discount, and the
// discount's rounding only raises it); so twice the figure is at least w(X - L) + Y for every weight w from
// 1 to 2, the two bounds mixed. Each frontier still to come adds at least its least w m + d. A sum whose
// floor by some weight is above a figure a choice reaches cannot lead to the lowest, and is dropped. The
// weights are in 1024ths to stay whole.
constexpr i64 kWeightUnit = 1024;

struct Floor {
    i64 x = 0, y = 0; // the rest of the year's X - L and Y
    struct Weighing {
        i64 w = kWeightUnit; // w in 1024ths, from 1024 to 2048
        i64 rest = 0;        // the least w m + 1024 d the frontiers still to come add
    };
    std::array<Weighing, 3> weighings; // the two bounds and the weight between them that rises highest
    i64 reached = std::numeric_limits<i64>::max(); // 2048 times a figure some choice reaches
    bool Hopeless(i64 m, i64 d) const {
        for (const Weighing& k : weighings)
            if (k.w * (m + x) + kWeightUnit * (d + y) + k.rest > reached) return true;
        return false;
    }
};

// The least w m + 1024 d of a frontier's points, and where.
std::pair<i64, std::size_t> Least(const Frontier& f, i64 w) {
    std::pair<i64, std::size_t> least{w * f[0].m + kWeightUnit * f[0].d, 0};
    for (std::size_t i = 1; i < f.size(); ++i)
        least = std::min(least, {w * f[i].m + kWeightUnit * f[i].d, i});
    return least;
}

// The sums of a point of each; the tags are a's index times b's size plus b's index. A point of b shifts the
// whole of a, which stays in order, so a few shifted runs are merged; many are sorted. Sums the floor says
// are hopeless are left out.
Frontier Sum(const Frontier& a, const Frontier& b, long long& work, bool& exact, const Floor* floor = nullptr) {
    auto before = [](const Point& x, const Point& y) { return x.m != y.m ? x.m < y.m : x.d < y.d; };
    work += static_cast<long long>(a.size() * b.size());
    if (b.size() == 1) { // a shift keeps every point
        Frontier f;
        f.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const i64 m = a[i].m + b[0].m, d = a[i].d + b[0].d;
            if (!floor || !floor->Hopeless(m, d)) f.push_back({m, d, i});
        }
        return f;
    }
    if (a.size() * b.size() > kMaxSumPoints) { // too many to weigh: both thinned, no longer exact
        Frontier a2 = a, b2 = b;
        std::vector<std::size_t> ia, ib;
        ThinTo(a2, std::max<std::size_t>(1, kMaxSumPoints / std::max<std::size_t>(1, std::min(b.size(), kMaxFrontier))), ia);
        ThinTo(b2, std::max<std::size_t>(1, kMaxSumPoints / a2.size()), ib);
        exact = false;
        Frontier f = Sum(a2, b2, work, exact, floor);
        for (Point& p : f) p.tag = ia[p.tag / b2.size()] * b.size() + ib[p.tag % b2.size()];
        return f;
    }
    std::vector<Point> points;
    points.reserve(a.size() * b.size());
    for (std::size_t j = 0; j < b.size(); ++j) {
        const std::size_t start = points.size();
        for (std::size_t i = 0; i < a.size(); ++i) {
            const i64 m = a[i].m + b[j].m, d = a[i].d + b[j].d;
            if (!floor || !floor->Hopeless(m, d)) points.push_back({m, d, i * b.size() + j});
        }
        if (b.size() <= 8)
            std::inplace_merge(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start), points.end(), before);
    }
    if (b.size() > 8) std::sort(points.begin(), points.end(), before);
    Frontier f;
    for (const Point& p : points)
        if (f.empty() || p.d < f.back().d) f.push_back(p);
    Thin(f, exact);
    return f;
}

bool InYear(const Trade& sale) { return !(sale.date < kIncomeYear2005.start); }
// Parts of these parcels are left to the user (before CGT, or on the day the time decides indexation): the
// schedule does not count them until entered.
bool Imported(const Trade& buy) { return !(buy.date < kEarliestCgtDate) && !(buy.date == kIndexationFreeze); }

// The ways one part may count: a loss, a gain without discount, a discounted gain, or either where indexation
// is open and both give a gain. Indexation that leaves no gain counts as nothing, as the table takes it.
std::vector<Point> PartPoints(const MatchedPart& part, Extended factor) {
    if (!InYear(*part.sale) || !Imported(*part.buy)) return {{0, 0}};
    PartResults r = ResultsOf(EntryFor(part), part.buy->date, part.sale->date, factor);
    if (r.loss > 0) return {{-r.loss, 0}};
    if (!r.heldOverAYear) return {{r.gain, 0}};
    if (r.indexationOpen) {
        if (r.indexedGain == 0) return {{0, 0}};
        return {{r.indexedGain, 0, 0}, {0, r.gain, 1}};
    }
    return {{0, r.gain}};
}

// The year's figure at a pair of sums of the imported parts, with the rest's choices of the classes other
// than non-active (those are in the pair) taken each way.
struct RestChoices {
    std::vector<YearRest::Choice> others; // collectable and active
    Frontier nonActive;                   // the non-active choices as points
    bool exact = true;
};

RestChoices SplitRest(const YearRest& rest) {
    RestChoices r;
    r.nonActive = {{0, 0}};
    long long work = 0;
    for (const YearRest::Choice& c : rest.choices) {
        if (c.cls == ycNonActive)
            r.nonActive = Sum(r.nonActive, Unbeaten({{c.indexed, 0}, {0, c.discount}}), work, r.exact);
        else
            r.others.push_back(c);
    }
    return r;
}

// The whole year's work may reach this many securities' budgets; the securities after it are weighed by the
// orders of taking.
constexpr long long kSecuritiesInFullBudget = 10;

// Collectable and active choices past this many are taken by the better one alone (not proven then).
constexpr std::size_t kMaxEnumeratedChoices = 16;

struct Best {
    i64 netGain = std::numeric_limits<i64>::max();
    std::size_t index = 0; // of the point
    bool proven = true;
};

// The lowest figure at the points; the open choices past `enumerated` are taken by the better one alone.
Best BestAt(const Frontier& points, const YearRest& rest, const std::vector<YearRest::Choice>& others,
            std::size_t enumerated = kMaxEnumeratedChoices) {
    Best best;
    const std::size_t n = std::min(others.size(), enumerated);
    best.proven = others.size() <= kMaxEnumeratedChoices;
    const i64 collectable = rest.currentCollectableLosses + rest.priorCollectableLosses;
    const i64 other = rest.currentLosses + rest.priorLosses;
    for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << n); ++mask) {
        YearBuckets g = rest.gains;
        for (std::size_t i = 0; i < others.size(); ++i) {
            const YearRest::Choice& c = others[i];
            bool indexed = i < n ? (mask >> i) & 1 : c.indexed * 2 <= c.discount;
            if (c.cls == ycCollectable)
                (indexed ? g.fullCollectable : g.discountCollectable) += indexed ? c.indexed : c.discount;
            else
                (indexed ? g.fullOther : g.discountActive) += indexed ? c.indexed : c.discount;
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            YearBuckets with = g;
            i64 losses = other;
            if (points[k].m >= 0)
                with.fullOther += points[k].m;
            else
                losses -= points[k].m;
            with.discountNonActive += points[k].d;
            i64 net = LawfulNetGain(with, collectable, losses);
            if (net < best.netGain) best.netGain = net, best.index = k;
        }
    }
    return best;
}

// The floor's share of the rest of the year: its gains without the choices still open (which only raise the
// figure) after the collectable losses, less its other losses.
Floor YearFloor(const YearRest& rest) {
    const YearBuckets& g = rest.gains;
    const i64 cl = std::max<i64>(0, rest.currentCollectableLosses + rest.priorCollectableLosses);
    const i64 ol = std::max<i64>(0, rest.currentLosses + rest.priorLosses);
    const i64 fullCollectable = std::max<i64>(0, g.fullCollectable - cl);
    const i64 discountCollectable = std::max<i64>(0, g.discountCollectable - std::max<i64>(0, cl - g.fullCollectable));
    Floor floor;
    floor.x = fullCollectable + g.fullOther - ol;
    floor.y = discountCollectable + g.discountNonActive + g.discountActive;
    return floor;
}

// The weight whose floor for the whole year is highest: the floor is the least of sums linear in the weight,
// so it rises to one peak, found by narrowing thirds.
i64 HighestWeight(const std::vector<Frontier>& frontiers, const Frontier& first, const Floor& floor) {
    auto height = [&](i64 w) {
        i64 h = w * floor.x + kWeightUnit * floor.y + Least(first, w).first;
        for (const Frontier& f : frontiers) h += Least(f, w).first;
        return h;
    };
    i64 lo = kWeightUnit, hi = 2 * kWeightUnit;
    while (hi - lo > 2) {
        const i64 a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        const i64 ha = height(a), hb = height(b);
        if (ha < hb)
            lo = a + 1;
        else if (ha > hb)
            hi = b - 1;
        else
            lo = a, hi = b;
    }
    i64 best = lo;
    for (i64 w = lo + 1; w <= hi; ++w)
        if (height(w) > height(best)) best = w;
    return best;
}

// A figure the year reaches at once. Every frontier starts at its point of least m; then, along the lower
// hulls, the steps that take the most off d for each dollar they add to m come first, one at a time, the
// year's figure weighed after each: so the way passes the points every weighing of the two sums finds
// least, and each step between them. `picked` gets the points of the lowest figure on the way.
i64 QuickChoice(const std::vector<Frontier>& frontiers, const RestChoices& r, const YearRest& rest,
                std::vector<std::size_t>& picked) {
    struct Step {
        i64 dm, dd;            // dm > 0 > dd
        std::size_t frontier;  // frontiers.size(): the rest's non-active choices
        std::size_t to;
    };
    std::vector<Step> steps;
    std::vector<std::size_t> at(frontiers.size() + 1);
    Point sum;
    for (std::size_t i = 0; i <= frontiers.size(); ++i) {
        const Frontier& f = i < frontiers.size() ? frontiers[i] : r.nonActive;
        std::vector<std::size_t> hull = LowerHull(f);
        at[i] = hull[0];
        sum.m += f[hull[0]].m, sum.d += f[hull[0]].d;
        for (std::size_t h = 1; h < hull.size(); ++h)
            steps.push_back({f[hull[h]].m - f[hull[h - 1]].m, f[hull[h]].d - f[hull[h - 1]].d, i, hull[h]});
    }
    // Most d taken off for a dollar of m first; a hull's own steps are already in that order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return static_cast<__int128>(-a.dd) * b.dm > static_cast<__int128>(-b.dd) * a.dm;
    });
    // On the way the open choices beyond a few are taken the quick way; the best point is weighed whole.
    auto figure = [&](Point p) { return BestAt({p}, rest, r.others, 4).netGain; };
    i64 lowest = figure(sum);
    std::size_t taken = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        sum.m += steps[k].dm, sum.d += steps[k].dd;
        if (const i64 f = figure(sum); f < lowest) lowest = f, taken = k + 1;
    }
    for (std::size_t k = 0; k < taken; ++k) at[steps[k].frontier] = steps[k].to;
    picked.assign(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(frontiers.size()));
    Point best = r.nonActive[at.back()];
    for (std::size_t i = 0; i < frontiers.size(); ++i) best.m += frontiers[i][at[i]].m, best.d += frontiers[i][at[i]].d;
    return BestAt({best}, rest, r.others).netGain;
}

// One security: its parcels in the order bought, the units each holds when the year's first sale comes, and
// the year's sales with how many of the parcels each may take from.
struct Security {
    std::vector<const Trade*> parcels;
    std::vector<i64> start;
    std::vector<Extended> factors;
    std::vector<const Trade*> sales;
    std::vector<std::size_t> held; // parcels bought before each sale
};

// The parts a sale's takes make, in the order the parcels were bought.
void AddParts(const Security& s, std::size_t k, const std::vector<i64>& left, const std::vector<i64>& take,
              std::vector<MatchedPart>& parts) {
    const Trade& sale = *s.sales[k];
    i64 fromSale = 0;
    for (std::size_t i = 0; i < take.size(); ++i) {
        if (take[i] == 0) continue;
        const Trade& buy = *s.parcels[i];
        const i64 fromParcel = buy.units - left[i];
        MatchedPart part;
        part.buy = &buy;
        part.sale = &sale;
        part.units = take[i];
        part.cost = ShareBetween(buy.consideration, fromParcel, fromParcel + take[i], buy.units);
        part.buyBrokerage = ShareBetween(buy.brokerage, fromParcel, fromParcel + take[i], buy.units);
        part.proceeds = ShareBetween(sale.consideration, fromSale, fromSale + take[i], sale.units);
        part.saleBrokerage = ShareBetween(sale.brokerage, fromSale, fromSale + take[i], sale.units);
        fromSale += take[i];
        parts.push_back(part);
    }
}

// The parts' ways of counting: first what the parts with one way add up to, then one frontier for each part
// with a choice of method.
std::vector<Frontier> PartFrontiers(const std::vector<MatchedPart>& parts) {
    std::vector<Frontier> frontiers{{{0, 0}}};
    std::map<const Trade*, Extended> factors;
    for (const MatchedPart& p : parts) {
        auto [at, added] = factors.try_emplace(p.buy, 0);
        if (added && p.buy->date < kIndexationFreeze) at->second = PurchaseFactor(p.buy->date, p.sale->date);
        Frontier own = Unbeaten(PartPoints(p, at->second));
        if (own.size() == 1) {
            frontiers[0][0].m += own[0].m, frontiers[0][0].d += own[0].d;
            continue;
        }
        frontiers.push_back(std::move(own));
    }
    return frontiers;
}

Frontier PointsOfParts(const std::vector<MatchedPart>& parts, long long& work, bool& exact) {
    std::vector<Frontier> frontiers = PartFrontiers(parts);
    Frontier f = frontiers[0];
    for (std::size_t i = 1; i < frontiers.size(); ++i) f = Sum(f, frontiers[i], work, exact);
    return f;
}

// The year's lowest figure over one point of each frontier with the rest's non-active choices. The sums are
// added a frontier at a time keeping the unbeaten ones, and leaving out those whose floor is above what a
// quick choice already reaches; the frontiers are thinned first where they are too many to weigh. `picked`
// (with `wantPicks`) gets the point of each frontier that gives the figure.
struct Combined {
    Best best;
    bool exact = true; // nothing was thinned
    std::vector<std::size_t> picked;
};

Combined CombineFrontiers(std::vector<Frontier>& frontiers, const RestChoices& r, const YearRest& rest,
                          long long& work, bool wantPicks) {
    Combined c;
    c.exact = r.exact;
    for (Frontier& f : frontiers) Thin(f, c.exact);
    c.picked.resize(frontiers.size());
    Floor floor = YearFloor(rest);
    const i64 highest = HighestWeight(frontiers, r.nonActive, floor);
    const i64 reached = QuickChoice(frontiers, r, rest, c.picked);
    floor.reached = 2 * kWeightUnit * reached;
    // The least each of the frontiers from i on adds by each weight.
    const i64 weights[] = {kWeightUnit, 2 * kWeightUnit, highest};
    std::vector<std::array<i64, 3>> rests(frontiers.size() + 1, {0, 0, 0});
    for (std::size_t i = frontiers.size(); i-- > 0;)
        for (std::size_t k = 0; k < 3; ++k) rests[i][k] = rests[i + 1][k] + Least(frontiers[i], weights[k]).first;
    Frontier total = r.nonActive;
    std::vector<Frontier> levels; // after each frontier
    std::size_t done = 0;
    for (; done < frontiers.size() && !total.empty(); ++done) {
        for (std::size_t k = 0; k < 3; ++k) floor.weighings[k] = {weights[k], rests[done + 1][k]};
        total = Sum(total, frontiers[done], work, c.exact, &floor);
        if (wantPicks) levels.push_back(total);
    }
    // Whole, the sums keep the quick choice's own or better; only thinned ones can lose it.
    c.best = total.empty() ? Best{} : BestAt(total, rest, r.others);
    if (done < frontiers.size() || c.best.netGain > reached) { // thinned away: the quick choice stands
        c.best.netGain = reached;
        c.exact = false;
        return c;
    }
    if (!wantPicks) return c;
    std::size_t at = c.best.index;
    for (std::size_t i = frontiers.size(); i-- > 0;) {
        std::size_t tag = levels[i][at].tag;
        c.picked[i] = tag % frontiers[i].size();
        at = tag / frontiers[i].size();
    }
    return c;
}

// The year's figure of the given parts, and whether every frontier was kept whole.
std::pair<i64, bool> YearFigure(const std::vector<MatchedPart>& parts, const YearRest& rest) {
    long long work = 0;
    RestChoices r = SplitRest(rest);
    std::vector<Frontier> frontiers = PartFrontiers(parts);
    Combined c = CombineFrontiers(frontiers, r, rest, work, false);
    return {c.best.netGain, c.exact && c.best.proven};
}

// The exact search over one security's assignments.
class SecuritySearch {
public:
    SecuritySearch(const Security& s, long long budget) : s_(s), budget_(budget) {}

    // The unbeaten pairs of the sales from k on with `left` units in each parcel; empty when over budget.
    const Frontier* Solve(std::size_t k, const std::vector<i64>& left) {
        if (over_) return nullptr;
        if (k == s_.sales.size()) return &end_;
        auto key = std::make_pair(k, left);
        if (auto found = memo_.find(key); found != memo_.end()) return &found->second;
        std::vector<Point> points;
        bool ok = ForEachTake(k, left, [&](const std::vector<i64>&, const std::vector<i64>& after,
                                          const Frontier& own) {
            const Frontier* rest = Solve(k + 1, after);
            if (!rest) return false;
            for (const Point& a : own)
                for (const Point& b : *rest) points.push_back({a.m + b.m, a.d + b.d});
            work_ += static_cast<long long>(own.size() * rest->size());
            return work_ <= budget_;
        });
        if (!ok) {
            over_ = true;
            return nullptr;
        }
        return &memo_.emplace(std::move(key), Unbeaten(std::move(points))).first->second;
    }

    // The takes of each sale that reach `target` from the start.
    std::vector<std::vector<i64>> Takes(Point target) {
        std::vector<std::vector<i64>> takes;
        std::vector<i64> left = s_.start;
        for (std::size_t k = 0; k < s_.sales.size(); ++k) {
            std::vector<i64> chosen, next;
            Point remaining;
            (void)ForEachTake(k, left, [&](const std::vector<i64>& take, const std::vector<i64>& after,
                                           const Frontier& own) {
                const Frontier& rest = *Solve(k + 1, after);
                for (const Point& a : own) {
                    Point want{target.m - a.m, target.d - a.d};
                    auto at = std::lower_bound(rest.begin(), rest.end(), want,
                                               [](const Point& p, const Point& w) { return p.m < w.m; });
                    if (at != rest.end() && at->m == want.m && at->d == want.d) {
                        chosen = take, next = after, remaining = want;
                        return false;
                    }
                }
                return true;
            });
            takes.push_back(chosen);
            left = next;
            target = remaining;
        }
        return takes;
    }

    long long Work() const { return work_; }

private:
    // Calls visit(take, left after, the parts' own points) for every way sale k can take its units; stops
    // when visit returns false, and then returns false.
    template <class Visit>
    bool ForEachTake(std::size_t k, const std::vector<i64>& left, Visit&& visit) {
        const std::size_t n = s_.held[k];
        std::vector<i64> take(left.size(), 0);
        std::function<bool(std::size_t, i64)> place = [&](std::size_t i, i64 units) -> bool {
            if (units == 0) {
                std::vector<MatchedPart> parts;
                AddParts(s_, k, left, take, parts);
                long long work = 0;
                bool exact = true; // a sale's own parts are few: never thinned
                Frontier own{{0, 0}};
                for (const MatchedPart& p : parts) {
                    std::size_t at = static_cast<std::size_t>(
                        std::find(s_.parcels.begin(), s_.parcels.end(), p.buy) - s_.parcels.begin());
                    own = Sum(own, Unbeaten(PartPoints(p, s_.factors[at])), work, exact);
                }
                work_ += work + 16; // a take costs its parts' reckoning besides its points
                std::vector<i64> after = left;
                for (std::size_t j = 0; j < left.size(); ++j) after[j] -= take[j];
                return visit(take, after, own);
            }
            if (i == n) return true; // not enough held: no such take
            // What the later parcels can still give decides how little this one may give.
            i64 later = 0;
            for (std::size_t j = i + 1; j < n; ++j) later += left[j];
            for (i64 u = std::max<i64>(0, units - later); u <= std::min(units, left[i]); ++u) {
                take[i] = u;
                if (!place(i + 1, units - u)) {
                    take[i] = 0;
                    return false;
                }
            }
            take[i] = 0;
            return true;
        };
        return place(0, s_.sales[k]->units);
    }

    const Security& s_;
    long long budget_;
    long long work_ = 0;
    bool over_ = false;
    Frontier end_{{0, 0}};
    std::map<std::pair<std::size_t, std::vector<i64>>, Frontier> memo_;
};

// An upper bound of the programme's work: the ways each sale can take its units, times the states it can
// meet (the paths to it, and never more than the ways the parcels can stand).
long double WorkBound(const Security& s) {
    auto ways = [](i64 units, std::size_t parcels) { // units into `parcels` parts: (units + parcels - 1) choose ...
        long double w = 1;
        for (std::size_t j = 1; j < parcels; ++j) w = w * static_cast<long double>(units + static_cast<i64>(j)) / j;
        return w;
    };
    long double standing = 1;
    for (i64 units : s.start) standing *= static_cast<long double>(units + 1);
    long double paths = 1, bound = 0;
    for (std::size_t k = 0; k < s.sales.size(); ++k) {
        long double own = ways(s.sales[k]->units, s.held[k]);
        bound += std::min(paths, standing) * own;
        paths *= own;
    }
    return bound;
}

// Unit score of taking parcel i for sale k, weighing full-weight amounts by w and discounted ones by a half:
// the order of taking for the budget's fallback.
double UnitScore(const Security& s, std::size_t i, std::size_t k, double w) {
    const Trade& buy = *s.parcels[i];
    const Trade& sale = *s.sales[k];
    if (!Imported(buy)) return 0;
    double proceeds = (static_cast<double>(sale.consideration) - static_cast<double>(sale.brokerage)) / sale.units;
    double cost = static_cast<double>(buy.consideration + buy.brokerage) / buy.units;
    double gain = proceeds - cost;
    if (gain <= 0 || !HeldOverAYear(buy.date, sale.date)) return w * gain;
    if (buy.date < kIndexationFreeze) {
        double indexed = std::max(0.0, proceeds - cost * static_cast<double>(s.factors[i]));
        return std::min(w * indexed, 0.5 * gain);
    }
    return 0.5 * gain;
}

} // namespace

std::int64_t LawfulNetGain(const YearBuckets& g, std::int64_t collectableLosses, std::int64_t otherLosses) {
    i64 cl = std::max<i64>(0, collectableLosses), ol = std::max<i64>(0, otherLosses);
    // Collectable losses: collectable gains without the discount first, each dollar of them a dollar saved.
    i64 fullCollectable = g.fullCollectable, discountCollectable = g.discountCollectable;
    i64 used = std::min(cl, fullCollectable);
    fullCollectable -= used, cl -= used;
    discountCollectable -= std::min(cl, discountCollectable);
    // Other losses: the gains without the discount first, then the discount lines.
    i64 full = fullCollectable + g.fullOther;
    used = std::min(ol, full);
    full -= used, ol -= used;
    const i64 nonActive = discountCollectable + g.discountNonActive, active = g.discountActive;
    const i64 spread = std::min(ol, nonActive + active);
    // Only the parity of what each line takes changes its rounding; the line with an odd remainder gives a dollar.
    const i64 low = std::max<i64>(0, spread - active), high = std::min(spread, nonActive);
    i64 best = std::numeric_limits<i64>::max();
    for (i64 a : {low, low + 1, high - 1, high})
        if (a >= low && a <= high) best = std::min(best, AfterDiscount(nonActive - a) + AfterDiscount(active - (spread - a)));
    return full + best;
}

std::int64_t YearNetGain(const std::vector<MatchedPart>& parts, const YearRest& rest) {
    return YearFigure(parts, rest).first;
}

ParcelChoice ChooseParcels(const std::vector<Trade>& trades, const YearRest& rest, long long workBudget) {
    ParcelChoice result;
    for (TMatchOrder order : {moFifo, moLifo, moHifo, moMinCgt}) {
        TradeMatch m = MatchTrades(trades, order);
        if (!m.faults.empty()) { // the file's faults are the same in every order; nothing to choose
            result.match = std::move(m);
            return result;
        }
        result.fixed.push_back({order, YearNetGain(m.parts, rest)});
        if (order == moFifo) result.match = std::move(m); // until the choice replaces it
    }

    // The securities, their parcels after the earlier years' sales, first in first out, and the year's sales.
    std::map<std::string, std::vector<const Trade*>> bySecurity;
    for (const Trade& t : trades) bySecurity[t.code].push_back(&t);
    std::vector<Security> securities;
    std::vector<MatchedPart> earlier;
    for (auto& [code, list] : bySecurity) {
        std::stable_sort(list.begin(), list.end(), [](const Trade* a, const Trade* b) { return a->date < b->date; });
        Security s;
        for (const Trade* t : list) {
            if (t->side == tsBuy) {
                s.parcels.push_back(t);
                s.start.push_back(t->units);
                s.factors.push_back(t->date < kIndexationFreeze ? PurchaseFactor(t->date, kIncomeYear2005.end) : 1);
                continue;
            }
            if (InYear(*t)) {
                s.sales.push_back(t);
                s.held.push_back(s.parcels.size());
                continue;
            }
            std::vector<i64> take(s.parcels.size(), 0);
            i64 units = t->units;
            for (std::size_t i = 0; i < s.parcels.size() && units > 0; ++i) {
                take[i] = std::min(units, s.start[i]);
                units -= take[i];
            }
            Security once = s;
            once.sales = {t};
            AddParts(once, 0, s.start, take, earlier);
            for (std::size_t i = 0; i < take.size(); ++i) s.start[i] -= take[i];
        }
        securities.push_back(std::move(s));
    }

    // Each security's unbeaten pairs, exactly where the budget allows.
    std::vector<Frontier> frontiers;
    std::vector<std::vector<std::vector<std::vector<i64>>>> candidates(securities.size()); // fallback takes
    std::vector<std::unique_ptr<SecuritySearch>> searches;
    for (std::size_t si = 0; si < securities.size(); ++si) {
        const Security& s = securities[si];
        auto search = std::make_unique<SecuritySearch>(s, workBudget);
        const bool within = WorkBound(s) <= static_cast<long double>(workBudget) &&
                            result.work <= workBudget * kSecuritiesInFullBudget;
        const Frontier* exact = within ? search->Solve(0, s.start) : nullptr;
        result.work += search->Work();
        if (exact) {
            frontiers.push_back(*exact);
            searches.push_back(std::move(search));
            continue;
        }
        searches.push_back(nullptr);
        result.proven = false;
        // Orders of taking by weighted unit score, from full weight at a half to full weight at one.
        std::vector<Point> points;
        for (double w : {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, -1.0, -2.0}) {
            std::vector<i64> left = s.start;
            std::vector<std::vector<i64>> takes;
            std::vector<MatchedPart> parts;
            for (std::size_t k = 0; k < s.sales.size(); ++k) {
                std::vector<std::size_t> order;
                for (std::size_t i = 0; i < s.held[k]; ++i) order.push_back(i);
                if (w == -2.0) std::reverse(order.begin(), order.end()); // last in, first out
                if (w > 0) {
                    std::vector<double> score(order.size());
                    for (std::size_t i : order) score[i] = UnitScore(s, i, k, w);
                    std::stable_sort(order.begin(), order.end(),
                                     [&](std::size_t a, std::size_t b) { return score[a] < score[b]; });
                }
                std::vector<i64> take(left.size(), 0);
                i64 units = s.sales[k]->units;
                for (std::size_t i : order) {
                    take[i] = std::min(units, left[i]);
                    units -= take[i];
                }
                AddParts(s, k, left, take, parts);
                for (std::size_t i = 0; i < left.size(); ++i) left[i] -= take[i];
                takes.push_back(std::move(take));
            }
            long long work = 0;
            bool exact = true;
            for (Point p : PointsOfParts(parts, work, exact)) {
                p.tag = candidates[si].size();
                points.push_back(p);
            }
            candidates[si].push_back(std::move(takes));
        }
        // Not exact anyway: a few points of each candidate's keep the year's sums quick.
        Frontier f = Unbeaten(std::move(points));
        std::vector<std::size_t> kept;
        ThinTo(f, kFallbackPoints, kept);
        frontiers.push_back(std::move(f));
    }

    // The securities' pairs added up, and the pair of each that gives the lowest.
    RestChoices r = SplitRest(rest);
    Combined combined = CombineFrontiers(frontiers, r, rest, result.work, true);
    result.proven = result.proven && combined.best.proven && combined.exact;
    const std::vector<std::size_t>& picked = combined.picked;
    std::vector<MatchedPart> parts = earlier;
    std::vector<HeldParcel> held;
    for (std::size_t si = 0; si < securities.size(); ++si) {
        const Security& s = securities[si];
        const Point& p = frontiers[si][picked[si]];
        std::vector<std::vector<i64>> takes =
            searches[si] ? searches[si]->Takes(p) : candidates[si][p.tag];
        std::vector<i64> left = s.start;
        for (std::size_t k = 0; k < s.sales.size(); ++k) {
            AddParts(s, k, left, takes[k], parts);
            for (std::size_t i = 0; i < left.size(); ++i) left[i] -= takes[k][i];
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i] == 0) continue;
            const Trade& buy = *s.parcels[i];
            const i64 from = buy.units - left[i];
            held.push_back({&buy, left[i], ShareBetween(buy.consideration, from, buy.units, buy.units),
                            ShareBetween(buy.brokerage, from, buy.units, buy.units)});
        }
    }
    // By sale date, then the sales' file order, then the parcels' order.
    std::stable_sort(parts.begin(), parts.end(), [&](const MatchedPart& a, const MatchedPart& b) {
        if (a.sale->date != b.sale->date) return a.sale->date < b.sale->date;
        return a.sale < b.sale;
    });
    result.match.parts = std::move(parts);
    result.match.held = std::move(held);
    auto [figure, figureExact] = YearFigure(result.match.parts, rest);
    result.netGain = figure;
    result.proven = result.proven && figureExact;
    // Where the search could not be exact, a fixed order that did better is taken instead, as long as it
    // takes the earlier years' sales as here: first in, first out always does, the others only without them.
    if (!result.proven) {
        for (const OrderFigure& f : result.fixed) {
            if (f.netGain >= result.netGain || (!earlier.empty() && f.order != moFifo)) continue;
            result.match = MatchTrades(trades, f.order);
            result.netGain = f.netGain;
        }
    }
    return result;
}

std::vector<std::string> ParcelChoiceLines(const ParcelChoice& choice) {
    std::vector<std::string> lines;
    if (choice.fixed.empty()) return lines;
    auto dollars = [](i64 amount) { return FormatMoneyCents(amount * 100, 0); };
    const OrderFigure* best = &choice.fixed[0];
    for (const OrderFigure& f : choice.fixed)
        if (f.netGain < best->netGain) best = &f;
    lines.push_back(std::string(choice.proven ? "the lowest net capital gain of the year: "
                                              : "lowest found; not proven: net capital gain ") +
                    dollars(choice.netGain) + "; first in, first out: " + dollars(choice.fixed[0].netGain) +
                    "; the best fixed order (" + std::string(MatchOrderName(best->order)) + "): " +
                    dollars(best->netGain));
    return lines;
}

} // namespace varlo
