/*
 * Keeps the installed world and view as plain pointers, so each must outlive its installation;
 * while one is null, Current returns a static silent object and callers need no null check.
 */
#include "battle/objects/capture/OccupyPointServices.h"

namespace naval {

namespace {

IOccupyPointWorld g_silentWorld;
IOccupyPointView g_silentView;
IOccupyPointWorld* g_world = nullptr;
IOccupyPointView* g_view = nullptr;

}  // namespace

IOccupyPointWorld& IOccupyPointWorld::Current() {
    return g_world != nullptr ? *g_world : g_silentWorld;
}

void IOccupyPointWorld::Install(IOccupyPointWorld* world) {
    g_world = world;
}

IOccupyPointView& IOccupyPointView::Current() {
    return g_view != nullptr ? *g_view : g_silentView;
}

void IOccupyPointView::Install(IOccupyPointView* view) {
    g_view = view;
}

}  // namespace naval
