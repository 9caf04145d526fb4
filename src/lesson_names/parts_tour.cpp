#include "lesson_names/parts_tour.h"

#include "services/draw_script.h"

namespace vm {
namespace {

void draw_stroke(Graphics& g, const Stretch& s, const Stroke& stroke, float p, int colour) {
    if (s.axis == Axis::Horizontal)
        g.line(p + stroke.from.along, stroke.from.across, p + stroke.to.along, stroke.to.across, colour);
    else
        g.line(stroke.from.across, p + stroke.from.along, stroke.to.across, p + stroke.to.along, colour);
}

void draw_chevron(Graphics& g, const Stretch& s, float p, int colour) {
    draw_stroke(g, s, s.stroke1, p, colour);
    draw_stroke(g, s, s.stroke2, p, colour);
}

}  // namespace

void running_chevron(Services& sv, std::span<const Stretch> stretches) {
    for (;;) {
        for (const Stretch& s : stretches) {
            for (float p = s.start; s.continues(p); p += s.step) {
                draw_chevron(sv.graphics, s, p, 1);
                sv.clock.tick_pause();
                draw_chevron(sv.graphics, s, p, 0);
                if (sv.keyboard.poll() == " ") return;
            }
        }
    }
}

void tour_step(Services& sv, const TourStep& step) {
    sv.screen.locate(10, 40);
    sv.screen.print(step.title);
    sv.graphics.box(300, 70, step.box_right, 80);
    run_script(sv.graphics, step.marker);
    if (!step.prompt.empty()) {
        sv.screen.locate(15, 25);
        sv.screen.print(step.prompt);
    }
    if (step.chevron.empty())
        sv.keyboard.space_bar_wait();
    else
        running_chevron(sv, step.chevron);
}

void parts_tour(Services& sv, NamesScreen& screen) {
    for (const TourStep& step : tour_steps()) {
        tour_step(sv, step);
        screen.restore_picture_area();
    }
}

}  // namespace vm
