// dinomath_compare_png A.png B.png MAX_SHARE MAX_MEAN
//
// Compares two pictures of the same size pixel by pixel and succeeds when
// they agree within the tolerance: at most MAX_SHARE (a fraction) of the
// pixels differ by more than 48 in some channel (of 255), and the channels
// differ by at most MAX_MEAN on average. Prints what it measured, and where
// the first differing pixels lie.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct Image {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
};
bool Load(const char* path, Image& out) {
    int n = 0;
    out.px.reset(stbi_load(path, &out.w, &out.h, &n, 4));
    if (!out.px) std::fprintf(stderr, "compare_png: cannot read %s (%s)\n", path, stbi_failure_reason());
    return out.px != nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s A.png B.png MAX_SHARE MAX_MEAN\n", argv[0]);
        return 2;
    }
    Image a, b;
    if (!Load(argv[1], a) || !Load(argv[2], b)) return 1;
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "compare_png: %s is %dx%d, %s is %dx%d\n", argv[1], a.w, a.h, argv[2], b.w, b.h);
        return 1;
    }
    const double maxShare = std::atof(argv[3]);
    const double maxMean = std::atof(argv[4]);
    constexpr int kFar = 48;
    long long far = 0;
    double sum = 0.0;
    int shown = 0;
    const long long pixels = static_cast<long long>(a.w) * a.h;
    for (long long i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {  // the frame is opaque: alpha says nothing
            const int d = std::abs(int{a.px.get()[i * 4 + c]} - int{b.px.get()[i * 4 + c]});
            sum += d;
            if (d > worst) worst = d;
        }
        if (worst > kFar) {
            ++far;
            if (shown++ < 5)
                std::printf("compare_png: pixel (%lld, %lld) from the top-left differs by %d\n", i % a.w, i / a.w, worst);
        }
    }
    const double share = static_cast<double>(far) / static_cast<double>(pixels);
    const double mean = sum / static_cast<double>(pixels * 3);
    std::printf("compare_png: %dx%d, %lld pixels (%.4f%%) differ by more than %d, mean difference %.3f\n", a.w, a.h,
                far, share * 100.0, kFar, mean);
    if (share > maxShare || mean > maxMean) {
        std::fprintf(stderr, "compare_png: over the tolerance (at most %.4f%% of the pixels, mean at most %.3f)\n",
                     maxShare * 100.0, maxMean);
        return 1;
    }
    return 0;
}
