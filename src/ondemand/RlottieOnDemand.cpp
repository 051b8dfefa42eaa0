// The hint animations (src/ui/frames/hint) draw through rlottie's C interface; these
// definitions stand in for the library's own, so a start without a hint never loads it. Without
// the library no document parses, and a hint shows without its animation.
#include "ondemand/OnDemandLibrary.h"

#include <rlottie_capi.h>

namespace {

const TOnDemandLibrary& Rlottie() {
    static const TOnDemandLibrary library("librlottie.so.0-1");
    return library;
}

} // namespace

#define VYRENTA_RLOTTIE(name) VYRENTA_ON_DEMAND(Rlottie(), name)

Lottie_Animation* lottie_animation_from_data(const char* data, const char* key,
                                             const char* resource_path) {
    VYRENTA_RLOTTIE(lottie_animation_from_data);
    return real ? real(data, key, resource_path) : nullptr;
}

void lottie_animation_destroy(Lottie_Animation* animation) {
    VYRENTA_RLOTTIE(lottie_animation_destroy);
    if (real)
        real(animation);
}

void lottie_animation_get_size(const Lottie_Animation* animation, size_t* width, size_t* height) {
    VYRENTA_RLOTTIE(lottie_animation_get_size);
    *width = 0;
    *height = 0;
    if (real)
        real(animation, width, height);
}

size_t lottie_animation_get_totalframe(const Lottie_Animation* animation) {
    VYRENTA_RLOTTIE(lottie_animation_get_totalframe);
    return real ? real(animation) : 0;
}

double lottie_animation_get_framerate(const Lottie_Animation* animation) {
    VYRENTA_RLOTTIE(lottie_animation_get_framerate);
    return real ? real(animation) : 0;
}

void lottie_animation_render(Lottie_Animation* animation, size_t frame_num, uint32_t* buffer,
                             size_t width, size_t height, size_t bytes_per_line) {
    VYRENTA_RLOTTIE(lottie_animation_render);
    if (real)
        real(animation, frame_num, buffer, width, height, bytes_per_line);
}
