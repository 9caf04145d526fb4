#pragma once
// The tour that points out each part in turn: its spaced title in a box, a
// marker drawn from the box to the part and a chevron running along the
// marker until the space bar is pressed.
#include "lesson_names/names_screen.h"
#include "lesson_names/tour_steps.h"

namespace vm {

// Every step in turn, the picture area restored after each.
void parts_tour(Services& services, NamesScreen& screen);
void tour_step(Services& services, const TourStep& step);
// Runs the chevron along the stretches, over and over, until a poll returns
// the space bar; a frame lasts one clock step.
void running_chevron(Services& services, std::span<const Stretch> stretches);

}  // namespace vm
