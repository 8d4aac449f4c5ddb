#!/usr/bin/python3
"""Player test of how the local battle looks in a window (`naval --local-battle 1`).

The road: the battle's screen shows its HUD. Two
pictures of the X server's screen, a second of game time apart, while the sea's waves and the
ships move behind the HUD: the minimap and the score board are opaque, so inside them every
pixel that no graphic of their own covers is the same in both pictures (a see-through panel
shows the moving sea, the ships, their overhead bars and the map's border through it), while the
open sea beside them has changed. Then a finger on the movement stick: its ring lies clear of the
recommendations of the left-up panel (their items, prices and texts).

Usage: battle_looks_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, check, overlap  # noqa: E402

# A channel further off than this between the two pictures counts as a change (an opaque panel
# draws the same pixels twice, a see-through one passes on a share of every change behind it).
STEPS = 2
# The panels' own edges are left out (their frame blends with the sea by a pixel).
INSET = 4
STICK = "NRightDown/Obj/MoveJoy/Root/BgImg"
# The stick's ring at rest: 260 units in from the lower left corner of the 1920 x 1080 layout.
STICK_AT = (260 * 1280 / 1920, 720 - 260 * 720 / 1080)


def hud(s):
    s.wait_for(lambda r: r.window_open("NRightDown") and r.has("RightUp/Score/TimerText") and
               r.has("MiniMap/Mask/Image"), "the battle HUD", timeout=120)
    # The camera has come to the ship and the ships have left their harbours.
    s.wait_game(3, timeout=60)


def backing(r, path):
    """The panel's backing graphic and its index in the drawing order."""
    for i, g in enumerate(r.graphics):
        if (g["path"] == path or g["path"].endswith("/" + path)) and "drawn" in g:
            return i, g
    raise harness.Failure("no %s drawn" % path)


def covered(reports, path, rect, margin=3):
    """Rectangles of every graphic drawn over the panel's backing in any of the reports."""
    out = []
    for r in reports:
        index, _ = backing(r, path)
        for g in r.graphics[index + 1:]:
            if g["alpha"] <= 0.01 or "drawn" not in g or g.get("text") == "":
                continue
            x0, y0, x1, y1 = g["drawn"]
            if overlap((x0, y0, x1, y1), rect):
                out.append((x0 - margin, y0 - margin, x1 + margin, y1 + margin))
    return out


def changed_share(a, b, rect, masks=()):
    """Share of the rectangle's pixels outside the masks that differ between the pictures."""
    x0, y0, x1, y1 = (int(round(v)) for v in rect)
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(a.width, x1), min(a.height, y1)
    seen = changed = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            if any(m[0] <= x < m[2] and m[1] <= y < m[3] for m in masks):
                continue
            seen += 1
            pa, pb = a.pixel(x, y), b.pixel(x, y)
            if max(abs(pa[c] - pb[c]) for c in range(3)) > STEPS:
                changed += 1
    return (changed / seen if seen else 0.0), seen


def opaque_panels(s):
    r1 = s.report()
    first = s.screenshot("panels-1.png")
    s.wait_game(1.5, timeout=30)
    second = s.screenshot("panels-2.png")
    r2 = s.report()
    # The world behind the HUD moved: the open sea left of the skill buttons changed.
    sea, _ = changed_share(first, second, (420, 440, 820, 700))
    check(sea > 0.1, "the sea did not change between the two pictures (%.0f %% of it): nothing to see "
          "through" % (100 * sea))
    faults = []
    for name, path in (("the minimap", "MiniMap/Mask/Image"), ("the score board", "RightUp/Score")):
        _, g = backing(r2, path)
        x0, y0, x1, y1 = g["drawn"]
        rect = (x0 + INSET, y0 + INSET, x1 - INSET, y1 - INSET)
        masks = covered((r1, r2), path, rect)
        share, seen = changed_share(first, second, rect, masks)
        print("%s %s: %.1f %% of %d uncovered pixels changed (sea behind: %.0f %%)" %
              (name, [round(v) for v in g["drawn"]], 100 * share, seen, 100 * sea))
        check(seen > 0.3 * (x1 - x0) * (y1 - y0), "%s is nearly all covered by its own graphics" % name)
        if share >= 0.01:
            faults.append("%s is see-through: %.1f %% of its pixels change with the sea behind it" %
                          (name, 100 * share))
    check(not faults, "; ".join(faults))


def circle_meets(cx, cy, radius, rect):
    x0, y0, x1, y1 = rect
    nx, ny = min(max(cx, x0), x1), min(max(cy, y0), y1)
    return (nx - cx) ** 2 + (ny - cy) ** 2 < radius ** 2


def stick_clear_of_the_recommendations(s):
    s.wait_for(lambda r: any(g.get("text") for g in r.visible() if "/LeftUp/WeaponElement/" in g["path"]),
               "the left-up panel's recommendations", timeout=30)
    x, y = STICK_AT
    s.press(x, y)
    try:
        s.move(x + 20, y - 20)
        r = s.wait_for(lambda r: r.has(STICK), "the stick's ring under the finger", timeout=15)
        x0, y0, x1, y1 = r.one(STICK)["drawn"]
        cx, cy, radius = (x0 + x1) / 2, (y0 + y1) / 2, min(x1 - x0, y1 - y0) / 2
        shown = [g for g in r.visible() if "/LeftUp/WeaponElement/" in g["path"]]
        check(any(g.get("text") for g in shown), "no recommendation text is drawn")
        hit = [g["path"].split("/WeaponElement/")[1] + (" %r" % g["text"] if g.get("text") else "")
               for g in shown if circle_meets(cx, cy, radius, g["drawn"])]
        check(not hit, "the stick's ring (%.0f, %.0f, radius %.0f) runs over %s" % (cx, cy, radius, hit))
    finally:
        s.release()


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, client_args=["--local-battle", "1", "--room-id", "103"],
                         device_id="player-battle-looks", timeout=300) as s:
        road = Road(s, shots)
        road.walk((("01-hud", hud), ("02-opaque-panels", opaque_panels),
                   ("03-stick-clear-of-the-recommendations", stick_clear_of_the_recommendations)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
