#pragma once
// A recording of every frame a front end shows, written as an animated GIF
// (giflib) so that timed screens can be looked at afterwards: the running
// chevron, the slides, the messages that come and go.
//
// The picture is the display at its own resolution, 640 × 200 (a 320-pixel
// mode's pixels twice as wide), in the 16 CGA colours. A frame is written
// once its duration is known, as the box of pixels that changed; GIF
// durations are hundredths of a second, so each frame lasts from its start
// rounded to the hundredth to the next one's, and the rounding never adds
// up. A frame that stood for less than two hundredths (which browsers would
// hold for a tenth) gives way to the next, which takes its start; a frame
// equal to the one before only lengthens it.
//
// The file is written under a temporary name beside its own and put in
// place whole when the recording is finished; a recording never finished
// leaves nothing behind.
#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_recorder.h"
#include "platform/frame_renderer.h"
#include "services/files/staged_file.h"

namespace vm {

class GifRecording : public FrameRecorder {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 200;

    // Creates the temporary file beside `path` at once, so that a path that
    // cannot be written stops the run before it starts: a std::system_error,
    // EISDIR for a folder.
    explicit GifRecording(const std::filesystem::path& path);
    ~GifRecording() override;
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // A failure to write is kept for finish(): the program runs on.
    void shown(const Frame& frame, uint64_t microseconds) override;
    void ended(uint64_t microseconds) override { ended_at_ = microseconds; }
    // Writes the last frame and puts the file in place; a std::system_error
    // when it cannot be written.
    void finish();

private:
    using Canvas = std::vector<uint8_t>;  // colour indexes, row by row

    void write_header();
    void write_pending(int hundredths);
    void write_image(const Canvas& canvas, int hundredths);
    void write_bytes(const GifByteType* data, int length);
    void flush();
    // Keeps the first failure for finish(), so that a full disk never stops a lesson.
    void check(int result);
    int hundredths(uint64_t microseconds) const;

    static int write_to_file(GifFileType* gif, const GifByteType* data, int length);

    UniqueFd folder_;
    std::unique_ptr<StagedFile> file_;
    GifFileType* gif_ = nullptr;
    std::string buffer_;
    int write_error_ = 0;
    std::optional<uint64_t> origin_;  // the first frame's start
    std::optional<uint64_t> ended_at_;
    Canvas written_;  // the picture as the frames written so far leave it
    Canvas pending_;  // the frame whose duration is not yet known
    bool has_pending_ = false;
    bool has_written_ = false;
    int pending_start_ = 0;  // in hundredths since the origin
    Canvas next_;
};

}  // namespace vm
