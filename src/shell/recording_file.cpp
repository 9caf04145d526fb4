/*
 * Turns the std::system_error that opening or finishing a recording may throw into one translated
 * line on `errors` and a plain result, a null pointer or false. An exception of another type
 * passes through to the caller. The path given to finish_recording serves only to name the file in
 * that line.
 */
#include "shell/recording_file.h"

#include <system_error>

#include "services/screen/translation.h"

namespace vm {
namespace {

void say(std::ostream& errors, const std::filesystem::path& path, const std::system_error& e) {
    errors << "velmorante: "
           << filled(_("the recording {file} cannot be written: {error}"),
                     {{"file", path.string()}, {"error", e.code().message()}})
           << "\n";
}

}  // namespace

std::unique_ptr<GifRecording> open_recording(const std::filesystem::path& path, std::ostream& errors) {
    try {
        return std::make_unique<GifRecording>(path);
    } catch (const std::system_error& e) {
        say(errors, path, e);
        return nullptr;
    }
}

bool finish_recording(GifRecording& recording, const std::filesystem::path& path, std::ostream& errors) {
    try {
        recording.finish();
        return true;
    } catch (const std::system_error& e) {
        say(errors, path, e);
        return false;
    }
}

}  // namespace vm
