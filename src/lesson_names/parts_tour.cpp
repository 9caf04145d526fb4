/*
 * Walks the pupil through the tour table one step at a time: title and box first, then the marker
 * script, then a wait for the space bar. A step with stretches waits inside the chevron animation,
 * and one without waits on the keyboard directly. The picture area is restored only after that
 * wait has ended, so the drawing stays up for as long as the pupil looks at it.
 */
#include "lesson_names/parts_tour.h"

#include "services/screen/draw_script.h"

namespace vm {
namespace {

// Only the along value moves with p. At p = 481 the horizontal stroke {{0, 71}, {10, 74}} becomes
// the line (481,71)–(491,74); a vertical stretch swaps the two coordinates.
void draw_stroke(Graphics& g, const Stretch& stretch, const Stroke& stroke, float p, int colour) {
    if (stretch.axis == Axis::Horizontal)
        g.line(p + stroke.from.along, stroke.from.across, p + stroke.to.along, stroke.to.across, colour);
    else
        g.line(stroke.from.across, p + stroke.from.along, stroke.to.across, p + stroke.to.along, colour);
}

void draw_chevron(Graphics& g, const Stretch& stretch, float p, int colour) {
    draw_stroke(g, stretch, stretch.stroke1, p, colour);
    draw_stroke(g, stretch, stretch.stroke2, p, colour);
}

}  // namespace

// The stretches must yield at least one frame. The keyboard is polled only inside a frame, so an
// empty span would loop forever; tour_step keeps that case out.
void running_chevron(Services& services, std::span<const Stretch> stretches) {
    for (;;) {
        for (const Stretch& stretch : stretches) {
            for (float p = stretch.start; stretch.continues(p); p += stretch.step) {
                draw_chevron(services.graphics, stretch, p, kWhitePixel);
                services.clock.tick_pause();
                // Redrawing the same strokes in black before the poll means that the return leaves
                // no chevron behind. The strokes in the tour table lie beside the marker line, not
                // on it, so the black does not cut the line.
                draw_chevron(services.graphics, stretch, p, kBlackPixel);
                if (services.keyboard.poll() == kSpaceBar) return;
            }
        }
    }
}

void tour_step(Services& services, const TourStep& step) {
    services.screen.locate(10, 40);
    services.screen.print(step.title);
    services.graphics.box(300, 70, step.box_right, 80);
    run_script(services.graphics, step.marker);
    if (!step.prompt.empty()) {
        services.screen.locate(15, 25);
        services.screen.print(step.prompt);
    }
    // The ruler step is the one with no stretches, and it takes this branch.
    if (step.chevron.empty())
        services.keyboard.space_bar_wait();
    else
        running_chevron(services, step.chevron);
}

void parts_tour(Services& services, NamesScreen& screen) {
    for (const TourStep& step : tour_steps()) {
        tour_step(services, step);
        screen.restore_picture_area();
    }
}

}  // namespace vm
