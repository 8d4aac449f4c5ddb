// naval_image_diff ACTUAL REFERENCE [MAX_SHARE [CHANNEL_TOLERANCE]]
// Compares two PNG images of the same size: exit 0 when the share of pixels
// whose largest channel difference exceeds CHANNEL_TOLERANCE (default 24) is
// below MAX_SHARE (default 0.01). Rasterisers differ at edges and in blending by
// a few steps, so screenshots are compared within a tolerance, never exactly.

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ACTUAL REFERENCE [MAX_SHARE [CHANNEL_TOLERANCE]]\n", argv[0]);
        return 2;
    }
    const double maxShare = argc > 3 ? std::atof(argv[3]) : 0.01;
    const int tolerance = argc > 4 ? std::atoi(argv[4]) : 24;
    int aw = 0, ah = 0, an = 0, bw = 0, bh = 0, bn = 0;
    unsigned char* a = stbi_load(argv[1], &aw, &ah, &an, 4);
    unsigned char* b = stbi_load(argv[2], &bw, &bh, &bn, 4);
    int rc = 0;
    if (a == nullptr || b == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", a == nullptr ? argv[1] : argv[2]);
        rc = 2;
    } else if (aw != bw || ah != bh) {
        std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", aw, ah, bw, bh);
        rc = 1;
    } else {
        long off = 0;
        const long pixels = static_cast<long>(aw) * ah;
        for (long i = 0; i < pixels * 4; i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
            off += d > tolerance;
        }
        const double share = static_cast<double>(off) / static_cast<double>(pixels);
        std::printf("%ld of %ld pixels differ (%.4f%%, limit %.4f%%)\n", off, pixels, share * 100, maxShare * 100);
        rc = share < maxShare ? 0 : 1;
    }
    if (a) stbi_image_free(a);
    if (b) stbi_image_free(b);
    return rc;
}
