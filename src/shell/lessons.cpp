#include "shell/lessons.h"

namespace vm {

LessonEntry lesson_for_key(char key) {
    switch (key) {
    default: return nullptr;
    }
}

}  // namespace vm
