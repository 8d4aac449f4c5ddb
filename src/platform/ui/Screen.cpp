/*
 * Keeps one surface size for the whole process; a width or height of zero or less leaves both
 * values unchanged.
 */
#include "platform/ui/Screen.h"

namespace naval {

namespace {
int gWidth = 1920;
int gHeight = 1080;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    gWidth = width;
    gHeight = height;
}

}  // namespace naval
