/*
 * Writes the shapes as SVG text, one path element each and in the order given, since SVG too
 * paints later elements over earlier ones. The side in units serves as both document size and view
 * box, so coordinates go in unchanged apart from rounding to two decimals.
 */
#include "icon/icon_svg.h"

#include <cstdio>

namespace vm::icon {
namespace {

std::string number(double value) {
    char text[32];
    // The two decimals guarantee a point at which the trimming of zeros stops: 256.00 becomes 256,
    // 1.50 becomes 1.5.
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string colour(const std::optional<uint32_t>& rgb) {
    if (!rgb) return "none";
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(*rgb));
    return text;
}

std::string path(const Shape& shape) {
    std::string d;
    for (const Point& p : shape.points) d += (d.empty() ? "M" : " L") + number(p.x) + "," + number(p.y);
    if (shape.closed) d += " Z";
    // SVG would fill an open path as if it were closed, so an open shape gets "none", as in the
    // raster.
    std::string element = "  <path d=\"" + d + "\" fill=\"" + colour(shape.closed ? shape.fill : std::nullopt) +
                          "\" fill-rule=\"evenodd\"";
    if (shape.stroke)
        element += " stroke=\"" + colour(shape.stroke) + "\" stroke-width=\"" + number(shape.stroke_width) +
                   "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    return element + "/>\n";
}

}  // namespace

std::string svg_document(const std::vector<Shape>& shapes) {
    std::string side = number(kSide);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                      "\" viewBox=\"0 0 " + side + " " + side + "\">\n  <title>velmorante</title>\n";
    for (const Shape& shape : shapes) svg += path(shape);
    return svg + "</svg>\n";
}

}  // namespace vm::icon
