/*
 * Opens its own connection to the X server, fetches the present pointer image through XFixes and
 * calls the pointer hidden when every pixel's alpha is zero.
 */
#include "platform/x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>
#include <stdexcept>

namespace vm::test {

bool pointer_hidden(const std::string& display) {
    // The deleter closes the connection on every way out, the exceptions included.
    std::unique_ptr<::Display, int (*)(::Display*)> server(XOpenDisplay(display.c_str()), XCloseDisplay);
    if (!server) throw std::runtime_error("cannot open the X display " + display);
    XFixesCursorImage* image = XFixesGetCursorImage(server.get());
    if (!image) throw std::runtime_error("the X server gives no pointer image");
    bool hidden = true;
    for (long i = 0; i < static_cast<long>(image->width) * image->height; ++i)
        if (image->pixels[i] >> 24) hidden = false;  // its alpha
    XFree(image);
    return hidden;
}

}  // namespace vm::test
