// Owns everything that a game runs on, and runs its frames. One at a time; it leaves nothing behind when it goes.
//
// A frame is: input and pointer events, routines and scene-object hooks, `logicStep`, the world, `endOfFrame`,
// deferred destruction, canvas layout. With a window, Run draws each frame. Without one the caller supplies the time
// and the input, and nothing is drawn until it asks for a screenshot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/canvas/canvas_system.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/ecs/world.h"
#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/io/directories.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace rr {

// Of the last frame that Run drew, in seconds of the main thread's processor time.
struct FrameCost {
    double game = 0;    // the frame itself, the layout, and making the batches
    double driver = 0;  // handing the batches to the graphics driver, and presenting the picture
};

struct EngineOptions {
    std::optional<std::string> windowTitle;  // none is headless: no display and no sound
    ScreenSize size;
    Directories directories;       // an empty path keeps its default
    std::optional<uint32_t> seed;  // of GlobalRandom; none differs from run to run
    int workers = 0;               // 0 is one for each processor
};

class Engine {
public:
    // Throws std::runtime_error when the window cannot be opened.
    explicit Engine(const EngineOptions& options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current();  // null while there is none

    Input& GetInput() { return input_; }
    Audio& GetAudio() { return audio_; }
    Scene& GetScene() { return scene_; }
    CanvasSystem& GetCanvases() { return canvases_; }
    World& GetWorld() { return *world_; }
    // For routines that no scene object owns. They are stopped when the engine goes.
    RoutineHost& Routines() { return routines_; }

    // One frame, `realSeconds` after the last, without drawing it.
    void RunFrame(double realSeconds);

    // The window's loop: until the player closes it or Quit is called.
    void Run();
    void Quit() { quitRequested_ = true; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    ScreenSize Size() const { return size_; }
    // Headless only: a window follows the player.
    void Resize(ScreenSize size);
    // Draws the present state. Throws std::runtime_error when there is no OpenGL ES to draw with.
    Bitmap Screenshot();
    int DrawCalls() const;  // of the picture last drawn
    FrameCost LastFrameCost() const { return lastFrameCost_; }
    // A hairline between two world points, in this frame only.
    void DrawDebugLine(Vec3 from, Vec3 to, Color color) { debugLines_.push_back({from, to, color}); }
    int LiveGlObjects() const;

    // For what goes wrong before the game has screens to say it on: a box over the window, which waits until the
    // player closes it. A request to end meanwhile closes it and ends Run. False when none could be shown; headless,
    // only `told` hears of it.
    bool TellPlayer(const std::string& text);

    Signal<> logicStep;
    Signal<> endOfFrame;
    Signal<> quitting;  // before anything is taken down
    Signal<const std::string&> told;
    // With a window: true when it goes out of sight, and no frame runs until false.
    Signal<bool> sightChanged;

private:
    struct Graphics;
    struct DebugLine {
        Vec3 from;
        Vec3 to;
        Color color;
    };

    void SetSize(ScreenSize size);
    void Draw();

    ScopedDirectories directories_;
    std::unique_ptr<Graphics> graphics_;
    Audio audio_;
    Input input_;
    CanvasSystem canvases_;
    Scene scene_;
    std::unique_ptr<World> world_;
    RoutineHost routines_;
    std::vector<DebugLine> debugLines_;
    ScreenSize size_;
    FrameCost lastFrameCost_;
    int targetFrameRate_ = 0;  // 0 is as fast as the display allows
    bool quitRequested_ = false;
    bool onScreen_;  // rather than drawing offscreen for screenshots
};

}  // namespace rr
