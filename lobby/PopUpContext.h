#pragma once

class GameApplication;
class Lobby;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What every popup asks of the running game: the application (none in tools and some
// tests), the running scene and its lobby, the showing-screen flag and the popup sounds.
class PopUpContext {
  public:
    static GameApplication* app();
    static engine::Scene* runningScene();
    // The running scene's child under the tag; null without a scene.
    static engine::Node* childOfScene(int tag);
    static Lobby* runningLobby();
    static void setShowingScreen(bool value);
    // The button click and the popup's opening sound.
    static void click();
    static void openSound();
};
