/*
 * Maps the keys '1' to '3' to the lesson functions; another key gives nullptr, to be tested before
 * calling.
 */
#include "shell/lessons.h"

#include "lesson_measuring/measuring_lesson.h"
#include "lesson_names/names_lesson.h"
#include "lesson_vernier/vernier_lesson.h"

namespace vm {

LessonEntry lesson_for_key(char key) {
    switch (key) {
    case '1': return names_lesson;
    case '2': return vernier_lesson;
    case '3': return measuring_lesson;
    default: return nullptr;
    }
}

}  // namespace vm
