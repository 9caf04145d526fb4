/*
 * Writes the files of one snapshot, each under a .part name that is renamed once its contents are
 * complete; a failure throws and leaves the remaining files unwritten.
 */
#include "platform/headless/snapshot.h"

#include <fstream>
#include <stdexcept>

#include "platform/frame_renderer.h"
#include "platform/headless/png_writer.h"

namespace vm {
namespace {

void write_file(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // along with the flush.
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The block above has closed the stream by now.
    std::filesystem::rename(temporary, path);
}

}  // namespace

void write_snapshot(const std::filesystem::path& directory, const std::string& name, const Display& display,
                    const SnapshotInfo& info) {
    std::filesystem::create_directories(directory);
    Frame frame;
    render_frame(display, true, frame);
    std::filesystem::path png = directory / (name + ".png");
    std::filesystem::path png_part = directory / (name + ".png.part");
    if (!write_png(png_part, frame)) throw std::runtime_error("cannot write " + png_part.string());
    std::filesystem::rename(png_part, png);
    if (display.mode() == 0) write_file(directory / (name + ".attr"), snapshot_attributes(display));
    // Whoever waits for NAME.txt to appear finds this snapshot's other files in place.
    write_file(directory / (name + ".txt"), snapshot_text(display, info));
}

}  // namespace vm
