#pragma once

// What a lobby popup switches off while it shows and on again when it closes, and the lobby
// state the popups read. The lobby layer implements it; the popup queue finds it on the
// running lobby and leaves these alone on a lobby that does not.
class LobbyInput {
  public:
    // The machine list's touches.
    virtual void setMachineListEnabled(bool enabled) = 0;
    // The back key's listener.
    virtual void setKeyboardEnabled(bool enabled) = 0;
    // Pauses the lobby's button animations while a popup shows, resumes them otherwise.
    virtual void pauseResumeButtonGAFAnimations() = 0;
    // The background and layout are built: the on-boarding popup places its hint beside the
    // first machine button.
    virtual bool getLayoutBuilt() const = 0;
    // The dim overlay exists (build step 1): offers wait for it.
    virtual bool hasDimOverlay() const = 0;
    // Every machine opens while happy hours run.
    virtual bool getHaveHappyHours() const = 0;
    virtual void setHaveHappyHours(bool value) = 0;
    // The lobby's step after the login reply, gates first; the privacy accept runs it again.
    virtual void setupLobbyUIsenceAccToServerResponse() = 0;

  protected:
    ~LobbyInput() = default;
};
