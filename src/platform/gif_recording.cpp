#include "platform/gif_recording.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace vm {
namespace {

constexpr int kColours = 16;
constexpr int kLongestDelay = 65535;       // hundredths, the most a GIF frame holds
// Browsers show a frame of less than two hundredths for a tenth of a second.
constexpr int kShortestDelay = 2;
constexpr size_t kWriteChunk = 64 * 1024;  // bytes gathered before each write
// A CGA pixel on a 4:3 screen of 640 × 200 is 5/12 as wide as it is tall;
// GIF keeps that ratio as (byte + 15) / 64.
constexpr GifByteType kPixelAspect = 12;

// The colour index of a frame pixel: the CGA palette in its own order.
uint8_t colour_index(uint32_t rgb) {
    for (int i = 0; i < kColours; ++i)
        if (cga_colour(i) == rgb) return static_cast<uint8_t>(i);
    return 0;
}

// The frame on the 640-pixel-wide canvas, a narrower mode's pixels widened.
// Neighbouring pixels mostly share a colour, so the last one found is tried first.
void paint(const Frame& frame, std::vector<uint8_t>& canvas) {
    canvas.resize(static_cast<size_t>(GifRecording::kWidth) * GifRecording::kHeight);
    int widen = std::max(1, GifRecording::kWidth / std::max(1, frame.width));
    uint32_t last_rgb = cga_colour(0);
    uint8_t last_index = 0;
    for (int y = 0; y < GifRecording::kHeight; ++y)
        for (int x = 0; x < GifRecording::kWidth; ++x) {
            int fx = x / widen;
            uint32_t rgb = y < frame.height && fx < frame.width ? frame.rgb[static_cast<size_t>(y) * frame.width + fx]
                                                                : cga_colour(0);
            if (rgb != last_rgb) {
                last_rgb = rgb;
                last_index = colour_index(rgb);
            }
            canvas[static_cast<size_t>(y) * GifRecording::kWidth + x] = last_index;
        }
}

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive
};

// The pixels in which `a` differs from `b`; none: a single pixel, so that a
// frame that changes nothing still takes its time.
Box changed_box(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Box box{GifRecording::kWidth, -1, -1, -1};
    for (int y = 0; y < GifRecording::kHeight; ++y) {
        const uint8_t* ra = &a[static_cast<size_t>(y) * GifRecording::kWidth];
        const uint8_t* rb = &b[static_cast<size_t>(y) * GifRecording::kWidth];
        if (std::equal(ra, ra + GifRecording::kWidth, rb)) continue;
        if (box.y1 < 0) box.y1 = y;
        box.y2 = y;
        int left = 0;
        while (ra[left] == rb[left]) ++left;
        int right = GifRecording::kWidth - 1;
        while (ra[right] == rb[right]) --right;
        box.x1 = std::min(box.x1, left);
        box.x2 = std::max(box.x2, right);
    }
    return box.y1 < 0 ? Box{} : box;
}

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

GifRecording::GifRecording(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    std::string name = path.filename().string();
    folder_ = open_folder(parent.empty() ? "." : parent);
    struct stat there {};
    if (name.empty() || name == "." || name == "..") fail(EISDIR, "write " + path.string());
    if (::fstatat(folder_.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode))
        fail(EISDIR, "write " + path.string());
    file_ = std::make_unique<StagedFile>(folder_.get(), name, StagedFile::Placing::Replace);

    int error = 0;
    gif_ = EGifOpen(this, write_to_file, &error);
    if (!gif_) fail(ENOMEM, "start the recording");
    try {
        write_header();
    } catch (...) {
        EGifCloseFile(gif_, nullptr);
        throw;
    }
}

void GifRecording::write_header() {
    EGifSetGifVersion(gif_, true);
    gif_->AspectByte = kPixelAspect;
    GifColorType colours[kColours];
    for (int i = 0; i < kColours; ++i) {
        uint32_t rgb = cga_colour(i);
        colours[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                      static_cast<GifByteType>(rgb)};
    }
    ColorMapObject* map = GifMakeMapObject(kColours, colours);
    if (!map) fail(ENOMEM, "start the recording");
    int put = EGifPutScreenDesc(gif_, kWidth, kHeight, 4, 0, map);
    GifFreeMapObject(map);
    check(put);
    // Played over and over, as a picture in a page is looked at.
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, 11, kNetscape));
    check(EGifPutExtensionBlock(gif_, 3, kLoopForever));
    check(EGifPutExtensionTrailer(gif_));
    if (write_error_) fail(write_error_, "start the recording");
}

GifRecording::~GifRecording() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifRecording::write_to_file(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<GifRecording*>(gif->UserData)->write_bytes(data, length);
    return length;
}

void GifRecording::write_bytes(const GifByteType* data, int length) {
    buffer_.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    if (buffer_.size() >= kWriteChunk) flush();
}

// The first write that fails is kept and reported by finish().
void GifRecording::flush() {
    if (write_error_ == 0 && file_) {
        try {
            write_all(file_->fd(), buffer_);
        } catch (const std::system_error& e) {
            write_error_ = e.code().value();
        }
    }
    buffer_.clear();
}

void GifRecording::check(int result) {
    if (result == GIF_ERROR && write_error_ == 0) write_error_ = EIO;
}

int GifRecording::hundredths(uint64_t microseconds) const {
    uint64_t since = microseconds - *origin_;
    return static_cast<int>((since + 5000) / 10000);
}

void GifRecording::shown(const Frame& frame, uint64_t microseconds) {
    paint(frame, next_);
    if (has_pending_ && next_ == pending_) return;
    if (!origin_) origin_ = microseconds;
    int start = hundredths(microseconds);
    if (!has_pending_) {
        pending_start_ = start;
    } else if (start - pending_start_ >= kShortestDelay) {
        write_pending(start - pending_start_);
        pending_start_ = start;
    }  // else the frame before stood too short to be seen, and this one takes its start
    pending_.swap(next_);
    has_pending_ = true;
}

void GifRecording::write_pending(int hundredths) {
    write_image(pending_, std::min(hundredths, kLongestDelay));
    written_ = pending_;
    has_written_ = true;
    // A frame longer than a GIF frame holds goes on in frames that change nothing.
    for (int left = hundredths - kLongestDelay; left > 0; left -= kLongestDelay)
        write_image(pending_, std::min(left, kLongestDelay));
}

void GifRecording::write_image(const Canvas& canvas, int hundredths) {
    if (write_error_) return;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = hundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    Box box = has_written_ ? changed_box(canvas, written_) : Box{0, 0, kWidth - 1, kHeight - 1};
    int width = box.x2 - box.x1 + 1;
    check(EGifPutImageDesc(gif_, box.x1, box.y1, width, box.y2 - box.y1 + 1, false, nullptr));
    for (int y = box.y1; y <= box.y2; ++y) {
        auto* row = const_cast<GifPixelType*>(&canvas[static_cast<size_t>(y) * kWidth + box.x1]);
        check(EGifPutLine(gif_, row, width));
    }
}

void GifRecording::finish() {
    if (!has_pending_) {  // nothing was ever shown: one black frame
        pending_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        has_pending_ = true;
        origin_ = ended_at_.value_or(0);
    }
    int end = ended_at_ ? hundredths(std::max(*ended_at_, *origin_)) : pending_start_;
    write_pending(std::max(kShortestDelay, end - pending_start_));
    has_pending_ = false;
    int error = 0;
    int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    flush();
    if (closed == GIF_ERROR && write_error_ == 0) write_error_ = EIO;
    if (write_error_) fail(write_error_, "write the recording");
    file_->place();
}

}  // namespace vm
