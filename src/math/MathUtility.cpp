/*
 * Answers whole-degree sine, cosine and rotation queries from a fixed-point table built once, on
 * the first call that needs it. Any integer angle is folded into 0 … 359 and then read directly
 * from the full-circle arrays. GetAngle goes the other way: it searches the 91 rising
 * quarter-circle sines for the nearest degree and places it by quadrant.
 */
#include "math/MathUtility.h"

#include <cstdint>

namespace naval {

namespace {

// Sines of degrees 1 … 89 as authored: the single-precision sines of the
// single-precision angles, 7 significant digits. They are the battle's values
// and must not be replaced by exact sines.
constexpr double kSinDecimals[89] = {
    0.01745241, 0.0348995, 0.05233596, 0.06975647, 0.08715574, 0.1045285, 0.1218693, 0.1391731, 0.1564345,
    0.1736482,  0.190809,  0.2079117,  0.224951,   0.2419219,  0.258819,  0.2756374, 0.2923717, 0.309017,
    0.3255681,  0.3420201, 0.3583679,  0.3746066,  0.3907311,  0.4067366, 0.4226183, 0.4383712, 0.4539905,
    0.4694716,  0.4848096, 0.5,        0.5150381,  0.5299193,  0.5446391, 0.5591929, 0.5735765, 0.5877852,
    0.601815,   0.6156615, 0.6293204,  0.6427876,  0.656059,   0.6691306, 0.6819984, 0.6946584, 0.7071068,
    0.7193398,  0.7313537, 0.7431449,  0.7547095,  0.7660444,  0.7771459, 0.7880107, 0.7986355, 0.809017,
    0.8191521,  0.8290375, 0.8386706,  0.8480481,  0.8571673,  0.8660254, 0.8746197, 0.8829476, 0.8910065,
    0.8987941,  0.9063078, 0.9135455,  0.9205048,  0.9271839,  0.9335804, 0.9396926, 0.9455186, 0.9510565,
    0.9563047,  0.9612617, 0.9659258,  0.9702957,  0.9743701,  0.9781476, 0.9816272, 0.9848077, 0.9876884,
    0.9902681,  0.9925461, 0.9945219,  0.9961947,  0.9975641,  0.9986295, 0.9993908, 0.9998477,
};

// deg folded into 0 … 359.
int FoldDegree(int deg) {
    // The remainder keeps the sign of deg: -30 gives -30 and becomes 330, while -360 gives 0 and
    // stays.
    int d = deg % 360;
    if (d < 0) d += 360;
    return d;
}

struct SinTable {
    std::map<int, FInt> dic;
    std::array<FInt, 91> values{};
    // Sine and cosine of every folded degree, by the quadrant rules below;
    // looked up without branching on the quadrant.
    std::array<FInt, 360> sin{};
    std::array<FInt, 360> cos{};

    SinTable() {
        // The two ends are set from integers, so sine is exactly 0 and 1 there.
        values[0] = FInt(0);
        for (int degree = 1; degree < 90; ++degree)
            values[degree] = FInt::FromDouble(kSinDecimals[degree - 1]);
        values[90] = FInt(1);
        for (int degree = 0; degree <= 90; ++degree) dic.emplace(degree, values[degree]);
        // Runs last because both helpers read values, which must be complete by now.
        for (int d = 0; d < 360; ++d) {
            sin[d] = SinOfFolded(d);
            cos[d] = CosOfFolded(d);
        }
    }

    // Mirrors d into 0 … 90: 200 reads -values[20], 300 reads -values[60]. Expects a folded
    // degree; others could index outside the array.
    FInt SinOfFolded(int d) const {
        if (d <= 90) return values[d];
        if (d <= 180) return values[180 - d];
        if (d <= 270) return -values[d - 180];
        return -values[360 - d];
    }

    // Cosine comes from the same sines: 120 reads -values[30], 300 reads values[30].
    FInt CosOfFolded(int d) const {
        if (d <= 90) return values[90 - d];
        if (d <= 180) return -values[d - 90];
        if (d <= 270) return -values[270 - d];
        return values[d - 270];
    }
};

const SinTable& Table() {
    // Initialised once even with concurrent first calls, and constant afterwards, so the
    // references handed out stay valid until static destruction.
    static const SinTable table;
    return table;
}

}  // namespace

const std::map<int, FInt>& MathUtility::SinDic() {
    return Table().dic;
}

const std::array<FInt, 91>& MathUtility::SinValues() {
    return Table().values;
}

FInt MathUtility::GetSinValue(int deg) {
    return Table().sin[FoldDegree(deg)];
}

FInt MathUtility::GetCosValue(int deg) {
    return Table().cos[FoldDegree(deg)];
}

void MathUtility::Rotate2d(FInt& x, FInt& y, int angle) {
    const SinTable& table = Table();
    const int d = FoldDegree(angle);
    const FInt s = table.sin[d];
    const FInt c = table.cos[d];
    const FInt nx = s * y + c * x;
    const FInt ny = c * y - s * x;
    // Written back only now, since ny still needs the old x. At 90 degrees (0, 1) becomes (1, 0).
    x = nx;
    y = ny;
}

// Axis directions fall to fixed sides: (cos, sin) = (0, 1) is quadrant 0, (-1, 0) is 1 and (0, -1)
// is 2.
int MathUtility::GetQuadrant(FInt cos, FInt sin) {
    if (sin >= FInt::Zero) return cos >= FInt::Zero ? 0 : 1;
    return cos <= FInt::Zero ? 2 : 3;
}

int MathUtility::BinarySearch(std::span<const FInt> arr, FInt value) {
    int hi = static_cast<int>(arr.size()) - 1;
    int lo = 0;
    if (hi < 0) return 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (arr[mid] == value) return mid;
        if (value > arr[mid]) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Without an exact match the loop ends with hi == lo - 1, the neighbours around value. Below
    // the first or above the last element only one of them exists.
    if (hi < 0) return lo;
    if (lo >= static_cast<int>(arr.size())) return hi;
    // Raw differences, wrapping; their magnitudes compared unsigned.
    const auto distance = [value](FInt element) {
        const uint64_t d =
            static_cast<uint64_t>(element.RawValue()) - static_cast<uint64_t>(value.RawValue());
        return static_cast<int64_t>(d) < 0 ? 0 - d : d;
    };
    // lo is the larger neighbour, so the strict comparison gives a tie to hi.
    return distance(arr[lo]) < distance(arr[hi]) ? lo : hi;
}

FInt MathUtility::GetAngle(FInt cos, FInt sin) {
    // The quadrant must be taken before sin loses its sign.
    const int q = GetQuadrant(cos, sin);
    if (sin < FInt::Zero) sin = -sin;
    const int i = BinarySearch(Table().values, sin);
    // Quadrants 0 to 3 give i, 180 - i, 180 + i and 360 - i. For cos -0.5 and sin -0.866, i is 60
    // and the angle 240. A tiny negative sin with positive cos gives 360, not 0.
    return FInt(i * (q % 2 == 0 ? 1 : -1) + ((q + 1) / 2) * 180);
}

}  // namespace naval
