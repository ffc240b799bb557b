#pragma once
// A folder of a benchmark's own for runs of the player as a program: "prog", a program folder made from
// the one the build wrote (its System folder a link, the folders of settings, discs, media and skins
// copied), and "run", the private runtime folder where a running player publishes its windows. Clips
// are encoded into it with ffmpeg. The folder goes with the object.
#include <filesystem>
#include <string>

class PlayerBenchFolder {
public:
    // `dist` is the program folder the build wrote; `kind` names the folder for whoever finds one left.
    PlayerBenchFolder(const std::filesystem::path& dist, const std::string& kind);
    ~PlayerBenchFolder();
    PlayerBenchFolder(const PlayerBenchFolder&) = delete;
    PlayerBenchFolder& operator=(const PlayerBenchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return root_ / "prog"; }
    std::filesystem::path Runtime() const { return root_ / "run"; }

    // Encodes an H.264 clip with an AAC tone from an ffmpeg lavfi video source (at most 70 s long);
    // false when ffmpeg failed.
    static bool EncodeClip(const std::string& source, const std::filesystem::path& out);

private:
    std::filesystem::path root_;
};
