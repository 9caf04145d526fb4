/*
 * Waits for a key by polling until the string is nonempty.
 */
#include "services/menu_table.h"

namespace vm {

std::string poll_until_key(Keyboard& keyboard) {
    for (;;) {
        std::string key = keyboard.poll();
        if (!key.empty()) return key;
    }
}

}  // namespace vm
